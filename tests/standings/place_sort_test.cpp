#include <gtest/gtest.h>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

// The order of equal keys comes from the swaps of the selection sort; a stable
// or any other sort gives different tables.
TEST(PlaceSort, OrdersLikeTheSelectionSortWithSwaps) {
  struct Case {
    std::vector<Int> keys;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{3, 3, 5}, {2, 1, 0}},              // C, B, A: the swap moves A behind B
      {{5, 7, 5, 7, 5}, {1, 3, 2, 0, 4}},  // B, D, C, A, E
      {{4, 4, 4}, {0, 1, 2}},              // all equal: nothing moves
      {{-2, 0, -1}, {1, 2, 0}},            // negative keys
      {{1}, {0}},
      {{}, {}},
  };
  for (const auto& p : cases) {
    auto league = testing::empty_league(static_cast<int>(p.keys.size()));
    testing::set_identity_order(league);
    sort_places(league, 0, league.n, p.keys);
    EXPECT_EQ(league.place, p.expected) << ::testing::PrintToString(p.keys);
  }
}

TEST(PlaceSort, TouchesOnlyItsRange) {
  auto league = testing::empty_league(5);
  league.place = {4, 3, 2, 1, 0};
  sort_places(league, 1, 4, {0, 1, 2, 3, 4});
  EXPECT_EQ(league.place, (std::vector<int>{4, 3, 2, 1, 0}));
  sort_places(league, 1, 4, {10, 30, 20, 0, 0});
  EXPECT_EQ(league.place, (std::vector<int>{4, 1, 2, 3, 0}));
}

TEST(PrimaryOrder, MakeTableStartsFromTheIdentity) {
  auto league = testing::empty_league(4);
  league.place = {3, 2, 1, 0};  // left over from an earlier run
  make_table_with_points_only(league, {30, 28, 30, 25});
  EXPECT_EQ(league.place, (std::vector<int>{0, 2, 1, 3}));
}

}  // namespace
}  // namespace punktomat::standings
