#include <algorithm>
#include <cstdint>

#include "standings/standings.h"

namespace punktomat::standings {

void PrzeprowadzLosowanie(Liga& liga, Generator& gen) {
  const auto n = static_cast<std::size_t>(std::max(liga.n, 0));
  liga.losowanie.assign(n, 0);
  if (n == 0) {
    return;
  }
  // R = 10^digits(n) - 1, at least 99: always more numbers than teams.
  Int potega = 10;
  for (std::size_t reszta = n / 10; reszta > 0; reszta /= 10) {
    potega *= 10;
  }
  const Int r = std::max<Int>(potega - 1, 99);
  std::uniform_int_distribution<Int> rozklad(0, r);
  // Flags instead of a scan over earlier teams keep big leagues fast.
  std::vector<std::uint8_t> zajete(static_cast<std::size_t>(r) + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    Int los = rozklad(gen);
    while (zajete[static_cast<std::size_t>(los)] != 0) {
      los = rozklad(gen);
    }
    zajete[static_cast<std::size_t>(los)] = 1;
    liga.losowanie[i] = los;
  }
}

}  // namespace punktomat::standings
