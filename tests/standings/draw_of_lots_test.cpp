#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

TEST(DrawOfLots, DistinctNumbersInRange) {
  struct Przypadek {
    int n;
    Int najwiekszy;
  };
  const Przypadek przypadki[] = {{5, 99}, {99, 99}, {100, 999}, {150, 999}, {1000, 9999}};
  for (const auto& p : przypadki) {
    for (std::uint64_t ziarno : {1u, 2u, 3u}) {
      auto liga = testing::PustaLiga(p.n);
      Generator gen{ziarno};
      PrzeprowadzLosowanie(liga, gen);
      ASSERT_EQ(liga.losowanie.size(), static_cast<std::size_t>(p.n));
      EXPECT_EQ(std::set<Int>(liga.losowanie.begin(), liga.losowanie.end()).size(), static_cast<std::size_t>(p.n))
          << p.n << " teams";
      EXPECT_GE(*std::min_element(liga.losowanie.begin(), liga.losowanie.end()), 0);
      EXPECT_LE(*std::max_element(liga.losowanie.begin(), liga.losowanie.end()), p.najwiekszy);
    }
  }
  // 150 teams spread over 0..999, not squeezed into 0..149.
  auto liga = testing::PustaLiga(150);
  Generator gen{4};
  PrzeprowadzLosowanie(liga, gen);
  EXPECT_GT(*std::max_element(liga.losowanie.begin(), liga.losowanie.end()), 149);
}

TEST(DrawOfLots, RunDrawsOnlyWhenTheCriterionIsOnAndDecidesLevelTeams) {
  Ustawienia u;
  u.kryterium_losowania = 1;
  auto liga = testing::PustaLiga(4);
  Generator gen{11};
  UstalMiejsca(liga, u, gen);
  ASSERT_EQ(liga.losowanie.size(), 4u);
  // Everything else level: the draw alone orders the teams, highest first.
  for (std::size_t p = 1; p < 4; ++p) {
    EXPECT_GT(liga.losowanie[static_cast<std::size_t>(liga.miejsce[p - 1])],
              liga.losowanie[static_cast<std::size_t>(liga.miejsce[p])]);
  }
  EXPECT_TRUE(liga.ex_aequo.empty());

  u.kryterium_losowania = 0;
  UstalMiejsca(liga, u, gen);
  EXPECT_TRUE(liga.losowanie.empty());
  EXPECT_EQ(liga.ex_aequo.size(), 3u);
}

}  // namespace
}  // namespace punktomat::standings
