#include "output/files.h"
#include "output/total_block.h"
#include "output/writers.h"

namespace punktomat::output {

bool WypiszTabeleStandardowa(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane,
                             TableSet* keep) {
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, table_kind_name(TableKind::standard), pane);
  const GroupedBlock blocks[] = {{kBlokCalosci, {}}};
  return WypiszTabeleBlokow(liga, s, TableKind::standard, blocks, false, wyjscie, keep);
}

}  // namespace punktomat::output
