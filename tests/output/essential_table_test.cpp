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

using testing::liga_z_meczami;
using testing::linie;
using testing::poziom;
using testing::ustaw_mini;

// The four-team league of the worked example: Beta and Gamma tie on 7 points
// and their mutual matches (3-1, 1-0) put Beta second.
Liga liga_przykladowa(const Ustawienia& u) {
  Liga l = liga_z_meczami({"Alfa", "Beta", "Gamma", "Delta"},
                          {{0, 1, 2, 0},
                           {0, 2, 1, 0},
                           {0, 3, 3, 0},
                           {1, 0, 0, 1},
                           {1, 2, 3, 1},
                           {1, 3, 1, 1},
                           {2, 0, 1, 1},
                           {2, 1, 1, 0},
                           {2, 3, 2, 0},
                           {3, 0, 0, 2},
                           {3, 1, 0, 2},
                           {3, 2, 1, 0}},
                          u);
  l.poziomy.push_back(poziom(4, {1, 2}, {1, 2}));
  l.poziomy[0].wpis(1) = {.mecze = 2, .punkty = 3, .zbramki = 3, .sbramki = 2, .zbramki_wyjazd = 0};
  l.poziomy[0].wpis(2) = {.mecze = 2, .punkty = 3, .zbramki = 2, .sbramki = 3, .zbramki_wyjazd = 1};
  l.liczba_powtorzen_kryterium_meczow_bezposrednich = 1;
  return l;
}

// Widths as the width step gives them for the worked example.
SzerokosciKolumn szerokosci_przykladu() {
  SzerokosciKolumn s;
  s.ile_znakow_nazwa = 5;
  s.ile_cyfr_mecze = 1;
  s.ile_cyfr_punkty = 2;
  s.ile_cyfr_roznica_bramek = 2;
  s.ile_cyfr_zbramki = 2;
  s.ile_cyfr_zwyciestwa = 1;
  s.ile_cyfr_zwyciestwa_wyjazd_do_istotnej = 2;
  s.ile_cyfr_mini_mecze = {1};
  s.ile_cyfr_mini_punkty = {1};
  s.ile_cyfr_mini_roznica_bramek = {2};
  s.ile_cyfr_mini_zbramki = {2};
  s.ile_cyfr_mini_zbramki_wyjazd = {3};
  return s;
}

Ustawienia ustawienia() {
  Ustawienia u;  // the defaults are the worked example's criteria
  return u;
}

class TabelaIstotna : public testing::TablesFolderTest {};

TEST_F(TabelaIstotna, WorkedExampleToPaneAndBothFiles) {
  const Ustawienia u = ustawienia();
  MemorySink pane;
  EXPECT_TRUE(WypiszTabeleIstotna(liga_przykladowa(u), u, szerokosci_przykladu(), pane));

  const std::vector<std::string> tekst = {
      "         M  P RB BZ Z ZW  m p rb",  //
      " 1 Alfa  6 16 +9 10 5  2",          //
      " 2 Beta  6  7  0  6 2  1  2 3 +1",  //
      " 3 Gamma 6  7 -1  5 2  0  2 3 -1",  //
      " 4 Delta 6  4 -8  2 1  0",
  };
  EXPECT_EQ(pane.lines, tekst);
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.txt"), linie(tekst));
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty;różnica bramek;bramki zdobyte;zwycięstwa;zwycięstwa wyjazd;"
                   "mb mecze;mb punkty;mb różnica bramek",
                   "1;Alfa;6;16;9;10;5;2", "2;Beta;6;7;0;6;2;1;2;3;1", "3;Gamma;6;7;-1;5;2;0;2;3;-1",
                   "4;Delta;6;4;-8;2;1;0"}));

  // The width step of the run agrees with the widths assumed above.
  pane.lines.clear();
  const Liga l = liga_przykladowa(u);
  WypiszTabeleIstotna(l, u, ObliczSzerokosci(l, u), pane);
  EXPECT_EQ(pane.lines, tekst);
}

TEST_F(TabelaIstotna, PointsAverageHeadEndsWithItsSpace) {
  Ustawienia u = ustawienia();
  u.liczba_punktow = 0;
  u.srednia_punktow = 1;
  u.kryterium_meczow_bezposrednich = 0;
  u.kryterium_roznicy_bramek = u.kryterium_bramek_zdobytych = u.kryterium_liczby_zwyciestw =
      u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  Liga l = liga_przykladowa(u);
  l.mecze[3] = 0;  // no matches: nothing to divide by
  MemorySink pane;
  WypiszTabeleIstotna(l, u, szerokosci_przykladu(), pane);

  EXPECT_EQ(pane.lines, (std::vector<std::string>{"         M  P   ŚP ", " 1 Alfa  6 16 2.667", " 2 Beta  6  7 1.167",
                                                  " 3 Gamma 6  7 1.167", " 4 Delta 0  4 0.000"}));
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty;średnia punktów", "1;Alfa;6;16;2.6666666666666665",
                   "2;Beta;6;7;1.1666666666666667", "3;Gamma;6;7;1.1666666666666667", "4;Delta;0;4;0"}));
}

TEST_F(TabelaIstotna, PointsAverageInTheHeadToHeadBlock) {
  Ustawienia u = ustawienia();
  u.liczba_punktow = 0;
  u.srednia_punktow = 1;
  u.zapis_wyniku_do_pliku_txt = 0;
  SzerokosciKolumn s = szerokosci_przykladu();
  MemorySink pane;
  Liga l = liga_przykladowa(u);
  l.poziomy[0].wpis(2).punkty = 0;  // matches but no points: CSV 0.0, not 0
  WypiszTabeleIstotna(l, u, s, pane);

  ASSERT_EQ(pane.lines.size(), 5U);
  EXPECT_EQ(pane.lines[0], "         M  P   ŚP  RB BZ Z ZW  m p   śp  rb");
  EXPECT_EQ(pane.lines[2], " 2 Beta  6  7 1.167  0  6 2  1  2 3 1.500 +1");
  EXPECT_EQ(pane.lines[3], " 3 Gamma 6  7 1.167 -1  5 2  0  2 0 0.000 -1");
  const std::string csv = ReadFile("Tabele/liga_istotna.csv");
  EXPECT_NE(csv.find(";mb mecze;mb punkty;mb średnia punktów;mb różnica bramek\n"), std::string::npos);
  EXPECT_NE(csv.find("\n2;Beta;6;7;1.1666666666666667;0;6;2;1;2;3;1.5;1\n"), std::string::npos);
  EXPECT_NE(csv.find("\n3;Gamma;6;7;1.1666666666666667;-1;5;2;0;2;0;0.0;-1\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("Tabele/liga_istotna.txt"));
}

// Repeated head-to-head with two levels: level 0 ties all four teams, level 1
// re-compares Gamma and Delta. Every block column is on.
TEST_F(TabelaIstotna, TwoLevelsNumberCsvHeadsOnly) {
  Ustawienia u = ustawienia();
  u.powtarzaj_kryterium_meczow_bezposrednich = 1;
  u.kryterium_roznicy_bramek = u.kryterium_bramek_zdobytych = u.kryterium_liczby_zwyciestw =
      u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  u.kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce = {0, 1};
  u.kryterium_bramek_zdobytych_w_minitabelce = {1, 0};
  Liga l = liga_przykladowa(u);
  l.poziomy.clear();
  l.poziomy.push_back(poziom(4, {0, 1, 2, 3}, {0, 1, 2, 3}));
  l.poziomy.push_back(poziom(4, {2, 3}, {2, 3}));
  ustaw_mini(l.poziomy[0], {{6, 9, 7, 4, 3}, {6, 9, 5, 5, 1}, {6, 7, 4, 5, 2}, {6, 7, 3, 5, 2}});
  ustaw_mini(l.poziomy[1], {{}, {}, {2, 4, 2, 1, 1}, {2, 1, 1, 2, 0}});
  l.liczba_powtorzen_kryterium_meczow_bezposrednich = 2;
  SzerokosciKolumn s = szerokosci_przykladu();
  s.ile_cyfr_mini_mecze = {1, 1};
  s.ile_cyfr_mini_punkty = {1, 1};
  s.ile_cyfr_mini_roznica_bramek = {2, 2};
  s.ile_cyfr_mini_zbramki = {2, 2};
  s.ile_cyfr_mini_zbramki_wyjazd = {3, 3};
  MemorySink pane;
  WypiszTabeleIstotna(l, u, s, pane);

  const std::vector<std::string> tekst = {
      "         M  P  m p rb bzw bz  m p rb bzw bz",  //
      " 1 Alfa  6 16  6 9 +3   3  7",                 //
      " 2 Beta  6  7  6 9  0   1  5",                 //
      " 3 Gamma 6  7  6 7 -1   2  4  2 4 +1   1  2",  //
      " 4 Delta 6  4  6 7 -2   2  3  2 1 -1   0  1",
  };
  EXPECT_EQ(pane.lines, tekst);
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.txt"), linie(tekst));
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty;"
                   "mb mecze 1;mb punkty 1;mb różnica bramek 1;mb bramki zdobyte wyjazd 1;mb bramki zdobyte 1;"
                   "mb mecze 2;mb punkty 2;mb różnica bramek 2;mb bramki zdobyte wyjazd 2;mb bramki zdobyte 2",
                   "1;Alfa;6;16;6;9;3;3;7", "2;Beta;6;7;6;9;0;1;5", "3;Gamma;6;7;6;7;-1;2;4;2;4;1;1;2",
                   "4;Delta;6;4;6;7;-2;2;3;2;1;-1;0;1"}));
}

// Two ties at level 0: Alfa-Beta played everything and was applied, Gamma-Delta
// was not; the unapplied rows stop after "m".
TEST_F(TabelaIstotna, TieNotAppliedShowsOnlyMatches) {
  Ustawienia u = ustawienia();
  u.kryterium_roznicy_bramek = u.kryterium_bramek_zdobytych = u.kryterium_liczby_zwyciestw =
      u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  Liga l = liga_przykladowa(u);
  l.poziomy[0] = poziom(4, {0, 1, 2, 3}, {0, 1});
  ustaw_mini(l.poziomy[0], {{2, 6, 3, 0}, {2, 0, 0, 3}, {1, 3, 2, 0}, {1, 0, 0, 2}});
  MemorySink pane;
  WypiszTabeleIstotna(l, u, szerokosci_przykladu(), pane);
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"         M  P  m p rb", " 1 Alfa  6 16  2 6 +3",
                                                  " 2 Beta  6  7  2 0 -3", " 3 Gamma 6  7  1", " 4 Delta 6  4  1"}));
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty;mb mecze;mb punkty;mb różnica bramek", "1;Alfa;6;16;2;6;3",
                   "2;Beta;6;7;2;0;-3", "3;Gamma;6;7;1", "4;Delta;6;4;1"}));

  // No group of the level applied: the head holds "m" alone.
  l.poziomy[0] = poziom(4, {2, 3}, {});
  l.poziomy[0].wpis(2).mecze = 1;
  l.poziomy[0].wpis(3).mecze = 1;
  pane.lines.clear();
  WypiszTabeleIstotna(l, u, szerokosci_przykladu(), pane);
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"         M  P  m", " 1 Alfa  6 16", " 2 Beta  6  7",
                                                  " 3 Gamma 6  7  1", " 4 Delta 6  4  1"}));
}

TEST_F(TabelaIstotna, NoLevelsWhenNoTieOrCriterionOff) {
  Ustawienia u = ustawienia();
  u.kryterium_roznicy_bramek = u.kryterium_bramek_zdobytych = u.kryterium_liczby_zwyciestw =
      u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  const std::vector<std::string> same_sezonowe = {"         M  P", " 1 Alfa  6 16", " 2 Beta  6  7", " 3 Gamma 6  7",
                                                  " 4 Delta 6  4"};
  Liga l = liga_przykladowa(u);
  l.liczba_powtorzen_kryterium_meczow_bezposrednich = 0;
  l.poziomy.clear();
  MemorySink pane;
  WypiszTabeleIstotna(l, u, szerokosci_przykladu(), pane);
  EXPECT_EQ(pane.lines, same_sezonowe);

  // Levels left in the state are not shown once the criterion is off.
  u.kryterium_meczow_bezposrednich = 0;
  pane.lines.clear();
  WypiszTabeleIstotna(liga_przykladowa(u), u, szerokosci_przykladu(), pane);
  EXPECT_EQ(pane.lines, same_sezonowe);
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty", "1;Alfa;6;16", "2;Beta;6;7", "3;Gamma;6;7", "4;Delta;6;4"}));
}

// Goal ratio cells, the remaining season columns, ex aequo labels and a name
// that needs CSV quoting.
TEST_F(TabelaIstotna, GoalRatioAndFurtherColumns) {
  Ustawienia u = ustawienia();
  u.kryterium_meczow_bezposrednich = 0;
  u.kryterium_ilorazu_bramek = 1;
  u.kryterium_rankingu = 1;
  u.kryterium_losowania = 1;
  u.kryterium_bramek_zdobytych = u.kryterium_liczby_zwyciestw = u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  Liga l = liga_z_meczami({"A;B", "Cc", "Dd"}, {}, u);
  l.zbramki = {5, 0, 7};
  l.sbramki = {0, 0, 3};
  l.ranking = {-4, 12, 0};
  l.losowanie = {3, 1, 2};
  l.czy_ex_aequo = {0, 0, 1};
  l.ex_aequo = {2};
  SzerokosciKolumn s;
  s.ile_znakow_nazwa = 3;
  s.ile_cyfr_mecze = 1;
  s.ile_cyfr_punkty = 1;
  s.ile_cyfr_iloraz_bramek = 5;
  s.ile_cyfr_roznica_bramek = 2;
  s.ile_cyfr_ranking = 2;
  s.ile_cyfr_losowanie = 1;
  MemorySink pane;
  WypiszTabeleIstotna(l, u, s, pane);

  EXPECT_EQ(pane.lines, (std::vector<std::string>{"       M P   IB  RB  R L", " 1 A;B 0 0  +inf +5 -4 3",
                                                  " 2 Cc  0 0 1.000  0 12 1", "   Dd  0 0 2.333 +4  0 2"}));
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty;iloraz bramek;różnica bramek;ranking;losowanie",
                   "1;\"A;B\";0;0;+inf;5;-4;3", "2;Cc;0;0;1;0;12;1", "  ;Dd;0;0;2.3333333333333335;4;0;2"}));
}

// Away goals and fewer goals conceded show their figures; fewer matches and
// the alphabet add nothing, as "M" and the name are always there.
TEST_F(TabelaIstotna, ColumnsOfTheNewerCriteria) {
  Ustawienia u = ustawienia();
  u.kryterium_meczow_bezposrednich = 0;
  u.kryterium_roznicy_bramek = u.kryterium_bramek_zdobytych = 0;
  u.kryterium_liczby_zwyciestw = u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  u.kryterium_bramek_wyjazdowych = 1;
  u.kryterium_mniej_bramek_straconych = 1;
  u.kryterium_mniej_meczow = 1;
  u.kryterium_alfabetyczne = 1;
  Liga l = liga_z_meczami({"Aa", "Bb"}, {}, u);
  l.zbramki_wyjazd = {1234, 3};
  l.sbramki = {4, 10};
  MemorySink pane;
  WypiszTabeleIstotna(l, u, ObliczSzerokosci(l, u), pane);
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"      M P  BZW BS", " 1 Aa 0 0 1234  4", " 2 Bb 0 0    3 10"}));
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty;bramki zdobyte wyjazd;bramki stracone", "1;Aa;0;0;1234;4",
                   "2;Bb;0;0;3;10"}));
}

// Irish system: ratios divide by points per win for home matches and one more
// for away matches, in the season and in the head-to-head block alike.
TEST_F(TabelaIstotna, IrishPointsRatioUsesHomeAndAwayMaximum) {
  Ustawienia u = ustawienia();
  u.system_irlandzki = 1;
  u.liczba_punktow = 0;
  u.iloraz_punktow = 1;
  u.kryterium_roznicy_bramek = u.kryterium_bramek_zdobytych = u.kryterium_liczby_zwyciestw =
      u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  u.kryterium_roznicy_bramek_w_minitabelce = {0, 0};
  Liga l = liga_z_meczami({"Aa", "Bb", "Cc", "Dd"}, {}, u);
  // 10 points, 2 home and 2 away: 10 / (3*2 + 4*2) = 0.714, not 10/12.
  l.mecze = {4, 3, 0, 2};
  l.mecze_dom = {2, 0, 0, 1};
  l.mecze_wyjazd = {2, 0, 0, 1};
  l.punkty = {10, 5, 0, 0};  // Bb: matches only from starting values, so a maximum of 0
  l.poziomy.push_back(poziom(4, {0, 3}, {0, 3}));
  l.poziomy[0].wpis(0) = {.mecze = 2, .punkty = 4, .mecze_dom = 1, .mecze_wyjazd = 1};
  l.poziomy[0].wpis(3) = {.mecze = 2, .punkty = 1, .mecze_dom = 1, .mecze_wyjazd = 1};
  l.liczba_powtorzen_kryterium_meczow_bezposrednich = 1;
  SzerokosciKolumn s;
  s.ile_znakow_nazwa = 2;
  s.ile_cyfr_mecze = 1;
  s.ile_cyfr_punkty = 2;
  s.ile_cyfr_mini_mecze = {1};
  s.ile_cyfr_mini_punkty = {1};
  MemorySink pane;
  WypiszTabeleIstotna(l, u, s, pane);

  EXPECT_EQ(pane.lines,
            (std::vector<std::string>{"      M  P   IP   m p   ip ", " 1 Aa 4 10 0.714  2 4 0.571", " 2 Bb 3  5 0.000",
                                      " 3 Cc 0  0 0.000", " 4 Dd 2  0 0.000  2 1 0.143"}));
  EXPECT_EQ(ReadFile("Tabele/liga_istotna.csv"),
            linie({"miejsce;drużyna;mecze;punkty;iloraz punktów;mb mecze;mb punkty;mb iloraz punktów",
                   "1;Aa;4;10;0.7142857142857143;2;4;0.5714285714285714", "2;Bb;3;5;0", "3;Cc;0;0;0",
                   "4;Dd;2;0;0.0;2;1;0.14285714285714285"}));
}

// Both files fail: the pane still gets every line, then one message per file
// in the order opened, and nothing is left in the folder.
TEST_F(TabelaIstotna, UnwritableFilesReportedAfterTheTable) {
  const Ustawienia u = ustawienia();
  std::filesystem::remove("Tabele");
  MemorySink pane;
  EXPECT_FALSE(WypiszTabeleIstotna(liga_przykladowa(u), u, szerokosci_przykladu(), pane));
  ASSERT_EQ(pane.lines.size(), 7U);
  EXPECT_EQ(pane.lines[4], " 4 Delta 6  4 -8  2 1  0");
  EXPECT_EQ(pane.lines[5], "Nie można zapisać pliku ./Tabele/liga_istotna.txt.");
  EXPECT_EQ(pane.lines[6], "Nie można zapisać pliku ./Tabele/liga_istotna.csv.");
  EXPECT_FALSE(std::filesystem::exists("Tabele"));
}

}  // namespace
}  // namespace punktomat::output
