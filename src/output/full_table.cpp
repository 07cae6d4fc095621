#include "output/files.h"
#include "output/total_block.h"
#include "output/writers.h"

namespace punktomat::output {

bool WypiszTabelePelna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane, TableSet* keep) {
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, table_kind_name(TableKind::full), pane);
  // "dom" and "wyjazd" start exactly above the home and away blocks of the
  // rows, past the two spaces that open each block.
  const GroupedBlock blocks[] = {{kBlokCalosci, {}}, {kBlokDomowy, "dom"}, {kBlokWyjazdowy, "wyjazd"}};
  return WypiszTabeleBlokow(liga, s, TableKind::full, blocks, true, wyjscie, keep);
}

}  // namespace punktomat::output
