#include <algorithm>
#include <limits>
#include <numeric>

#include "standings/internal.h"
#include "text/collation.h"
#include "standings/standings.h"

namespace punktomat::standings {

namespace {

// Excluded team numbers are 1-based; anything outside 1..n names no team.
bool valid_excluded(const League& league, Int w) { return w >= 1 && w <= league.n; }

// Puts back the points of the excluded teams however the ordering ends.
class RestorePoints {
 public:
  explicit RestorePoints(League& league) : league_(league), original_(league.points) {}
  RestorePoints(const RestorePoints&) = delete;
  RestorePoints& operator=(const RestorePoints&) = delete;
  ~RestorePoints() {
    for (Int w : league_.excluded) {
      if (valid_excluded(league_, w)) {
        const auto t = static_cast<std::size_t>(w - 1);
        league_.points[t] = original_[t];
      }
    }
  }

 private:
  League& league_;
  std::vector<Int> original_;
};

}  // namespace

Int primary_value_of(const Settings& u, Int points, Int matches, Int home_matches, Int away_matches) {
  switch (league::primary_criterion(u)) {
    case Criterion::points_average:
      return matches == 0 ? 0 : detail::thousandths(points, matches);
    case Criterion::points_ratio:
      return matches == 0 ? 0 : detail::thousandths(points, league::maximum_points(u, matches, home_matches, away_matches));
    default:
      return points;
  }
}

std::vector<Int> primary_keys(const League& league, const Settings& u) {
  const auto n = static_cast<std::size_t>(league.n);
  const bool home_away = league.home_matches.size() == n && league.away_matches.size() == n;
  std::vector<Int> keys(n);
  for (std::size_t t = 0; t < n; ++t) {
    keys[t] = primary_value_of(u, league.points[t], league.matches[t], home_away ? league.home_matches[t] : 0,
                                  home_away ? league.away_matches[t] : 0);
  }
  return keys;
}

void make_table_with_points_only(League& league, const std::vector<Int>& keys) {
  league.place.resize(static_cast<std::size_t>(league.n));
  std::iota(league.place.begin(), league.place.end(), 0);
  sort_places(league, 0, league.n, keys);
}

namespace {

// The head-to-head for a tie group on the primary key. Criteria listed before
// the head-to-head first split the group; only teams level on all of them
// reach a mini-table, each run of them at level 0.
void resolve_group(League& league, const Settings& u, const std::vector<league::Criterion>& before, int s, int t,
                       Trace* trace) {
  if (before.empty()) {
    for (int p = s; p < t; ++p) {
      detail::append_tied_team(league, 0, league.place[static_cast<std::size_t>(p)]);
    }
    make_head_to_head_table(league, u, 0, s, t, trace);
    return;
  }
  using Key = std::vector<Int>;
  auto entries = detail::range_entries<Key>(league, s, t);
  std::vector<int> teams;
  for (const auto& w : entries) {
    teams.push_back(w.team);
  }
  std::vector<Key> keys = detail::criteria_keys(league, teams, before);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].key = std::move(keys[i]);
  }
  Step step;
  if (trace != nullptr) {
    step.kind = Step::Kind::criteria_before;
    step.teams = teams;
  }
  detail::selection_sort(entries);
  detail::save_range(league, s, entries);
  // Recorded before the mini-tables of the runs it leaves level.
  if (trace != nullptr) {
    std::vector<detail::Column> columns;
    for (std::size_t c = 0; c < before.size(); ++c) {
      detail::Column& column = columns.emplace_back();
      column.criterion = before[c];
      for (const auto& w : entries) {
        column.values.push_back(w.key[c]);
      }
    }
    std::vector<int> after;
    for (const auto& w : entries) {
      after.push_back(w.team);
    }
    detail::save_rounds(after, columns, step, false);
    detail::add_step(*trace, s, t, std::move(step));
  }
  detail::for_tie_groups(entries, [&](int i, int r) {
    for (int p = s + i; p < s + i + r; ++p) {
      detail::append_tied_team(league, 0, league.place[static_cast<std::size_t>(p)]);
    }
    make_head_to_head_table(league, u, 0, s + i, s + i + r, trace);
  });
}

}  // namespace

void adjust_table_resolving_ties(League& league, const Settings& u, const std::vector<Int>& keys, Trace* trace) {
  const auto key_at = [&](int p) {
    return keys[static_cast<std::size_t>(league.place[static_cast<std::size_t>(p)])];
  };
  const std::vector<league::Criterion> before = league::split_criteria(u).before;
  int i = 0;
  while (i < league.n - 1) {
    int r = 1;
    // The order is sorted, so a tie group is the run of equal keys from i.
    while (i + r < league.n && key_at(i + r) == key_at(i)) {
      ++r;
    }
    if (r >= 2) {
      if (trace != nullptr) {
        TieGroup& g = trace->groups.emplace_back();
        g.start_position = i;
        g.stop_position = i + r;
        g.value = key_at(i);
        for (int p = i; p < i + r; ++p) {
          g.teams.push_back(league.place[static_cast<std::size_t>(p)]);
        }
      }
      if (enabled(u.head_to_head_criterion)) {
        resolve_group(league, u, before, i, i + r, trace);
      } else {
        // Level 0 lists every tie group, even when the head-to-head criterion is off.
        for (int p = i; p < i + r; ++p) {
          detail::append_tied_team(league, 0, league.place[static_cast<std::size_t>(p)]);
        }
        use_remaining_criteria(league, u, i, i + r, trace);
      }
    }
    i += r;
  }
}

void assign_places(League& league, const Settings& u, Generator& gen, Trace* trace) {
  const auto n = static_cast<std::size_t>(league.n);
  league.place.assign(n, 0);
  league.ex_aequo.clear();
  league.is_ex_aequo.assign(n, 0);
  league.levels.clear();
  league.head_to_head_repeat_count = 0;
  league.draw_of_lots.clear();
  league.alphabetically.clear();
  if (enabled(u.alphabetical_criterion)) {
    const std::vector<int> ranks = text::alphabetical_ranks(league.name);
    league.alphabetically.assign(ranks.begin(), ranks.end());
  }
  // The draw comes before any ordering, once per run.
  if (enabled(u.draw_of_lots_criterion)) {
    draw_lots(league, gen);
  }

  // Excluded teams drop 100 points per listing for the ordering only; their
  // averages and ratios come from the lowered points.
  const RestorePoints restore(league);
  for (Int w : league.excluded) {
    if (valid_excluded(league, w)) {
      Int& points = league.points[static_cast<std::size_t>(w - 1)];
      points = points < std::numeric_limits<Int>::min() + 100 ? std::numeric_limits<Int>::min() : points - 100;
    }
  }
  if (trace != nullptr) {
    *trace = Trace{};
    trace->primary = league::primary_criterion(u);
    for (Int w : league.excluded) {
      const int t = static_cast<int>(w - 1);
      const bool new_value = std::find(trace->excluded.begin(), trace->excluded.end(), t) == trace->excluded.end();
      if (valid_excluded(league, w) && new_value) {
        trace->excluded.push_back(t);
      }
    }
  }
  const std::vector<Int> keys = primary_keys(league, u);
  make_table_with_points_only(league, keys);
  adjust_table_resolving_ties(league, u, keys, trace);
}

}  // namespace punktomat::standings
