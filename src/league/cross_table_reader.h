#pragma once

#include <span>
#include <string>
#include <string_view>

#include "league/league.h"
#include "league/reader_common.h"
#include "league/settings.h"

namespace punktomat::league {

// A column's name as a spreadsheet shows it: A..Z, AA..; "@" before the first.
// The error report and the reader's reasons name cells with it.
std::string column_name(Int column);

// Reads the file at `sciezka` as a cross table, fills the season part of `liga` afresh, tallies
// and scores every match and marks the excluded teams (1-based, kept in
// `liga.wykluczeni` for the standings). Throws ReadError.
void load_data_and_count_points_and_goals(League& league, const Settings& u, const std::string& path,
                                        std::span<const Int> excluded = {});

// The same from the file's bytes already in memory (tests, fuzzing, benchmarks).
void load_from_bytes(League& league, const Settings& u, std::string_view bytes, std::span<const Int> excluded = {});

// The same from the file's text, already decoded to UTF-8, with the excluded
// teams already in `liga.wykluczeni`.
void load_cross_table(League& league, const Settings& u, std::string_view text);

// The season part of an n-team league with no name, no match and every figure
// 0, the walkover mark taken from `u`; the standings part emptied. The reader
// starts every file from this.
void prepare_league(League& league, int n, const Settings& u);

}  // namespace punktomat::league
