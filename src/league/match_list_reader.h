#pragma once

// Match lists: the season as one record per match, in one of three layouts
// that the header line names, whatever the order of its columns.
//   Gospodarz/Gość:  Kolejka;Data;Gospodarz;Gość;Wynik  (or Bramki gospodarza, Bramki gościa)
//   football-data:   Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,...  (or Home, Away, HG, AG)
//   home/visitor:    Date,Season,home,visitor,FT,hgoal,vgoal,...

#include <optional>
#include <string>
#include <string_view>

#include "league/league.h"
#include "league/reader_common.h"
#include "league/settings.h"

namespace punktomat::league {

enum class MatchListLayout { home_away_pair, football_data, home_visitor };

struct MatchListDescriptor {
  MatchListLayout layout = MatchListLayout::home_away_pair;
  Int matches = 0;       // played matches in the table (within the round or date limit)
  Int without_result = 0;  // matches within the limit whose score is still empty
  int teams = 0;
  // The day of the data, RRRRMMDD: the latest date of a played match in the
  // table, when MatchListLimits::data_day asked for it and the list's dates
  // say it (a date that does not read is passed over, not a failure).
  std::optional<Int> last_day;
};

// A list's table as it stood after a round or on a day (RRRRMMDD, that day's
// matches included); every match when unset.
struct MatchListLimits {
  std::optional<Int> to_round;
  std::optional<Int> to_date;
  // Also find the day of the data (MatchListDescriptor::last_day): every
  // played match's date is then read, on the usual record's quick path too.
  bool data_day = false;
};

// The layout as the pane names it: "Gospodarz/Gość", "football-data", "home/visitor".
std::string_view layout_name(MatchListLayout layout);

// When the first record of `tekst` names a layout (";", "," or TAB between
// its fields), reads the list into the season part of `liga`: every team that
// appears, numbered in Polish alphabetical order, the matches in the result
// matrices, tallied and scored as the cross-table reader does it, the teams of
// `liga.wykluczeni` marked. Takes only the matches within `granice`. nullopt,
// with `liga` untouched, when the first record names no layout. Throws
// ReadError located at a record of the list. The quoted fields of a list
// are unescaped in place in `tekst`; a text that is no list is left as it was.
// "Gospodarz;Gość;Wynik\nB;A;2-1\n" -> teams A, B; B beat A 2:1 at home.
std::optional<MatchListDescriptor> load_match_list(League& league, const Settings& u, std::string& text,
                                            const MatchListLimits& limits = {});

// A date in the form RRRR-MM-DD as the number RRRRMMDD.
// "2012-02-29" -> 20120229, "2011-02-29" -> nullopt, "29.02.2012" -> nullopt.
std::optional<Int> parse_iso_date(std::string_view text);

// A day as a user types it: RRRR-MM-DD, or as lists write it, DD.MM.RRRR or
// DD/MM/RRRR (a four-digit year: a typed "24" could be any century), as
// RRRRMMDD. `well_formed`, when given, tells a day of the right form that no
// calendar has ("31.02.2024") from text of no such form ("28.09").
// "28.09.2024" -> 20240928, "28/09/2024" -> 20240928, "28/09/24" -> nullopt.
std::optional<Int> parse_day(std::string_view text, bool* well_formed = nullptr);

}  // namespace punktomat::league
