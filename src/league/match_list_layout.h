#pragma once

// Which of the three match-list layouts a header line names, and in which
// columns. Internal to the match-list reader.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "league/league.h"
#include "league/match_list_reader.h"

namespace punktomat::league::match_list {

enum Role : std::size_t { home_team, away_team, result, home_team_goals, away_team_goals, round, data, role_count };

struct LayoutDescriptor {
  MatchListLayout layout;
  // Header names of each role as compared (see Zwin), the accepted ones
  // between "|" in order of preference; "" where the layout has no such column.
  std::array<std::string_view, role_count> columns;
};

struct Header {
  const LayoutDescriptor* layout = nullptr;
  std::string_view delimiter;
  std::array<Int, role_count> column{};  // -1: no such column
  bool with_result = false;                // some score column is there
};

// The layout that the first line of `tekst` names, with ";", "," or TAB
// between its fields (tried in that order), if any. Only the line is walked:
// every cross table passes here first. A layout that names both teams but no
// score is still returned (with_result false), so that its read fails at its
// header. "Kolejka;Gospodarz;Gość;Wynik\n..." -> home_away_pair, columns 1, 2, 3.
std::optional<Header> recognise(std::string_view text);

}  // namespace punktomat::league::match_list
