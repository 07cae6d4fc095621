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

using testing::ReadFile;
using testing::WriteFile;

using testing::liga_z_wynikow;
using Linie = std::vector<std::string>;

const char* const kNaglowekCsv =
    "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki;"
    "bramki zdobyte dom;bramki stracome dom;zwycięstwa dom;remisy dom;porażki dom;"
    "bramki zdobyte wyjazd;bramki stracone wyjazd;zwycięstwa wyjazd;remisy wyjazd;porażki wyjazd";

class TabelaPelna : public testing::TablesFolderTest {
 protected:
  void SetUp() override {
    TablesFolderTest::SetUp();
  }
  Ustawienia u_;
};

TEST_F(TabelaPelna, WorkedExampleToPaneAndFiles) {
  league::Liga l =
      liga_z_wynikow({"Alfa", "Beta", "Gamma"},
                     {{0, 1, 2, 1}, {0, 2, 0, 0}, {1, 0, 3, 3}, {1, 2, 3, 0}, {2, 0, 0, 4}, {2, 1, 2, 2}}, {0, 1, 2});
  MemorySink pane;
  EXPECT_TRUE(WypiszTabelePelna(l, u_, ObliczSzerokosci(l, u_), pane));
  const Linie tekst = {
      "                          dom          wyjazd",      "         M P BZ:BS Z—R—P  BZ:BS Z—R—P  BZ:BS Z—R—P",
      " 1 Alfa  4 8  9: 4 2—2—0   2: 1 1—1—0   7: 3 1—1—0", " 2 Beta  4 5  9: 7 1—2—1   6: 3 1—1—0   3: 4 0—1—1",
      " 3 Gamma 4 2  2: 9 0—2—2   2: 6 0—1—1   0: 3 0—1—1",
  };
  EXPECT_EQ(pane.lines, tekst);
  std::string txt;
  for (const auto& linia : tekst) {
    txt += linia + "\n";
  }
  EXPECT_EQ(ReadFile("Tabele/liga_pełna.txt"), txt);
  EXPECT_EQ(ReadFile("Tabele/liga_pełna.csv"), std::string(kNaglowekCsv) +
                                                 "\n"
                                                 "1;Alfa;4;8;9;4;2;2;0;2;1;1;1;0;7;3;1;1;0\n"
                                                 "2;Beta;4;5;9;7;1;2;1;6;3;1;1;0;3;4;0;1;1\n"
                                                 "3;Gamma;4;2;2;9;0;2;2;2;6;0;1;1;0;3;0;1;1\n");
}

// The line split into characters, so positions count code points.
std::vector<std::string> znaki(const std::string& linia) {
  std::vector<std::string> out;
  for (char c : linia) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
      out.back().push_back(c);
    } else {
      out.emplace_back(1, c);
    }
  }
  return out;
}

std::string wycinek(const std::vector<std::string>& z, std::size_t od, std::size_t ile) {
  std::string out;
  for (std::size_t i = od; i < od + ile && i < z.size(); ++i) {
    out += z[i];
  }
  return out;
}

TEST_F(TabelaPelna, HomeAndAwayHeadsStartAboveTheirBlocks) {
  struct Case {
    Int punkty, zwyciestwa_dom, remisy_dom, sbramki_wyjazd;
    std::size_t calosc, dom, wyjazd;  // block widths in characters
    std::size_t bz_dom, bz_wyjazd;    // goals-scored widths of the home and away blocks
  };
  const Case cases[] = {
      {5, 1, 0, 0, 23, 11, 11, 2, 2},
      {150, 12, 123, 4567, 25, 14, 13, 2, 2},
  };
  for (const auto& c : cases) {
    league::Liga l = liga_z_wynikow({"Łódź", "B"}, {}, {0, 1});
    l.punkty[0] = c.punkty;
    l.zwyciestwa_dom[0] = c.zwyciestwa_dom;
    l.remisy_dom[0] = c.remisy_dom;
    l.sbramki_wyjazd[1] = c.sbramki_wyjazd;
    u_.zapis_wyniku_do_pliku_txt = 0;
    u_.zapis_wyniku_do_pliku_csv = 0;
    MemorySink pane;
    EXPECT_TRUE(WypiszTabelePelna(l, u_, ObliczSzerokosci(l, u_), pane));
    ASSERT_EQ(pane.lines.size(), 4u);
    const std::size_t dom = c.calosc + 2;
    const std::size_t wyjazd = dom + c.dom + 2;
    const auto glowka = znaki(pane.lines[0]);
    EXPECT_EQ(wycinek(glowka, 0, dom), std::string(dom, ' '));
    EXPECT_EQ(wycinek(glowka, dom, wyjazd - dom), "dom" + std::string(wyjazd - dom - 3, ' '));
    EXPECT_EQ(wycinek(glowka, wyjazd, 100), "wyjazd");
    for (std::size_t r = 1; r < 4; ++r) {
      const auto z = znaki(pane.lines[r]);
      EXPECT_EQ(z.size(), wyjazd + c.wyjazd) << pane.lines[r];
      EXPECT_EQ(wycinek(z, c.calosc, 2), "  ") << pane.lines[r];
      EXPECT_EQ(wycinek(z, dom + c.bz_dom, 1), ":") << pane.lines[r];
      EXPECT_EQ(wycinek(z, dom + c.dom, 2), "  ") << pane.lines[r];
      EXPECT_EQ(wycinek(z, wyjazd + c.bz_wyjazd, 1), ":") << pane.lines[r];
    }
  }
}

TEST_F(TabelaPelna, NoTeamsGivesHeadsOnly) {
  league::Liga l = liga_z_wynikow({}, {}, {});
  MemorySink pane;
  EXPECT_TRUE(WypiszTabelePelna(l, u_, ObliczSzerokosci(l, u_), pane));
  // Empty columns have width 0, so their one-letter heads stick out.
  EXPECT_EQ(pane.lines, (Linie{"                dom       wyjazd", "    M P BZ:BS Z—R—P  BZ:BS Z—R—P  BZ:BS Z—R—P"}));
  EXPECT_EQ(ReadFile("Tabele/liga_pełna.csv"), std::string(kNaglowekCsv) + "\n");
}

TEST_F(TabelaPelna, ExAequoLabelAndUnwritableFiles) {
  league::Liga l = liga_z_wynikow({"Alfa", "Beta", "Gamma"}, {{0, 1, 1, 1}}, {0, 1, 2});
  testing::oznacz_ex_aequo(l, 1);
  l.nazwa[2] = "Gamma;2";
  u_.takie_samo_kodowanie_wynikowe = 1;
  u_.kodowanie_znakow = "windows-1252";  // has "—" but not "ż" of the CSV head
  WriteFile("Tabele/liga_pełna.csv", "stary\n");
  MemorySink pane;
  EXPECT_FALSE(WypiszTabelePelna(l, u_, ObliczSzerokosci(l, u_), pane));
  EXPECT_EQ(pane.lines[3], "   Beta    1 1  1: 1 0—1—0   0: 0 0—0—0   1: 1 0—1—0");
  EXPECT_EQ(pane.lines[4], " 3 Gamma;2 0 0  0: 0 0—0—0   0: 0 0—0—0   0: 0 0—0—0");
  EXPECT_EQ(Linie(pane.lines.begin() + 5, pane.lines.end()), Linie{"Nie można zapisać pliku ./Tabele/liga_pełna.csv."});
  EXPECT_EQ(pane.details.size(), 1u);
  EXPECT_EQ(ReadFile("Tabele/liga_pełna.csv"), "stary\n");
  EXPECT_NE(ReadFile("Tabele/liga_pełna.txt")
                .find("\n   Beta    1 1  1: 1 0\x97"
                      "1\x97"
                      "0 "),
            std::string::npos);
  EXPECT_EQ(pliki(), (Linie{"liga_pełna.csv", "liga_pełna.txt"}));

  u_.takie_samo_kodowanie_wynikowe = 0;
  u_.zapis_wyniku_do_pliku_txt = 0;
  MemorySink pane2;
  EXPECT_TRUE(WypiszTabelePelna(l, u_, ObliczSzerokosci(l, u_), pane2));
  const std::string csv = ReadFile("Tabele/liga_pełna.csv");
  EXPECT_NE(csv.find("\n  ;Beta;1;1;1;1;0;1;0;0;0;0;0;0;1;1;0;1;0\n3;\"Gamma;2\";0;"), std::string::npos) << csv;
}

}  // namespace
}  // namespace punktomat::output
