#include "app/run.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cctype>
#include <exception>
#include <optional>
#include <random>

#include "league/reader.h"
#include "output/explanation.h"
#include "output/files.h"
#include "output/html_page.h"
#include "output/json_document.h"
#include "output/input_cross_table.h"
#include "output/widths.h"
#include "output/writers.h"
#include "standings/standings.h"
#include "text/atomic_file.h"
#include "text/integer_text.h"
#include "text/wrap.h"

namespace punktomat::app {

std::string league_name(std::string_view path) {
  const auto slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // Every occurrence goes, not only the ending: "liga.csv.csv" -> "liga".
  constexpr std::string_view extension = ".csv";
  for (auto pos = name.find(extension); pos != std::string::npos; pos = name.find(extension, pos)) {
    name.erase(pos, extension.size());
  }
  return name;
}

std::vector<Int> parse_excluded(std::string_view text) {
  std::string without_space;
  for (const char c : text) {
    if (c != ' ') {
      without_space += c;
    }
  }
  std::vector<Int> list;
  std::string_view rest = without_space;
  while (true) {
    const auto comma = rest.find(',');
    const auto piece = rest.substr(0, comma);
    const auto value = text::parse_integer_text(piece);
    if (!value) {
      return {};
    }
    list.push_back(*value);
    if (comma == std::string_view::npos) {
      return list;
    }
    rest.remove_prefix(comma + 1);
  }
}

std::optional<ExcludedTeams> parse_excluded_teams(std::string_view text) {
  ExcludedTeams teams;
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    return teams;
  }
  bool any_name = false;
  while (true) {
    const auto comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    const auto first = piece.find_first_not_of(' ');
    piece = first == std::string_view::npos ? std::string_view()
                                            : piece.substr(first, piece.find_last_not_of(' ') - first + 1);
    if (piece.empty()) {
      return std::nullopt;
    }
    if (const auto number = text::parse_integer_text(piece)) {
      teams.numbers.push_back(*number);
      teams.names.emplace_back();
    } else {
      teams.numbers.push_back(0);
      teams.names.emplace_back(piece);
      any_name = true;
    }
    if (comma == std::string_view::npos) {
      break;
    }
    text.remove_prefix(comma + 1);
  }
  if (!any_name) {
    teams.names.clear();
  }
  return teams;
}

std::string path_from_entry(std::string_view entry) {
  constexpr std::string_view gaps = " \t\r\n\f\v";
  const auto from = entry.find_first_not_of(gaps);
  if (from == std::string_view::npos) {
    return {};
  }
  entry = entry.substr(from, entry.find_last_not_of(gaps) - from + 1);
  if (entry.size() >= 2 && (entry.front() == '"' || entry.front() == '\'') && entry.back() == entry.front()) {
    entry = entry.substr(1, entry.size() - 2);
  }
  constexpr std::string_view scheme = "file://";
  if (entry.size() < scheme.size() || !std::equal(scheme.begin(), scheme.end(), entry.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
      })) {
    return std::string(entry);
  }
  std::string_view rest = entry.substr(scheme.size());
  if (rest.starts_with("localhost/")) {
    rest.remove_prefix(std::string_view("localhost").size());
  }
  if (!rest.starts_with('/')) {
    return std::string(entry);  // another machine's file: not a local path
  }
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') {
      return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    return -1;
  };
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && digit(rest[i + 1]) >= 0 && digit(rest[i + 2]) >= 0) {
      path += static_cast<char>(digit(rest[i + 1]) * 16 + digit(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

namespace {

void write_error_report(const Job& z, Int row, Int column, bool list, output::Sink& pane) {
  pane.line("");
  pane.line(z.league + ".csv");
  pane.line("Błąd przy odczytywaniu pliku.");
  pane.line("Sprawdź czy wszystkie dane w pliku są poprawne i czy poza tabelą nie ma innych zbędnych pól.");
  if (list) {
    pane.line("Prawdopodobna lokalizacja błędu: wiersz " + std::to_string(row + 1) + " listy meczów");
  } else {
    pane.line("Prawdopodobna lokalizacja błędu: komórka " + column_name(column) + std::to_string(row + 1));
  }
}

// The reason below the report, in lines that need no sideways scrolling.
void write_cause(std::string_view cause, output::Sink& pane) {
  for (const std::string& line : text::wrap_at_spaces(cause, kCauseWidth)) {
    pane.detail(line);
  }
}

// "1 mecz", "3 mecze", "12 meczów", "22 mecze".
std::string numeral(Int n, std::string_view one, std::string_view several, std::string_view many) {
  const Int j = n % 10;
  const Int d = n % 100;
  const std::string_view word = n == 1 ? one : (j >= 2 && j <= 4 && (d < 12 || d > 14)) ? several : many;
  return std::to_string(n) + " " + std::string(word);
}

// "Lista meczów (football-data): 380 meczów, 20 drużyn".
std::string match_list_line(const league::MatchListDescriptor& description) {
  std::string s = "Lista meczów (" + std::string(league::layout_name(description.layout)) +
                  "): " + numeral(description.matches, "mecz", "mecze", "meczów") + ", " +
                  numeral(description.teams, "drużyna", "drużyny", "drużyn");
  if (description.without_result > 0) {
    s += ", " + numeral(description.without_result, "mecz", "mecze", "meczów") + " bez wyniku";
  }
  return s;
}

}  // namespace

namespace {

// Every file the run will write, from the settings that are on: the tables'
// .txt and .csv, the explanation, the input cross table of a match list and
// the web page.
std::vector<std::string> planned_output_files(const Job& z, const Settings& u, bool match_list) {
  std::vector<std::string> files;
  const std::string stem = output::file_stem(z.league, z.limits);
  const bool txt = enabled(u.save_txt_file);
  const bool csv = enabled(u.save_csv_file);
  const std::pair<Int, const char*> tables[] = {{u.output_essential_table, "istotna"},
                                                {u.output_standard_table, "standardowa"},
                                                {u.output_full_table, "pełna"},
                                                {u.output_sorted_cross_table, "krzyżowa"}};
  for (const auto& [on, kind] : tables) {
    if (enabled(on) && txt) {
      files.push_back(output::file_path(stem, kind, "txt"));
    }
    if (enabled(on) && csv) {
      files.push_back(output::file_path(stem, kind, "csv"));
    }
  }
  if (enabled(u.output_explanation) && txt) {
    files.push_back(output::file_path(stem, "wyjasnienie", "txt"));
  }
  if (match_list) {
    files.push_back(output::file_path(stem, "tabela_krzyzowa_wejsciowa", "csv"));
  }
  if (enabled(u.save_html_file)) {
    files.push_back(output::page_path(stem));
  }
  if (enabled(u.save_json_file)) {
    files.push_back(output::json_path(stem));
  }
  return files;
}

// Checked before the first file is written, so that a run either can write
// all its files' names or writes none: a league name too long for one of
// them, or a tables folder that is a link or another user's. The refusal's
// pane line and its reason, both empty when the files may be written.
struct Refusal {
  std::string line;
  std::string reason;
  bool wrap = false;  // a sentence of ours, broken as a read failure's reason is
};
Refusal output_files_refusal(const Job& z, const Settings& u, bool match_list) {
  const std::vector<std::string> files = planned_output_files(z, u, match_list);
  if (files.empty()) {
    return {};
  }
  const std::string folder = "./" + std::string(output::kTablesFolder);
  if (std::string refusal = output::tables_folder_refusal(folder); !refusal.empty()) {
    return {"Nie można zapisać plików w katalogu " + folder + ".", std::move(refusal), true};
  }
  for (const std::string& file : files) {
    if (file.size() - file.rfind('/') - 1 > NAME_MAX) {
      return {"Nie można zapisać pliku " + file + ".", file + ": " + text::error_description(ENAMETOOLONG)};
    }
  }
  return {};
}

// "28.09.2024" for 20240928.
std::string day_text(Int day) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", static_cast<int>(day % 100), static_cast<int>(day / 100 % 100),
                static_cast<int>(day / 10000));
  return text;
}

// When the tables are made, as the published forms show it: "15.12.2026, 10:55",
// local time. SOURCE_DATE_EPOCH (seconds since 1970, the reproducible-builds
// convention), when set, stands for the clock, in UTC, so that a page can be
// made again byte for byte.
std::string made_text() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  errno = 0;
  const long long seconds = epoch != nullptr && *epoch >= '0' && *epoch <= '9' ? std::strtoll(epoch, &end, 10) : -1;
  if (seconds >= 0 && errno == 0 && end != nullptr && *end == '\0') {
    now = static_cast<std::time_t>(seconds);
    if (::gmtime_r(&now, &parts) == nullptr) {
      return {};
    }
  } else if (::localtime_r(&now, &parts) == nullptr) {
    return {};
  }
  char text[64];
  return std::strftime(text, sizeof text, "%d.%m.%Y, %H:%M", &parts) > 0 ? std::string(text) : std::string();
}

// The published forms' title: the title setting or the league's name, with
// the part of the season a partial run covers.
// "Liga po 3. kolejce", "Liga, stan na 28.09.2024", "Liga po 3. kolejce, stan na 28.09.2024".
std::string published_title(const Job& z, const Settings& u) {
  std::string title = u.competition_title.empty() ? z.league : u.competition_title;
  if (z.limits.to_round) {
    title += " po " + std::to_string(*z.limits.to_round) + ". kolejce";
  }
  if (z.limits.to_date) {
    title += ", stan na " + day_text(*z.limits.to_date);
  }
  return title;
}

}  // namespace

Job Job::for_file(std::string file, std::vector<Int> excluded) {
  std::string league = league_name(file);
  return Job{std::move(file), std::move(league), std::move(excluded), {}, {}};
}

RunOutcome make_tables(const Job& z, const Settings& file_settings, league::League& league, output::Sink& pane,
                           output::TableSet* tables) {
  if (tables != nullptr) {
    *tables = output::TableSet{};
  }
  league.league_name = output::file_stem(z.league, z.limits);
  league.excluded_names = z.excluded_names;
  // Only the outputs made of whole tables show the day of the data.
  const bool whole_tables = tables != nullptr || enabled(file_settings.save_html_file) || enabled(file_settings.save_json_file);
  league::MatchListLimits limits = z.limits;
  limits.data_day = whole_tables;
  std::optional<league::MatchListDescriptor> list;
  // What the reader saw but did not take as meant, also when it then failed.
  const auto warn = [&] {
    for (const std::string& w : league.warnings) {
      pane.warning(w);
    }
  };
  try {
    list = league::load_league_file(league, file_settings, z.file, z.excluded, limits);
  } catch (const league::ReadError& e) {
    warn();
    // The file may well be right: the request is what to mend.
    switch (e.cause) {
      case league::FailureCause::file:
        break;
      case league::FailureCause::excluded_teams:
        write_cause(e.what(), pane);
        return RunOutcome::bad_excluded_teams;
      case league::FailureCause::round_limit:
        write_cause(e.what(), pane);
        return RunOutcome::bad_round_limit;
      case league::FailureCause::date_limit:
        write_cause(e.what(), pane);
        return RunOutcome::bad_date_limit;
    }
    write_error_report(z, e.row, e.column, e.in_match_list, pane);
    write_cause(e.what(), pane);
    return RunOutcome::read_error;
  } catch (const std::exception& e) {
    warn();
    // Whatever stops the reader is a read failure, located where it stopped.
    write_error_report(z, league.row, league.column, false, pane);
    write_cause(e.what(), pane);
    return RunOutcome::read_error;
  }

  warn();

  // Refused files leave the tables to the pane alone, and the refusal follows them.
  const Refusal refusal = output_files_refusal(z, file_settings, list.has_value());
  const bool files_refused = !refusal.line.empty();
  Settings without_files;
  if (files_refused) {
    without_files = file_settings;
    without_files.save_txt_file = 0;
    without_files.save_csv_file = 0;
    without_files.save_html_file = 0;
    without_files.save_json_file = 0;
  }
  const Settings& u = files_refused ? without_files : file_settings;

  bool saved = !files_refused;
  if (list) {
    pane.line(match_list_line(*list));
    if (!files_refused) {
      saved = output::save_input_cross_table(league, u, pane);
    }
  }

  // Seeded afresh at every run, so every run draws anew.
  standings::Generator gen{std::random_device{}()};
  // Recorded only when it is shown, so other runs do no extra work.
  const bool explanation = enabled(u.output_explanation);
  standings::Trace trace;
  standings::assign_places(league, u, gen, explanation ? &trace : nullptr);
  const output::ColumnWidths widths = output::compute_widths(league, u);

  if (enabled(u.save_txt_file) || enabled(u.save_csv_file)) {
    text::remove_abandoned_temporaries("./" + std::string(output::kTablesFolder), text::kAbandonedAge);
  }

  // The outputs made of whole tables get them from the writers.
  const bool page = enabled(u.save_html_file);
  const bool json = enabled(u.save_json_file);
  output::TableSet table_set;
  output::TableSet* keep = tables != nullptr ? tables : page || json ? &table_set : nullptr;
  if (keep != nullptr) {
    keep->league_name = z.league;
    keep->file_stem = league.league_name;
    keep->walkover_mark = league.walkover_mark;
    keep->score_separator = u.score_separator;
    keep->team_names = league.name;
    keep->title = published_title(z, u);
    keep->made = made_text();
    if (list && list->last_day) {
      keep->data_date = day_text(*list->last_day);
    }
  }

  const auto header = [&] {
    pane.line("");
    pane.line(z.league);
  };
  if (enabled(u.output_essential_table)) {
    header();
    saved = output::write_essential_table(league, u, widths, pane, keep) && saved;
  }
  if (enabled(u.output_standard_table)) {
    header();
    saved = output::write_standard_table(league, u, widths, pane, keep) && saved;
  }
  if (enabled(u.output_full_table)) {
    header();
    saved = output::write_full_table(league, u, widths, pane, keep) && saved;
  }
  if (enabled(u.output_sorted_cross_table)) {
    header();
    saved = output::sort_and_write_cross_table(league, u, pane, keep) && saved;
  }
  if (explanation) {
    header();
    saved = output::write_explanation(league, u, trace, pane,
                                                 keep != nullptr ? &keep->explanation.emplace() : nullptr) && saved;
  }
  if (page) {
    saved = output::save_html_page(*keep, pane) && saved;
  }
  if (json) {
    saved = output::write_json(*keep, league, u, explanation ? &trace : nullptr, pane) && saved;
  }
  if (files_refused) {
    pane.line(refusal.line);
    if (refusal.wrap) {
      write_cause(refusal.reason, pane);
    } else {
      pane.detail(refusal.reason);
    }
  }
  return saved ? RunOutcome::ok : RunOutcome::write_error;
}

}  // namespace punktomat::app
