#include "standings/trace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

using K = Criterion;

// ---- Rounds of one comparison

TEST(Trace, RoundsFollowTheComparedColumnsDepthFirst) {
  struct Case {
    const char* description;
    std::vector<int> teams;
    std::vector<detail::Column> columns;
    std::vector<Round> rounds;
    std::vector<std::vector<int>> level;
  };
  const Case cases[] = {
      {"the first column decides everything",
       {2, 0, 1},
       {{K::goal_difference, {5, 3, 1}}, {K::goals_for, {1, 9, 4}}},
       {{K::goal_difference, {2, 0, 1}, {5, 3, 1}}},
       {}},
      {"the second column splits the pair the first left level",
       {0, 1, 2},
       {{K::goal_difference, {3, 1, 1}}, {K::goals_for, {9, 8, 7}}},
       {{K::goal_difference, {0, 1, 2}, {3, 1, 1}}, {K::goals_for, {1, 2}, {8, 7}}},
       {}},
      {"two pairs, each resolved before the next, in place order",
       {3, 1, 0, 2},
       {{K::points, {6, 6, 2, 2}}, {K::goal_difference, {1, 0, 4, -4}}},
       {{K::points, {3, 1, 0, 2}, {6, 6, 2, 2}},
        {K::goal_difference, {3, 1}, {1, 0}},
        {K::goal_difference, {0, 2}, {4, -4}}},
       {}},
      {"a run level on every column stays level",
       {0, 1, 2},
       {{K::wins, {7, 5, 5}}, {K::draw_of_lots, {0, 0, 0}}},
       {{K::wins, {0, 1, 2}, {7, 5, 5}}, {K::draw_of_lots, {1, 2}, {0, 0}}},
       {{1, 2}}},
      {"no column on: the whole group is level", {4, 5}, {}, {}, {{4, 5}}},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    Step step;
    detail::save_rounds(p.teams, p.columns, step, true);
    ASSERT_EQ(step.rounds.size(), p.rounds.size());
    for (std::size_t i = 0; i < p.rounds.size(); ++i) {
      EXPECT_EQ(step.rounds[i].criterion, p.rounds[i].criterion) << i;
      EXPECT_EQ(step.rounds[i].teams, p.rounds[i].teams) << i;
      EXPECT_EQ(step.rounds[i].values, p.rounds[i].values) << i;
    }
    EXPECT_EQ(step.level, p.level);
    std::vector<K> criteria;
    for (const auto& k : p.columns) {
      criteria.push_back(k.criterion);
    }
    EXPECT_EQ(step.criteria, criteria);
  }
}

// ---- Steps of a whole run

// Four teams on equal points: the mini-table splits them 2 + 2, each pair
// goes one level down, where it stays level and goes to the further criteria.
TEST(Trace, StepsAreRecordedInTheOrderTaken) {
  Settings u;
  u.repeat_head_to_head_criterion = 1;
  u.head_to_head_goal_difference_criterion = {0, 0};
  auto league = testing::league_from_results(u, {
                                           "x   1:1 2:0 1:0",
                                           "1:1 x   1:0 3:0",
                                           "0:1 0:2 x   1:0",
                                           "0:1 0:1 1:0 x",
                                       });
  league.points.assign(4, 10);
  Trace trace;
  trace.excluded = {9};  // a run starts afresh
  Generator gen{1};
  assign_places(league, u, gen, &trace);

  EXPECT_TRUE(trace.excluded.empty());
  EXPECT_EQ(trace.primary, K::points);
  ASSERT_EQ(trace.groups.size(), 1u);
  const TieGroup& g = trace.groups[0];
  EXPECT_EQ(g.start_position, 0);
  EXPECT_EQ(g.stop_position, 4);
  EXPECT_EQ(g.value, 10);
  EXPECT_EQ(g.teams, (std::vector<int>{0, 1, 2, 3}));

  struct ExpectedValue {
    Step::Kind kind;
    int level_value;
    std::vector<int> teams;
    K criterion;  // of the first round
    std::vector<int> after;
    std::vector<Int> values;
  };
  const auto mini = Step::Kind::head_to_head_table;
  const auto further = Step::Kind::further_criteria;
  const ExpectedValue expected[] = {
      {mini, 0, {0, 1, 2, 3}, K::points, {0, 1, 2, 3}, {14, 14, 3, 3}}, {mini, 1, {0, 1}, K::points, {0, 1}, {2, 2}},
      {further, 0, {0, 1}, K::goal_difference, {1, 0}, {7, 5}},           {mini, 1, {2, 3}, K::points, {2, 3}, {3, 3}},
      {further, 0, {2, 3}, K::goal_difference, {2, 3}, {-6, -6}},
  };
  ASSERT_EQ(g.steps.size(), std::size(expected));
  for (std::size_t i = 0; i < g.steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& k = g.steps[i];
    const ExpectedValue& o = expected[i];
    EXPECT_EQ(k.kind, o.kind);
    EXPECT_EQ(k.teams, o.teams);
    ASSERT_FALSE(k.rounds.empty());
    EXPECT_EQ(k.rounds[0].criterion, o.criterion);
    EXPECT_EQ(k.rounds[0].teams, o.after);
    EXPECT_EQ(k.rounds[0].values, o.values);
    if (o.kind == mini) {
      EXPECT_EQ(k.level_value, o.level_value);
      EXPECT_TRUE(k.applied);
      EXPECT_EQ(k.criteria, (std::vector<K>{K::points}));
      ASSERT_EQ(k.mini.size(), o.teams.size());
    }
  }
  EXPECT_EQ(g.steps[0].mini[1].goals_for_count, 9);
  EXPECT_TRUE(g.steps[2].level.empty());
  // Level on everything that is on by default: ex aequo, as the standings say.
  EXPECT_EQ(g.steps[4].level, (std::vector<std::vector<int>>{{2, 3}}));
  EXPECT_EQ(league.place, (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(league.ex_aequo, (std::vector<int>{3}));
}

TEST(Trace, SkippedMiniTableNamesItsUnplayedMatchesAndExcludedTeamsAreListedOnce) {
  Settings u;
  auto league = testing::league_from_results(u, {"x 1:0 .", ". x .", ". . x"});
  league.excluded = {3, 0, 3, 7};
  league.points = {10, 10, 50};
  Trace trace;
  Generator gen{1};
  assign_places(league, u, gen, &trace);
  EXPECT_EQ(trace.excluded, (std::vector<int>{2}));
  ASSERT_EQ(trace.groups.size(), 1u);
  ASSERT_GE(trace.groups[0].steps.size(), 1u);
  const Step& mini = trace.groups[0].steps[0];
  EXPECT_FALSE(mini.applied);
  EXPECT_TRUE(mini.rounds.empty());
  ASSERT_EQ(mini.missing.size(), 1u);
  EXPECT_EQ(mini.missing[0].home_team, 1);
  EXPECT_EQ(mini.missing[0].away_team, 0);
  EXPECT_EQ(trace.groups[0].steps[1].kind, Step::Kind::further_criteria);
}

// ---- Recording changes nothing

void expect_same_state(const league::League& a, const league::League& b) {
  EXPECT_EQ(a.place, b.place);
  EXPECT_EQ(a.ex_aequo, b.ex_aequo);
  EXPECT_EQ(a.is_ex_aequo, b.is_ex_aequo);
  EXPECT_EQ(a.draw_of_lots, b.draw_of_lots);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.head_to_head_repeat_count, b.head_to_head_repeat_count);
  ASSERT_EQ(a.levels.size(), b.levels.size());
  for (std::size_t p = 0; p < a.levels.size(); ++p) {
    EXPECT_EQ(a.levels[p].tied_list, b.levels[p].tied_list);
    EXPECT_EQ(a.levels[p].applied_list, b.levels[p].applied_list);
    for (int t = 0; t < a.n; ++t) {
      const auto x = a.levels[p].values(t);
      const auto y = b.levels[p].values(t);
      EXPECT_EQ((std::vector<Int>{x.matches, x.points, x.goals_for_count, x.goals_against, x.goals_for_away_count}),
                (std::vector<Int>{y.matches, y.points, y.goals_for_count, y.goals_against, y.goals_for_away_count}));
    }
  }
}

TEST(Trace, RecordingLeavesEveryResultAsItWas) {
  std::mt19937 lot(2024);
  const auto flag = [&] { return static_cast<Int>(lot() % 2); };
  for (int attempt = 0; attempt < 300; ++attempt) {
    SCOPED_TRACE(attempt);
    Settings u;
    const int primary = static_cast<int>(lot() % 3);
    u.points_criterion = primary == 0;
    u.points_average = primary == 1;
    u.points_ratio = primary == 2;
    u.head_to_head_criterion = flag();
    u.head_to_head_only_when_all_played = flag();
    u.repeat_head_to_head_criterion = flag();
    u.goal_ratio_criterion = flag();
    u.goal_difference_criterion = flag();
    u.goals_for_criterion = flag();
    u.wins_criterion = flag();
    u.away_wins_criterion = flag();
    u.ranking_criterion = flag();
    u.draw_of_lots_criterion = flag();
    u.head_to_head_goal_difference_criterion = {flag(), flag()};
    u.head_to_head_away_goals_for_criterion = {flag(), flag()};
    u.head_to_head_goals_for_criterion = {flag(), flag()};
    const int n = static_cast<int>(lot() % 9);
    // Few goals and some unplayed matches make many ties at every level.
    league::League league = testing::empty_league(n);
    if (n > 0 && lot() % 3 == 0) {
      league.excluded = {static_cast<Int>(lot() % static_cast<unsigned>(n)) + 1};
    }
    for (int h = 0; h < n; ++h) {
      for (int a = 0; a < n; ++a) {
        if (h != a && lot() % 8 != 0) {
          testing::add_match(league, u, h, a, lot() % 3, lot() % 3);
        }
      }
      league.ranking[static_cast<std::size_t>(h)] = lot() % 3;
    }
    league::League without = league;
    Generator gen_without{static_cast<Generator::result_type>(attempt)};
    assign_places(without, u, gen_without);
    Trace trace;
    Generator gen_with{static_cast<Generator::result_type>(attempt)};
    assign_places(league, u, gen_with, &trace);
    expect_same_state(league, without);

    // Every tie group of the place order is in the trace, each with a step.
    std::size_t in_groups = 0;
    for (const TieGroup& g : trace.groups) {
      in_groups += g.teams.size();
      EXPECT_FALSE(g.steps.empty());
    }
    EXPECT_EQ(in_groups, league.levels.empty() ? 0u : league.levels[0].tied_list.size());
  }
}

}  // namespace
}  // namespace punktomat::standings
