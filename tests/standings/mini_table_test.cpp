#include <gtest/gtest.h>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

using league::HeadToHeadValues;

// Every team on the same season points, so the whole league is one tie group.
void equalise(league::League& league, Int points = 10) { league.points.assign(static_cast<std::size_t>(league.n), points); }

void determine(league::League& league, const Settings& u) {
  Generator gen{7};
  assign_places(league, u, gen);
}

std::vector<Int> head_to_head_matches(const league::League& league, int level_value) {
  std::vector<Int> result;
  for (int t = 0; t < league.n; ++t) {
    result.push_back(league.levels[static_cast<std::size_t>(level_value)].values(t).matches);
  }
  return result;
}

// Two teams that met twice: the frame for 2 teams decides, not the one for 3+.
TEST(MiniTable, TwoTeamsUseTheirOwnSizeClass) {
  struct Case {
    Int difference_for_2, difference_for_3;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {1, 0, {1, 0}},  // mini goal difference +2 for team 1
      {0, 1, {0, 1}},  // level in the mini-table; season goal difference favours team 0
  };
  for (const auto& p : cases) {
    Settings u;
    u.head_to_head_goal_difference_criterion = {p.difference_for_2, p.difference_for_3};
    auto league = testing::league_from_results(u, {"x 2:1 7:0", "3:0 x .", ". . x"});
    equalise(league);
    league.points[2] = 0;
    determine(league, u);
    ASSERT_EQ(league.levels.size(), 1u);
    EXPECT_EQ(std::vector<int>(league.place.begin(), league.place.begin() + 2), p.expected);
    EXPECT_EQ(league.levels[0].applied_list, (std::vector<int>{0, 1}));
    EXPECT_EQ(league.head_to_head_repeat_count, 1);
    const HeadToHeadValues m1 = league.levels[0].values(1);
    EXPECT_EQ((std::vector<Int>{m1.matches, m1.points, m1.goals_for_count, m1.goals_against, m1.goals_for_away_count}),
              (std::vector<Int>{2, 3, 4, 2, 1}));
    EXPECT_EQ(league.levels[0].values(2).matches, 0);  // not in the group
  }
}

// Three teams, one of their six matches missing (2 at home to 1); team 3 is
// outside the group and only shifts the season goal difference.
TEST(MiniTable, AllPlayedCheckWithAMissingMatch) {
  const std::vector<std::string> results = {
      "x   1:0 1:0 .",
      "1:0 x   1:0 .",
      "1:0 .   x   5:0",
      ".   .   .   x",
  };
  struct Case {
    Int only_when_all;
    std::vector<int> expected;
    std::vector<int> applied;
  };
  const Case cases[] = {
      // Not applied: season goal difference +4, +1, 0 decides.
      {1, {2, 1, 0, 3}, {}},
      // Applied: mini points 6, 6, 3, then mini goal difference +1 against 0.
      {0, {1, 0, 2, 3}, {0, 1, 2}},
  };
  for (const auto& p : cases) {
    Settings u;
    u.head_to_head_only_when_all_played = p.only_when_all;
    auto league = testing::league_from_results(u, results);
    equalise(league);
    league.points[3] = 0;
    determine(league, u);
    EXPECT_EQ(league.place, p.expected);
    ASSERT_EQ(league.levels.size(), 1u);
    const auto& level_value = league.levels[0];
    EXPECT_EQ(level_value.tied_list, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(level_value.applied_list, p.applied);
    EXPECT_EQ(level_value.in_applied[0], p.applied.empty() ? 0 : 1);
    EXPECT_EQ(head_to_head_matches(league, 0), (std::vector<Int>{4, 3, 3, 0}));  // recorded either way
    EXPECT_EQ(league.head_to_head_repeat_count, 1);
    EXPECT_TRUE(league.ex_aequo.empty());
  }
}

// Four level teams whose mini points split into two pairs. Team 0 has the
// better season goal difference, team 1 won their two matches on goals.
TEST(MiniTable, RepeatResolvesEachPairOnItsOwnMatches) {
  const std::vector<std::string> results = {
      "x   1:0 5:0 5:0",
      "2:0 x   1:0 1:0",
      "0:5 0:1 x   0:0",
      "0:5 0:1 1:1 x",
  };
  for (Int repeat : {1, 0}) {
    Settings u;
    u.repeat_head_to_head_criterion = repeat;
    u.head_to_head_goal_difference_criterion = {1, 0};  // 3+ teams: points only
    auto league = testing::league_from_results(u, results);
    equalise(league);
    determine(league, u);
    EXPECT_EQ(league.levels[0].applied_list, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(league.ex_aequo, (std::vector<int>{3})) << "teams 2 and 3 are level on everything";
    if (repeat == 1) {
      EXPECT_EQ(league.place, (std::vector<int>{1, 0, 2, 3}));
      EXPECT_EQ(league.head_to_head_repeat_count, 2);
      ASSERT_EQ(league.levels.size(), 2u);
      const auto& level1 = league.levels[1];
      EXPECT_EQ(level1.tied_list, (std::vector<int>{0, 1, 2, 3}));
      EXPECT_EQ(level1.applied_list, (std::vector<int>{0, 1, 2, 3}));
      EXPECT_EQ(head_to_head_matches(league, 1), (std::vector<Int>{2, 2, 2, 2}));
      EXPECT_EQ(level1.values(1).goals_for_count, 2);
      EXPECT_EQ(level1.values(1).goals_against, 1);
      EXPECT_EQ(level1.values(2).points, 2);
      EXPECT_EQ(league.levels[0].values(0).points, 15);
    } else {
      EXPECT_EQ(league.place, (std::vector<int>{0, 1, 2, 3}));
      EXPECT_EQ(league.head_to_head_repeat_count, 1);
      EXPECT_EQ(league.levels.size(), 1u);
    }
  }
}

// Each level splits one team off: B, C, D level at 0 (6 mini points each,
// A 3); at 1 B leads (6 against 3 and 3); at 2 C beats D on goal difference.
TEST(MiniTable, NestedLevelsAreCreatedAsReached) {
  Settings u;
  u.head_to_head_only_when_all_played = 0;
  u.repeat_head_to_head_criterion = 1;
  u.head_to_head_goal_difference_criterion = {1, 0};
  auto league = testing::league_from_results(u, {
                                           "x   1:0 .   .",
                                           ".   x   1:0 1:0",
                                           "1:0 .   x   3:0",
                                           "1:0 .   1:0 x",
                                       });
  equalise(league);
  determine(league, u);
  EXPECT_EQ(league.place, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(league.head_to_head_repeat_count, 3);
  ASSERT_EQ(league.levels.size(), 3u);
  EXPECT_EQ(league.levels[0].tied_list, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(league.levels[1].tied_list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(league.levels[2].tied_list, (std::vector<int>{2, 3}));
  EXPECT_EQ(league.levels[2].applied_list, (std::vector<int>{2, 3}));
  EXPECT_EQ(head_to_head_matches(league, 1), (std::vector<Int>{0, 2, 3, 3}));
  EXPECT_EQ(league.levels[2].values(2).goals_for_count, 3);
  EXPECT_TRUE(league.ex_aequo.empty());
}

TEST(MiniTable, WholeGroupLevelGoesToFurtherCriteriaNotDeeper) {
  Settings u;
  u.repeat_head_to_head_criterion = 1;
  auto league = testing::league_from_results(u, {"x 1:1 1:1 .", "1:1 x 1:1 .", "1:1 1:1 x 4:0", ". . . x"});
  equalise(league);
  league.points[3] = 0;
  determine(league, u);
  // Team 2 goes up on season goal difference; the swap sends team 0 behind team 1.
  EXPECT_EQ(league.place, (std::vector<int>{2, 1, 0, 3}));
  EXPECT_EQ(league.ex_aequo, (std::vector<int>{0}));
  EXPECT_EQ(league.head_to_head_repeat_count, 1);
  EXPECT_EQ(league.levels.size(), 1u);
}

// Polish system: team 0 ends the mini-table on -1 points with a better mini
// goal difference (-7) than team 1 (3 points, -8).
TEST(MiniTable, NegativeMiniPointsPlaceBelow) {
  Settings u;
  u.points_per_win = 2;
  u.polish_system = 1;
  auto league = testing::league_from_results(u, {"x 0:0 0:3", "1:0 x 0:0", "3:0 9:0 x"});
  equalise(league);
  determine(league, u);
  EXPECT_EQ(league.levels[0].values(0).points, -1);
  EXPECT_EQ(league.levels[0].values(1).points, 3);
  EXPECT_EQ(league.place, (std::vector<int>{2, 1, 0}));
}

// The mini points follow the walkover mark: a Polish 3:0 walkover is 2 : 0.
TEST(MiniTable, WalkoverMarkReachesTheMiniScoring) {
  Settings u;
  u.points_per_win = 2;
  u.polish_system = 1;
  auto league = testing::league_from_results(u, {"x 3:0*", "3:0 x"});
  equalise(league);
  determine(league, u);
  EXPECT_EQ(league.levels[0].values(0).points, 2 + -1);
  EXPECT_EQ(league.levels[0].values(1).points, 0 + 3);
}

TEST(MiniTable, IrishRatioUsesHomeAndAwayMiniMatches) {
  Settings u;
  u.irish_system = 1;
  u.points_criterion = 0;
  u.points_ratio = 1;
  u.head_to_head_goal_difference_criterion = {0, 0};
  // 0-1 draw 1:1 (Irish 1 : 2), 1-0 a home win 1:0 (3 : 0).
  auto league = testing::league_from_results(u, {"x 1:1", "1:0 x"});
  equalise(league);
  determine(league, u);
  const HeadToHeadValues m0 = league.levels[0].values(0);
  const HeadToHeadValues m1 = league.levels[0].values(1);
  EXPECT_EQ((std::vector<Int>{m0.home_matches, m0.away_matches, m1.home_matches, m1.away_matches}),
            (std::vector<Int>{1, 1, 1, 1}));
  // Of 3 + 4 possible points team 0 has 1 (142), team 1 has 5 (714).
  EXPECT_EQ((std::vector<Int>{m0.points, m1.points}), (std::vector<Int>{1, 5}));
  EXPECT_EQ(league.place, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace punktomat::standings
