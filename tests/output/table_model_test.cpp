// The table model's cells as the text table and the CSV file write them, and
// a kept table's rows as they were added.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "output/table_model.h"

namespace punktomat::output {
namespace {

TEST(TableCells, TextAndCsvOfEveryCellType) {
  const struct {
    Cell cell;
    std::string text;
    std::string csv;
  } cases[] = {
      {Cell(), "", ""},
      {Cell::make_place(1, false), "1", "1"},
      {Cell::make_place(12, true), "", "  "},
      {Cell::make_integer(-7), "-7", "-7"},
      {Cell::make_difference(9), "+9", "9"},
      {Cell::make_difference(0), "0", "0"},
      {Cell::make_difference(-3), "-3", "-3"},
      {Cell::make_ratio(5, 3, 0), "1.667", "1.6666666666666667"},
      {Cell::make_ratio(4, 2, 0), "2.000", "2.0"},
      // Nothing to divide by: a fixed value, an integer in CSV.
      {Cell::make_ratio(5, 0, 0), "0.000", "0"},
      {Cell::make_ratio(0, 0, 1, true), "1.000", "1"},
      {Cell::make_ratio(3, 0, 1, true), "+inf", "+inf"},
      {Cell::make_score(2, 10, false), "2-10", "2-10"},
      {Cell::make_score(3, 0, true), "3-0*", "3-0*"},
      {Cell::make_diagonal(), "-", ""},
  };
  for (const auto& p : cases) {
    std::string text;
    std::string csv;
    append_cell_text(text, p.cell, "-", "*");
    append_cell_csv(csv, p.cell, "-", "*");
    EXPECT_EQ(text, p.text) << p.csv;
    EXPECT_EQ(csv, p.csv) << p.text;
  }
  EXPECT_TRUE(Cell::make_ratio(3, 0, 1, true).ratio == std::numeric_limits<double>::infinity());
}

// Rows of different lengths come back as added, across many rows.
TEST(Model, RowsAsAdded) {
  TableModel t(TableKind::essential, {});
  std::vector<std::vector<Cell>> rows;
  for (int w = 0; w < 300; ++w) {
    std::vector<Cell> r;
    for (int k = 0; k < w % 7; ++k) {
      r.push_back(Cell::make_integer(w * 10 + k));
    }
    t.add_row(r);
    rows.push_back(r);
  }
  ASSERT_EQ(t.row_count(), rows.size());
  for (std::size_t w = 0; w < rows.size(); ++w) {
    const auto r = t.row(w);
    ASSERT_EQ(r.size(), rows[w].size());
    for (std::size_t k = 0; k < r.size(); ++k) {
      EXPECT_EQ(r[k].number, rows[w][k].number);
    }
  }
}

}  // namespace
}  // namespace punktomat::output
