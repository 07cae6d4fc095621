#include <algorithm>
#include <cstdint>

#include "standings/standings.h"

namespace punktomat::standings {

void draw_lots(League& league, Generator& gen) {
  const auto n = static_cast<std::size_t>(std::max(league.n, 0));
  league.draw_of_lots.assign(n, 0);
  if (n == 0) {
    return;
  }
  // R = 10^digits(n) - 1, at least 99: always more numbers than teams.
  Int power = 10;
  for (std::size_t rest = n / 10; rest > 0; rest /= 10) {
    power *= 10;
  }
  const Int r = std::max<Int>(power - 1, 99);
  std::uniform_int_distribution<Int> distribution(0, r);
  // Flags instead of a scan over earlier teams keep big leagues fast.
  std::vector<std::uint8_t> taken(static_cast<std::size_t>(r) + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    Int lot = distribution(gen);
    while (taken[static_cast<std::size_t>(lot)] != 0) {
      lot = distribution(gen);
    }
    taken[static_cast<std::size_t>(lot)] = 1;
    league.draw_of_lots[i] = lot;
  }
}

}  // namespace punktomat::standings
