#pragma once

// What a reader saw but did not take as the user probably meant it: result
// cells that count as no match, a result separator the file does not use, a
// header row read as a team, UTF-8 read in a one-byte encoding, names that
// differ only in spacing, case or accents. None of it changes the tables;
// each becomes a warning line in `Liga::warnings`.

#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/settings.h"

namespace punktomat::league {

// The cells of a cross table that look like results but count as no match
// ("2:1" with the separator "-", a date the spreadsheet made of "1-1").
class UncountedCells {
 public:
  explicit UncountedCells(const Settings& u);

  // A cell counted as a match.
  void counted() { ++counted_; }
  // A cell with a digit that counts as no match, at (row, column) of the grid.
  void not_counted(int row, int column, std::string_view text);
  // One line per cell (the first ten, then how many more), the summary
  // "N komórek z wynikami nie zostało policzonych." and, when most cells with
  // a digit would read with another separator, the setting to change.
  // False when every cell with a digit was counted (nothing to say).
  bool report(std::vector<std::string>& warnings) const;

 private:
  std::vector<Settings> others_;  // the settings with each other separator
  std::vector<Int> readable_;       // per other separator: cells it would read
  Int counted_ = 0;
  Int not_counted_ = 0;
  std::vector<std::string> shown_;  // the first cells' lines
};

// Whether a result cell holds anything that may be a result: a digit.
// "2:1", "2025-01-01" -> true; "", "-", "x" -> false.
bool looks_like_result(std::string_view cell);

// The warning for bytes that are valid UTF-8 with letters beyond ASCII read
// in a one-byte encoding (which reads every byte), or "" when there is none.
std::string encoding_warning(std::string_view bytes, const Settings& u);

// The hint for a first record that names the teams of the records below it
// (a header row read as a team): "" when it does not look like one or the
// header setting is on. Only the first fields of the records are looked at.
std::string header_row_hint(std::string_view text, const Settings& u);

// One warning per pair of different names that are alike but for spaces,
// case or accents (the teams stay different). "Orzeł  Łośice", "Orzeł Łośice"
// -> one line naming both. A trailing exclusion mark "*" is not compared.
void similar_names_warnings(const std::vector<std::string>& names, std::vector<std::string>& warnings);

}  // namespace punktomat::league
