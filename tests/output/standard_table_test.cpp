#include <gtest/gtest.h>

#include <filesystem>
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

class StandardTable : public testing::TablesFolderTest {
 protected:
  void SetUp() override {
    TablesFolderTest::SetUp();
  }
  // Orzeł, Sokół, Polonia of the documented example.
  static league::League example() {
    return league_from_results({"Orzeł", "Sokół", "Polonia"},
                          {{0, 1, 2, 0}, {0, 2, 1, 1}, {1, 0, 3, 1}, {1, 2, 0, 0}, {2, 0, 0, 4}, {2, 1, 2, 2}},
                          {0, 1, 2});
  }
  Settings u_;
};

TEST_F(StandardTable, WorkedExampleToPaneAndFiles) {
  league::League l = example();
  MemorySink pane;
  EXPECT_TRUE(write_standard_table(l, u_, compute_widths(l, u_), pane));
  const Lines text = {
      "           M P BZ:BS Z—R—P",
      " 1 Orzeł   4 7  8: 4 2—1—1",
      " 2 Sokół   4 5  5: 5 1—2—1",
      " 3 Polonia 4 3  3: 7 0—3—1",
  };
  EXPECT_EQ(pane.lines, text);
  EXPECT_EQ(read_file("Tabele/liga_standardowa.txt"),
            text[0] + "\n" + text[1] + "\n" + text[2] + "\n" + text[3] + "\n");
  EXPECT_EQ(read_file("Tabele/liga_standardowa.csv"),
            "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki\n"
            "1;Orzeł;4;7;8;4;2;1;1\n"
            "2;Sokół;4;5;5;5;1;2;1\n"
            "3;Polonia;4;3;3;7;0;3;1\n");
  EXPECT_TRUE(pane.details.empty());
}

TEST_F(StandardTable, WideResultColumnsFillDrawsAndLossesWithDashes) {
  league::League l = league_from_results({"A", "B"}, {}, {0, 1});
  l.wins = {12, 3};
  l.draws = {5, 10};
  l.losses = {13, 2};
  u_.save_txt_file = 0;
  u_.save_csv_file = 0;
  MemorySink pane;
  EXPECT_TRUE(write_standard_table(l, u_, compute_widths(l, u_), pane));
  ASSERT_EQ(pane.lines.size(), 3u);
  const std::string endings[] = {"  Z——R——P", " 12——5—13", "  3—10——2"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& line = pane.lines[i];
    ASSERT_GE(line.size(), endings[i].size());
    EXPECT_EQ(line.substr(line.size() - endings[i].size()), endings[i]) << line;
  }
  EXPECT_TRUE(files().empty());
}

TEST_F(StandardTable, PlaceLabelsExAequoAndThreeDigitPositions) {
  std::vector<std::string> names;
  std::vector<int> place;
  for (int t = 0; t < 101; ++t) {
    names.push_back(std::string("D").append(std::to_string(t)));
    place.push_back(100 - t);  // places in reverse team order
  }
  names[99] = "Klub \"A\";B*";
  league::League l = league_from_results(names, {}, place);
  testing::mark_ex_aequo(l, 98);  // position 3
  testing::mark_ex_aequo(l, 0);   // position 101
  MemorySink pane;
  EXPECT_TRUE(write_standard_table(l, u_, compute_widths(l, u_), pane));
  ASSERT_EQ(pane.lines.size(), 102u);
  EXPECT_EQ(pane.lines[0], "               M P BZ:BS Z—R—P");
  EXPECT_EQ(pane.lines[1], " 1 D100        0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[2], " 2 Klub \"A\";B* 0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[3], "   D98         0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[4], " 4 D97         0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[100], "100 D1          0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[101], "   D0          0 0  0: 0 0—0—0");

  const std::string csv = read_file("Tabele/liga_standardowa.csv");
  EXPECT_NE(csv.find("\n2;\"Klub \"\"A\"\";B*\";0;0;0;0;0;0;0\n  ;D98;"), std::string::npos);
  EXPECT_NE(csv.find("\n100;D1;0;0;0;0;0;0;0\n  ;D0;0;0;0;0;0;0;0\n"), std::string::npos);
}

TEST_F(StandardTable, UnwritableFileIsReportedAfterAllLinesAndLeftIntact) {
  league::League l = example();
  write_file("Tabele/liga_standardowa.txt", "stara\n");
  u_.same_output_encoding = 1;
  u_.character_encoding = "iso-8859-2";  // has "ż", "ę", "ł", but no "—"
  MemorySink pane;
  EXPECT_FALSE(write_standard_table(l, u_, compute_widths(l, u_), pane));
  ASSERT_EQ(pane.lines.size(), 5u);
  EXPECT_EQ(pane.lines[3], " 3 Polonia 4 3  3: 7 0—3—1");
  EXPECT_EQ(pane.lines[4], "Nie można zapisać pliku ./Tabele/liga_standardowa.txt.");
  ASSERT_EQ(pane.details.size(), 1u);
  EXPECT_EQ(read_file("Tabele/liga_standardowa.txt"), "stara\n");
  EXPECT_EQ(read_file("Tabele/liga_standardowa.csv").substr(0, 15), "miejsce;dru\xbfyna");
  EXPECT_EQ(files(), (Lines{"liga_standardowa.csv", "liga_standardowa.txt"}));

  std::filesystem::remove_all("Tabele");
  u_.same_output_encoding = 0;
  MemorySink pane2;
  EXPECT_FALSE(write_standard_table(l, u_, compute_widths(l, u_), pane2));
  EXPECT_EQ(Lines(pane2.lines.begin() + 4, pane2.lines.end()),
            (Lines{"Nie można zapisać pliku ./Tabele/liga_standardowa.txt.",
                   "Nie można zapisać pliku ./Tabele/liga_standardowa.csv."}));
}

}  // namespace
}  // namespace punktomat::output
