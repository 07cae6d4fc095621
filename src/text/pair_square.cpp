#include "text/pair_square.h"

#include <algorithm>
#include <bit>

namespace punktomat::text {

void Pairs::enlarge(std::uint32_t team_count) {
  const std::uint32_t side = std::bit_ceil(std::max<std::uint32_t>(team_count, 32));
  const int offset = std::countr_zero(side);
  std::vector<std::uint64_t> bits(static_cast<std::size_t>(side) * side / 64);
  if (side_ >= 64) {
    // Rows of whole words: each copied as it is to the start of its new row.
    const std::size_t slow = side_ / 64;
    for (std::size_t g = 0; g < side_; ++g) {
      std::copy_n(bits_.begin() + static_cast<std::ptrdiff_t>(g * slow), slow,
                  bits.begin() + static_cast<std::ptrdiff_t>(g * (side / 64)));
    }
  } else {
    for (std::uint32_t g = 0; g < side_; ++g) {
      for (std::uint32_t s = 0; s < side_; ++s) {
        const std::size_t b = (static_cast<std::size_t>(g) << offset_) | s;
        if ((bits_[b / 64] >> (b % 64)) & 1) {
          const std::size_t c = (static_cast<std::size_t>(g) << offset) | s;
          bits[c / 64] |= std::uint64_t{1} << (c % 64);
        }
      }
    }
  }
  bits_.swap(bits);
  side_ = side;
  offset_ = offset;
}

}  // namespace punktomat::text
