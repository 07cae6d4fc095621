#pragma once

// A league as one line of text, to tell two readings of a season apart.

#include <string>

#include "league/league.h"

namespace punktomat::testing {

// The result of home team h against away team a as "3:1", "3:0*" for a
// walkover, "" when not played.
inline std::string result(const league::League& l, int h, int a) {
  if (!l.played_value(h, a)) {
    return "";
  }
  return std::to_string(l.match_goals_for_value(h, a)) + ":" + std::to_string(l.match_goals_against_value(h, a)) +
         (l.match_walkover(h, a) ? "*" : "");
}

// Names, every cell and every tally: two readings of the same season agree on all of it.
inline std::string fingerprint(const league::League& l) {
  std::string s = std::to_string(l.n) + "|";
  for (int t = 0; t < l.n; ++t) {
    const auto i = static_cast<std::size_t>(t);
    s += l.name[i] + "=" + std::to_string(l.points[i]) + "/" + std::to_string(l.matches[i]) + "/" +
         std::to_string(l.goals_for_count[i]) + ":" + std::to_string(l.goals_against[i]) + "/" + std::to_string(l.wins[i]) +
         "-" + std::to_string(l.draws[i]) + "-" + std::to_string(l.losses[i]) + "/" +
         std::to_string(l.wins_away[i]) + "/" + std::to_string(l.home_matches[i]) + ":";
    for (int c = 0; c < l.n; ++c) {
      s += result(l, t, c) + ",";
    }
    s += "|";
  }
  return s;
}

}  // namespace punktomat::testing
