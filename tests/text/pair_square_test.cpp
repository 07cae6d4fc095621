#include "text/pair_square.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>

namespace punktomat::text {
namespace {

TEST(Pairs, APairIsSeenOnceAndItsReverseIsAnother) {
  Pairs p;
  p.fit(3);
  EXPECT_FALSE(p.add(2, 0));
  EXPECT_TRUE(p.add(2, 0));
  EXPECT_TRUE(p.add(2, 0));
  EXPECT_FALSE(p.add(0, 2));
  EXPECT_FALSE(p.add(0, 0));
  EXPECT_TRUE(p.add(0, 0));
  // Neighbours in the bit square: the last of a row and the first of the next.
  p.fit(32);
  EXPECT_FALSE(p.add(0, 31));
  EXPECT_FALSE(p.add(1, 0));
  EXPECT_TRUE(p.add(0, 31));
  EXPECT_TRUE(p.add(1, 0));
}

// Against a set, over growths by single teams and by leaps, through both ways
// a row is moved (bit by bit while a row is narrower than a word, else whole
// words), up to the most teams a league may have.
TEST(Pairs, AgreesWithASetWhileTheSquareGrows) {
  std::mt19937 lot(30);
  Pairs p;
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  const std::uint32_t team_counts[] = {1, 2, 20, 33, 63, 64, 65, 100, 129, 700, 1025, 5000};
  for (const std::uint32_t team_count : team_counts) {
    p.fit(team_count);
    std::uniform_int_distribution<std::uint32_t> team(0, team_count - 1);
    for (int k = 0; k < 4000; ++k) {
      const std::uint32_t g = team(lot), s = team(lot);
      ASSERT_EQ(p.add(g, s), !seen.insert({g, s}).second) << team_count << ": " << g << "-" << s;
    }
  }
  // Every pair noted at any size is still there, at its corners as well.
  p.fit(5000);
  for (const auto& [g, s] : seen) {
    ASSERT_TRUE(p.add(g, s)) << g << "-" << s;
  }
  EXPECT_EQ(p.add(4999, 4999), seen.contains({4999, 4999}));
  EXPECT_EQ(p.add(0, 4999), seen.contains({0, 4999}));
}

}  // namespace
}  // namespace punktomat::text
