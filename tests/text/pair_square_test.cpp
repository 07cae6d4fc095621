#include "text/pair_square.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>

namespace punktomat::text {
namespace {

TEST(Pary, APairIsSeenOnceAndItsReverseIsAnother) {
  Pary p;
  p.zmiesc(3);
  EXPECT_FALSE(p.dodaj(2, 0));
  EXPECT_TRUE(p.dodaj(2, 0));
  EXPECT_TRUE(p.dodaj(2, 0));
  EXPECT_FALSE(p.dodaj(0, 2));
  EXPECT_FALSE(p.dodaj(0, 0));
  EXPECT_TRUE(p.dodaj(0, 0));
  // Neighbours in the bit square: the last of a row and the first of the next.
  p.zmiesc(32);
  EXPECT_FALSE(p.dodaj(0, 31));
  EXPECT_FALSE(p.dodaj(1, 0));
  EXPECT_TRUE(p.dodaj(0, 31));
  EXPECT_TRUE(p.dodaj(1, 0));
}

// Against a set, over growths by single teams and by leaps, through both ways
// a row is moved (bit by bit while a row is narrower than a word, else whole
// words), up to the most teams a league may have.
TEST(Pary, AgreesWithASetWhileTheSquareGrows) {
  std::mt19937 los(30);
  Pary p;
  std::set<std::pair<std::uint32_t, std::uint32_t>> widziane;
  const std::uint32_t druzyn_po_kolei[] = {1, 2, 20, 33, 63, 64, 65, 100, 129, 700, 1025, 5000};
  for (const std::uint32_t druzyn : druzyn_po_kolei) {
    p.zmiesc(druzyn);
    std::uniform_int_distribution<std::uint32_t> druzyna(0, druzyn - 1);
    for (int k = 0; k < 4000; ++k) {
      const std::uint32_t g = druzyna(los), s = druzyna(los);
      ASSERT_EQ(p.dodaj(g, s), !widziane.insert({g, s}).second) << druzyn << ": " << g << "-" << s;
    }
  }
  // Every pair noted at any size is still there, at its corners as well.
  p.zmiesc(5000);
  for (const auto& [g, s] : widziane) {
    ASSERT_TRUE(p.dodaj(g, s)) << g << "-" << s;
  }
  EXPECT_EQ(p.dodaj(4999, 4999), widziane.contains({4999, 4999}));
  EXPECT_EQ(p.dodaj(0, 4999), widziane.contains({0, 4999}));
}

}  // namespace
}  // namespace punktomat::text
