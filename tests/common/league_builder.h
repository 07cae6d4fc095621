#pragma once

// Leagues built by hand for the tests, each tallied as the reader tallies it
// (season scoring): an empty league of n teams and one match recorded into
// it; a league from a matrix of results (the standings tests); a league from
// named teams, a list of matches and a place order given by hand, with
// head-to-head levels set by the test (the writer tests).

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "league/cross_table_reader.h"
#include "league/league.h"
#include "league/scoring.h"
#include "league/settings.h"

namespace punktomat::testing {

using league::League;
using league::HeadToHeadLevel;

// An n-team league "liga" with every counter 0 and no match, teams named A, B, ...
inline League empty_league(int n) {
  League league;
  league.league_name = "liga";
  league::prepare_league(league, n, Settings{});
  for (std::size_t t = 0; t < league.name.size(); ++t) {
    league.name[t] = std::string(1, static_cast<char>('A' + static_cast<int>(t % 26)));
  }
  return league;
}

// Records and tallies one match, home team h, away team a.
inline void add_match(League& league, const Settings& u, int h, int a, Int g1, Int g2, bool walkover = false) {
  const std::size_t i = league.match_index(h, a);
  league.match_goals_for[i] = static_cast<std::int32_t>(g1);
  league.match_goals_against[i] = static_cast<std::int32_t>(g2);
  league.walkover[i] = walkover;
  league::count_match(league, u, h, a, g1, g2, walkover);
}

// A league from a matrix of results.
// One row per home team, cells split by white space: "3:1" a result, "3:0*"
// a walkover, anything else ("x", ".") no match. {"x 2:0", "1:1 x"}.
inline League league_from_results(const Settings& u, const std::vector<std::string>& rows) {
  League league = empty_league(static_cast<int>(rows.size()));
  for (int h = 0; h < league.n; ++h) {
    std::istringstream row(rows[static_cast<std::size_t>(h)]);
    std::string cell;
    for (int a = 0; a < league.n && (row >> cell); ++a) {
      const auto colon = cell.find(':');
      if (a == h || colon == std::string::npos) {
        continue;
      }
      const bool walkover = cell.back() == '*';
      const Int g1 = std::stoll(cell.substr(0, colon));
      const Int g2 = std::stoll(cell.substr(colon + 1));
      add_match(league, u, h, a, g1, g2, walkover);
    }
  }
  return league;
}

// The place order of a fresh run's state over all n positions: identity, as
// the primary order leaves it when every key is equal.
inline void set_identity_order(League& league) {
  const auto n = static_cast<std::size_t>(league.n);
  league.place.resize(n);
  for (std::size_t p = 0; p < n; ++p) {
    league.place[p] = static_cast<int>(p);
  }
  league.ex_aequo.clear();
  league.is_ex_aequo.assign(n, 0);
}


// A league from a list of matches.
struct Match {
  int home_team;
  int away_team;
  int g1;
  int g2;
  bool walkover = false;
};

inline league::League league_from_results(std::vector<std::string> names, const std::vector<Match>& results,
                                   std::vector<int> place, const Settings& u = {}) {
  league::League l = punktomat::testing::empty_league(static_cast<int>(names.size()));
  l.name = std::move(names);
  l.walkover_mark = u.walkover_mark_text;
  for (const Match& w : results) {
    punktomat::testing::add_match(l, u, w.home_team, w.away_team, w.g1, w.g2, w.walkover);
  }
  l.place = std::move(place);
  l.is_ex_aequo.assign(l.name.size(), 0);
  return l;
}

inline void mark_ex_aequo(league::League& l, int team) {
  l.ex_aequo.push_back(team);
  l.is_ex_aequo[static_cast<std::size_t>(team)] = 1;
}

// Place order 0..n-1, nobody ex aequo, no head-to-head levels.
inline League league_with_matches(const std::vector<std::string>& names, const std::vector<Match>& matches, const Settings& u) {
  std::vector<int> place;
  for (int t = 0; t < static_cast<int>(names.size()); ++t) {
    place.push_back(t);
  }
  return league_from_results(names, matches, std::move(place), u);
}

// One head-to-head level with the given tied and applied teams; mini values
// are set by the test.
inline HeadToHeadLevel level_value(int n, const std::vector<int>& tied, const std::vector<int>& applied_values) {
  HeadToHeadLevel p;
  p.tied_list = tied;
  p.applied_list = applied_values;
  p.in_tied.assign(static_cast<std::size_t>(n), 0);
  p.in_applied.assign(static_cast<std::size_t>(n), 0);
  p.head_to_head_index.assign(static_cast<std::size_t>(n), -1);
  for (int t : tied) {
    p.in_tied[static_cast<std::size_t>(t)] = 1;
  }
  for (int t : applied_values) {
    p.in_applied[static_cast<std::size_t>(t)] = 1;
  }
  return p;
}

// The mini values of teams 0, 1, ... at one level.
inline void set_head_to_head(HeadToHeadLevel& p, const std::vector<league::HeadToHeadValues>& values) {
  for (std::size_t t = 0; t < values.size(); ++t) {
    p.entry(static_cast<int>(t)) = values[t];
  }
}

inline std::string lines(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) {
    s += l;
    s += '\n';
  }
  return s;
}

}  // namespace punktomat::testing
