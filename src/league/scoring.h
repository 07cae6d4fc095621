#pragma once

#include "league/settings.h"
#include "league/league.h"

namespace punktomat::league {

enum class Wariant { sezon, minitabela };

struct PunktyMeczu {
  Int gospodarz = 0;
  Int gosc = 0;
};

// Points of one match, home goals g1, away goals g2. The draw counts (after this
// match was counted) matter only to the Soviet draw limit of the season variant.
// 3-1-0, 2:1 -> {3, 0}; Polish 0:3 -> {-1, 3}.
PunktyMeczu PunktyZaMecz(const Ustawienia& u, Int g1, Int g2, bool walkower, Wariant wariant, Int remisy_gospodarza = 0,
                         Int remisy_goscia = 0);

bool system_irlandzki_lub_albanski(const Ustawienia& u);

// Adds one stored match, home team h against away team a, to the season
// figures of both teams: matches, goals, results at home and away, points.
void ZliczMecz(Liga& liga, const Ustawienia& u, int h, int a, Int g1, Int g2, bool walkower);

// Every stored match of home team h's row, columns left to right, as
// ZliczMecz one after another would add them.
void ZliczWierszMeczow(Liga& liga, const Ustawienia& u, int h);

// 128 bits hold these sums of products of two Int exactly, whatever points per
// win a hand-edited file gives; __extension__ keeps -Wpedantic quiet.
__extension__ typedef __int128 Szeroka;

// Points for winning every one of `mecze` matches, without the away bonus of
// the Irish and Albanian systems: ppw*M. 3-1-0, M = 10 -> 30.
Szeroka PunktyZaZwyciestwa(const Ustawienia& u, Int mecze);

// Maximum attainable points: ppw*H + (ppw+1)*A under the Irish or Albanian
// system, ppw*M otherwise. 3-1-0, M = 10 -> 30; Irish, H = A = 5 -> 35.
Szeroka MaksymalnePunkty(const Ustawienia& u, Int mecze, Int mecze_dom, Int mecze_wyjazd);

}  // namespace punktomat::league
