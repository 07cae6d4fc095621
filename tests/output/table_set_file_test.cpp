// The kept tables as bytes: what the window program draws is what the run
// kept, and bytes that are cut short or lie about their lengths are refused.

#include "output/table_set_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "output/html_page.h"

namespace punktomat::output {
namespace {

TableSet sample_set() {
  TableSet set;
  set.league_name = "liga";
  set.walkover_mark = "*";
  set.score_separator = ":";
  set.title = "Klasa A — po 3. kolejce";
  set.data_date = "28.09.2024";
  set.file_stem = "liga_po_3_kolejce";
  set.made = "15.12.2026, 10:55";
  set.team_names = {"Orzeł", "Sokół \"S\"", "KS Łódź & Syn"};

  ColumnDescriptor points;
  points.text_head = "Pkt";
  points.abbreviation = "Pkt";
  points.csv_header = "punkty";
  points.meaning = "punkty";
  points.group = "dom";
  TableModel standard(TableKind::standard);
  ColumnDescriptor place;
  place.type = CellType::place;
  place.abbreviation = "Msc.";
  ColumnDescriptor team;
  team.type = CellType::team;
  team.alignment = Alignment::left;
  team.separator = " ";
  ColumnDescriptor ratio;
  ratio.type = CellType::ratio;
  ratio.dashes = true;
  ratio.head_gap = true;
  ratio.in_csv = false;
  ratio.width = -1;
  standard.columns = {place, team, points, ratio};
  for (std::size_t t = 0; t < 3; ++t) {
    const Cell row[] = {Cell::make_place(t + 1, t == 2), Cell::make_team(t), Cell::make_difference(-static_cast<Int>(t)),
                        Cell::make_ratio(static_cast<Int>(t), 0, 1, t == 1)};
    standard.add_row(row);
  }
  set.tables.push_back(std::move(standard));

  TableModel cross(TableKind::cross);
  cross.columns = {place, team, ColumnDescriptor{}};
  cross.columns[2].type = CellType::score;
  cross.columns[2].text_head = cross.keep_text("1");
  const Cell short_row[] = {Cell::make_place(1, false), Cell::make_team(0)};
  cross.add_row(short_row);
  const Cell scores[] = {Cell::make_place(2, false), Cell::make_team(1), Cell::make_score(3, 0, true)};
  cross.add_row(scores);
  set.tables.push_back(std::move(cross));

  Explanation& e = set.explanation.emplace();
  e.title = "Wyjaśnienie kolejności";
  e.notes = {"Uwaga."};
  ExplanationStep step{"Mecze bezpośrednie:", ExplanationSmallTable{{"Orzeł", "Sokół"}, {{"RB", "różnica", {"+1", "-1"}}}},
                       {"punkty: 4 wobec 1."}};
  e.groups.push_back(ExplanationGroup{"Miejsca 1-2: Orzeł i Sokół, po 6 pkt.", {step, ExplanationStep{"Losowanie:", {}, {}}}});
  return set;
}

TEST(TableSetFile, WhatIsReadBackPublishesAsTheOriginal) {
  const TableSet set = sample_set();
  const std::string bytes = table_set_bytes(set);
  const std::optional<TableSet> back = table_set_from_bytes(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->published_title(), "Klasa A — po 3. kolejce");
  EXPECT_EQ(back->data_date, "28.09.2024");
  EXPECT_EQ(back->files_name(), "liga_po_3_kolejce");
  EXPECT_EQ(back->made, "15.12.2026, 10:55");
  EXPECT_EQ(html_page(*back, PageTables::all, true), html_page(set, PageTables::all, true));
  for (std::size_t t = 0; t < set.tables.size(); ++t) {
    EXPECT_EQ(table_as_text(*back, back->tables[t]), table_as_text(set, set.tables[t]));
  }
  const ColumnDescriptor& ratio = back->tables[0].columns[3];
  EXPECT_TRUE(ratio.dashes && ratio.head_gap && !ratio.in_csv);
  EXPECT_EQ(ratio.width, -1);
  EXPECT_EQ(back->tables[1].row(0).size(), 2u);  // a short row stays short
  EXPECT_EQ(table_set_bytes(*back), bytes);
}

TEST(TableSetFile, CutOrLyingBytesAreRefused) {
  const std::string bytes = table_set_bytes(sample_set());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    ASSERT_FALSE(table_set_from_bytes(bytes.substr(0, n)).has_value()) << n;
  }
  EXPECT_FALSE(table_set_from_bytes(bytes + "x").has_value());

  // The first count after the magic line is the league name's length.
  const std::size_t length_at = bytes.find('\n') + 1;
  std::string huge = bytes;
  const std::uint64_t big = ~std::uint64_t{0};
  std::memcpy(huge.data() + length_at, &big, sizeof big);
  EXPECT_FALSE(table_set_from_bytes(huge).has_value());

  // A team cell naming a team the set does not have.
  TableSet set = sample_set();
  set.team_names.pop_back();
  EXPECT_FALSE(table_set_from_bytes(table_set_bytes(set)).has_value());

  std::string other = bytes;
  other[0] = 'P';
  EXPECT_FALSE(table_set_from_bytes(other).has_value());
}

}  // namespace
}  // namespace punktomat::output
