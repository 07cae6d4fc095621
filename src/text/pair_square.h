#pragma once

// Ordered pairs of small numbers seen so far: a bit per pair in a square
// whose side grows with the numbers, so that a probe is one shift and one
// word. 20 numbers take 128 bytes, 8192 take 8 MiB.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace punktomat::text {

// zmiesc(3); dodaj(2, 0) == false; dodaj(2, 0) == true; dodaj(0, 2) == false.
class Pary {
 public:
  // Room for the pairs of the numbers below `druzyn`.
  void zmiesc(std::uint32_t druzyn) {
    if (druzyn > bok_) {
      powieksz(druzyn);
    }
  }
  // Whether the pair, of numbers that zmiesc has made room for, was seen
  // before; it is noted either way.
  bool dodaj(std::uint32_t gospodarz, std::uint32_t gosc) {
    const std::size_t b = (static_cast<std::size_t>(gospodarz) << przesuniecie_) | gosc;
    std::uint64_t& slowo = bity_[b / 64];
    const std::uint64_t bit = std::uint64_t{1} << (b % 64);
    const bool byla = (slowo & bit) != 0;
    slowo |= bit;
    return byla;
  }

 private:
  void powieksz(std::uint32_t druzyn);

  std::vector<std::uint64_t> bity_;
  std::uint32_t bok_ = 0;  // a power of two, at least 32 once there are pairs
  int przesuniecie_ = 0;   // log2 of bok_
};

}  // namespace punktomat::text
