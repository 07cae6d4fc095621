#include "league/read_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/reader.h"
#include "text/encoding.h"

namespace punktomat::league {
namespace {

struct Case {
  const char* name;
  std::string file;
  std::vector<std::string> warnings;
  std::string separator = "-";
  std::string encoding = "utf-8-sig";
};

// The warnings of a read, with the fingerprint of what was read left to the
// reader's own tests: nothing here changes the tables.
std::vector<std::string> warnings_of(const Case& c) {
  Settings u;
  u.score_separator = c.separator;
  u.character_encoding = c.encoding;
  League league;
  load_league_from_bytes(league, u, c.file);
  return league.warnings;
}

TEST(ReadWarningsTest, WhatWasNotTakenAsMeantIsSaid) {
  std::string many = "A;;2:1;2:1;2:1;2:1;2:1;2:1\n";
  for (const char* t : {"B", "C", "D", "E", "F", "G"}) {
    many += std::string(t) + ";1-0;1-0;1-0;1-0;1-0;1-0;1-0\n";
  }
  many.replace(many.find("B;1-0"), std::string("B;1-0;1-0;1-0;1-0;1-0;1-0;1-0").size(),
               "B;2:1;1-0;2:1;2:1;2:1;2:1;2:1");
  const Case cases[] = {
      {"a well-made table says nothing", "A;;2-1\nB;0-0;\n", {}},
      {"empty cells and cells without a digit are no results", "A;;?\nB;x;\n", {}},
      {"a date the spreadsheet made of a result",
       "A;;2025-01-01\nB;1-1;\n",
       {"Nie policzono komórki B1 z tekstem „2025-01-01”: to nie jest wynik meczu.",
        "1 komórka z wynikiem nie została policzona."}},
      {"2:1 with the separator -: every cell, and the setting to change",
       "Orzeł;;2:0;1:1\nSokół;3:1;;0:0\nPolonia;0:4;2:2;\n",
       {"Nie policzono komórki B1 z tekstem „2:0”: to nie jest wynik meczu.",
        "Nie policzono komórki C1 z tekstem „1:1”: to nie jest wynik meczu.",
        "Nie policzono komórki A2 z tekstem „3:1”: to nie jest wynik meczu.",
        "Nie policzono komórki C2 z tekstem „0:0”: to nie jest wynik meczu.",
        "Nie policzono komórki A3 z tekstem „0:4”: to nie jest wynik meczu.",
        "Nie policzono komórki B3 z tekstem „2:2”: to nie jest wynik meczu.",
        "6 komórek z wynikami nie zostało policzonych.",
        "Wyniki wyglądają jak 2:1 – ustaw separator wyniku na „:” (klucz separator_wyniku)."}},
      {"2-1 with the separator :",
       "A;;2-1\nB;0-0;\n",
       {"Nie policzono komórki B1 z tekstem „2-1”: to nie jest wynik meczu.",
        "Nie policzono komórki A2 z tekstem „0-0”: to nie jest wynik meczu.",
        "2 komórki z wynikami nie zostały policzone.",
        "Wyniki wyglądają jak 2-1 – ustaw separator wyniku na „-” (klucz separator_wyniku)."},
       ":"},
      {"ten cells shown, the rest counted; a minority of 2:1 names no setting",
       many,
       {"Nie policzono komórki B1 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki C1 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki D1 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki E1 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki F1 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki G1 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki A2 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki C2 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki D2 z tekstem „2:1”: to nie jest wynik meczu.",
        "Nie policzono komórki E2 z tekstem „2:1”: to nie jest wynik meczu.", "… i jeszcze 2 takie komórki.",
        "12 komórek z wynikami nie zostało policzonych."}},
      {"names alike but for spacing, case or accents stay two teams",
       "Orzeł  Łośice;;1-0;0-0\nOrzeł Łośice;0-1;;2-2\norzel losice;1-1;3-3;\n",
       {"Nazwy „Orzeł  Łośice” i „Orzeł Łośice” różnią się tylko odstępami, wielkością liter lub znakami "
        "diakrytycznymi; to dwie różne drużyny.",
        "Nazwy „Orzeł  Łośice” i „orzel losice” różnią się tylko odstępami, wielkością liter lub znakami "
        "diakrytycznymi; to dwie różne drużyny."}},
      {"UTF-8 read as windows-1250",
       "Wisła;;1-0\nŚląsk;0-1;\n",
       {"Plik wygląda na zapisany w UTF-8, a jest czytany w kodowaniu windows-1250, więc polskie litery mogą być "
        "przekręcone – ustaw kodowanie utf-8-sig (klucz kodowanie_znakow)."},
       "-",
       "windows-1250"},
      {"windows-1250 bytes read as windows-1250",
       *text::encode("Wisła;;1-0\nŁKS;0-1;\n", "windows-1250"),
       {},
       "-",
       "windows-1250"},
      {"ASCII read as windows-1250", "Wisla;;1-0\nLKS;0-1;\n", {}, "-", "windows-1250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(warnings_of(c), c.warnings);
  }
}

// A header row read as a team: named after the reason of the failure it causes.
TEST(ReadWarningsTest, HeaderRowReadAsATeamIsNamedWithTheFailure) {
  const std::string hint =
      "Pierwszy wiersz wygląda na nagłówki – zaznacz „pierwszy wiersz to nagłówki” na karcie Ustawienia (klucz "
      "pomin_1_linie_w_pliku_csv_z_danymi).";
  const std::string table = "Orzeł;;2-0;1-1\nSokół;3-1;;0-0\nPolonia;0-4;2-2;\n";
  Settings u;
  League league;
  try {
    load_league_from_bytes(league, u, "Drużyna;Orzeł;Sokół;Polonia\n" + table);
    ADD_FAILURE() << "read";
  } catch (const ReadError& e) {
    EXPECT_TRUE(std::string(e.what()).ends_with(" " + hint)) << e.what();
  }
  // Headers that are not the teams' names, and a failure of a table without headers, say nothing of it.
  for (const std::string& file : {"Lp;A;B;C\n" + table, std::string("Orzeł;;2-0;1-1\nSokół;3-1;;0-0\nPolonia;0-4\n")}) {
    try {
      load_league_from_bytes(league, u, file);
      ADD_FAILURE() << "read: " << file;
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()).find("nagłówki"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(header_row_hint(";Orzeł;Sokół;Polonia\n" + table, u), hint);
  u.skip_first_line = 1;
  EXPECT_EQ(header_row_hint(";Orzeł;Sokół;Polonia\n" + table, u), "");
}

}  // namespace
}  // namespace punktomat::league
