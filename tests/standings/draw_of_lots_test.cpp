#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

TEST(DrawOfLots, DistinctNumbersInRange) {
  struct Case {
    int n;
    Int largest;
  };
  const Case cases[] = {{5, 99}, {99, 99}, {100, 999}, {150, 999}, {1000, 9999}};
  for (const auto& p : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      auto league = testing::empty_league(p.n);
      Generator gen{seed};
      draw_lots(league, gen);
      ASSERT_EQ(league.draw_of_lots.size(), static_cast<std::size_t>(p.n));
      EXPECT_EQ(std::set<Int>(league.draw_of_lots.begin(), league.draw_of_lots.end()).size(), static_cast<std::size_t>(p.n))
          << p.n << " teams";
      EXPECT_GE(*std::min_element(league.draw_of_lots.begin(), league.draw_of_lots.end()), 0);
      EXPECT_LE(*std::max_element(league.draw_of_lots.begin(), league.draw_of_lots.end()), p.largest);
    }
  }
  // 150 teams spread over 0..999, not squeezed into 0..149.
  auto league = testing::empty_league(150);
  Generator gen{4};
  draw_lots(league, gen);
  EXPECT_GT(*std::max_element(league.draw_of_lots.begin(), league.draw_of_lots.end()), 149);
}

TEST(DrawOfLots, RunDrawsOnlyWhenTheCriterionIsOnAndDecidesLevelTeams) {
  Settings u;
  u.draw_of_lots_criterion = 1;
  auto league = testing::empty_league(4);
  Generator gen{11};
  assign_places(league, u, gen);
  ASSERT_EQ(league.draw_of_lots.size(), 4u);
  // Everything else level: the draw alone orders the teams, highest first.
  for (std::size_t p = 1; p < 4; ++p) {
    EXPECT_GT(league.draw_of_lots[static_cast<std::size_t>(league.place[p - 1])],
              league.draw_of_lots[static_cast<std::size_t>(league.place[p])]);
  }
  EXPECT_TRUE(league.ex_aequo.empty());

  u.draw_of_lots_criterion = 0;
  assign_places(league, u, gen);
  EXPECT_TRUE(league.draw_of_lots.empty());
  EXPECT_EQ(league.ex_aequo.size(), 3u);
}

}  // namespace
}  // namespace punktomat::standings
