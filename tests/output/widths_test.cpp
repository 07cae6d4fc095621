#include "output/widths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/league_builder.h"

namespace punktomat::output {
namespace {

TEST(FunkcjeSzerokosci, CountCharactersOfTheLongestCell) {
  Liga l = testing::PustaLiga(3);
  EXPECT_EQ(IleZnakow(l, std::vector<Int>{16, 7, -3}), 2);
  EXPECT_EQ(IleZnakow(l, std::vector<Int>{0, 0, -100}), 4);
  EXPECT_EQ(IleZnakow(l, std::vector<std::string>{"Łódź", "Orzeł*", "AB"}), 6);
  EXPECT_EQ(IleZnakowRoznicyZPlusem(l, {12, 0, 0}, {0, 0, 3}), 3);
  EXPECT_EQ(IleZnakowRoznicyZPlusem(l, {1, 1, 1}, {1, 1, 1}), 1);
  EXPECT_EQ(IleZnakowIlorazu(l, {5, 0, 0}, {0, 0, 0}), 4);
  EXPECT_EQ(IleZnakowIlorazu(l, {0, 0, 0}, {0, 9, 0}), 0);
  EXPECT_EQ(IleZnakowIlorazu(l, {7, 0, 0}, {3, 0, 0}), 5);
  EXPECT_EQ(IleZnakowIlorazu(l, {7, 25, 5}, {3, 2, 0}), 6);
}

TEST(FunkcjeSzerokosci, ScanOnlyTeamsOfTheLeague) {
  Liga l = testing::PustaLiga(2);
  EXPECT_EQ(IleZnakow(l, std::vector<Int>{1, 2, 12345}), 1);
  EXPECT_EQ(IleZnakow(l, std::vector<std::string>{"a", "b", "ccccc"}), 1);
  EXPECT_EQ(IleZnakow(l, std::vector<Int>{123}), 3);  // short list: no read past its end
  Liga pusta = testing::PustaLiga(0);
  EXPECT_EQ(IleZnakow(pusta, std::vector<Int>{100}), 0);
  EXPECT_EQ(IleZnakowIlorazu(pusta, {5}, {0}), 0);
}

TEST(ObliczSzerokosci, SeasonFieldsAndMinimums) {
  Liga l = testing::PustaLiga(2);
  l.nazwa = {"Gwardia Koszalin*", "Łódź"};
  l.mecze = {30, 8};
  l.punkty = {100, -3};
  l.zbramki = {5, 0};
  l.sbramki = {0, 25};
  l.zwyciestwa = {3, 12};
  l.porazki = {-1, 0};
  l.zwyciestwa_wyjazd = {4, 0};
  l.zbramki_dom = {123, 0};
  l.ranking = {1000, 2};
  l.losowanie = {1, 2};
  Ustawienia u;
  u.kryterium_ilorazu_bramek = 1;
  u.kryterium_rankingu = 1;
  u.kryterium_losowania = 1;
  u.kryterium_meczow_bezposrednich = 0;
  SzerokosciKolumn s = ObliczSzerokosci(l, u);
  EXPECT_EQ(s.ile_znakow_nazwa, 17);
  EXPECT_EQ(s.ile_cyfr_mecze, 2);
  EXPECT_EQ(s.ile_cyfr_punkty, 3);
  EXPECT_EQ(s.ile_cyfr_iloraz_bramek, 4);   // 5:0 -> "+inf"; 0:25 does not widen
  EXPECT_EQ(s.ile_cyfr_roznica_bramek, 3);  // -25
  EXPECT_EQ(s.ile_cyfr_zbramki, 2);
  EXPECT_EQ(s.ile_cyfr_sbramki, 2);
  EXPECT_EQ(s.ile_cyfr_zwyciestwa, 2);
  EXPECT_EQ(s.ile_cyfr_remisy, 1);
  EXPECT_EQ(s.ile_cyfr_porazki, 2);
  EXPECT_EQ(s.ile_cyfr_zbramki_dom, 3);
  EXPECT_EQ(s.ile_cyfr_sbramki_wyjazd, 2);
  EXPECT_EQ(s.ile_cyfr_zwyciestwa_wyjazd, 1);
  EXPECT_EQ(s.ile_cyfr_zwyciestwa_wyjazd_do_istotnej, 2);
  EXPECT_EQ(s.ile_cyfr_ranking, 4);
  EXPECT_EQ(s.ile_cyfr_losowanie, 1);
  EXPECT_EQ(s.ile_cyfr_mini_mecze.size(), 1u);
}

TEST(ObliczSzerokosci, AveragesWidenOnlyUnderThePolishSystem) {
  struct Case {
    Int polski, srednia, iloraz;
    Int punkty, mecze;
    int want_srednia, want_iloraz;
  };
  const Case cases[] = {
      // -2 points after 4 matches: average -0.5 -> "-0.500".
      {1, 1, 0, -2, 4, 6, 5},
      {0, 1, 0, -2, 4, 5, 5},
      // ratio -2 / (3 * 4) = -0.167
      {1, 0, 1, -2, 4, 5, 6},
      // a large positive average never widens: it is written whole
      {1, 1, 0, 50, 4, 5, 5},
      // no matches: not part of the set
      {1, 1, 1, -2, 0, 5, 5},
  };
  for (const auto& c : cases) {
    Liga l = testing::PustaLiga(2);
    l.punkty = {c.punkty, 1};
    l.mecze = {c.mecze, 1};
    Ustawienia u;
    u.system_polski = c.polski;
    u.srednia_punktow = c.srednia;
    u.iloraz_punktow = c.iloraz;
    u.liczba_punktow = 0;
    SzerokosciKolumn s = ObliczSzerokosci(l, u);
    EXPECT_EQ(s.ile_cyfr_srednia_punktow, c.want_srednia) << c.punkty << "/" << c.mecze;
    EXPECT_EQ(s.ile_cyfr_iloraz_punktow, c.want_iloraz) << c.punkty << "/" << c.mecze;
  }
}

TEST(ObliczSzerokosci, PerLevelFieldsCountUntalliedTeamsAsZero) {
  Liga l = testing::PustaLiga(3);
  l.liczba_powtorzen_kryterium_meczow_bezposrednich = 2;
  l.poziomy.resize(2);
  l.poziomy[0].wpis(1) = {.mecze = 12, .punkty = -1, .zbramki = 5, .sbramki = 17, .zbramki_wyjazd = 1234};
  l.poziomy[0].wpis(2) = {.mecze = 2, .punkty = 3, .zbramki = 4, .sbramki = 1, .zbramki_wyjazd = 0};
  // Level 1 was reached but its array stayed empty: every team counts as 0.
  Ustawienia u;
  u.system_polski = 1;
  u.srednia_punktow = 1;
  u.liczba_punktow = 0;
  SzerokosciKolumn s = ObliczSzerokosci(l, u);
  EXPECT_EQ(s.ile_cyfr_mini_mecze, (std::vector<int>{2, 1}));
  EXPECT_EQ(s.ile_cyfr_mini_punkty, (std::vector<int>{2, 1}));
  EXPECT_EQ(s.ile_cyfr_mini_roznica_bramek, (std::vector<int>{3, 2}));
  EXPECT_EQ(s.ile_cyfr_mini_zbramki, (std::vector<int>{2, 2}));
  EXPECT_EQ(s.ile_cyfr_mini_zbramki_wyjazd, (std::vector<int>{4, 3}));
  EXPECT_EQ(s.ile_cyfr_mini_srednia_punktow, 6);  // -1/12 -> "-0.083"

  u.system_polski = 0;
  EXPECT_EQ(ObliczSzerokosci(l, u).ile_cyfr_mini_srednia_punktow, 5);

  l.liczba_powtorzen_kryterium_meczow_bezposrednich = 0;
  l.poziomy.clear();
  SzerokosciKolumn bez = ObliczSzerokosci(l, u);
  EXPECT_EQ(bez.ile_cyfr_mini_mecze, std::vector<int>{0});
  EXPECT_EQ(bez.ile_cyfr_mini_zbramki_wyjazd, std::vector<int>{0});
}

}  // namespace
}  // namespace punktomat::output
