#include <gtest/gtest.h>

#include <algorithm>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

Settings primary(const char* criterion) {
  Settings u;
  u.points_criterion = std::string_view(criterion) == "punkty" ? 1 : 0;
  u.points_average = std::string_view(criterion) == "srednia" ? 1 : 0;
  u.points_ratio = std::string_view(criterion) == "iloraz" ? 1 : 0;
  return u;
}

TEST(PrimaryValue, PointsAverageAndRatio) {
  struct Case {
    const char* description;
    Settings u;
    Int points, matches, home, away;
    Int expected_value;
  };
  Settings irish = primary("iloraz");
  irish.irish_system = 1;
  Settings albanian = primary("iloraz");
  albanian.albanian_system = 1;
  albanian.points_per_win = 2;
  Settings zero_per_win = primary("iloraz");
  zero_per_win.points_per_win = 0;
  Settings without_flag = primary("zadne");
  const Case cases[] = {
      {"points", primary("punkty"), -7, 4, 0, 0, -7},
      {"average", primary("srednia"), 7, 4, 0, 0, 1750},
      {"average toward zero", primary("srednia"), -59, 30, 0, 0, -1966},
      {"average, excluded 40 from 20", primary("srednia"), 40 - 100, 20, 0, 0, -3000},
      {"average without matches", primary("srednia"), -60, 0, 0, 0, 0},
      {"ratio 3-1-0", primary("iloraz"), 7, 4, 0, 0, 583},
      {"ratio Irish", irish, 20, 10, 5, 5, 571},
      {"ratio Albanian", albanian, 20, 10, 5, 5, 800},
      {"ratio Irish, matches only from starting values", irish, 20, 10, 0, 0, 0},
      {"ratio with 0 points per win", zero_per_win, 5, 4, 0, 0, 0},
      {"ratio without matches", primary("iloraz"), 5, 0, 0, 0, 0},
      {"no primary flag: points", without_flag, 12, 4, 0, 0, 12},
      {"huge values do not overflow", primary("srednia"), 4'000'000'000'000, 1, 0, 0, 4'000'000'000'000'000},
  };
  for (const auto& p : cases) {
    EXPECT_EQ(primary_value_of(p.u, p.points, p.matches, p.home, p.away), p.expected_value) << p.description;
  }
}

TEST(PrimaryOrder, TieGroupsGoToTheLevelZeroList) {
  for (Int head_to_head : {0, 1}) {
    Settings u;
    u.head_to_head_criterion = head_to_head;
    auto league = testing::empty_league(6);
    league.points = {30, 28, 30, 25, 28, 1};
    league.goals_for_count = {0, 0, 5, 0, 0, 0};
    Generator gen{1};
    assign_places(league, u, gen);
    // 30: A, C (C up on goals); 28: B, E level.
    EXPECT_EQ(league.place, (std::vector<int>{2, 0, 1, 4, 3, 5}));
    EXPECT_EQ(league.ex_aequo, (std::vector<int>{4}));
    ASSERT_FALSE(league.levels.empty());
    EXPECT_EQ(league.levels[0].tied_list, (std::vector<int>{0, 2, 1, 4}));
    EXPECT_EQ(league.levels[0].in_tied, (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(league.head_to_head_repeat_count, head_to_head == 1 ? 1 : 0);
  }
}

TEST(PrimaryOrder, NoTieLeavesNoLevel) {
  Settings u;
  auto league = testing::empty_league(3);
  league.points = {1, 3, 2};
  Generator gen{1};
  assign_places(league, u, gen);
  EXPECT_EQ(league.place, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(league.levels.empty());
  EXPECT_TRUE(league.ex_aequo.empty());
  EXPECT_TRUE(league.draw_of_lots.empty());
}

TEST(PrimaryOrder, ExcludedTeams) {
  struct Case {
    const char* description;
    const char* criterion;
    std::vector<Int> points, matches, excluded;
    std::vector<int> expected;
    std::vector<int> tied_team;
  };
  const Case cases[] = {
      {"leader ends last", "punkty", {50, 40, 30}, {0, 0, 0}, {1}, {1, 2, 0}, {}},
      {"150 - 100 stays above 40", "punkty", {40, 150}, {0, 0}, {2}, {1, 0}, {}},
      {"listed twice: 200 down", "punkty", {250, 100, 60}, {0, 0, 0}, {1, 1}, {1, 2, 0}, {}},
      // -3000 for the excluded team, level with -60 from 20, below -2999 (the
      // swap that lifts -2999 sends the excluded team behind its equal).
      {"average -3000", "srednia", {40, -60, -2999}, {20, 20, 1000}, {1}, {2, 1, 0}, {1, 0}},
      // -1966.67 becomes -1966 (toward zero), level with -59 from 30, above -1967.
      {"average -1966", "srednia", {-1967, 41, -59}, {1000, 30, 30}, {2}, {1, 2, 0}, {1, 2}},
      {"excluded without matches keeps key 0", "srednia", {1, 30, 0}, {0, 10, 1}, {1}, {1, 0, 2}, {0, 2}},
  };
  for (const auto& p : cases) {
    Settings u = primary(p.criterion);
    u.head_to_head_criterion = 0;
    auto league = testing::empty_league(static_cast<int>(p.points.size()));
    league.excluded = p.excluded;
    league.points = p.points;
    league.matches = p.matches;
    Generator gen{1};
    assign_places(league, u, gen);
    EXPECT_EQ(league.place, p.expected) << p.description;
    EXPECT_EQ(league.points, p.points) << p.description << ": points restored";
    const std::vector<int> tied_team = league.levels.empty() ? std::vector<int>{} : league.levels[0].tied_list;
    EXPECT_EQ(tied_team, p.tied_team) << p.description;
  }
}

TEST(PrimaryOrder, ExcludedNumbersOutsideTheLeagueAreIgnored) {
  Settings u;
  auto league = testing::empty_league(3);
  league.excluded = {0, -1, 4, 2};
  league.points = {1, 3, 2};
  Generator gen{1};
  assign_places(league, u, gen);
  EXPECT_EQ(league.place, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(league.points, (std::vector<Int>{1, 3, 2}));
}

// A second run on the same state starts afresh.
TEST(PrimaryOrder, RepeatedRunGivesTheSameState) {
  Settings u;
  u.repeat_head_to_head_criterion = 1;
  u.draw_of_lots_criterion = 1;
  auto league = testing::league_from_results(u, {"x 1:1 2:0", "1:1 x 0:2", "0:2 2:0 x"});
  Generator gen{3};
  assign_places(league, u, gen);
  const auto place = league.place;
  const auto ex_aequo = league.ex_aequo;
  const auto levels = league.levels.size();
  const auto tied_team = league.levels.empty() ? std::vector<int>{} : league.levels[0].tied_list;
  const auto depth = league.head_to_head_repeat_count;
  const auto draw_of_lots = league.draw_of_lots;
  Generator gen2{3};
  assign_places(league, u, gen2);
  EXPECT_EQ(league.place, place);
  EXPECT_EQ(league.ex_aequo, ex_aequo);
  EXPECT_EQ(league.levels.size(), levels);
  EXPECT_EQ(league.levels.empty() ? std::vector<int>{} : league.levels[0].tied_list, tied_team);
  EXPECT_EQ(league.head_to_head_repeat_count, depth);
  EXPECT_EQ(league.draw_of_lots, draw_of_lots);
  EXPECT_EQ(std::count(league.is_ex_aequo.begin(), league.is_ex_aequo.end(), 1),
            static_cast<std::ptrdiff_t>(league.ex_aequo.size()));
}

TEST(PrimaryOrder, TinyLeagues) {
  for (int n : {0, 1}) {
    Settings u;
    u.draw_of_lots_criterion = 1;
    u.repeat_head_to_head_criterion = 1;
    auto league = testing::empty_league(n);
    Generator gen{1};
    assign_places(league, u, gen);
    EXPECT_EQ(league.place.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(league.draw_of_lots.size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(league.levels.empty());
  }
}

// 2000 teams, every match 1:1: one tie group of all teams, one mini-table
// over the whole matrix, and every team level on every criterion.
TEST(PrimaryOrder, LargeLeagueStaysFast) {
  Settings u;
  u.repeat_head_to_head_criterion = 1;
  auto league = testing::empty_league(2000);
  for (int h = 0; h < league.n; ++h) {
    for (int a = 0; a < league.n; ++a) {
      if (h != a) {
        testing::add_match(league, u, h, a, 1, 1);
      }
    }
  }
  Generator gen{1};
  assign_places(league, u, gen);
  EXPECT_EQ(league.ex_aequo.size(), 1999u);
  EXPECT_EQ(league.levels.size(), 1u);
  EXPECT_EQ(league.levels[0].applied_list.size(), 2000u);
  EXPECT_EQ(league.levels[0].values(0).matches, 2 * 1999);
  EXPECT_EQ(league.place.front(), 0);
}

}  // namespace
}  // namespace punktomat::standings
