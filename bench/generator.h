#pragma once

// Synthetic cross tables for the benchmarks: deterministic for a given seed,
// full of ties on points whose head-to-head tables nest when repeat is on,
// with walkovers and missing matches.

#include <cstdint>
#include <string>

#include "league/settings.h"

namespace punktomat::bench {

inline constexpr std::uint64_t kDefaultSeed = 20220620;

// The league sizes that the benchmarks and scripts/bench.sh measure.
inline constexpr int kLeagueSizes[] = {18, 100, 500, 2000};

// The cross table of `n` teams as UTF-8 CSV with ";" (the default settings read it).
//
// Teams fall into blocks of 2 to 8 in a shuffled file order. A team beats every
// team of a later block home and away, so a block's teams are level on points.
// Inside a block each pair splits its two matches one home win each, with
// margins chosen so that every head-to-head table leaves the block's first team
// on top and the rest level: with repeat on the tables nest one level per team.
// Some block pairs skip whole rounds and some win by walkover ("3-0*"), which
// keeps the block level; every sixth block lacks the matches of one pair, so
// its all-played check fails.
std::string generate_league(int n, std::uint64_t seed = kDefaultSeed);

// The settings the measurements run with: default criteria, head-to-head
// repeat as given, all four tables, both file kinds.
Settings benchmark_settings(bool repeat);

// The same as the text of a punktomat.ini for the command-line runs.
std::string benchmark_settings_file(bool repeat);

}  // namespace punktomat::bench
