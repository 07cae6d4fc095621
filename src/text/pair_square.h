#pragma once

// Ordered pairs of small numbers seen so far: a bit per pair in a square
// whose side grows with the numbers, so that a probe is one shift and one
// word. 20 numbers take 128 bytes, 8192 take 8 MiB.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace punktomat::text {

// zmiesc(3); dodaj(2, 0) == false; dodaj(2, 0) == true; dodaj(0, 2) == false.
class Pairs {
 public:
  // Room for the pairs of the numbers below `druzyn`.
  void fit(std::uint32_t team_count) {
    if (team_count > side_) {
      enlarge(team_count);
    }
  }
  // Whether the pair, of numbers that zmiesc has made room for, was seen
  // before; it is noted either way.
  bool add(std::uint32_t home_team, std::uint32_t away_team) {
    const std::size_t b = (static_cast<std::size_t>(home_team) << offset_) | away_team;
    std::uint64_t& word = bits_[b / 64];
    const std::uint64_t bit = std::uint64_t{1} << (b % 64);
    const bool was_there = (word & bit) != 0;
    word |= bit;
    return was_there;
  }

 private:
  void enlarge(std::uint32_t team_count);

  std::vector<std::uint64_t> bits_;
  std::uint32_t side_ = 0;  // a power of two, at least 32 once there are pairs
  int offset_ = 0;   // log2 of bok_
};

}  // namespace punktomat::text
