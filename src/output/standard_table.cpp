#include <algorithm>
#include <string>

#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "output/total_block.h"
#include "output/writers.h"

namespace punktomat::output {

bool WypiszTabeleStandardowa(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane) {
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, "standardowa", pane);
  const std::span<const KomorkaBloku> bloki[] = {kBlokCalosci};
  return WypiszTabeleBlokow(liga, s, bloki, {}, wyjscie);
}

}  // namespace punktomat::output
