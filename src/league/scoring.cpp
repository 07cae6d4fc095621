#include "league/scoring.h"

#include <cstddef>
#include <cstdint>

namespace punktomat::league {

bool irish_or_albanian_system(const Settings& u) {
  return enabled(u.irish_system) || enabled(u.albanian_system);
}

namespace {

// Home matches in the home team's figures: how many, the goals both ways and
// the results. One match, or a row's worth summed.
struct HomeMatches {
  Int matches = 0, scored = 0, conceded = 0, won = 0, draws = 0, lost = 0;
};

void add_to_home(League& l, std::size_t h, const HomeMatches& d, bool home_and_away) {
  l.matches[h] += d.matches;
  l.goals_for_count[h] += d.scored;
  l.goals_against[h] += d.conceded;
  l.goals_for_home[h] += d.scored;
  l.goals_against_home[h] += d.conceded;
  if (home_and_away) {
    l.home_matches[h] += d.matches;
  }
  l.wins[h] += d.won;
  l.wins_home[h] += d.won;
  l.draws[h] += d.draws;
  l.draws_home[h] += d.draws;
  l.losses[h] += d.lost;
  l.losses_home[h] += d.lost;
}

// One match, home goals g1 and away goals g2: into the away team's figures
// and into the home team's sums `d`, with one branch on the result.
void add_match(League& l, std::size_t a, Int g1, Int g2, bool home_and_away, HomeMatches& d) {
  d.matches += 1;
  d.scored += g1;
  d.conceded += g2;
  l.matches[a] += 1;
  l.goals_for_count[a] += g2;
  l.goals_against[a] += g1;
  l.goals_for_away_count[a] += g2;
  l.goals_against_away[a] += g1;
  if (home_and_away) {
    l.away_matches[a] += 1;
  }
  if (g1 > g2) {
    d.won += 1;
    l.losses[a] += 1;
    l.losses_away[a] += 1;
  } else if (g1 == g2) {
    d.draws += 1;
    l.draws[a] += 1;
    l.draws_away[a] += 1;
  } else {
    d.lost += 1;
    l.wins[a] += 1;
    l.wins_away[a] += 1;
  }
}

}  // namespace

void count_match(League& l, const Settings& u, int home_team, int away_team, Int g1, Int g2, bool walkover) {
  const auto h = static_cast<std::size_t>(home_team);
  const auto a = static_cast<std::size_t>(away_team);
  const bool home_and_away = irish_or_albanian_system(u);
  HomeMatches d;
  add_match(l, a, g1, g2, home_and_away, d);
  add_to_home(l, h, d, home_and_away);
  // The Soviet draw limit sees the draw counts with this match included.
  const MatchPoints p = points_for_match(u, g1, g2, walkover, Variant::season, l.draws[h], l.draws[a]);
  l.points[h] += p.home_team;
  l.points[a] += p.away_team;
}

void count_match_row(League& l, const Settings& u, int home_team) {
  const auto h = static_cast<std::size_t>(home_team);
  const auto n = static_cast<std::size_t>(l.n);
  const std::size_t row = l.match_index(h, std::size_t{0});
  const std::int32_t* goals_for_row = l.match_goals_for.data() + row;
  const std::int32_t* sb = l.match_goals_against.data() + row;
  const auto walkover_flags = l.walkover.cbegin() + static_cast<std::ptrdiff_t>(row);
  if (enabled(u.soviet_system)) {
    // A draw's points depend on the draws counted before it: one match at a time.
    for (std::size_t a = 0; a < n; ++a) {
      if (a != h && goals_for_row[a] != kNoMatch) {
        count_match(l, u, home_team, static_cast<int>(a), goals_for_row[a], sb[a], walkover_flags[a]);
      }
    }
    return;
  }
  // Otherwise the order does not matter: the home team's figures are summed
  // over the row and added once, the away teams' straight into their places.
  const bool home_and_away = irish_or_albanian_system(u);
  HomeMatches d;
  Int points = 0;
  for (std::size_t a = 0; a < n; ++a) {
    const Int g1 = goals_for_row[a];
    if (a == h || g1 == kNoMatch) {
      continue;
    }
    const Int g2 = sb[a];
    add_match(l, a, g1, g2, home_and_away, d);
    const MatchPoints p = points_for_match(u, g1, g2, walkover_flags[a], Variant::season);
    points += p.home_team;
    l.points[a] += p.away_team;
  }
  add_to_home(l, h, d, home_and_away);
  l.points[h] += points;
}

MatchPoints points_for_match(const Settings& u, Int g1, Int g2, bool walkover, Variant variant, Int home_team_draws,
                         Int away_team_draws) {
  MatchPoints p;
  const Int difference = g1 - g2;
  if (g1 > g2) {
    p.home_team += u.points_per_win;
    if (enabled(u.polish_system) && !walkover && difference >= 3) {
      p.home_team += 1;
      p.away_team -= 1;
    }
    if (enabled(u.iraqi_system) && difference >= 3) {
      p.home_team += 1;
    }
    if (enabled(u.greek_system) && !walkover) {
      p.away_team += 1;
    }
  } else if (g1 == g2) {
    p.home_team += 1;
    p.away_team += 1;
    if (enabled(u.bulgarian_system) && g1 == 0) {
      p.home_team -= 1;
      p.away_team -= 1;
    }
    if (enabled(u.greek_system)) {
      p.home_team += 1;
      p.away_team += 1;
    }
    if (enabled(u.irish_system)) {
      p.away_team += 1;
    }
    // The draw limit counts the season's draws; a mini-table ignores it.
    if (enabled(u.soviet_system) && variant == Variant::season) {
      if (home_team_draws > u.draw_limit) {
        p.home_team -= 1;
      }
      if (away_team_draws > u.draw_limit) {
        p.away_team -= 1;
      }
    }
  } else {
    p.away_team += u.points_per_win;
    if (enabled(u.polish_system) && !walkover && difference <= -3) {
      p.home_team -= 1;
      p.away_team += 1;
    }
    if (enabled(u.albanian_system)) {
      p.away_team += 1;
    }
    if (enabled(u.greek_system) && !walkover) {
      p.home_team += 1;
    }
    if (enabled(u.iraqi_system) && difference <= -3) {
      p.away_team += 1;
    }
    if (enabled(u.irish_system)) {
      p.away_team += 1;
    }
  }
  if (enabled(u.french_system)) {
    if (g1 >= 3) {
      p.home_team += 1;
    }
    if (g2 >= 3) {
      p.away_team += 1;
    }
  }
  return p;
}

Wide points_for_wins(const Settings& u, Int matches) { return Wide{u.points_per_win} * matches; }

Wide maximum_points(const Settings& u, Int matches, Int home_matches, Int away_matches) {
  if (irish_or_albanian_system(u)) {
    const Wide win_points = u.points_per_win;
    return win_points * home_matches + (win_points + 1) * away_matches;
  }
  return points_for_wins(u, matches);
}

}  // namespace punktomat::league
