#include <gtest/gtest.h>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

// The order of equal keys comes from the swaps of the selection sort; a stable
// or any other sort gives different tables.
TEST(PlaceSort, OrdersLikeTheSelectionSortWithSwaps) {
  struct Przypadek {
    std::vector<Int> klucze;
    std::vector<int> oczekiwane;
  };
  const Przypadek przypadki[] = {
      {{3, 3, 5}, {2, 1, 0}},              // C, B, A: the swap moves A behind B
      {{5, 7, 5, 7, 5}, {1, 3, 2, 0, 4}},  // B, D, C, A, E
      {{4, 4, 4}, {0, 1, 2}},              // all equal: nothing moves
      {{-2, 0, -1}, {1, 2, 0}},            // negative keys
      {{1}, {0}},
      {{}, {}},
  };
  for (const auto& p : przypadki) {
    auto liga = testing::PustaLiga(static_cast<int>(p.klucze.size()));
    testing::UstawPorzadekTozsamosciowy(liga);
    SortujMiejsca(liga, 0, liga.n, p.klucze);
    EXPECT_EQ(liga.miejsce, p.oczekiwane) << ::testing::PrintToString(p.klucze);
  }
}

TEST(PlaceSort, TouchesOnlyItsRange) {
  auto liga = testing::PustaLiga(5);
  liga.miejsce = {4, 3, 2, 1, 0};
  SortujMiejsca(liga, 1, 4, {0, 1, 2, 3, 4});
  EXPECT_EQ(liga.miejsce, (std::vector<int>{4, 3, 2, 1, 0}));
  SortujMiejsca(liga, 1, 4, {10, 30, 20, 0, 0});
  EXPECT_EQ(liga.miejsce, (std::vector<int>{4, 1, 2, 3, 0}));
}

TEST(PrimaryOrder, StworzTabeleStartsFromTheIdentity) {
  auto liga = testing::PustaLiga(4);
  liga.miejsce = {3, 2, 1, 0};  // left over from an earlier run
  StworzTabeleTylkoPunktami(liga, {30, 28, 30, 25});
  EXPECT_EQ(liga.miejsce, (std::vector<int>{0, 2, 1, 3}));
}

}  // namespace
}  // namespace punktomat::standings
