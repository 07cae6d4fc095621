#include "text/pair_square.h"

#include <algorithm>
#include <bit>

namespace punktomat::text {

void Pary::powieksz(std::uint32_t druzyn) {
  const std::uint32_t bok = std::bit_ceil(std::max<std::uint32_t>(druzyn, 32));
  const int przesuniecie = std::countr_zero(bok);
  std::vector<std::uint64_t> bity(static_cast<std::size_t>(bok) * bok / 64);
  if (bok_ >= 64) {
    // Rows of whole words: each copied as it is to the start of its new row.
    const std::size_t slow = bok_ / 64;
    for (std::size_t g = 0; g < bok_; ++g) {
      std::copy_n(bity_.begin() + static_cast<std::ptrdiff_t>(g * slow), slow,
                  bity.begin() + static_cast<std::ptrdiff_t>(g * (bok / 64)));
    }
  } else {
    for (std::uint32_t g = 0; g < bok_; ++g) {
      for (std::uint32_t s = 0; s < bok_; ++s) {
        const std::size_t b = (static_cast<std::size_t>(g) << przesuniecie_) | s;
        if ((bity_[b / 64] >> (b % 64)) & 1) {
          const std::size_t c = (static_cast<std::size_t>(g) << przesuniecie) | s;
          bity[c / 64] |= std::uint64_t{1} << (c % 64);
        }
      }
    }
  }
  bity_.swap(bity);
  bok_ = bok;
  przesuniecie_ = przesuniecie;
}

}  // namespace punktomat::text
