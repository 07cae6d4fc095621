#include <gtest/gtest.h>

#include "common/league_builder.h"
#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

Ustawienia BezKryteriow() {
  Ustawienia u;
  u.kryterium_ilorazu_bramek = 0;
  u.kryterium_roznicy_bramek = 0;
  u.kryterium_bramek_zdobytych = 0;
  u.kryterium_liczby_zwyciestw = 0;
  u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
  u.kryterium_rankingu = 0;
  u.kryterium_losowania = 0;
  return u;
}

TEST(FurtherCriteria, EqualKeysAreMarkedExAequoInTheOrderFound) {
  Ustawienia u = BezKryteriow();
  u.kryterium_liczby_zwyciestw = 1;
  auto liga = testing::PustaLiga(5);
  liga.zwyciestwa = {5, 7, 5, 7, 5};
  testing::UstawPorzadekTozsamosciowy(liga);
  UzyjPozostalychKryteriow(liga, u, 0, 5);
  EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 3, 2, 0, 4}));  // B, D, C, A, E
  EXPECT_EQ(liga.ex_aequo, (std::vector<int>{3, 0, 4}));       // D, A, E
  EXPECT_EQ(liga.czy_ex_aequo, (std::vector<std::uint8_t>{1, 0, 0, 1, 1}));
}

TEST(FurtherCriteria, NoCriterionLeavesTheGroupInPlaceAllLevel) {
  auto liga = testing::PustaLiga(5);
  liga.zbramki = {9, 1, 5, 3, 7};
  testing::UstawPorzadekTozsamosciowy(liga);
  UzyjPozostalychKryteriow(liga, BezKryteriow(), 1, 4);
  EXPECT_EQ(liga.miejsce, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(liga.ex_aequo, (std::vector<int>{2, 3}));  // never the first of the group
}

TEST(FurtherCriteria, GoalRatioOrdersTheGroup) {
  Ustawienia u = BezKryteriow();
  u.kryterium_ilorazu_bramek = 1;
  auto liga = testing::PustaLiga(4);
  liga.zbramki = {3, 0, 5, 6};
  liga.sbramki = {6, 0, 0, 12};  // 0.5, 1 (0:0), 9999 (none conceded), 0.5
  testing::UstawPorzadekTozsamosciowy(liga);
  UzyjPozostalychKryteriow(liga, u, 0, 4);
  EXPECT_EQ(liga.miejsce, (std::vector<int>{2, 1, 0, 3}));
  // The 9999 of the team without goals conceded squeezes 1 and 0.5 both to 0.
  EXPECT_EQ(liga.ex_aequo, (std::vector<int>{0, 3}));
}

// Criteria are compared one after another, whatever their size: a packed
// decimal key would let one criterion spill into the one before it.
TEST(FurtherCriteria, KeysCompareExactlyBeyondPackedRanges) {
  {
    // Goal difference -501 against -500: a key of 1000 * (500 + diff) + goals
    // would put the team with 1500 goals first.
    Ustawienia u = BezKryteriow();
    u.kryterium_roznicy_bramek = 1;
    u.kryterium_bramek_zdobytych = 1;
    auto liga = testing::PustaLiga(2);
    liga.zbramki = {1500, 0};
    liga.sbramki = {2001, 500};
    testing::UstawPorzadekTozsamosciowy(liga);
    UzyjPozostalychKryteriow(liga, u, 0, 2);
    EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 0}));
    EXPECT_TRUE(liga.ex_aequo.empty());
  }
  {
    // Sixteen digits of criteria: a double key rounds away draw numbers 36 and 37.
    Ustawienia u = BezKryteriow();
    u.kryterium_ilorazu_bramek = 1;
    u.kryterium_roznicy_bramek = 1;
    u.kryterium_bramek_zdobytych = 1;
    u.kryterium_liczby_zwyciestw = 1;
    u.kryterium_liczby_zwyciestw_na_wyjezdzie = 1;
    u.kryterium_losowania = 1;
    auto liga = testing::PustaLiga(3);
    liga.zbramki = {50, 50, 10};
    liga.sbramki = {40, 40, 40};
    liga.zwyciestwa = {20, 20, 1};
    liga.zwyciestwa_wyjazd = {9, 9, 0};
    liga.losowanie = {36, 37, 50};
    testing::UstawPorzadekTozsamosciowy(liga);
    UzyjPozostalychKryteriow(liga, u, 0, 3);
    EXPECT_EQ(liga.miejsce, (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(liga.ex_aequo.empty());
  }
}

TEST(FurtherCriteria, RankingAndDraw) {
  struct Przypadek {
    const char* opis;
    std::vector<Int> zwyciestwa, ranking, losowanie;
    std::vector<int> oczekiwane;
    std::vector<int> ex_aequo;
  };
  const Przypadek przypadki[] = {
      {"higher ranking first", {1, 1}, {3, 7}, {}, {1, 0}, {}},
      {"ranking decides only after wins", {2, 1}, {7, 15}, {}, {0, 1}, {}},
      {"ranking 99 cannot outweigh a win", {1, 0}, {0, 99}, {}, {0, 1}, {}},
      {"negative rankings compared as they are", {0, 0, 0}, {-5, 3, -1}, {}, {1, 2, 0}, {}},
      {"equal rankings leave the draw to decide", {0, 0}, {15, 15}, {10, 90}, {1, 0}, {}},
      {"all rankings 0 and no draw: level", {0, 0}, {0, 0}, {}, {0, 1}, {1}},
  };
  for (const auto& p : przypadki) {
    Ustawienia u = BezKryteriow();
    u.kryterium_liczby_zwyciestw = 1;
    u.kryterium_rankingu = 1;
    u.kryterium_losowania = p.losowanie.empty() ? 0 : 1;
    auto liga = testing::PustaLiga(static_cast<int>(p.ranking.size()));
    liga.zwyciestwa = p.zwyciestwa;
    liga.ranking = p.ranking;
    liga.losowanie = p.losowanie;
    testing::UstawPorzadekTozsamosciowy(liga);
    UzyjPozostalychKryteriow(liga, u, 0, liga.n);
    EXPECT_EQ(liga.miejsce, p.oczekiwane) << p.opis;
    EXPECT_EQ(liga.ex_aequo, p.ex_aequo) << p.opis;
    EXPECT_EQ(liga.ranking, p.ranking) << p.opis << ": stored rankings must stay as read";
  }
}

}  // namespace
}  // namespace punktomat::standings
