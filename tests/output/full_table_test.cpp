#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/tables_folder.h"
#include "common/league_builder.h"
#include "output/sink.h"
#include "output/widths.h"
#include "output/writers.h"

namespace punktomat::output {
namespace {

using testing::read_file;
using testing::write_file;

using testing::league_from_results;
using Lines = std::vector<std::string>;

const char* const kCsvHeader =
    "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki;"
    "bramki zdobyte dom;bramki stracome dom;zwycięstwa dom;remisy dom;porażki dom;"
    "bramki zdobyte wyjazd;bramki stracone wyjazd;zwycięstwa wyjazd;remisy wyjazd;porażki wyjazd";

class FullTable : public testing::TablesFolderTest {
 protected:
  void SetUp() override {
    TablesFolderTest::SetUp();
  }
  Settings u_;
};

TEST_F(FullTable, WorkedExampleToPaneAndFiles) {
  league::League l =
      league_from_results({"Alfa", "Beta", "Gamma"},
                     {{0, 1, 2, 1}, {0, 2, 0, 0}, {1, 0, 3, 3}, {1, 2, 3, 0}, {2, 0, 0, 4}, {2, 1, 2, 2}}, {0, 1, 2});
  MemorySink pane;
  EXPECT_TRUE(write_full_table(l, u_, compute_widths(l, u_), pane));
  const Lines text = {
      "                          dom          wyjazd",      "         M P BZ:BS Z—R—P  BZ:BS Z—R—P  BZ:BS Z—R—P",
      " 1 Alfa  4 8  9: 4 2—2—0   2: 1 1—1—0   7: 3 1—1—0", " 2 Beta  4 5  9: 7 1—2—1   6: 3 1—1—0   3: 4 0—1—1",
      " 3 Gamma 4 2  2: 9 0—2—2   2: 6 0—1—1   0: 3 0—1—1",
  };
  EXPECT_EQ(pane.lines, text);
  std::string txt;
  for (const auto& line : text) {
    txt += line + "\n";
  }
  EXPECT_EQ(read_file("Tabele/liga_pełna.txt"), txt);
  EXPECT_EQ(read_file("Tabele/liga_pełna.csv"), std::string(kCsvHeader) +
                                                 "\n"
                                                 "1;Alfa;4;8;9;4;2;2;0;2;1;1;1;0;7;3;1;1;0\n"
                                                 "2;Beta;4;5;9;7;1;2;1;6;3;1;1;0;3;4;0;1;1\n"
                                                 "3;Gamma;4;2;2;9;0;2;2;2;6;0;1;1;0;3;0;1;1\n");
}

// The line split into characters, so positions count code points.
std::vector<std::string> characters(const std::string& line) {
  std::vector<std::string> out;
  for (char c : line) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
      out.back().push_back(c);
    } else {
      out.emplace_back(1, c);
    }
  }
  return out;
}

std::string slice(const std::vector<std::string>& z, std::size_t from, std::size_t count) {
  std::string out;
  for (std::size_t i = from; i < from + count && i < z.size(); ++i) {
    out += z[i];
  }
  return out;
}

TEST_F(FullTable, HomeAndAwayHeadsStartAboveTheirBlocks) {
  struct Case {
    Int points, wins_home, draws_home, goals_against_away;
    std::size_t whole, home, away;  // block widths in characters
    std::size_t goals_for_home_value, goals_for_away_value;    // goals-scored widths of the home and away blocks
  };
  const Case cases[] = {
      {5, 1, 0, 0, 23, 11, 11, 2, 2},
      {150, 12, 123, 4567, 25, 14, 13, 2, 2},
  };
  for (const auto& c : cases) {
    league::League l = league_from_results({"Łódź", "B"}, {}, {0, 1});
    l.points[0] = c.points;
    l.wins_home[0] = c.wins_home;
    l.draws_home[0] = c.draws_home;
    l.goals_against_away[1] = c.goals_against_away;
    u_.save_txt_file = 0;
    u_.save_csv_file = 0;
    MemorySink pane;
    EXPECT_TRUE(write_full_table(l, u_, compute_widths(l, u_), pane));
    ASSERT_EQ(pane.lines.size(), 4u);
    const std::size_t home = c.whole + 2;
    const std::size_t away = home + c.home + 2;
    const auto head_row = characters(pane.lines[0]);
    EXPECT_EQ(slice(head_row, 0, home), std::string(home, ' '));
    EXPECT_EQ(slice(head_row, home, away - home), "dom" + std::string(away - home - 3, ' '));
    EXPECT_EQ(slice(head_row, away, 100), "wyjazd");
    for (std::size_t r = 1; r < 4; ++r) {
      const auto z = characters(pane.lines[r]);
      EXPECT_EQ(z.size(), away + c.away) << pane.lines[r];
      EXPECT_EQ(slice(z, c.whole, 2), "  ") << pane.lines[r];
      EXPECT_EQ(slice(z, home + c.goals_for_home_value, 1), ":") << pane.lines[r];
      EXPECT_EQ(slice(z, home + c.home, 2), "  ") << pane.lines[r];
      EXPECT_EQ(slice(z, away + c.goals_for_away_value, 1), ":") << pane.lines[r];
    }
  }
}

TEST_F(FullTable, NoTeamsGivesHeadsOnly) {
  league::League l = league_from_results({}, {}, {});
  MemorySink pane;
  EXPECT_TRUE(write_full_table(l, u_, compute_widths(l, u_), pane));
  // Empty columns have width 0, so their one-letter heads stick out.
  EXPECT_EQ(pane.lines, (Lines{"                dom       wyjazd", "    M P BZ:BS Z—R—P  BZ:BS Z—R—P  BZ:BS Z—R—P"}));
  EXPECT_EQ(read_file("Tabele/liga_pełna.csv"), std::string(kCsvHeader) + "\n");
}

TEST_F(FullTable, ExAequoLabelAndUnwritableFiles) {
  league::League l = league_from_results({"Alfa", "Beta", "Gamma"}, {{0, 1, 1, 1}}, {0, 1, 2});
  testing::mark_ex_aequo(l, 1);
  l.name[2] = "Gamma;2";
  u_.same_output_encoding = 1;
  u_.character_encoding = "windows-1252";  // has "—" but not "ż" of the CSV head
  write_file("Tabele/liga_pełna.csv", "stary\n");
  MemorySink pane;
  EXPECT_FALSE(write_full_table(l, u_, compute_widths(l, u_), pane));
  EXPECT_EQ(pane.lines[3], "   Beta    1 1  1: 1 0—1—0   0: 0 0—0—0   1: 1 0—1—0");
  EXPECT_EQ(pane.lines[4], " 3 Gamma;2 0 0  0: 0 0—0—0   0: 0 0—0—0   0: 0 0—0—0");
  EXPECT_EQ(Lines(pane.lines.begin() + 5, pane.lines.end()), Lines{"Nie można zapisać pliku ./Tabele/liga_pełna.csv."});
  EXPECT_EQ(pane.details.size(), 1u);
  EXPECT_EQ(read_file("Tabele/liga_pełna.csv"), "stary\n");
  EXPECT_NE(read_file("Tabele/liga_pełna.txt")
                .find("\n   Beta    1 1  1: 1 0\x97"
                      "1\x97"
                      "0 "),
            std::string::npos);
  EXPECT_EQ(files(), (Lines{"liga_pełna.csv", "liga_pełna.txt"}));

  u_.same_output_encoding = 0;
  u_.save_txt_file = 0;
  MemorySink pane2;
  EXPECT_TRUE(write_full_table(l, u_, compute_widths(l, u_), pane2));
  const std::string csv = read_file("Tabele/liga_pełna.csv");
  EXPECT_NE(csv.find("\n  ;Beta;1;1;1;1;0;1;0;0;0;0;0;0;1;1;0;1;0\n3;\"Gamma;2\";0;"), std::string::npos) << csv;
}

}  // namespace
}  // namespace punktomat::output
