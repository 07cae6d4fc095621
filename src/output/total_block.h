#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "output/table_model.h"

namespace punktomat::output {

// Writes a table of one row per place: with `group_line`, the line of group
// names above the heads, then the heads and each place's row, made by
// `make_row(i)` (a span of cells), to the pane and the table files as it
// comes. `keep`, when given, receives the table whole.
template <class MakeRow>
bool write_place_rows(TableModel table, const League& league, bool group_line, TableOutput& output, TableSet* keep,
                      MakeRow&& make_row) {
  LineRenderer render(table, league.name);
  if (group_line) {
    output.text(render.group_line());
  }
  output.text(render.head_line());
  output.csv(render.head_record());
  const std::size_t n = std::min(league.place.size(), width_value(league.n));
  for (std::size_t i = 0; i < n; ++i) {
    const std::span<const Cell> row = make_row(i);
    render.render(row);
    output.text(render.line());
    output.csv(render.record());
    if (keep != nullptr) {
      table.add_row(row);
    }
  }
  if (keep != nullptr) {
    keep->tables.push_back(std::move(table));
  }
  return output.close();
}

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
