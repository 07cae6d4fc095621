#include "output/columns.h"

#include "output/cells.h"

namespace punktomat::output {

Cell make_cell(Kind kind, Int a, Int b, league::Wide max_value) {
  switch (kind) {
    case Kind::number:
      break;
    case Kind::difference:
      return Cell::make_difference(a - b);
    case Kind::goal_ratio:
      // 0:0 is a ratio of 1, a:0 an infinite one.
      return Cell::make_ratio(a, static_cast<double>(b), 1, true);
    case Kind::average:
      // Quotients with nothing to divide by are 0, so no cell ever shows "nan".
      return Cell::make_ratio(a, static_cast<double>(b), 0);
    case Kind::points_ratio:
      return Cell::make_ratio(a, static_cast<double>(max_value), 0);
  }
  return Cell::make_integer(a);
}

void text_cell(std::string& out, Kind kind, Int a, Int b, league::Wide max_value) {
  append_cell_text(out, make_cell(kind, a, b, max_value), {}, {});
}

CellType cell_type(Kind kind) {
  switch (kind) {
    case Kind::number:
      break;
    case Kind::difference:
      return CellType::difference;
    case Kind::goal_ratio:
    case Kind::average:
    case Kind::points_ratio:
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
using namespace columns;
}  // namespace

const std::array<BlockCell, 7> kTotalBlock = {{{&kMatches, " "},
                                                   {&kPoints, " "},
                                                   {&kGoalsForCount, " "},
                                                   {&kGoalsAgainst, ":"},
                                                   {&kWins, " "},
                                                   {&kDraws, kDash, true},
                                                   {&kLosses, kDash, true}}};
const std::array<BlockCell, 5> kHomeBlock = {{{&kGoalsForHome, "  "},
                                                  {&kGoalsAgainstHome, ":"},
                                                  {&kWinsHome, " "},
                                                  {&kDrawsHome, kDash, true},
                                                  {&kLossesHome, kDash, true}}};
const std::array<BlockCell, 5> kAwayBlock = {{{&kGoalsForAwayCount, "  "},
                                                     {&kGoalsAgainstAway, ":"},
                                                     {&kWinsAway, " "},
                                                     {&kDrawsAway, kDash, true},
                                                     {&kLossesAway, kDash, true}}};

}  // namespace punktomat::output
