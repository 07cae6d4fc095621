#include "output/input_cross_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/league_fingerprint.h"
#include "output/tables_folder.h"
#include "league/cross_table_reader.h"
#include "league/reader.h"
#include "output/sink.h"
#include "text/encoding.h"

namespace punktomat::output {
namespace {

using testing::read_file;
using testing::write_file;

// Łódź beat Arka 2:1 and Górnik 3:0 by walkover at home, Arka and Górnik drew 1:1;
// a name with the delimiter and quotes, one that ends in "*" of its own.
constexpr std::string_view kList =
    "Gospodarz;Gość;Wynik\n"
    "Łódź;Arka;2-1\n"
    "Łódź;\"Górnik; \"\"Z\"\"\";3-0*\n"
    "Arka;\"Górnik; \"\"Z\"\"\";1-1\n"
    "Arka;Gwiazda*;\n";

League read_list(std::string_view text, const Settings& u = {}, const std::vector<Int>& excluded = {}) {
  League l;
  l.league_name = "liga";
  EXPECT_TRUE(league::load_league_from_bytes(l, u, text, excluded).has_value());
  return l;
}

std::vector<std::string> read_records(const League& l, const Settings& u) {
  MemorySink records;
  write_input_cross_table(l, u, records);
  return records.lines;
}

using testing::fingerprint;

TEST(InputCrossTable, RecordsInTeamOrder) {
  const Settings u;
  EXPECT_EQ(read_records(read_list(kList), u), (std::vector<std::string>{
                                          "Arka;;1-1;;",
                                          "\"Górnik; \"\"Z\"\"\";;;;",
                                          "Gwiazda*;;;;",
                                          "Łódź;2-1;3-0*;;",
                                      }));
}

// The settings that the reader will use decide the form: delimiter, result
// separator, walkover mark, header line and number column.
TEST(InputCrossTable, FormOfTheSettings) {
  Settings u;
  u.input_csv_separator = ",";
  u.score_separator = " : ";
  u.walkover_mark_text = "wo";
  u.skip_first_line = 1;
  u.skip_first_column = 1;
  const League l = read_list("Gospodarz;Gość;Wynik\nŁódź;Arka;2 : 1\nŁódź;Górnik, Zabrze;wo3 : 0\n", u);
  EXPECT_EQ(read_records(l, u), (std::vector<std::string>{
                               "gospodarz\\gość",
                               "1,Arka,,,",
                               "2,\"Górnik, Zabrze\",,,",
                               "3,Łódź,2 : 1,3 : 0wo,",
                           }));
}

// Names carry one "*" for every listing of their team among the excluded; the
// written table holds the names as the list gave them.
TEST(InputCrossTable, NamesWithoutExclusionMarks) {
  const Settings u;
  const League l = read_list(kList, u, {3, 1, 3});
  ASSERT_EQ(l.name[2], "Gwiazda***");
  ASSERT_EQ(l.name[0], "Arka*");
  const std::vector<std::string> records = read_records(l, u);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], "Arka;;1-1;;");
  EXPECT_EQ(records[2], "Gwiazda*;;;;");
}

// Read back as a cross table with the same settings, the written table gives
// the league of the list: names, every result, walkovers and tallies.
TEST(InputCrossTable, ReadsBackAsTheSameLeague) {
  const auto z = [](auto f) {
    Settings u;
    f(u);
    return u;
  };
  const struct {
    std::string_view description;
    Settings u;
    std::vector<Int> excluded;
  } cases[] = {
      {"defaults", {}, {}},
      {"tab, colon, long mark",
       z([](Settings& u) {
         u.input_csv_separator = "\t";
         u.score_separator = ":";
         u.walkover_mark_text = "(wo)";
       }),
       {}},
      {"delimiter inside the separator",
       z([](Settings& u) {
         u.input_csv_separator = "-";
         u.score_separator = "--";
       }),
       {}},
      {"no walkovers, header and number column, excluded",
       z([](Settings& u) {
         u.walkover_mark_text = "";
         u.skip_first_line = 1;
         u.skip_first_column = 1;
       }),
       {2, 2}},
      {"Polish system",
       z([](Settings& u) {
         u.polish_system = 1;
         u.points_per_win = 2;
       }),
       {}},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    const League l = read_list(
        "HomeTeam,AwayTeam,FTHG,FTAG\nŁódź,Arka,2,1\nŁódź,\"Górnik; \"\"Z\"\"\",3,0\n"
        "Arka,\"Górnik; \"\"Z\"\"\",1,1\nArka,Gwiazda*,,\nGwiazda*,Łódź,10,12\n",
        p.u, p.excluded);
    std::string text;
    for (const std::string& r : read_records(l, p.u)) {
      text += r + "\n";
    }
    League from_table;
    from_table.excluded = p.excluded;
    league::load_cross_table(from_table, p.u, text);
    EXPECT_EQ(fingerprint(from_table), fingerprint(l)) << text;
  }
  // Walkovers of our own layout too.
  const League l = read_list(kList);
  std::string text;
  for (const std::string& r : read_records(l, {})) {
    text += r + "\n";
  }
  League from_table;
  league::load_cross_table(from_table, {}, text);
  EXPECT_EQ(fingerprint(from_table), fingerprint(l));
  EXPECT_TRUE(from_table.match_walkover(3, 1));
}

// Settings under which written results would not read back as the same matches.
TEST(InputCrossTable, UnreadableSettings) {
  const struct {
    std::string_view delimiter;
    std::string_view separator;
    std::string_view character;
    bool readable_values;
  } cases[] = {
      {";", "-", "*", true},   {";", " : ", "wo", true}, {";", "-", "", true},   {",", ";", ";", false},
      {";", "", "*", false},   {";", "1", "*", false},   {";", "-", "0", false}, {";", "-", "-", false},
      {";", "--", "-", false}, {";", "-*-", "*", false}, {"", "-", "*", false},  {";;", "-", "*", false},
      {"\"", "-", "*", false}, {"\n", "-", "*", false},  {"ą", "-", "*", true},  {"\xA7", "-", "*", false},
  };
  for (const auto& p : cases) {
    Settings u;
    u.input_csv_separator = p.delimiter;
    u.score_separator = p.separator;
    u.walkover_mark_text = p.character;
    EXPECT_EQ(unreadable_results_reason(u).empty(), p.readable_values)
        << '"' << p.delimiter << "\" \"" << p.separator << "\" \"" << p.character << '"';
  }
}

class InputTableFile : public testing::TablesFolderTest {};

// The file is in the input encoding (here with its byte-order mark), written
// whole; an earlier file of the name is replaced.
TEST_F(InputTableFile, WrittenInTheInputEncoding) {
  Settings u;
  write_file("Tabele/liga_tabela_krzyzowa_wejsciowa.csv", "stara\n");
  MemorySink pane;
  EXPECT_TRUE(save_input_cross_table(read_list(kList, u), u, pane));
  EXPECT_TRUE(pane.lines.empty());
  EXPECT_EQ(read_file("Tabele/liga_tabela_krzyzowa_wejsciowa.csv"),
            "\xEF\xBB\xBF"
            "Arka;;1-1;;\n\"Górnik; \"\"Z\"\"\";;;;\nGwiazda*;;;;\nŁódź;2-1;3-0*;;\n");

  u.character_encoding = "windows-1250";
  const std::string bytes = *text::encode("Gospodarz;Gość;Wynik\nŁódź;Arka;2-1\n", "windows-1250");
  EXPECT_TRUE(save_input_cross_table(read_list(bytes, u), u, pane));
  EXPECT_EQ(read_file("Tabele/liga_tabela_krzyzowa_wejsciowa.csv"), "Arka;;\n\xA3\xF3\x64\x9F;2-1;\n");
  EXPECT_EQ(files(), std::vector<std::string>{"liga_tabela_krzyzowa_wejsciowa.csv"});
}

TEST_F(InputTableFile, RefusedSettingsReportedAndNothingWritten) {
  Settings u;
  const League l = read_list("HomeTeam,AwayTeam,FTHG,FTAG\nA,B,1,0\n", u);
  u.score_separator = "";
  MemorySink pane;
  EXPECT_FALSE(save_input_cross_table(l, u, pane));
  EXPECT_EQ(pane.lines,
            std::vector<std::string>{"Nie można zapisać pliku ./Tabele/liga_tabela_krzyzowa_wejsciowa.csv."});
  ASSERT_EQ(pane.details.size(), 1u);
  EXPECT_NE(pane.details[0].find("separator wyniku jest pusty"), std::string::npos);
  EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace punktomat::output
