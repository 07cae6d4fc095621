#pragma once

#include <span>
#include <string_view>

#include "output/columns.h"
#include "output/files.h"
#include "output/table_model.h"

namespace punktomat::output {

// A run of season columns under one group name ("dom", "wyjazd"; "" for none).
struct GroupedBlock {
  std::span<const BlockCell> columns;
  std::string_view group;
};

// A table of place, name and blocks of season columns (the standard and full
// tables): with `group_line`, the line of group names above the heads, then
// the heads and one row per place. `keep`, when given, receives the table.
bool write_block_table(const League& league, const ColumnWidths& s, TableKind kind,
                        std::span<const GroupedBlock> blocks, bool group_line, TableOutput& output,
                        TableSet* keep);

}  // namespace punktomat::output
