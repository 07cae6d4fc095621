#include "league/reader_common.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "league/match_list_layout.h"
#include "league/read_warnings.h"
#include "league/scoring.h"
#include "text/encoding.h"
#include "text/file_bytes.h"
#include "text/integer_text.h"

namespace punktomat::league {

namespace {

// The first usual encoding other than `wybrane` that reads the bytes: the
// one to suggest to a user whose file does not read in the chosen one.
std::string encoding_hint(std::string_view bytes, const std::string& chosen_values) {
  const auto chosen_canonically = text::canonical_encoding(chosen_values);
  for (const char* candidate : {"utf-8-sig", "windows-1250", "iso-8859-2"}) {
    if (text::canonical_encoding(candidate) != chosen_canonically && text::decode(bytes, candidate)) {
      return candidate;
    }
  }
  return "iso-8859-2";
}

// For bytes that do not decode and whose first line names a match list: the
// record (0 for the header, whose names are then read as bytes) of the first
// line that does not decode, so the report names the list's line. A cross table keeps its report at no cell.
// The line breaks of every encoding read here are the ASCII ones, and a
// byte-order mark is optional to each.
std::optional<Int> match_list_line_of_bad_bytes(std::string_view bytes, const std::string& encoding) {
  std::optional<std::string> header;
  Int line = 0;
  for (std::size_t start = 0; start <= bytes.size(); ++line) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::optional<std::string> decoded = text::decode(bytes.substr(start, end - start), encoding);
    if (!decoded) {
      // A header that does not decode is still told by its column names,
      // which are ASCII but for "Gość".
      const bool list = line > 0 ? header && match_list::recognise(*header).has_value()
                                 : match_list::recognise(bytes.substr(start, end - start)).has_value();
      return list ? std::optional<Int>(line) : std::nullopt;
    }
    if (line == 0) {
      header = decoded;
    }
    if (end == bytes.size()) {
      break;
    }
    start = end;
  }
  return std::nullopt;
}

// The checks that need only the bytes, then the text in UTF-8. Bytes given
// as a string are given up: UTF-8 text keeps their buffer.
template <typename Bytes>
std::string decode(League& league, const Settings& u, Bytes&& bytes) {
  if (bytes.size() > kLargestFileSize) {
    report_error(league, -1, -1,
              "Plik jest zbyt duży: program czyta pliki do " +
                  std::to_string(kLargestFileSize / (1024 * 1024)) +
                  " MiB, a tabela krzyżowa ligi zajmuje zwykle kilka KiB. Czy to na pewno właściwy plik?");
  }
  if (!text::canonical_encoding(u.character_encoding)) {
    report_error(league, -1, -1,
              "Kodowanie znaków \"" + u.character_encoding +
                  "\" nie jest obsługiwane. Wybierz na karcie Ustawienia (w pliku punktomat.ini: kodowanie_znakow) "
                  "np. utf-8-sig albo windows-1250.");
  }
  if (std::string w = encoding_warning(bytes, u); !w.empty()) {
    league.warnings.push_back(std::move(w));
  }
  std::optional<std::string> text = text::decode(std::forward<Bytes>(bytes), u.character_encoding);
  if (!text) {
    // A failed decode leaves the bytes as they were.
    const std::string_view bytes_for_hint = bytes;
    const std::optional<Int> line = match_list_line_of_bad_bytes(bytes_for_hint, u.character_encoding);
    report_error(league, line.value_or(-1), -1,
              "Plik zawiera bajty, których nie da się odczytać w kodowaniu \"" + u.character_encoding +
                  "\". Spróbuj kodowania \"" + encoding_hint(bytes_for_hint, u.character_encoding) + "\".",
              line.has_value());
  }
  return std::move(*text);
}

}  // namespace

void report_error(League& league, Int row, Int column, const std::string& reason, bool list, FailureCause cause) {
  league.row = row;
  league.column = column;
  throw ReadError(row, column, reason, list, cause);
}

std::string text_from_bytes(League& league, const Settings& u, std::string_view bytes) {
  league.row = -1;
  league.column = -1;
  league.warnings.clear();
  return decode(league, u, bytes);
}

std::string file_text(League& league, const Settings& u, const std::string& path) {
  league.row = -1;
  league.column = -1;
  league.warnings.clear();
  // At most one byte past the limit, so an oversized file is refused without
  // loading it whole.
  text::FileBytes file = text::read_file_bytes(path, kLargestFileSize + 1);
  if (file.error != 0) {
    report_error(league, -1, -1,
              (file.open ? "Nie można odczytać pliku \"" : "Nie można otworzyć pliku \"") + path + "\".");
  }
  return decode(league, u, std::move(file.bytes));
}

bool without_walkover_mark(std::string_view& value, const Settings& u, std::string& buffer) {
  const std::string& character = u.walkover_mark_text;
  if (character.empty() || value.find(character) == std::string_view::npos) {
    return false;
  }
  buffer.clear();
  std::size_t from = 0;
  for (std::size_t p = value.find(character); p != std::string_view::npos; p = value.find(character, from)) {
    buffer.append(value.substr(from, p - from));
    from = p + character.size();
  }
  buffer.append(value.substr(from));
  value = buffer;
  return true;
}

CellResult read_cell_generally(std::string_view value, const Settings& u, std::string& buffer) {
  CellResult w;
  w.walkover = without_walkover_mark(value, u, buffer);
  w.without_mark = value;
  const std::string& separator = u.score_separator;
  if (separator.empty()) {
    w.kind = CellResult::Kind::empty_separator;
    return w;
  }
  const std::size_t p = value.find(separator);
  if (p == std::string_view::npos) {
    return w;  // one part: no match
  }
  const std::string_view home_team = value.substr(0, p);
  const std::string_view away_team = value.substr(p + separator.size());
  if (away_team.find(separator) != std::string_view::npos) {
    return w;  // three or more parts: no match
  }
  const std::optional<Int> g1 = text::parse_integer_text(home_team);
  const std::optional<Int> g2 = text::parse_integer_text(away_team);
  if (!g1 || !g2) {
    w.kind = CellResult::Kind::not_number;
    return w;
  }
  // A negative score is a typing error; -999 would even read as "no match".
  w.kind = *g1 < 0 || *g2 < 0 ? CellResult::Kind::negative : CellResult::Kind::match;
  w.home_team = *g1;
  w.away_team = *g2;
  return w;
}

void count_all_matches(League& league, const Settings& u) {
  for (int h = 0; h < league.n; ++h) {
    count_match_row(league, u, h);
  }
}

std::optional<Int> mark_excluded(League& league) {
  // Every name is looked up before the first mark changes a name.
  for (std::size_t k = 0; k < league.excluded_names.size() && k < league.excluded.size(); ++k) {
    const std::string& name = league.excluded_names[k];
    if (name.empty()) {
      continue;
    }
    const auto found = std::find(league.name.begin(), league.name.end(), name);
    if (found == league.name.end()) {
      report_error(league, -1, -1,
                "Nie ma drużyny o nazwie „" + name +
                    "”: podaj numer drużyny albo jej nazwę dokładnie tak, jak w tabeli.",
                false, FailureCause::excluded_teams);
    }
    league.excluded[k] = static_cast<Int>(found - league.name.begin()) + 1;
  }
  for (const Int w : league.excluded) {
    if (w < 1 || w > league.n) {
      return w;
    }
    league.name[static_cast<std::size_t>(w - 1)] += '*';
  }
  return std::nullopt;
}

std::string excluded_reason(Int number, int n, bool list) {
  const std::string team_count = n == 1                                                            ? " drużynę."
                             : (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) ? " drużyny."
                                                                                               : " drużyn.";
  return "Numer wykluczonej drużyny " + std::to_string(number) + " jest spoza zakresu 1.." + std::to_string(n) +
         (list ? ": to numer drużyny w kolejności alfabetycznej (nie miejsce w tabeli), a lista meczów ma "
                : ": to numer wiersza drużyny w pliku (nie miejsce w tabeli), a plik ma ") +
         std::to_string(n) + team_count;
}

std::string empty_separator_reason() {
  return "Separator wyniku (ustawienie oznaczenia wyniku) jest pusty; wpisz np. \"-\".";
}

}  // namespace punktomat::league
