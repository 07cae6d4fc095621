#include <string>

#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "output/total_block.h"
#include "output/writers.h"

namespace punktomat::output {

bool WypiszTabelePelna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane) {
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, "pełna", pane);

  // "dom" and "wyjazd" start exactly above the home and away blocks of the
  // rows, past the two spaces that open each block.
  std::string nad;
  spacje(nad, 3 + szer(s.ile_znakow_nazwa) + SzerokoscBloku(kBlokCalosci, s));
  nad.append("  ");
  pad_right(nad, "dom", SzerokoscBloku(kBlokDomowy, s) - 2);
  nad.append("  wyjazd");

  const std::span<const KomorkaBloku> bloki[] = {kBlokCalosci, kBlokDomowy, kBlokWyjazdowy};
  return WypiszTabeleBlokow(liga, s, bloki, nad, wyjscie);
}

}  // namespace punktomat::output
