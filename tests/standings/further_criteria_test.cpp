#include <gtest/gtest.h>

#include "common/league_builder.h"
#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

Settings without_criteria_list() {
  Settings u;
  u.goal_ratio_criterion = 0;
  u.goal_difference_criterion = 0;
  u.goals_for_criterion = 0;
  u.wins_criterion = 0;
  u.away_wins_criterion = 0;
  u.ranking_criterion = 0;
  u.draw_of_lots_criterion = 0;
  return u;
}

TEST(FurtherCriteria, EqualKeysAreMarkedExAequoInTheOrderFound) {
  Settings u = without_criteria_list();
  u.wins_criterion = 1;
  auto league = testing::empty_league(5);
  league.wins = {5, 7, 5, 7, 5};
  testing::set_identity_order(league);
  use_remaining_criteria(league, u, 0, 5);
  EXPECT_EQ(league.place, (std::vector<int>{1, 3, 2, 0, 4}));  // B, D, C, A, E
  EXPECT_EQ(league.ex_aequo, (std::vector<int>{3, 0, 4}));       // D, A, E
  EXPECT_EQ(league.is_ex_aequo, (std::vector<std::uint8_t>{1, 0, 0, 1, 1}));
}

TEST(FurtherCriteria, NoCriterionLeavesTheGroupInPlaceAllLevel) {
  auto league = testing::empty_league(5);
  league.goals_for_count = {9, 1, 5, 3, 7};
  testing::set_identity_order(league);
  use_remaining_criteria(league, without_criteria_list(), 1, 4);
  EXPECT_EQ(league.place, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(league.ex_aequo, (std::vector<int>{2, 3}));  // never the first of the group
}

TEST(FurtherCriteria, GoalRatioOrdersTheGroup) {
  Settings u = without_criteria_list();
  u.goal_ratio_criterion = 1;
  auto league = testing::empty_league(4);
  league.goals_for_count = {3, 0, 5, 6};
  league.goals_against = {6, 0, 0, 12};  // 0.5, 1 (0:0), 9999 (none conceded), 0.5
  testing::set_identity_order(league);
  use_remaining_criteria(league, u, 0, 4);
  EXPECT_EQ(league.place, (std::vector<int>{2, 1, 0, 3}));
  // The 9999 of the team without goals conceded squeezes 1 and 0.5 both to 0.
  EXPECT_EQ(league.ex_aequo, (std::vector<int>{0, 3}));
}

// Criteria are compared one after another, whatever their size: a packed
// decimal key would let one criterion spill into the one before it.
TEST(FurtherCriteria, KeysCompareExactlyBeyondPackedRanges) {
  {
    // Goal difference -501 against -500: a key of 1000 * (500 + diff) + goals
    // would put the team with 1500 goals first.
    Settings u = without_criteria_list();
    u.goal_difference_criterion = 1;
    u.goals_for_criterion = 1;
    auto league = testing::empty_league(2);
    league.goals_for_count = {1500, 0};
    league.goals_against = {2001, 500};
    testing::set_identity_order(league);
    use_remaining_criteria(league, u, 0, 2);
    EXPECT_EQ(league.place, (std::vector<int>{1, 0}));
    EXPECT_TRUE(league.ex_aequo.empty());
  }
  {
    // Sixteen digits of criteria: a double key rounds away draw numbers 36 and 37.
    Settings u = without_criteria_list();
    u.goal_ratio_criterion = 1;
    u.goal_difference_criterion = 1;
    u.goals_for_criterion = 1;
    u.wins_criterion = 1;
    u.away_wins_criterion = 1;
    u.draw_of_lots_criterion = 1;
    auto league = testing::empty_league(3);
    league.goals_for_count = {50, 50, 10};
    league.goals_against = {40, 40, 40};
    league.wins = {20, 20, 1};
    league.wins_away = {9, 9, 0};
    league.draw_of_lots = {36, 37, 50};
    testing::set_identity_order(league);
    use_remaining_criteria(league, u, 0, 3);
    EXPECT_EQ(league.place, (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(league.ex_aequo.empty());
  }
}

TEST(FurtherCriteria, RankingAndDraw) {
  struct Case {
    const char* description;
    std::vector<Int> wins, ranking, draw_of_lots;
    std::vector<int> expected;
    std::vector<int> ex_aequo;
  };
  const Case cases[] = {
      {"higher ranking first", {1, 1}, {3, 7}, {}, {1, 0}, {}},
      {"ranking decides only after wins", {2, 1}, {7, 15}, {}, {0, 1}, {}},
      {"ranking 99 cannot outweigh a win", {1, 0}, {0, 99}, {}, {0, 1}, {}},
      {"negative rankings compared as they are", {0, 0, 0}, {-5, 3, -1}, {}, {1, 2, 0}, {}},
      {"equal rankings leave the draw to decide", {0, 0}, {15, 15}, {10, 90}, {1, 0}, {}},
      {"all rankings 0 and no draw: level", {0, 0}, {0, 0}, {}, {0, 1}, {1}},
  };
  for (const auto& p : cases) {
    Settings u = without_criteria_list();
    u.wins_criterion = 1;
    u.ranking_criterion = 1;
    u.draw_of_lots_criterion = p.draw_of_lots.empty() ? 0 : 1;
    auto league = testing::empty_league(static_cast<int>(p.ranking.size()));
    league.wins = p.wins;
    league.ranking = p.ranking;
    league.draw_of_lots = p.draw_of_lots;
    testing::set_identity_order(league);
    use_remaining_criteria(league, u, 0, league.n);
    EXPECT_EQ(league.place, p.expected) << p.description;
    EXPECT_EQ(league.ex_aequo, p.ex_aequo) << p.description;
    EXPECT_EQ(league.ranking, p.ranking) << p.description << ": stored rankings must stay as read";
  }
}

}  // namespace
}  // namespace punktomat::standings
