#include "output/columns.h"

#include "output/cells.h"

namespace punktomat::output {

Cell make_cell(Rodzaj rodzaj, Int a, Int b, league::Szeroka maks) {
  switch (rodzaj) {
    case Rodzaj::liczba:
      break;
    case Rodzaj::roznica:
      return Cell::make_difference(a - b);
    case Rodzaj::iloraz_bramek:
      // 0:0 is a ratio of 1, a:0 an infinite one.
      return Cell::make_ratio(a, static_cast<double>(b), 1, true);
    case Rodzaj::srednia:
      // Quotients with nothing to divide by are 0, so no cell ever shows "nan".
      return Cell::make_ratio(a, static_cast<double>(b), 0);
    case Rodzaj::iloraz_punktow:
      return Cell::make_ratio(a, static_cast<double>(maks), 0);
  }
  return Cell::make_integer(a);
}

void KomorkaTekstu(std::string& out, Rodzaj rodzaj, Int a, Int b, league::Szeroka maks) {
  append_cell_text(out, make_cell(rodzaj, a, b, maks), {}, {});
}

CellType cell_type(Rodzaj rodzaj) {
  switch (rodzaj) {
    case Rodzaj::liczba:
      break;
    case Rodzaj::roznica:
      return CellType::difference;
    case Rodzaj::iloraz_bramek:
    case Rodzaj::srednia:
    case Rodzaj::iloraz_punktow:
      return CellType::ratio;
  }
  return CellType::integer;
}

ColumnDescriptor place_column() {
  ColumnDescriptor d;
  d.csv_header = "miejsce";
  d.abbreviation = "Msc.";
  d.meaning = "miejsce";
  d.type = CellType::place;
  d.width = 2;
  return d;
}

ColumnDescriptor team_column(int width) {
  ColumnDescriptor d;
  d.csv_header = "drużyna";
  d.abbreviation = "Drużyna";
  d.type = CellType::team;
  d.alignment = Alignment::left;
  d.width = width;
  d.separator = " ";
  return d;
}

namespace {
using namespace kolumny;
}  // namespace

const std::array<KomorkaBloku, 7> kBlokCalosci = {{{&mecze, " "},
                                                   {&punkty, " "},
                                                   {&zbramki, " "},
                                                   {&sbramki, ":"},
                                                   {&zwyciestwa, " "},
                                                   {&remisy, kKreska, true},
                                                   {&porazki, kKreska, true}}};
const std::array<KomorkaBloku, 5> kBlokDomowy = {{{&zbramki_dom, "  "},
                                                  {&sbramki_dom, ":"},
                                                  {&zwyciestwa_dom, " "},
                                                  {&remisy_dom, kKreska, true},
                                                  {&porazki_dom, kKreska, true}}};
const std::array<KomorkaBloku, 5> kBlokWyjazdowy = {{{&zbramki_wyjazd, "  "},
                                                     {&sbramki_wyjazd, ":"},
                                                     {&zwyciestwa_wyjazd, " "},
                                                     {&remisy_wyjazd, kKreska, true},
                                                     {&porazki_wyjazd, kKreska, true}}};

}  // namespace punktomat::output
