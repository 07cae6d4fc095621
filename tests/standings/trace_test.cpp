#include "standings/trace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

using K = Criterion;

// ---- Rounds of one comparison

TEST(Trace, RoundsFollowTheComparedColumnsDepthFirst) {
  struct Przypadek {
    const char* opis;
    std::vector<int> druzyny;
    std::vector<detail::Kolumna> kolumny;
    std::vector<Runda> rundy;
    std::vector<std::vector<int>> na_rowni;
  };
  const Przypadek przypadki[] = {
      {"the first column decides everything",
       {2, 0, 1},
       {{K::goal_difference, {5, 3, 1}}, {K::goals_for, {1, 9, 4}}},
       {{K::goal_difference, {2, 0, 1}, {5, 3, 1}}},
       {}},
      {"the second column splits the pair the first left level",
       {0, 1, 2},
       {{K::goal_difference, {3, 1, 1}}, {K::goals_for, {9, 8, 7}}},
       {{K::goal_difference, {0, 1, 2}, {3, 1, 1}}, {K::goals_for, {1, 2}, {8, 7}}},
       {}},
      {"two pairs, each resolved before the next, in place order",
       {3, 1, 0, 2},
       {{K::points, {6, 6, 2, 2}}, {K::goal_difference, {1, 0, 4, -4}}},
       {{K::points, {3, 1, 0, 2}, {6, 6, 2, 2}},
        {K::goal_difference, {3, 1}, {1, 0}},
        {K::goal_difference, {0, 2}, {4, -4}}},
       {}},
      {"a run level on every column stays level",
       {0, 1, 2},
       {{K::wins, {7, 5, 5}}, {K::draw_of_lots, {0, 0, 0}}},
       {{K::wins, {0, 1, 2}, {7, 5, 5}}, {K::draw_of_lots, {1, 2}, {0, 0}}},
       {{1, 2}}},
      {"no column on: the whole group is level", {4, 5}, {}, {}, {{4, 5}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Krok krok;
    detail::ZapiszRundy(p.druzyny, p.kolumny, krok, true);
    ASSERT_EQ(krok.rundy.size(), p.rundy.size());
    for (std::size_t i = 0; i < p.rundy.size(); ++i) {
      EXPECT_EQ(krok.rundy[i].kryterium, p.rundy[i].kryterium) << i;
      EXPECT_EQ(krok.rundy[i].druzyny, p.rundy[i].druzyny) << i;
      EXPECT_EQ(krok.rundy[i].wartosci, p.rundy[i].wartosci) << i;
    }
    EXPECT_EQ(krok.na_rowni, p.na_rowni);
    std::vector<K> kryteria;
    for (const auto& k : p.kolumny) {
      kryteria.push_back(k.kryterium);
    }
    EXPECT_EQ(krok.kryteria, kryteria);
  }
}

// ---- Steps of a whole run

// Four teams on equal points: the mini-table splits them 2 + 2, each pair
// goes one level down, where it stays level and goes to the further criteria.
TEST(Trace, StepsAreRecordedInTheOrderTaken) {
  Ustawienia u;
  u.powtarzaj_kryterium_meczow_bezposrednich = 1;
  u.kryterium_roznicy_bramek_w_minitabelce = {0, 0};
  auto liga = testing::LigaZWynikow(u, {
                                           "x   1:1 2:0 1:0",
                                           "1:1 x   1:0 3:0",
                                           "0:1 0:2 x   1:0",
                                           "0:1 0:1 1:0 x",
                                       });
  liga.punkty.assign(4, 10);
  Slad slad;
  slad.wykluczeni = {9};  // a run starts afresh
  Generator gen{1};
  UstalMiejsca(liga, u, gen, &slad);

  EXPECT_TRUE(slad.wykluczeni.empty());
  EXPECT_EQ(slad.podstawowe, K::points);
  ASSERT_EQ(slad.grupy.size(), 1u);
  const GrupaRemisowa& g = slad.grupy[0];
  EXPECT_EQ(g.pozycja_start, 0);
  EXPECT_EQ(g.pozycja_stop, 4);
  EXPECT_EQ(g.wartosc, 10);
  EXPECT_EQ(g.druzyny, (std::vector<int>{0, 1, 2, 3}));

  struct Oczekiwany {
    Krok::Rodzaj rodzaj;
    int poziom;
    std::vector<int> druzyny;
    K kryterium;  // of the first round
    std::vector<int> po;
    std::vector<Int> wartosci;
  };
  const auto mini = Krok::Rodzaj::mini_tabela;
  const auto dalsze = Krok::Rodzaj::dalsze_kryteria;
  const Oczekiwany oczekiwane[] = {
      {mini, 0, {0, 1, 2, 3}, K::points, {0, 1, 2, 3}, {14, 14, 3, 3}}, {mini, 1, {0, 1}, K::points, {0, 1}, {2, 2}},
      {dalsze, 0, {0, 1}, K::goal_difference, {1, 0}, {7, 5}},           {mini, 1, {2, 3}, K::points, {2, 3}, {3, 3}},
      {dalsze, 0, {2, 3}, K::goal_difference, {2, 3}, {-6, -6}},
  };
  ASSERT_EQ(g.kroki.size(), std::size(oczekiwane));
  for (std::size_t i = 0; i < g.kroki.size(); ++i) {
    SCOPED_TRACE(i);
    const Krok& k = g.kroki[i];
    const Oczekiwany& o = oczekiwane[i];
    EXPECT_EQ(k.rodzaj, o.rodzaj);
    EXPECT_EQ(k.druzyny, o.druzyny);
    ASSERT_FALSE(k.rundy.empty());
    EXPECT_EQ(k.rundy[0].kryterium, o.kryterium);
    EXPECT_EQ(k.rundy[0].druzyny, o.po);
    EXPECT_EQ(k.rundy[0].wartosci, o.wartosci);
    if (o.rodzaj == mini) {
      EXPECT_EQ(k.poziom, o.poziom);
      EXPECT_TRUE(k.zastosowano);
      EXPECT_EQ(k.kryteria, (std::vector<K>{K::points}));
      ASSERT_EQ(k.mini.size(), o.druzyny.size());
    }
  }
  EXPECT_EQ(g.kroki[0].mini[1].zbramki, 9);
  EXPECT_TRUE(g.kroki[2].na_rowni.empty());
  // Level on everything that is on by default: ex aequo, as the standings say.
  EXPECT_EQ(g.kroki[4].na_rowni, (std::vector<std::vector<int>>{{2, 3}}));
  EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(liga.ex_aequo, (std::vector<int>{3}));
}

TEST(Trace, SkippedMiniTableNamesItsUnplayedMatchesAndExcludedTeamsAreListedOnce) {
  Ustawienia u;
  auto liga = testing::LigaZWynikow(u, {"x 1:0 .", ". x .", ". . x"});
  liga.wykluczeni = {3, 0, 3, 7};
  liga.punkty = {10, 10, 50};
  Slad slad;
  Generator gen{1};
  UstalMiejsca(liga, u, gen, &slad);
  EXPECT_EQ(slad.wykluczeni, (std::vector<int>{2}));
  ASSERT_EQ(slad.grupy.size(), 1u);
  ASSERT_GE(slad.grupy[0].kroki.size(), 1u);
  const Krok& mini = slad.grupy[0].kroki[0];
  EXPECT_FALSE(mini.zastosowano);
  EXPECT_TRUE(mini.rundy.empty());
  ASSERT_EQ(mini.brakujace.size(), 1u);
  EXPECT_EQ(mini.brakujace[0].gospodarz, 1);
  EXPECT_EQ(mini.brakujace[0].gosc, 0);
  EXPECT_EQ(slad.grupy[0].kroki[1].rodzaj, Krok::Rodzaj::dalsze_kryteria);
}

// ---- Recording changes nothing

void OczekujTegoSamegoStanu(const league::Liga& a, const league::Liga& b) {
  EXPECT_EQ(a.miejsce, b.miejsce);
  EXPECT_EQ(a.ex_aequo, b.ex_aequo);
  EXPECT_EQ(a.czy_ex_aequo, b.czy_ex_aequo);
  EXPECT_EQ(a.losowanie, b.losowanie);
  EXPECT_EQ(a.punkty, b.punkty);
  EXPECT_EQ(a.liczba_powtorzen_kryterium_meczow_bezposrednich, b.liczba_powtorzen_kryterium_meczow_bezposrednich);
  ASSERT_EQ(a.poziomy.size(), b.poziomy.size());
  for (std::size_t p = 0; p < a.poziomy.size(); ++p) {
    EXPECT_EQ(a.poziomy[p].lista_remisujacych, b.poziomy[p].lista_remisujacych);
    EXPECT_EQ(a.poziomy[p].lista_zastosowano, b.poziomy[p].lista_zastosowano);
    for (int t = 0; t < a.n; ++t) {
      const auto x = a.poziomy[p].wartosci(t);
      const auto y = b.poziomy[p].wartosci(t);
      EXPECT_EQ((std::vector<Int>{x.mecze, x.punkty, x.zbramki, x.sbramki, x.zbramki_wyjazd}),
                (std::vector<Int>{y.mecze, y.punkty, y.zbramki, y.sbramki, y.zbramki_wyjazd}));
    }
  }
}

TEST(Trace, RecordingLeavesEveryResultAsItWas) {
  std::mt19937 los(2024);
  const auto flaga = [&] { return static_cast<Int>(los() % 2); };
  for (int proba = 0; proba < 300; ++proba) {
    SCOPED_TRACE(proba);
    Ustawienia u;
    const int podstawowe = static_cast<int>(los() % 3);
    u.liczba_punktow = podstawowe == 0;
    u.srednia_punktow = podstawowe == 1;
    u.iloraz_punktow = podstawowe == 2;
    u.kryterium_meczow_bezposrednich = flaga();
    u.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = flaga();
    u.powtarzaj_kryterium_meczow_bezposrednich = flaga();
    u.kryterium_ilorazu_bramek = flaga();
    u.kryterium_roznicy_bramek = flaga();
    u.kryterium_bramek_zdobytych = flaga();
    u.kryterium_liczby_zwyciestw = flaga();
    u.kryterium_liczby_zwyciestw_na_wyjezdzie = flaga();
    u.kryterium_rankingu = flaga();
    u.kryterium_losowania = flaga();
    u.kryterium_roznicy_bramek_w_minitabelce = {flaga(), flaga()};
    u.kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce = {flaga(), flaga()};
    u.kryterium_bramek_zdobytych_w_minitabelce = {flaga(), flaga()};
    const int n = static_cast<int>(los() % 9);
    // Few goals and some unplayed matches make many ties at every level.
    league::Liga liga = testing::PustaLiga(n);
    if (n > 0 && los() % 3 == 0) {
      liga.wykluczeni = {static_cast<Int>(los() % static_cast<unsigned>(n)) + 1};
    }
    for (int h = 0; h < n; ++h) {
      for (int a = 0; a < n; ++a) {
        if (h != a && los() % 8 != 0) {
          testing::DodajMecz(liga, u, h, a, los() % 3, los() % 3);
        }
      }
      liga.ranking[static_cast<std::size_t>(h)] = los() % 3;
    }
    league::Liga bez = liga;
    Generator gen_bez{static_cast<Generator::result_type>(proba)};
    UstalMiejsca(bez, u, gen_bez);
    Slad slad;
    Generator gen_ze{static_cast<Generator::result_type>(proba)};
    UstalMiejsca(liga, u, gen_ze, &slad);
    OczekujTegoSamegoStanu(liga, bez);

    // Every tie group of the place order is in the trace, each with a step.
    std::size_t w_grupach = 0;
    for (const GrupaRemisowa& g : slad.grupy) {
      w_grupach += g.druzyny.size();
      EXPECT_FALSE(g.kroki.empty());
    }
    EXPECT_EQ(w_grupach, liga.poziomy.empty() ? 0u : liga.poziomy[0].lista_remisujacych.size());
  }
}

}  // namespace
}  // namespace punktomat::standings
