#include <gtest/gtest.h>

#include <algorithm>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

Ustawienia Podstawowe(const char* kryterium) {
  Ustawienia u;
  u.liczba_punktow = std::string_view(kryterium) == "punkty" ? 1 : 0;
  u.srednia_punktow = std::string_view(kryterium) == "srednia" ? 1 : 0;
  u.iloraz_punktow = std::string_view(kryterium) == "iloraz" ? 1 : 0;
  return u;
}

TEST(PrimaryValue, PointsAverageAndRatio) {
  struct Przypadek {
    const char* opis;
    Ustawienia u;
    Int punkty, mecze, dom, wyjazd;
    Int oczekiwana;
  };
  Ustawienia irlandzki = Podstawowe("iloraz");
  irlandzki.system_irlandzki = 1;
  Ustawienia albanski = Podstawowe("iloraz");
  albanski.system_albanski = 1;
  albanski.punkty_za_zwyciestwo = 2;
  Ustawienia zero_za_zwyciestwo = Podstawowe("iloraz");
  zero_za_zwyciestwo.punkty_za_zwyciestwo = 0;
  Ustawienia bez_flagi = Podstawowe("zadne");
  const Przypadek przypadki[] = {
      {"points", Podstawowe("punkty"), -7, 4, 0, 0, -7},
      {"average", Podstawowe("srednia"), 7, 4, 0, 0, 1750},
      {"average toward zero", Podstawowe("srednia"), -59, 30, 0, 0, -1966},
      {"average, excluded 40 from 20", Podstawowe("srednia"), 40 - 100, 20, 0, 0, -3000},
      {"average without matches", Podstawowe("srednia"), -60, 0, 0, 0, 0},
      {"ratio 3-1-0", Podstawowe("iloraz"), 7, 4, 0, 0, 583},
      {"ratio Irish", irlandzki, 20, 10, 5, 5, 571},
      {"ratio Albanian", albanski, 20, 10, 5, 5, 800},
      {"ratio Irish, matches only from starting values", irlandzki, 20, 10, 0, 0, 0},
      {"ratio with 0 points per win", zero_za_zwyciestwo, 5, 4, 0, 0, 0},
      {"ratio without matches", Podstawowe("iloraz"), 5, 0, 0, 0, 0},
      {"no primary flag: points", bez_flagi, 12, 4, 0, 0, 12},
      {"huge values do not overflow", Podstawowe("srednia"), 4'000'000'000'000, 1, 0, 0, 4'000'000'000'000'000},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(WartoscPodstawowa(p.u, p.punkty, p.mecze, p.dom, p.wyjazd), p.oczekiwana) << p.opis;
  }
}

TEST(PrimaryOrder, TieGroupsGoToTheLevelZeroList) {
  for (Int bezposrednie : {0, 1}) {
    Ustawienia u;
    u.kryterium_meczow_bezposrednich = bezposrednie;
    auto liga = testing::PustaLiga(6);
    liga.punkty = {30, 28, 30, 25, 28, 1};
    liga.zbramki = {0, 0, 5, 0, 0, 0};
    Generator gen{1};
    UstalMiejsca(liga, u, gen);
    // 30: A, C (C up on goals); 28: B, E level.
    EXPECT_EQ(liga.miejsce, (std::vector<int>{2, 0, 1, 4, 3, 5}));
    EXPECT_EQ(liga.ex_aequo, (std::vector<int>{4}));
    ASSERT_FALSE(liga.poziomy.empty());
    EXPECT_EQ(liga.poziomy[0].lista_remisujacych, (std::vector<int>{0, 2, 1, 4}));
    EXPECT_EQ(liga.poziomy[0].w_remisujacych, (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, bezposrednie == 1 ? 1 : 0);
  }
}

TEST(PrimaryOrder, NoTieLeavesNoLevel) {
  Ustawienia u;
  auto liga = testing::PustaLiga(3);
  liga.punkty = {1, 3, 2};
  Generator gen{1};
  UstalMiejsca(liga, u, gen);
  EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(liga.poziomy.empty());
  EXPECT_TRUE(liga.ex_aequo.empty());
  EXPECT_TRUE(liga.losowanie.empty());
}

TEST(PrimaryOrder, ExcludedTeams) {
  struct Przypadek {
    const char* opis;
    const char* kryterium;
    std::vector<Int> punkty, mecze, wykluczeni;
    std::vector<int> oczekiwane;
    std::vector<int> remisujacy;
  };
  const Przypadek przypadki[] = {
      {"leader ends last", "punkty", {50, 40, 30}, {0, 0, 0}, {1}, {1, 2, 0}, {}},
      {"150 - 100 stays above 40", "punkty", {40, 150}, {0, 0}, {2}, {1, 0}, {}},
      {"listed twice: 200 down", "punkty", {250, 100, 60}, {0, 0, 0}, {1, 1}, {1, 2, 0}, {}},
      // -3000 for the excluded team, level with -60 from 20, below -2999 (the
      // swap that lifts -2999 sends the excluded team behind its equal).
      {"average -3000", "srednia", {40, -60, -2999}, {20, 20, 1000}, {1}, {2, 1, 0}, {1, 0}},
      // -1966.67 becomes -1966 (toward zero), level with -59 from 30, above -1967.
      {"average -1966", "srednia", {-1967, 41, -59}, {1000, 30, 30}, {2}, {1, 2, 0}, {1, 2}},
      {"excluded without matches keeps key 0", "srednia", {1, 30, 0}, {0, 10, 1}, {1}, {1, 0, 2}, {0, 2}},
  };
  for (const auto& p : przypadki) {
    Ustawienia u = Podstawowe(p.kryterium);
    u.kryterium_meczow_bezposrednich = 0;
    auto liga = testing::PustaLiga(static_cast<int>(p.punkty.size()));
    liga.wykluczeni = p.wykluczeni;
    liga.punkty = p.punkty;
    liga.mecze = p.mecze;
    Generator gen{1};
    UstalMiejsca(liga, u, gen);
    EXPECT_EQ(liga.miejsce, p.oczekiwane) << p.opis;
    EXPECT_EQ(liga.punkty, p.punkty) << p.opis << ": points restored";
    const std::vector<int> remisujacy = liga.poziomy.empty() ? std::vector<int>{} : liga.poziomy[0].lista_remisujacych;
    EXPECT_EQ(remisujacy, p.remisujacy) << p.opis;
  }
}

TEST(PrimaryOrder, ExcludedNumbersOutsideTheLeagueAreIgnored) {
  Ustawienia u;
  auto liga = testing::PustaLiga(3);
  liga.wykluczeni = {0, -1, 4, 2};
  liga.punkty = {1, 3, 2};
  Generator gen{1};
  UstalMiejsca(liga, u, gen);
  EXPECT_EQ(liga.miejsce, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(liga.punkty, (std::vector<Int>{1, 3, 2}));
}

// A second run on the same state starts afresh.
TEST(PrimaryOrder, RepeatedRunGivesTheSameState) {
  Ustawienia u;
  u.powtarzaj_kryterium_meczow_bezposrednich = 1;
  u.kryterium_losowania = 1;
  auto liga = testing::LigaZWynikow(u, {"x 1:1 2:0", "1:1 x 0:2", "0:2 2:0 x"});
  Generator gen{3};
  UstalMiejsca(liga, u, gen);
  const auto miejsce = liga.miejsce;
  const auto ex_aequo = liga.ex_aequo;
  const auto poziomy = liga.poziomy.size();
  const auto remisujacy = liga.poziomy.empty() ? std::vector<int>{} : liga.poziomy[0].lista_remisujacych;
  const auto glebokosc = liga.liczba_powtorzen_kryterium_meczow_bezposrednich;
  const auto losowanie = liga.losowanie;
  Generator gen2{3};
  UstalMiejsca(liga, u, gen2);
  EXPECT_EQ(liga.miejsce, miejsce);
  EXPECT_EQ(liga.ex_aequo, ex_aequo);
  EXPECT_EQ(liga.poziomy.size(), poziomy);
  EXPECT_EQ(liga.poziomy.empty() ? std::vector<int>{} : liga.poziomy[0].lista_remisujacych, remisujacy);
  EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, glebokosc);
  EXPECT_EQ(liga.losowanie, losowanie);
  EXPECT_EQ(std::count(liga.czy_ex_aequo.begin(), liga.czy_ex_aequo.end(), 1),
            static_cast<std::ptrdiff_t>(liga.ex_aequo.size()));
}

TEST(PrimaryOrder, TinyLeagues) {
  for (int n : {0, 1}) {
    Ustawienia u;
    u.kryterium_losowania = 1;
    u.powtarzaj_kryterium_meczow_bezposrednich = 1;
    auto liga = testing::PustaLiga(n);
    Generator gen{1};
    UstalMiejsca(liga, u, gen);
    EXPECT_EQ(liga.miejsce.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(liga.losowanie.size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(liga.poziomy.empty());
  }
}

// 2000 teams, every match 1:1: one tie group of all teams, one mini-table
// over the whole matrix, and every team level on every criterion.
TEST(PrimaryOrder, LargeLeagueStaysFast) {
  Ustawienia u;
  u.powtarzaj_kryterium_meczow_bezposrednich = 1;
  auto liga = testing::PustaLiga(2000);
  for (int h = 0; h < liga.n; ++h) {
    for (int a = 0; a < liga.n; ++a) {
      if (h != a) {
        testing::DodajMecz(liga, u, h, a, 1, 1);
      }
    }
  }
  Generator gen{1};
  UstalMiejsca(liga, u, gen);
  EXPECT_EQ(liga.ex_aequo.size(), 1999u);
  EXPECT_EQ(liga.poziomy.size(), 1u);
  EXPECT_EQ(liga.poziomy[0].lista_zastosowano.size(), 2000u);
  EXPECT_EQ(liga.poziomy[0].wartosci(0).mecze, 2 * 1999);
  EXPECT_EQ(liga.miejsce.front(), 0);
}

}  // namespace
}  // namespace punktomat::standings
