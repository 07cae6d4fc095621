#include <algorithm>
#include <array>

#include "league/scoring.h"
#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {

namespace {

// The primary value, then the mini-table's own criteria in the order set.
using Key = std::array<Int, 1 + league::kHeadToHeadCount>;

bool compared(const Settings& u, league::Criterion c, std::size_t size_class) {
  return enabled((u.*league::row(c).in_head_to_head)[size_class]);
}

// The match counts as a walkover when the cell carried the mark that is set
// now; the flag already says the cell carried the mark used for reading.
bool walkover_match(const League& league, const Settings& u, int home_team, int away_team) {
  return league.match_walkover(home_team, away_team) && league.walkover_mark == u.walkover_mark_text;
}

// `brakujace`, when given, receives every mutual match that was not played.
void tally(League& league, const Settings& u, league::HeadToHeadLevel& level_value, const std::vector<detail::Entry<Key>>& entries,
             std::vector<MissingMatch>* missing) {
  const bool home_away = league::irish_or_albanian_system(u);
  // Every team of the group gets its entry before any is held by reference.
  for (const auto& w : entries) {
    level_value.entry(w.team);
  }
  for (const auto& h : entries) {
    for (const auto& a : entries) {
      if (h.team == a.team) {
        continue;
      }
      if (!league.played_value(h.team, a.team)) {
        if (missing != nullptr) {
          missing->push_back({h.team, a.team});
        }
        continue;
      }
      const Int home_goals_value = league.match_goals_for_value(h.team, a.team);
      const Int away_goals_value = league.match_goals_against_value(h.team, a.team);
      auto& mh = level_value.entry(h.team);
      auto& ma = level_value.entry(a.team);
      mh.matches += 1;
      ma.matches += 1;
      mh.goals_for_count += home_goals_value;
      mh.goals_against += away_goals_value;
      ma.goals_for_count += away_goals_value;
      ma.goals_against += home_goals_value;
      if (home_away) {
        mh.home_matches += 1;
        ma.away_matches += 1;
      }
      ma.goals_for_away_count += away_goals_value;
      const league::MatchPoints points = league::points_for_match(
          u, home_goals_value, away_goals_value, walkover_match(league, u, h.team, a.team), league::Variant::head_to_head_table_value);
      mh.points += points.home_team;
      ma.points += points.away_team;
    }
  }
}

Key make_head_to_head_key(const Settings& u, const league::HeadToHeadValues& m, std::size_t size_class) {
  Key k{};
  k[0] = primary_value_of(u, m.points, m.matches, m.home_matches, m.away_matches);
  const league::HeadToHeadFullOrder& order = u.head_to_head_order.full();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const league::Criterion c = order[i];
    if (compared(u, c, size_class)) {
      k[i + 1] = league::row(c).head_to_head_key(m);
    }
  }
  return k;
}

// The mini-table step as taken: the values tallied, why it was skipped or
// how its key columns split the teams (sorted by now when applied).
Step head_to_head_step(const Settings& u, const league::HeadToHeadLevel& level_value, int iteration, const std::vector<int>& before,
                     const std::vector<detail::Entry<Key>>& entries, std::size_t size_class, bool applied,
                     std::vector<MissingMatch> missing) {
  Step step;
  step.kind = Step::Kind::head_to_head_table;
  step.level_value = iteration;
  step.teams = before;
  step.applied = applied;
  for (int t : before) {
    step.mini.push_back(level_value.values(t));
  }
  if (!applied) {
    step.missing = std::move(missing);
    return step;
  }
  // The columns of make_head_to_head_key, as far as they are on.
  std::vector<detail::Column> columns;
  const auto column = [&](Criterion k, std::size_t index) {
    detail::Column& c = columns.emplace_back();
    c.criterion = k;
    for (const auto& w : entries) {
      c.values.push_back(w.key[index]);
    }
  };
  column(league::primary_criterion(u), 0);
  const league::HeadToHeadFullOrder& order = u.head_to_head_order.full();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (compared(u, order[i], size_class)) {
      column(order[i], i + 1);
    }
  }
  std::vector<int> after;
  for (const auto& w : entries) {
    after.push_back(w.team);
  }
  detail::save_rounds(after, columns, step, false);
  return step;
}

}  // namespace

void make_head_to_head_table(League& league, const Settings& u, int iteration, int start_position, int stop_position, Trace* trace) {
  const int k = stop_position - start_position;
  auto entries = detail::range_entries<Key>(league, start_position, stop_position);
  league.head_to_head_repeat_count =
      std::max(league.head_to_head_repeat_count, iteration + 1);
  const std::size_t size_class = k == 2 ? 0 : 1;

  // Scoped: creating a deeper level below may move this level in memory.
  {
    league::HeadToHeadLevel& level_value = detail::level(league, iteration);
    std::vector<MissingMatch> missing;
    tally(league, u, level_value, entries, trace != nullptr ? &missing : nullptr);
    std::vector<int> before;
    if (trace != nullptr) {
      for (const auto& w : entries) {
        before.push_back(w.team);
      }
    }

    // Each match adds one to both of its teams, so a full double round robin
    // sums to 2k(k-1).
    Int match_total = 0;
    for (const auto& w : entries) {
      match_total += level_value.values(w.team).matches;
    }
    const bool applied = !enabled(u.head_to_head_only_when_all_played) ||
                             match_total == 2 * static_cast<Int>(k) * (k - 1);
    // A group that is not applied keeps every key 0, so it forms one run.
    if (applied) {
      for (auto& w : entries) {
        w.key = make_head_to_head_key(u, level_value.values(w.team), size_class);
        detail::append_applied(league, iteration, w.team);
      }
      detail::selection_sort(entries);
      detail::save_range(league, start_position, entries);
    }
    // Recorded before the steps of its runs, which come below.
    if (trace != nullptr) {
      detail::add_step(*trace, start_position, stop_position,
                        head_to_head_step(u, level_value, iteration, before, entries, size_class, applied, std::move(missing)));
    }
  }

  // Runs of equal keys: a smaller run gets its own mini-table one level down
  // when repeating is on; the whole group never does, so it cannot loop.
  detail::for_tie_groups(entries, [&](int i, int r) {
    const int s = start_position + i;
    if (enabled(u.repeat_head_to_head_criterion) && r != k) {
      for (int p = s; p < s + r; ++p) {
        detail::append_tied_team(league, iteration + 1, league.place[static_cast<std::size_t>(p)]);
      }
      make_head_to_head_table(league, u, iteration + 1, s, s + r, trace);
    } else {
      use_remaining_criteria(league, u, s, s + r, trace);
    }
  });
}

}  // namespace punktomat::standings
