#pragma once

// Standings: primary order, tie groups, head-to-head mini-tables, further
// criteria and the draw of lots. Everything writes the standings part of the
// league state only (and restores the points it lowers).

#include <random>
#include <vector>

#include "league/settings.h"
#include "league/league.h"
#include "standings/trace.h"

namespace punktomat::standings {

using league::League;
using Generator = std::mt19937_64;

// Whole standings computation of one run. `gen` serves the draw of lots.
// With `slad`, every decision is recorded there as well (it is emptied first).
void assign_places(League& league, const Settings& u, Generator& gen, Trace* trace = nullptr);

// Place order = identity, then the place sort over all n positions by `klucze`.
void make_table_with_points_only(League& league, const std::vector<Int>& keys);
// Finds the tie groups of the place order and resolves each.
void adjust_table_resolving_ties(League& league, const Settings& u, const std::vector<Int>& keys,
                                       Trace* trace = nullptr);
// One head-to-head mini-table for positions [start, stop) at level `iteracja`.
void make_head_to_head_table(League& league, const Settings& u, int iteration, int start_position, int stop_position,
                     Trace* trace = nullptr);
// Further criteria for positions [start, stop).
void use_remaining_criteria(League& league, const Settings& u, int start_position, int stop_position,
                              Trace* trace = nullptr);
// Distinct draw numbers for teams 0..n-1 into liga.losowanie, each uniform in
// 0..R with R = max(10^digits(n) - 1, 99): 5 teams -> 0..99, 150 -> 0..999.
void draw_lots(League& league, Generator& gen);

// The place sort of positions [s, t) by a key per team number, largest first:
// selection sort, strictly greater, first maximum wins, swap.
// Keys 3, 3, 5 for A, B, C -> C, B, A.
void sort_places(League& league, int start_position, int stop_position, const std::vector<Int>& keys);

// Primary value of one team (season or one mini-table level), by the first
// primary flag that is 1 (points when none is): points; or 1000 * points /
// matches; or 1000 * points / maximum attainable points; toward zero, 0 without
// matches or with a maximum of 0. Average 7 from 4 -> 1750; ratio 3-1-0,
// 7 from 4 -> 583.
Int primary_value_of(const Settings& u, Int points, Int matches, Int home_matches, Int away_matches);
// Primary key list of every team from the points as they stand now.
std::vector<Int> primary_keys(const League& league, const Settings& u);

}  // namespace punktomat::standings
