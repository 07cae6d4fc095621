#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {

void SortujMiejsca(Liga& liga, int pozycja_start, int pozycja_stop, const std::vector<Int>& klucze) {
  auto wpisy = detail::WpisyZakresu<Int>(liga, pozycja_start, pozycja_stop);
  for (auto& w : wpisy) {
    w.klucz = klucze[static_cast<std::size_t>(w.druzyna)];
  }
  detail::SortujWybieraniem(wpisy);
  detail::ZapiszZakres(liga, pozycja_start, wpisy);
}

}  // namespace punktomat::standings
