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

using testing::ReadFile;
using testing::WriteFile;

using testing::liga_z_wynikow;
using Linie = std::vector<std::string>;

class TabelaStandardowa : public testing::TablesFolderTest {
 protected:
  void SetUp() override {
    TablesFolderTest::SetUp();
  }
  // Orzeł, Sokół, Polonia of the documented example.
  static league::Liga przyklad() {
    return liga_z_wynikow({"Orzeł", "Sokół", "Polonia"},
                          {{0, 1, 2, 0}, {0, 2, 1, 1}, {1, 0, 3, 1}, {1, 2, 0, 0}, {2, 0, 0, 4}, {2, 1, 2, 2}},
                          {0, 1, 2});
  }
  Ustawienia u_;
};

TEST_F(TabelaStandardowa, WorkedExampleToPaneAndFiles) {
  league::Liga l = przyklad();
  MemorySink pane;
  EXPECT_TRUE(WypiszTabeleStandardowa(l, u_, ObliczSzerokosci(l, u_), pane));
  const Linie tekst = {
      "           M P BZ:BS Z—R—P",
      " 1 Orzeł   4 7  8: 4 2—1—1",
      " 2 Sokół   4 5  5: 5 1—2—1",
      " 3 Polonia 4 3  3: 7 0—3—1",
  };
  EXPECT_EQ(pane.lines, tekst);
  EXPECT_EQ(ReadFile("Tabele/liga_standardowa.txt"),
            tekst[0] + "\n" + tekst[1] + "\n" + tekst[2] + "\n" + tekst[3] + "\n");
  EXPECT_EQ(ReadFile("Tabele/liga_standardowa.csv"),
            "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki\n"
            "1;Orzeł;4;7;8;4;2;1;1\n"
            "2;Sokół;4;5;5;5;1;2;1\n"
            "3;Polonia;4;3;3;7;0;3;1\n");
  EXPECT_TRUE(pane.details.empty());
}

TEST_F(TabelaStandardowa, WideResultColumnsFillDrawsAndLossesWithDashes) {
  league::Liga l = liga_z_wynikow({"A", "B"}, {}, {0, 1});
  l.zwyciestwa = {12, 3};
  l.remisy = {5, 10};
  l.porazki = {13, 2};
  u_.zapis_wyniku_do_pliku_txt = 0;
  u_.zapis_wyniku_do_pliku_csv = 0;
  MemorySink pane;
  EXPECT_TRUE(WypiszTabeleStandardowa(l, u_, ObliczSzerokosci(l, u_), pane));
  ASSERT_EQ(pane.lines.size(), 3u);
  const std::string koncowki[] = {"  Z——R——P", " 12——5—13", "  3—10——2"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& linia = pane.lines[i];
    ASSERT_GE(linia.size(), koncowki[i].size());
    EXPECT_EQ(linia.substr(linia.size() - koncowki[i].size()), koncowki[i]) << linia;
  }
  EXPECT_TRUE(pliki().empty());
}

TEST_F(TabelaStandardowa, PlaceLabelsExAequoAndThreeDigitPositions) {
  std::vector<std::string> nazwy;
  std::vector<int> miejsce;
  for (int t = 0; t < 101; ++t) {
    nazwy.push_back(std::string("D").append(std::to_string(t)));
    miejsce.push_back(100 - t);  // places in reverse team order
  }
  nazwy[99] = "Klub \"A\";B*";
  league::Liga l = liga_z_wynikow(nazwy, {}, miejsce);
  testing::oznacz_ex_aequo(l, 98);  // position 3
  testing::oznacz_ex_aequo(l, 0);   // position 101
  MemorySink pane;
  EXPECT_TRUE(WypiszTabeleStandardowa(l, u_, ObliczSzerokosci(l, u_), pane));
  ASSERT_EQ(pane.lines.size(), 102u);
  EXPECT_EQ(pane.lines[0], "               M P BZ:BS Z—R—P");
  EXPECT_EQ(pane.lines[1], " 1 D100        0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[2], " 2 Klub \"A\";B* 0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[3], "   D98         0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[4], " 4 D97         0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[100], "100 D1          0 0  0: 0 0—0—0");
  EXPECT_EQ(pane.lines[101], "   D0          0 0  0: 0 0—0—0");

  const std::string csv = ReadFile("Tabele/liga_standardowa.csv");
  EXPECT_NE(csv.find("\n2;\"Klub \"\"A\"\";B*\";0;0;0;0;0;0;0\n  ;D98;"), std::string::npos);
  EXPECT_NE(csv.find("\n100;D1;0;0;0;0;0;0;0\n  ;D0;0;0;0;0;0;0;0\n"), std::string::npos);
}

TEST_F(TabelaStandardowa, UnwritableFileIsReportedAfterAllLinesAndLeftIntact) {
  league::Liga l = przyklad();
  WriteFile("Tabele/liga_standardowa.txt", "stara\n");
  u_.takie_samo_kodowanie_wynikowe = 1;
  u_.kodowanie_znakow = "iso-8859-2";  // has "ż", "ę", "ł", but no "—"
  MemorySink pane;
  EXPECT_FALSE(WypiszTabeleStandardowa(l, u_, ObliczSzerokosci(l, u_), pane));
  ASSERT_EQ(pane.lines.size(), 5u);
  EXPECT_EQ(pane.lines[3], " 3 Polonia 4 3  3: 7 0—3—1");
  EXPECT_EQ(pane.lines[4], "Nie można zapisać pliku ./Tabele/liga_standardowa.txt.");
  ASSERT_EQ(pane.details.size(), 1u);
  EXPECT_EQ(ReadFile("Tabele/liga_standardowa.txt"), "stara\n");
  EXPECT_EQ(ReadFile("Tabele/liga_standardowa.csv").substr(0, 15), "miejsce;dru\xbfyna");
  EXPECT_EQ(pliki(), (Linie{"liga_standardowa.csv", "liga_standardowa.txt"}));

  std::filesystem::remove_all("Tabele");
  u_.takie_samo_kodowanie_wynikowe = 0;
  MemorySink pane2;
  EXPECT_FALSE(WypiszTabeleStandardowa(l, u_, ObliczSzerokosci(l, u_), pane2));
  EXPECT_EQ(Linie(pane2.lines.begin() + 4, pane2.lines.end()),
            (Linie{"Nie można zapisać pliku ./Tabele/liga_standardowa.txt.",
                   "Nie można zapisać pliku ./Tabele/liga_standardowa.csv."}));
}

}  // namespace
}  // namespace punktomat::output
