#include "output/input_cross_table.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "output/cells.h"
#include "output/files.h"
#include "text/encoding.h"
#include "text/utf8.h"

namespace punktomat::output {

namespace {

bool with_digit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file's lines go through the table file's sink.
class ToFile : public Sink {
 public:
  explicit ToFile(OutputFile& file) : file_(file) {}
  void line(std::string_view text) override { file_.line(text); }

 private:
  OutputFile& file_;
};

}  // namespace

std::string unreadable_results_reason(const Settings& u) {
  const std::string& delimiter = u.input_csv_separator;
  const std::string& separator = u.score_separator;
  const std::string& character = u.walkover_mark_text;
  // One character, and not one that quoting or the line ends already use.
  if (!text::valid_utf8(delimiter) || text::utf8_length(delimiter) != 1 ||
      delimiter.find_first_of("\"\r\n") != std::string::npos) {
    return "separator danych \"" + delimiter + "\" nie jest jednym znakiem, którym da się rozdzielić pola";
  }
  if (separator.empty()) {
    return "separator wyniku jest pusty";
  }
  // Goals are digits: a digit in the separator or the mark, or a mark found in
  // the separator, would make the reader split or strip a result elsewhere.
  if (with_digit(separator)) {
    return "separator wyniku \"" + separator + "\" zawiera cyfrę";
  }
  if (with_digit(character)) {
    return "oznaczenie walkowera \"" + character + "\" zawiera cyfrę";
  }
  if (!character.empty() && separator.find(character) != std::string::npos) {
    return "oznaczenie walkowera \"" + character + "\" występuje w separatorze wyniku \"" + separator + "\"";
  }
  return "";
}

void write_input_cross_table(const League& league, const Settings& u, Sink& records) {
  const std::string& delimiter = u.input_csv_separator;
  const bool with_numbers = enabled(u.skip_first_column);
  const auto n = static_cast<std::size_t>(std::max(league.n, 0));
  // The reader drops the first record whatever it holds; a single field
  // cannot look like the header of a match list.
  std::string line;
  if (enabled(u.skip_first_line)) {
    csv_field_for(line, "gospodarz\\gość", delimiter);
    records.line(line);
  }
  std::string cell;
  for (std::size_t t = 0; t < n; ++t) {
    line.clear();
    if (with_numbers) {
      csv_field_for(line, Number(static_cast<Int>(t + 1)).text(), delimiter);
      line += delimiter;
    }
    // The reader appended one "*" for every listing of the team among the excluded.
    std::string_view name = league.name[t];
    const auto lists = std::count(league.excluded.begin(), league.excluded.end(), static_cast<Int>(t + 1));
    for (auto k = lists; k > 0 && name.ends_with('*'); --k) {
      name.remove_suffix(1);
    }
    csv_field_for(line, name, delimiter);
    for (std::size_t c = 0; c < n; ++c) {
      line += delimiter;
      const auto h = static_cast<int>(t);
      const auto a = static_cast<int>(c);
      if (h == a || !league.played_value(h, a)) {
        continue;
      }
      cell.clear();
      cell += Number(league.match_goals_for_value(h, a)).text();
      cell += u.score_separator;
      cell += Number(league.match_goals_against_value(h, a)).text();
      if (league.match_walkover(h, a)) {
        cell += u.walkover_mark_text;
      }
      csv_field_for(line, cell, delimiter);
    }
    records.line(line);
  }
}

bool save_input_cross_table(const League& league, const Settings& u, Sink& pane) {
  OutputFile file(file_path(league.league_name, "tabela_krzyzowa_wejsciowa", "csv"), u.character_encoding);
  if (const std::string reason = unreadable_results_reason(u); !reason.empty()) {
    pane.line("Nie można zapisać pliku " + file.path() + ".");
    pane.detail(file.path() + ": " + reason);
    return false;
  }
  ToFile records(file);
  write_input_cross_table(league, u, records);
  return close_files({&file}, pane);
}

}  // namespace punktomat::output
