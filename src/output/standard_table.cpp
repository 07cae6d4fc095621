#include "output/files.h"
#include "output/total_block.h"
#include "output/writers.h"

namespace punktomat::output {

bool write_standard_table(const League& league, const Settings& u, const ColumnWidths& s, Sink& pane,
                             TableSet* keep) {
  TableOutput output(u, league.league_name, table_kind_name(TableKind::standard), pane);
  const GroupedBlock blocks[] = {{kTotalBlock, {}}};
  return write_block_table(league, s, TableKind::standard, blocks, false, output, keep);
}

}  // namespace punktomat::output
