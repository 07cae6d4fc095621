#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/cells.h"
#include "output/tables_folder.h"
#include "common/league_builder.h"
#include "output/sink.h"
#include "output/table_model.h"
#include "output/writers.h"

namespace punktomat::output {
namespace {

using testing::read_file;

using testing::league_with_matches;
using testing::lines;
using testing::Match;

Settings settings() {
  Settings u;
  return u;
}

// The lines after the extra empty line of the pane.
std::vector<std::string> table(const MemorySink& pane) {
  EXPECT_FALSE(pane.lines.empty());
  EXPECT_EQ(pane.lines.at(0), "");
  return {pane.lines.begin() + 1, pane.lines.end()};
}

class CrossTable : public testing::TablesFolderTest {};

// Stored in team order Gamma, Alfa, Beta and placed Alfa, Beta, Gamma, so the
// rows and columns really are re-sorted.
TEST_F(CrossTable, WorkedExampleSortedByPlace) {
  const Settings u = settings();
  League l =
      league_with_matches({"Gamma", "Alfa", "Beta"},
                     {{1, 2, 2, 1}, {1, 0, 0, 0}, {2, 1, 3, 3}, {2, 0, 3, 0, true}, {0, 1, 0, 4}, {0, 2, 2, 2}}, u);
  l.place = {1, 2, 0};
  MemorySink pane;
  EXPECT_TRUE(sort_and_write_cross_table(l, u, pane));

  const std::vector<std::string> text = {"    1   2   3  ", " 1  -  2-1 0-0 ", " 2 3-3  -  3-0*", " 3 0-4 2-2  -  "};
  EXPECT_EQ(table(pane), text);
  EXPECT_EQ(read_file("Tabele/liga_krzyżowa.txt"), lines(text));
  EXPECT_EQ(read_file("Tabele/liga_krzyżowa.csv"),
            lines({"gospodarz\\gość;Alfa;Beta;Gamma", "Alfa;;2-1;0-0", "Beta;3-3;;3-0*", "Gamma;0-4;2-2;"}));
}

// Ten teams, one result in column 9 and one in column 10: the one-digit number
// ends above the separator, "10" ends above the away goals.
TEST_F(CrossTable, HeaderRulesForColumnsNineAndTen) {
  Settings u = settings();
  u.save_txt_file = u.save_csv_file = 0;
  League l = league_with_matches({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, {{0, 8, 2, 1}, {0, 9, 2, 1}}, u);
  MemorySink pane;
  sort_and_write_cross_table(l, u, pane);

  const auto t = table(pane);
  ASSERT_EQ(t.size(), 11U);
  // Every column is 4 characters: 2 for the row label, then column q at 2 + 4(q-1).
  EXPECT_EQ(t[0].size(), 2U + 10 * 4);
  EXPECT_EQ(t[0].substr(34, 4), "  9 ");
  EXPECT_EQ(t[0].substr(38, 4), "  10");
  EXPECT_EQ(t[1].substr(34, 8), " 2-1 2-1");
  EXPECT_EQ(t[10], "10" + std::string(38, ' ') + "- ");
  EXPECT_TRUE(std::filesystem::is_empty("Tabele"));
}

// Per-column widths: multi-digit goals widen only their own column, the home
// goals right-aligned and the away goals left-aligned; a cell that held only
// the walkover mark is no match but widens its column (header included).
TEST_F(CrossTable, ColumnsSizedToTheirOwnCells) {
  const Settings u = settings();
  League l = league_with_matches({"A", "B", "C"}, {{0, 1, 12, 0}, {2, 1, 1, 10}, {1, 0, 0, 3}}, u);
  l.walkover[l.match_index(0, 2)] = true;  // "*" alone in A's cell against C
  MemorySink pane;
  sort_and_write_cross_table(l, u, pane);

  const std::vector<std::string> text = {"    1    2    3  ",  //
                                          " 1  -  12-0      ",  //
                                          " 2 0-3   -       ",  //
                                          " 3      1-10  -  "};
  EXPECT_EQ(table(pane), text);
  EXPECT_EQ(read_file("Tabele/liga_krzyżowa.csv"), lines({"gospodarz\\gość;A;B;C", "A;;12-0;", "B;0-3;;", "C;;1-10;"}));
}

TEST_F(CrossTable, TwoCharacterSeparatorAndLongerMark) {
  Settings u = settings();
  u.score_separator = "--";
  u.walkover_mark_text = "wo";
  League l = league_with_matches({"A", "B"}, {{0, 1, 2, 1}, {1, 0, 3, 0, true}}, u);
  MemorySink pane;
  sort_and_write_cross_table(l, u, pane);
  // Match cells are one character wider than the header, diagonal and empty cells.
  EXPECT_EQ(table(pane), (std::vector<std::string>{"    1     2 ", " 1  -    2--1", " 2 3--0wo  - "}));
  EXPECT_EQ(read_file("Tabele/liga_krzyżowa.csv"), lines({"gospodarz\\gość;A;B", "A;;2--1", "B;3--0wo;"}));
}

// A separator or a name holding ";" would split a record; such fields are quoted.
TEST_F(CrossTable, CsvFieldsWithSemicolonAreQuoted) {
  Settings u = settings();
  u.score_separator = ";";
  League l = league_with_matches({"A;1", "B\"2"}, {{0, 1, 2, 1}}, u);
  MemorySink pane;
  sort_and_write_cross_table(l, u, pane);
  EXPECT_EQ(read_file("Tabele/liga_krzyżowa.csv"),
            lines({"gospodarz\\gość;\"A;1\";\"B\"\"2\"", "\"A;1\";;\"2;1\"", "\"B\"\"2\";;"}));
}

// A large league: the row labels from 100 on take three characters and shift
// their rows by one; the cells still follow their columns.
TEST_F(CrossTable, LargeLeagueKeepsItsColumns) {
  Settings u = settings();
  u.save_txt_file = u.save_csv_file = 0;
  const int n = 999;
  std::vector<Match> matches;
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      if (a != b) {
        matches.push_back({a, b, (a + b) % 10, (a * b) % 7});
      }
    }
  }
  League l = league_with_matches(std::vector<std::string>(n, "x"), matches, u);
  std::reverse(l.place.begin(), l.place.end());
  MemorySink pane;
  sort_and_write_cross_table(l, u, pane);

  const auto t = table(pane);
  ASSERT_EQ(t.size(), static_cast<std::size_t>(n) + 1);
  const std::size_t width = 2 + 4 * static_cast<std::size_t>(n);
  EXPECT_EQ(t[0].size(), width);
  for (std::size_t p = 1; p < t.size(); ++p) {
    ASSERT_EQ(t[p].size(), width + (p >= 100 ? 1 : 0)) << "row " << p;
  }
  // Place 1 is team 998 and place 999 is team 0: 998 + 0 goals mod 10 at home.
  EXPECT_EQ(t[0].substr(2 + 4 * 998, 4), " 999");
  EXPECT_EQ(t[1].substr(2 + 4 * 998, 4), " 8-0");
  EXPECT_EQ(t[999].substr(0, 7), "999 8-0");
}

TEST_F(CrossTable, NoTeams) {
  const Settings u = settings();
  MemorySink pane;
  sort_and_write_cross_table(league_with_matches({}, {}, u), u, pane);
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"", "  "}));
  EXPECT_EQ(read_file("Tabele/liga_krzyżowa.txt"), "  \n");
  EXPECT_EQ(read_file("Tabele/liga_krzyżowa.csv"), "gospodarz\\gość\n");
}

// The CSV file is opened first, so its failure is reported first, after every
// line of the table.
TEST_F(CrossTable, UnwritableFilesReportedCsvFirst) {
  const Settings u = settings();
  std::filesystem::remove("Tabele");
  MemorySink pane;
  EXPECT_FALSE(sort_and_write_cross_table(league_with_matches({"A", "B"}, {{0, 1, 1, 0}}, u), u, pane));
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"", "    1   2 ", " 1  -  1-0", " 2      - ",
                                                  "Nie można zapisać pliku ./Tabele/liga_krzyżowa.csv.",
                                                  "Nie można zapisać pliku ./Tabele/liga_krzyżowa.txt."}));
  EXPECT_FALSE(std::filesystem::exists("Tabele"));
}

// The CSV records of a kept cross table, from its columns and cells alone.
std::vector<std::string> model_records(const TableSet& z, const TableModel& t) {
  std::string r;
  for (const ColumnDescriptor& c : t.columns) {
    if (c.in_csv) {
      if (!r.empty()) {
        r += ';';
      }
      if (c.type == CellType::team) {
        r += c.csv_header;
      } else {
        csv_field(r, c.csv_header);
      }
    }
  }
  std::vector<std::string> records{r};
  for (std::size_t w = 0; w < t.row_count(); ++w) {
    const std::span<const Cell> cells = t.row(w);
    r.clear();
    csv_field(r, z.team_name(cells[1]));
    std::string cell;
    for (const Cell& c : cells.subspan(2)) {
      cell.clear();
      append_cell_csv(cell, c, z.score_separator, z.walkover_mark);
      r += ';';
      csv_field(r, cell);
    }
    records.push_back(r);
  }
  return records;
}

// A league large enough that its CSV file is written beside the text table:
// the same files and pane lines when the table is kept whole too, and the
// kept cells give the CSV file's records, with plain and quoted cells,
// walkovers and a missing match.
TEST_F(CrossTable, LargeLeagueFilesWrittenSideBySideAsInTurn) {
  for (const char* separator : {"-", ";"}) {
    SCOPED_TRACE(separator);
    Settings u = settings();
    u.score_separator = separator;
    const int n = 260;
    std::vector<std::string> names;
    for (int a = 0; a < n; ++a) {
      names.push_back(a == 7 ? "Klub \"Siódemka\"" : "Drużyna " + std::to_string(a));
    }
    std::vector<Match> matches;
    for (int a = 0; a < n; ++a) {
      for (int b = 0; b < n; ++b) {
        if (a != b && (a + 2 * b) % 97 != 0) {
          matches.push_back({a, b, (a * 3 + b) % 12, (a + b * 5) % 4, (a * b) % 53 == 1});
        }
      }
    }
    League l = league_with_matches(names, matches, u);
    std::reverse(l.place.begin(), l.place.end());

    MemorySink beside;
    ASSERT_TRUE(sort_and_write_cross_table(l, u, beside));
    const std::string txt = read_file("Tabele/liga_krzyżowa.txt");
    const std::string csv = read_file("Tabele/liga_krzyżowa.csv");
    std::filesystem::remove_all("Tabele");
    std::filesystem::create_directory("Tabele");

    MemorySink in_turn;
    TableSet table_set{"liga", l.walkover_mark, u.score_separator, l.name, {}, {}, {}, {}, {}, {}};
    ASSERT_TRUE(sort_and_write_cross_table(l, u, in_turn, &table_set));
    EXPECT_EQ(beside.lines, in_turn.lines);
    EXPECT_TRUE(beside.details.empty());
    EXPECT_EQ(txt, read_file("Tabele/liga_krzyżowa.txt"));
    EXPECT_EQ(csv, read_file("Tabele/liga_krzyżowa.csv"));
    ASSERT_EQ(table_set.tables.size(), 1u);
    EXPECT_EQ(csv, lines(model_records(table_set, table_set.tables[0])));
    EXPECT_NE(csv.find("\"Klub \"\"Siódemka\"\"\""), std::string::npos);
  }
}

// The same league with no folder for the files: both failures reported, the
// CSV file's first, after every line of the table.
TEST_F(CrossTable, LargeLeagueUnwritableFilesReportedCsvFirst) {
  const Settings u = settings();
  const int n = 230;
  std::vector<Match> matches;
  for (int a = 0; a + 1 < n; ++a) {
    matches.push_back({a, a + 1, 1, 0});
  }
  std::filesystem::remove("Tabele");
  MemorySink pane;
  EXPECT_FALSE(sort_and_write_cross_table(league_with_matches(std::vector<std::string>(n, "x"), matches, u), u, pane));
  ASSERT_EQ(pane.lines.size(), static_cast<std::size_t>(n) + 4);
  EXPECT_EQ(pane.lines[n + 2], "Nie można zapisać pliku ./Tabele/liga_krzyżowa.csv.");
  EXPECT_EQ(pane.lines[n + 3], "Nie można zapisać pliku ./Tabele/liga_krzyżowa.txt.");
  EXPECT_EQ(pane.details.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists("Tabele"));
}

}  // namespace
}  // namespace punktomat::output
