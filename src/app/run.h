#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/settings.h"
#include "league/cross_table_reader.h"
#include "league/league.h"
#include "league/match_list_reader.h"
#include "output/table_model.h"
#include "output/sink.h"

namespace punktomat::app {

// The last three: a part of the request does not fit the file (see
// league::FailureCause); nothing was written, the reason went to pane.detail().
enum class RunOutcome { ok, read_error, write_error, bad_excluded_teams, bad_round_limit, bad_date_limit };

// League name: after the last "/", every ".csv" removed (case-sensitive).
// "D:/wyniki/liga.csv.csv" -> "liga", "Liga.CSV" -> "Liga.CSV".
std::string league_name(std::string_view path);

// Excluded teams from the field's text: spaces removed, cut at ",", any piece
// that is not an integer text makes the list empty. "5, 18" -> {5, 18}, "5,,18" -> {}.
std::vector<Int> parse_excluded(std::string_view text);

// The command line's excluded teams: numbers or team names between commas,
// each piece trimmed of spaces. A name stands at its place in `numbers` as 0.
// "5, Sokół" -> numbers {5, 0}, names {"", "Sokół"}; "" -> nothing;
// "5,,18" -> nullopt (an empty piece).
struct ExcludedTeams {
  std::vector<Int> numbers;
  std::vector<std::string> names;  // empty, or one per entry of `numbers`
};
std::optional<ExcludedTeams> parse_excluded_teams(std::string_view text);

// Spreadsheet column name: -1 -> "@", 0 -> "A", 26 -> "AA", 702 -> "AAA".
using league::column_name;

// The path a typed or pasted entry means: outer white space dropped, then one
// pair of enclosing quotes (" or '), then a local file:// address decoded
// ("file:///a/b%20c.csv" and "file://localhost/a/b%20c.csv" -> "/a/b c.csv").
// Anything else is the path as it stands.
std::string path_from_entry(std::string_view entry);

// What one run is asked to do: the league file, its name, the excluded teams
// and, for a match list, the round or day to build the table for.
struct Job {
  std::string file;
  std::string league;              // league_name(plik)
  std::vector<Int> excluded;  // 1-based team numbers, in the order typed
  league::MatchListLimits limits;
  std::vector<std::string> excluded_names;  // see league::Liga::excluded_names

  // The request for `plik` with the league name taken from it.
  static Job for_file(std::string file, std::vector<Int> excluded = {});
};

// The reason of a read failure follows the error report in lines of at most
// this many characters, broken at spaces: an 80-column terminal and the
// window's pane at its opening width show them whole.
inline constexpr std::size_t kCauseWidth = 78;

// The table-building run of `z` (the caller checks that `z.plik` is an
// existing file). Every pane line goes to `pane`, the reason of a failure to
// `pane.detail()`, one call per line.
// With the web page on, Tabele/<liga>.html follows the tables. `tabele`, when
// given, receives the tables (for copying, printing, the image).
RunOutcome make_tables(const Job& z, const Settings& u, league::League& league, output::Sink& pane,
                           output::TableSet* tables = nullptr);

}  // namespace punktomat::app
