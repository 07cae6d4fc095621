#include "output/total_block.h"

#include <algorithm>
#include <vector>

#include "output/cells.h"

namespace punktomat::output {

bool WypiszTabeleBlokow(const Liga& liga, const SzerokosciKolumn& s, TableKind kind,
                        std::span<const GroupedBlock> blocks, bool group_line, WyjscieTabeli& wyjscie,
                        TableSet* keep) {
  std::vector<ColumnDescriptor> columns{place_column(), team_column(s.ile_znakow_nazwa)};
  std::vector<const KolumnaSezonu*> figures;
  for (const GroupedBlock& b : blocks) {
    for (const KomorkaBloku& k : b.columns) {
      ColumnDescriptor d = column_descriptor(*k.kolumna, Szerokosc(s, *k.kolumna), k.przed);
      d.dashes = k.kreski;
      d.group = b.group;
      columns.push_back(std::move(d));
      figures.push_back(k.kolumna);
    }
  }
  TableModel table(kind, std::move(columns));
  LineRenderer render(table, liga.nazwa);
  if (group_line) {
    wyjscie.tekst(render.group_line());
  }
  wyjscie.tekst(render.head_line());
  wyjscie.csv(render.head_record());

  std::vector<Cell> row(table.columns.size());
  const std::size_t n = std::min(liga.miejsce.size(), szer(liga.n));
  for (std::size_t i = 0; i < n; ++i) {
    const auto t = static_cast<std::size_t>(liga.miejsce[i]);
    row[0] = Cell::make_place(i + 1, wartosc(liga.czy_ex_aequo, t) != 0);
    row[1] = Cell::make_team(t);
    for (std::size_t k = 0; k < figures.size(); ++k) {
      row[k + 2] = Cell::make_integer(wartosc(liga.*figures[k]->a, t));
    }
    wyjscie.tekst(render.text_line(row));
    wyjscie.csv(render.csv_record(row));
    if (keep != nullptr) {
      table.add_row(row);
    }
  }
  if (keep != nullptr) {
    keep->tables.push_back(std::move(table));
  }
  return wyjscie.zamknij();
}

}  // namespace punktomat::output
