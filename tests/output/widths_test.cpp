#include "output/widths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/league_builder.h"

namespace punktomat::output {
namespace {

TEST(WidthFunctions, CountCharactersOfTheLongestCell) {
  League l = testing::empty_league(3);
  EXPECT_EQ(character_count(l, std::vector<Int>{16, 7, -3}), 2);
  EXPECT_EQ(character_count(l, std::vector<Int>{0, 0, -100}), 4);
  EXPECT_EQ(character_count(l, std::vector<std::string>{"Łódź", "Orzeł*", "AB"}), 6);
  EXPECT_EQ(signed_difference_character_count(l, {12, 0, 0}, {0, 0, 3}), 3);
  EXPECT_EQ(signed_difference_character_count(l, {1, 1, 1}, {1, 1, 1}), 1);
  EXPECT_EQ(ratio_character_count(l, {5, 0, 0}, {0, 0, 0}), 4);
  EXPECT_EQ(ratio_character_count(l, {0, 0, 0}, {0, 9, 0}), 0);
  EXPECT_EQ(ratio_character_count(l, {7, 0, 0}, {3, 0, 0}), 5);
  EXPECT_EQ(ratio_character_count(l, {7, 25, 5}, {3, 2, 0}), 6);
}

TEST(WidthFunctions, ScanOnlyTeamsOfTheLeague) {
  League l = testing::empty_league(2);
  EXPECT_EQ(character_count(l, std::vector<Int>{1, 2, 12345}), 1);
  EXPECT_EQ(character_count(l, std::vector<std::string>{"a", "b", "ccccc"}), 1);
  EXPECT_EQ(character_count(l, std::vector<Int>{123}), 3);  // short list: no read past its end
  League empty = testing::empty_league(0);
  EXPECT_EQ(character_count(empty, std::vector<Int>{100}), 0);
  EXPECT_EQ(ratio_character_count(empty, {5}, {0}), 0);
}

TEST(compute_widths, SeasonFieldsAndMinimums) {
  League l = testing::empty_league(2);
  l.name = {"Gwardia Koszalin*", "Łódź"};
  l.matches = {30, 8};
  l.points = {100, -3};
  l.goals_for_count = {5, 0};
  l.goals_against = {0, 25};
  l.wins = {3, 12};
  l.losses = {-1, 0};
  l.wins_away = {4, 0};
  l.goals_for_home = {123, 0};
  l.ranking = {1000, 2};
  l.draw_of_lots = {1, 2};
  Settings u;
  u.goal_ratio_criterion = 1;
  u.ranking_criterion = 1;
  u.draw_of_lots_criterion = 1;
  u.head_to_head_criterion = 0;
  ColumnWidths s = compute_widths(l, u);
  EXPECT_EQ(s.name_character_count, 17);
  EXPECT_EQ(s.digits_matches, 2);
  EXPECT_EQ(s.digits_points, 3);
  EXPECT_EQ(s.digits_goal_ratio, 4);   // 5:0 -> "+inf"; 0:25 does not widen
  EXPECT_EQ(s.digits_goal_difference, 3);  // -25
  EXPECT_EQ(s.digits_goals_for, 2);
  EXPECT_EQ(s.digits_goals_against, 2);
  EXPECT_EQ(s.digits_wins, 2);
  EXPECT_EQ(s.digits_draws, 1);
  EXPECT_EQ(s.digits_losses, 2);
  EXPECT_EQ(s.digits_goals_for_home, 3);
  EXPECT_EQ(s.digits_goals_against_away, 2);
  EXPECT_EQ(s.digits_wins_away, 1);
  EXPECT_EQ(s.digits_wins_away_essential, 2);
  EXPECT_EQ(s.digits_ranking, 4);
  EXPECT_EQ(s.digits_draw_of_lots, 1);
  EXPECT_EQ(s.digits_h2h_matches.size(), 1u);
}

TEST(compute_widths, AveragesWidenOnlyUnderThePolishSystem) {
  struct Case {
    Int polish, average, ratio;
    Int points, matches;
    int want_average, want_ratio;
  };
  const Case cases[] = {
      // -2 points after 4 matches: average -0.5 -> "-0.500".
      {1, 1, 0, -2, 4, 6, 5},
      {0, 1, 0, -2, 4, 5, 5},
      // ratio -2 / (3 * 4) = -0.167
      {1, 0, 1, -2, 4, 5, 6},
      // a large positive average never widens: it is written whole
      {1, 1, 0, 50, 4, 5, 5},
      // no matches: not part of the set
      {1, 1, 1, -2, 0, 5, 5},
  };
  for (const auto& c : cases) {
    League l = testing::empty_league(2);
    l.points = {c.points, 1};
    l.matches = {c.matches, 1};
    Settings u;
    u.polish_system = c.polish;
    u.points_average = c.average;
    u.points_ratio = c.ratio;
    u.points_criterion = 0;
    ColumnWidths s = compute_widths(l, u);
    EXPECT_EQ(s.digits_points_average, c.want_average) << c.points << "/" << c.matches;
    EXPECT_EQ(s.digits_points_ratio, c.want_ratio) << c.points << "/" << c.matches;
  }
}

TEST(compute_widths, PerLevelFieldsCountUntalliedTeamsAsZero) {
  League l = testing::empty_league(3);
  l.head_to_head_repeat_count = 2;
  l.levels.resize(2);
  l.levels[0].entry(1) = {.matches = 12, .points = -1, .goals_for_count = 5, .goals_against = 17, .goals_for_away_count = 1234};
  l.levels[0].entry(2) = {.matches = 2, .points = 3, .goals_for_count = 4, .goals_against = 1, .goals_for_away_count = 0};
  // Level 1 was reached but its array stayed empty: every team counts as 0.
  Settings u;
  u.polish_system = 1;
  u.points_average = 1;
  u.points_criterion = 0;
  ColumnWidths s = compute_widths(l, u);
  EXPECT_EQ(s.digits_h2h_matches, (std::vector<int>{2, 1}));
  EXPECT_EQ(s.digits_h2h_points, (std::vector<int>{2, 1}));
  EXPECT_EQ(s.digits_h2h_goal_difference, (std::vector<int>{3, 2}));
  EXPECT_EQ(s.digits_h2h_goals_for, (std::vector<int>{2, 2}));
  EXPECT_EQ(s.digits_h2h_goals_for_away, (std::vector<int>{4, 3}));
  EXPECT_EQ(s.digits_h2h_points_average, 6);  // -1/12 -> "-0.083"

  u.polish_system = 0;
  EXPECT_EQ(compute_widths(l, u).digits_h2h_points_average, 5);

  l.head_to_head_repeat_count = 0;
  l.levels.clear();
  ColumnWidths without = compute_widths(l, u);
  EXPECT_EQ(without.digits_h2h_matches, std::vector<int>{0});
  EXPECT_EQ(without.digits_h2h_goals_for_away, std::vector<int>{0});
}

}  // namespace
}  // namespace punktomat::output
