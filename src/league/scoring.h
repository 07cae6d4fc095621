#pragma once

#include "league/settings.h"
#include "league/league.h"

namespace punktomat::league {

enum class Variant { season, head_to_head_table_value };

struct MatchPoints {
  Int home_team = 0;
  Int away_team = 0;
};

// Points of one match, home goals g1, away goals g2. The draw counts (after this
// match was counted) matter only to the Soviet draw limit of the season variant.
// 3-1-0, 2:1 -> {3, 0}; Polish 0:3 -> {-1, 3}.
MatchPoints points_for_match(const Settings& u, Int g1, Int g2, bool walkover, Variant variant, Int home_team_draws = 0,
                         Int away_team_draws = 0);

bool irish_or_albanian_system(const Settings& u);

// Adds one stored match, home team h against away team a, to the season
// figures of both teams: matches, goals, results at home and away, points.
void count_match(League& league, const Settings& u, int h, int a, Int g1, Int g2, bool walkover);

// Every stored match of home team h's row, columns left to right, as
// count_match one after another would add them.
void count_match_row(League& league, const Settings& u, int h);

// 128 bits hold these sums of products of two Int exactly, whatever points per
// win a hand-edited file gives; __extension__ keeps -Wpedantic quiet.
__extension__ typedef __int128 Wide;

// Points for winning every one of `mecze` matches, without the away bonus of
// the Irish and Albanian systems: ppw*M. 3-1-0, M = 10 -> 30.
Wide points_for_wins(const Settings& u, Int matches);

// Maximum attainable points: ppw*H + (ppw+1)*A under the Irish or Albanian
// system, ppw*M otherwise. 3-1-0, M = 10 -> 30; Irish, H = A = 5 -> 35.
Wide maximum_points(const Settings& u, Int matches, Int home_matches, Int away_matches);

}  // namespace punktomat::league
