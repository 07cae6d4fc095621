#include "output/total_block.h"

#include <vector>

#include "output/cells.h"

namespace punktomat::output {

bool write_block_table(const League& league, const ColumnWidths& s, TableKind kind,
                        std::span<const GroupedBlock> blocks, bool group_line, TableOutput& output,
                        TableSet* keep) {
  std::vector<ColumnDescriptor> columns{place_column(), team_column(s.name_character_count)};
  std::vector<const SeasonColumn*> figures;
  for (const GroupedBlock& b : blocks) {
    for (const BlockCell& k : b.columns) {
      ColumnDescriptor d = column_descriptor(*k.column, width(s, *k.column), k.before);
      d.dashes = k.dashes;
      d.group = b.group;
      columns.push_back(std::move(d));
      figures.push_back(k.column);
    }
  }
  std::vector<Cell> row(columns.size());
  return write_place_rows(TableModel(kind, std::move(columns)), league, group_line, output, keep, [&](std::size_t i) {
    const auto t = static_cast<std::size_t>(league.place[i]);
    row[0] = Cell::make_place(i + 1, value(league.is_ex_aequo, t) != 0);
    row[1] = Cell::make_team(t);
    for (std::size_t k = 0; k < figures.size(); ++k) {
      row[k + 2] = Cell::make_integer(value(league.*figures[k]->a, t));
    }
    return std::span<const Cell>(row);
  });
}

}  // namespace punktomat::output
