#include "output/files.h"
#include "output/total_block.h"
#include "output/writers.h"

namespace punktomat::output {

bool write_full_table(const League& league, const Settings& u, const ColumnWidths& s, Sink& pane, TableSet* keep) {
  TableOutput output(u, league.league_name, table_kind_name(TableKind::full), pane);
  // "dom" and "wyjazd" start exactly above the home and away blocks of the
  // rows, past the two spaces that open each block.
  const GroupedBlock blocks[] = {{kTotalBlock, {}}, {kHomeBlock, "dom"}, {kAwayBlock, "wyjazd"}};
  return write_block_table(league, s, TableKind::full, blocks, true, output, keep);
}

}  // namespace punktomat::output
