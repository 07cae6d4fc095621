#pragma once

// The league file in either form: a match list when its first line names one
// of the list layouts, otherwise a cross table, read exactly as before.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "league/league.h"
#include "league/match_list_reader.h"
#include "league/reader_common.h"
#include "league/settings.h"

namespace punktomat::league {

// Reads the file at `sciezka` into the season part of `liga`, with the
// excluded teams (1-based, kept in `liga.wykluczeni`); the list's description
// for a match list, nullopt for a cross table. A round or date limit asked of
// a cross table fails the read. Throws ReadError.
std::optional<MatchListDescriptor> load_league_file(League& league, const Settings& u, const std::string& path,
                                         std::span<const Int> excluded = {}, const MatchListLimits& limits = {});

// The same from the file's bytes already in memory (tests, fuzzing, benchmarks).
std::optional<MatchListDescriptor> load_league_from_bytes(League& league, const Settings& u, std::string_view bytes,
                                            std::span<const Int> excluded = {}, const MatchListLimits& limits = {});

}  // namespace punktomat::league
