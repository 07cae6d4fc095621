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

enum class UkladListy { gospodarz_gosc, football_data, home_visitor };

struct OpisListy {
  UkladListy uklad = UkladListy::gospodarz_gosc;
  Int mecze = 0;       // played matches in the table (within the round or date limit)
  Int bez_wyniku = 0;  // matches within the limit whose score is still empty
  int druzyny = 0;
};

// A list's table as it stood after a round or on a day (RRRRMMDD, that day's
// matches included); every match when unset.
struct GraniceListy {
  std::optional<Int> do_kolejki;
  std::optional<Int> do_dnia;
};

// The layout as the pane names it: "Gospodarz/Gość", "football-data", "home/visitor".
std::string_view NazwaUkladu(UkladListy uklad);

// When the first record of `tekst` names a layout (";", "," or TAB between
// its fields), reads the list into the season part of `liga`: every team that
// appears, numbered in Polish alphabetical order, the matches in the result
// matrices, tallied and scored as the cross-table reader does it, the teams of
// `liga.wykluczeni` marked. Takes only the matches within `granice`. nullopt,
// with `liga` untouched, when the first record names no layout. Throws
// BladOdczytu located at a record of the list. The quoted fields of a list
// are unescaped in place in `tekst`; a text that is no list is left as it was.
// "Gospodarz;Gość;Wynik\nB;A;2-1\n" -> teams A, B; B beat A 2:1 at home.
std::optional<OpisListy> WczytajListeMeczow(Liga& liga, const Ustawienia& u, std::string& tekst,
                                            const GraniceListy& granice = {});

// A date in the form RRRR-MM-DD as the number RRRRMMDD.
// "2012-02-29" -> 20120229, "2011-02-29" -> nullopt, "29.02.2012" -> nullopt.
std::optional<Int> parse_iso_date(std::string_view tekst);

}  // namespace punktomat::league
