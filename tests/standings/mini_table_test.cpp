#include <gtest/gtest.h>

#include "common/league_builder.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

using league::MiniWartosci;

// Every team on the same season points, so the whole league is one tie group.
void Zrownaj(league::Liga& liga, Int punkty = 10) { liga.punkty.assign(static_cast<std::size_t>(liga.n), punkty); }

void Ustal(league::Liga& liga, const Ustawienia& u) {
  Generator gen{7};
  UstalMiejsca(liga, u, gen);
}

std::vector<Int> MiniMecze(const league::Liga& liga, int poziom) {
  std::vector<Int> wynik;
  for (int t = 0; t < liga.n; ++t) {
    wynik.push_back(liga.poziomy[static_cast<std::size_t>(poziom)].wartosci(t).mecze);
  }
  return wynik;
}

// Two teams that met twice: the frame for 2 teams decides, not the one for 3+.
TEST(MiniTable, TwoTeamsUseTheirOwnSizeClass) {
  struct Przypadek {
    Int roznica_dla_2, roznica_dla_3;
    std::vector<int> oczekiwane;
  };
  const Przypadek przypadki[] = {
      {1, 0, {1, 0}},  // mini goal difference +2 for team 1
      {0, 1, {0, 1}},  // level in the mini-table; season goal difference favours team 0
  };
  for (const auto& p : przypadki) {
    Ustawienia u;
    u.kryterium_roznicy_bramek_w_minitabelce = {p.roznica_dla_2, p.roznica_dla_3};
    auto liga = testing::LigaZWynikow(u, {"x 2:1 7:0", "3:0 x .", ". . x"});
    Zrownaj(liga);
    liga.punkty[2] = 0;
    Ustal(liga, u);
    ASSERT_EQ(liga.poziomy.size(), 1u);
    EXPECT_EQ(std::vector<int>(liga.miejsce.begin(), liga.miejsce.begin() + 2), p.oczekiwane);
    EXPECT_EQ(liga.poziomy[0].lista_zastosowano, (std::vector<int>{0, 1}));
    EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 1);
    const MiniWartosci m1 = liga.poziomy[0].wartosci(1);
    EXPECT_EQ((std::vector<Int>{m1.mecze, m1.punkty, m1.zbramki, m1.sbramki, m1.zbramki_wyjazd}),
              (std::vector<Int>{2, 3, 4, 2, 1}));
    EXPECT_EQ(liga.poziomy[0].wartosci(2).mecze, 0);  // not in the group
  }
}

// Three teams, one of their six matches missing (2 at home to 1); team 3 is
// outside the group and only shifts the season goal difference.
TEST(MiniTable, AllPlayedCheckWithAMissingMatch) {
  const std::vector<std::string> wyniki = {
      "x   1:0 1:0 .",
      "1:0 x   1:0 .",
      "1:0 .   x   5:0",
      ".   .   .   x",
  };
  struct Przypadek {
    Int tylko_gdy_wszystkie;
    std::vector<int> oczekiwane;
    std::vector<int> zastosowano;
  };
  const Przypadek przypadki[] = {
      // Not applied: season goal difference +4, +1, 0 decides.
      {1, {2, 1, 0, 3}, {}},
      // Applied: mini points 6, 6, 3, then mini goal difference +1 against 0.
      {0, {1, 0, 2, 3}, {0, 1, 2}},
  };
  for (const auto& p : przypadki) {
    Ustawienia u;
    u.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = p.tylko_gdy_wszystkie;
    auto liga = testing::LigaZWynikow(u, wyniki);
    Zrownaj(liga);
    liga.punkty[3] = 0;
    Ustal(liga, u);
    EXPECT_EQ(liga.miejsce, p.oczekiwane);
    ASSERT_EQ(liga.poziomy.size(), 1u);
    const auto& poziom = liga.poziomy[0];
    EXPECT_EQ(poziom.lista_remisujacych, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(poziom.lista_zastosowano, p.zastosowano);
    EXPECT_EQ(poziom.w_zastosowano[0], p.zastosowano.empty() ? 0 : 1);
    EXPECT_EQ(MiniMecze(liga, 0), (std::vector<Int>{4, 3, 3, 0}));  // recorded either way
    EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 1);
    EXPECT_TRUE(liga.ex_aequo.empty());
  }
}

// Four level teams whose mini points split into two pairs. Team 0 has the
// better season goal difference, team 1 won their two matches on goals.
TEST(MiniTable, RepeatResolvesEachPairOnItsOwnMatches) {
  const std::vector<std::string> wyniki = {
      "x   1:0 5:0 5:0",
      "2:0 x   1:0 1:0",
      "0:5 0:1 x   0:0",
      "0:5 0:1 1:1 x",
  };
  for (Int powtarzaj : {1, 0}) {
    Ustawienia u;
    u.powtarzaj_kryterium_meczow_bezposrednich = powtarzaj;
    u.kryterium_roznicy_bramek_w_minitabelce = {1, 0};  // 3+ teams: points only
    auto liga = testing::LigaZWynikow(u, wyniki);
    Zrownaj(liga);
    Ustal(liga, u);
    EXPECT_EQ(liga.poziomy[0].lista_zastosowano, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(liga.ex_aequo, (std::vector<int>{3})) << "teams 2 and 3 are level on everything";
    if (powtarzaj == 1) {
      EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 0, 2, 3}));
      EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 2);
      ASSERT_EQ(liga.poziomy.size(), 2u);
      const auto& poziom1 = liga.poziomy[1];
      EXPECT_EQ(poziom1.lista_remisujacych, (std::vector<int>{0, 1, 2, 3}));
      EXPECT_EQ(poziom1.lista_zastosowano, (std::vector<int>{0, 1, 2, 3}));
      EXPECT_EQ(MiniMecze(liga, 1), (std::vector<Int>{2, 2, 2, 2}));
      EXPECT_EQ(poziom1.wartosci(1).zbramki, 2);
      EXPECT_EQ(poziom1.wartosci(1).sbramki, 1);
      EXPECT_EQ(poziom1.wartosci(2).punkty, 2);
      EXPECT_EQ(liga.poziomy[0].wartosci(0).punkty, 15);
    } else {
      EXPECT_EQ(liga.miejsce, (std::vector<int>{0, 1, 2, 3}));
      EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 1);
      EXPECT_EQ(liga.poziomy.size(), 1u);
    }
  }
}

// Each level splits one team off: B, C, D level at 0 (6 mini points each,
// A 3); at 1 B leads (6 against 3 and 3); at 2 C beats D on goal difference.
TEST(MiniTable, NestedLevelsAreCreatedAsReached) {
  Ustawienia u;
  u.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = 0;
  u.powtarzaj_kryterium_meczow_bezposrednich = 1;
  u.kryterium_roznicy_bramek_w_minitabelce = {1, 0};
  auto liga = testing::LigaZWynikow(u, {
                                           "x   1:0 .   .",
                                           ".   x   1:0 1:0",
                                           "1:0 .   x   3:0",
                                           "1:0 .   1:0 x",
                                       });
  Zrownaj(liga);
  Ustal(liga, u);
  EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 3);
  ASSERT_EQ(liga.poziomy.size(), 3u);
  EXPECT_EQ(liga.poziomy[0].lista_remisujacych, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(liga.poziomy[1].lista_remisujacych, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(liga.poziomy[2].lista_remisujacych, (std::vector<int>{2, 3}));
  EXPECT_EQ(liga.poziomy[2].lista_zastosowano, (std::vector<int>{2, 3}));
  EXPECT_EQ(MiniMecze(liga, 1), (std::vector<Int>{0, 2, 3, 3}));
  EXPECT_EQ(liga.poziomy[2].wartosci(2).zbramki, 3);
  EXPECT_TRUE(liga.ex_aequo.empty());
}

TEST(MiniTable, WholeGroupLevelGoesToFurtherCriteriaNotDeeper) {
  Ustawienia u;
  u.powtarzaj_kryterium_meczow_bezposrednich = 1;
  auto liga = testing::LigaZWynikow(u, {"x 1:1 1:1 .", "1:1 x 1:1 .", "1:1 1:1 x 4:0", ". . . x"});
  Zrownaj(liga);
  liga.punkty[3] = 0;
  Ustal(liga, u);
  // Team 2 goes up on season goal difference; the swap sends team 0 behind team 1.
  EXPECT_EQ(liga.miejsce, (std::vector<int>{2, 1, 0, 3}));
  EXPECT_EQ(liga.ex_aequo, (std::vector<int>{0}));
  EXPECT_EQ(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 1);
  EXPECT_EQ(liga.poziomy.size(), 1u);
}

// Polish system: team 0 ends the mini-table on -1 points with a better mini
// goal difference (-7) than team 1 (3 points, -8).
TEST(MiniTable, NegativeMiniPointsPlaceBelow) {
  Ustawienia u;
  u.punkty_za_zwyciestwo = 2;
  u.system_polski = 1;
  auto liga = testing::LigaZWynikow(u, {"x 0:0 0:3", "1:0 x 0:0", "3:0 9:0 x"});
  Zrownaj(liga);
  Ustal(liga, u);
  EXPECT_EQ(liga.poziomy[0].wartosci(0).punkty, -1);
  EXPECT_EQ(liga.poziomy[0].wartosci(1).punkty, 3);
  EXPECT_EQ(liga.miejsce, (std::vector<int>{2, 1, 0}));
}

// The mini points follow the walkover mark: a Polish 3:0 walkover is 2 : 0.
TEST(MiniTable, WalkoverMarkReachesTheMiniScoring) {
  Ustawienia u;
  u.punkty_za_zwyciestwo = 2;
  u.system_polski = 1;
  auto liga = testing::LigaZWynikow(u, {"x 3:0*", "3:0 x"});
  Zrownaj(liga);
  Ustal(liga, u);
  EXPECT_EQ(liga.poziomy[0].wartosci(0).punkty, 2 + -1);
  EXPECT_EQ(liga.poziomy[0].wartosci(1).punkty, 0 + 3);
}

TEST(MiniTable, IrishRatioUsesHomeAndAwayMiniMatches) {
  Ustawienia u;
  u.system_irlandzki = 1;
  u.liczba_punktow = 0;
  u.iloraz_punktow = 1;
  u.kryterium_roznicy_bramek_w_minitabelce = {0, 0};
  // 0-1 draw 1:1 (Irish 1 : 2), 1-0 a home win 1:0 (3 : 0).
  auto liga = testing::LigaZWynikow(u, {"x 1:1", "1:0 x"});
  Zrownaj(liga);
  Ustal(liga, u);
  const MiniWartosci m0 = liga.poziomy[0].wartosci(0);
  const MiniWartosci m1 = liga.poziomy[0].wartosci(1);
  EXPECT_EQ((std::vector<Int>{m0.mecze_dom, m0.mecze_wyjazd, m1.mecze_dom, m1.mecze_wyjazd}),
            (std::vector<Int>{1, 1, 1, 1}));
  // Of 3 + 4 possible points team 0 has 1 (142), team 1 has 5 (714).
  EXPECT_EQ((std::vector<Int>{m0.punkty, m1.punkty}), (std::vector<Int>{1, 5}));
  EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace punktomat::standings
