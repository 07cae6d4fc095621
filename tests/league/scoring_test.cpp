#include "league/scoring.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "league/cross_table_reader.h"

namespace punktomat::league {
namespace {

// What selecting one system in the window sets.
Ustawienia system(std::string_view nazwa) {
  Ustawienia u;
  u.punkty_za_zwyciestwo = 2;
  if (nazwa == "3-1-0") {
    u.punkty_za_zwyciestwo = 3;
  } else if (nazwa == "albanski") {
    u.system_albanski = 1;
  } else if (nazwa == "bulgarski") {
    u.system_bulgarski = 1;
  } else if (nazwa == "francuski") {
    u.system_francuski = 1;
  } else if (nazwa == "grecki") {
    u.punkty_za_zwyciestwo = 3;
    u.system_grecki = 1;
  } else if (nazwa == "iracki") {
    u.punkty_za_zwyciestwo = 3;
    u.system_iracki = 1;
  } else if (nazwa == "irlandzki") {
    u.punkty_za_zwyciestwo = 3;
    u.system_irlandzki = 1;
  } else if (nazwa == "polski") {
    u.system_polski = 1;
  } else if (nazwa == "radziecki") {
    u.system_radziecki = 1;
  }
  return u;
}

struct P {
  Int h;
  Int a;
};

bool operator==(PunktyMeczu p, P q) { return p.gospodarz == q.h && p.gosc == q.a; }

struct Mecz {
  Int g1;
  Int g2;
};

// Home win, home win by 3+, draw, goalless draw, away win, away win by 3+.
constexpr std::array<Mecz, 6> mecze = {{{2, 1}, {3, 0}, {1, 1}, {0, 0}, {1, 2}, {0, 3}}};

struct Wiersz {
  std::string_view system;
  std::array<P, 6> zwykly;
  std::array<P, 6> walkower;
};

// The table of resulting points, for ordinary matches and walkovers.
TEST(Scoring, ResultingPointsTable) {
  const Wiersz tabela[] = {
      {"3-1-0", {{{3, 0}, {3, 0}, {1, 1}, {1, 1}, {0, 3}, {0, 3}}}, {{{3, 0}, {3, 0}, {1, 1}, {1, 1}, {0, 3}, {0, 3}}}},
      {"2-1-0", {{{2, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 2}, {0, 2}}}, {{{2, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 2}, {0, 2}}}},
      {"albanski",
       {{{2, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 3}, {0, 3}}},
       {{{2, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 3}, {0, 3}}}},
      {"bulgarski",
       {{{2, 0}, {2, 0}, {1, 1}, {0, 0}, {0, 2}, {0, 2}}},
       {{{2, 0}, {2, 0}, {1, 1}, {0, 0}, {0, 2}, {0, 2}}}},
      {"grecki",
       {{{3, 1}, {3, 1}, {2, 2}, {2, 2}, {1, 3}, {1, 3}}},
       {{{3, 0}, {3, 0}, {2, 2}, {2, 2}, {0, 3}, {0, 3}}}},
      {"iracki",
       {{{3, 0}, {4, 0}, {1, 1}, {1, 1}, {0, 3}, {0, 4}}},
       {{{3, 0}, {4, 0}, {1, 1}, {1, 1}, {0, 3}, {0, 4}}}},
      {"irlandzki",
       {{{3, 0}, {3, 0}, {1, 2}, {1, 2}, {0, 4}, {0, 4}}},
       {{{3, 0}, {3, 0}, {1, 2}, {1, 2}, {0, 4}, {0, 4}}}},
      {"polski",
       {{{2, 0}, {3, -1}, {1, 1}, {1, 1}, {0, 2}, {-1, 3}}},
       {{{2, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 2}, {0, 2}}}},
      {"radziecki",
       {{{2, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 2}, {0, 2}}},
       {{{2, 0}, {2, 0}, {1, 1}, {1, 1}, {0, 2}, {0, 2}}}},
  };
  for (const Wiersz& w : tabela) {
    const Ustawienia u = system(w.system);
    for (std::size_t i = 0; i < mecze.size(); ++i) {
      for (const Wariant wariant : {Wariant::sezon, Wariant::minitabela}) {
        // One draw each so far: far below the Soviet limit.
        EXPECT_TRUE(PunktyZaMecz(u, mecze[i].g1, mecze[i].g2, false, wariant, 1, 1) == w.zwykly[i])
            << w.system << " " << mecze[i].g1 << ":" << mecze[i].g2;
        EXPECT_TRUE(PunktyZaMecz(u, mecze[i].g1, mecze[i].g2, true, wariant, 1, 1) == w.walkower[i])
            << w.system << " walkover " << mecze[i].g1 << ":" << mecze[i].g2;
      }
    }
  }
}

TEST(Scoring, FrenchBonusForThreeGoals) {
  const Ustawienia u = system("francuski");
  const struct {
    Mecz m;
    P p;
  } przypadki[] = {{{1, 0}, {2, 0}}, {{3, 0}, {3, 0}}, {{4, 3}, {3, 1}}, {{3, 3}, {2, 2}},
                   {{3, 4}, {1, 3}}, {{0, 5}, {0, 3}}, {{2, 2}, {1, 1}}};
  for (const auto& c : przypadki) {
    for (const bool walkower : {false, true}) {
      EXPECT_TRUE(PunktyZaMecz(u, c.m.g1, c.m.g2, walkower, Wariant::sezon) == c.p) << c.m.g1 << ":" << c.m.g2;
    }
  }
}

// Each team is judged on its own draw count (this draw included); a
// mini-table ignores the limit.
TEST(Scoring, SovietDrawLimit) {
  const struct {
    Int limit;
    Int remisy_h;
    Int remisy_a;
    Wariant wariant;
    P p;
  } przypadki[] = {
      {10, 10, 10, Wariant::sezon, {1, 1}},      {10, 11, 10, Wariant::sezon, {0, 1}},
      {10, 10, 11, Wariant::sezon, {1, 0}},      {10, 12, 30, Wariant::sezon, {0, 0}},
      {0, 1, 1, Wariant::sezon, {0, 0}},         {-5, 1, 1, Wariant::sezon, {0, 0}},
      {10, 50, 50, Wariant::minitabela, {1, 1}}, {0, 1, 1, Wariant::minitabela, {1, 1}},
  };
  for (const auto& c : przypadki) {
    Ustawienia u = system("radziecki");
    u.limit_remisow = c.limit;
    EXPECT_TRUE(PunktyZaMecz(u, 2, 2, false, c.wariant, c.remisy_h, c.remisy_a) == c.p)
        << c.limit << " " << c.remisy_h << " " << c.remisy_a;
    EXPECT_TRUE(PunktyZaMecz(u, 0, 0, true, c.wariant, c.remisy_h, c.remisy_a) == c.p) << "walkover";
  }
  // Wins never look at the limit.
  Ustawienia u = system("radziecki");
  u.limit_remisow = 0;
  EXPECT_TRUE(PunktyZaMecz(u, 1, 0, false, Wariant::sezon, 99, 99) == (P{2, 0}));
}

// A row tallied at once gives every figure that its matches added one by one
// give, under each system: played, missing and walkover matches, both results
// by three goals, draws past the Soviet limit.
TEST(Scoring, RowTallyEqualsMatchByMatch) {
  constexpr int n = 5;
  const auto wypelnij = [](Liga& l, const Ustawienia& u) {
    PrzygotujLige(l, n, u);
    for (int h = 0; h < n; ++h) {
      for (int a = 0; a < n; ++a) {
        const int k = h * 7 + a * 3;
        if (h == a || k % 5 == 0) {
          continue;
        }
        const std::size_t i = l.indeks_meczu(h, a);
        l.mecze_zbramki[i] = k % 4;
        l.mecze_sbramki[i] = (k / 2) % 4;
        l.walkower[i] = k % 6 == 1;
      }
    }
  };
  for (const std::string_view nazwa : {"2-1-0", "3-1-0", "albanski", "bulgarski", "francuski", "grecki", "iracki",
                                       "irlandzki", "polski", "radziecki"}) {
    SCOPED_TRACE(nazwa);
    Ustawienia u = system(nazwa);
    u.limit_remisow = 1;
    Liga wierszami, po_jednym;
    wypelnij(wierszami, u);
    wypelnij(po_jednym, u);
    for (int h = 0; h < n; ++h) {
      ZliczWierszMeczow(wierszami, u, h);
      for (int a = 0; a < n; ++a) {
        if (a != h && po_jednym.rozegrany(h, a)) {
          ZliczMecz(po_jednym, u, h, a, po_jednym.zbramki_meczu(h, a), po_jednym.sbramki_meczu(h, a),
                    po_jednym.walkower_meczu(h, a));
        }
      }
    }
    for (const auto pole :
         {&Liga::mecze, &Liga::punkty, &Liga::zbramki, &Liga::sbramki, &Liga::zwyciestwa, &Liga::remisy, &Liga::porazki,
          &Liga::zbramki_dom, &Liga::sbramki_dom, &Liga::zwyciestwa_dom, &Liga::remisy_dom, &Liga::porazki_dom,
          &Liga::zbramki_wyjazd, &Liga::sbramki_wyjazd, &Liga::zwyciestwa_wyjazd, &Liga::remisy_wyjazd,
          &Liga::porazki_wyjazd, &Liga::mecze_dom, &Liga::mecze_wyjazd}) {
      EXPECT_EQ(wierszami.*pole, po_jednym.*pole);
    }
    EXPECT_GT(wierszami.punkty[0] + wierszami.punkty[1], 0);
  }
}

// A hand-edited settings file: flags add up, any points per win is used.
TEST(Scoring, CombinedFlagsAndOwnPointsPerWin) {
  Ustawienia u;
  u.punkty_za_zwyciestwo = 3;
  u.system_polski = 1;
  u.system_iracki = 1;
  u.system_francuski = 1;
  EXPECT_TRUE(PunktyZaMecz(u, 3, 0, false, Wariant::sezon) == (P{3 + 1 + 1 + 1, -1}));
  EXPECT_TRUE(PunktyZaMecz(u, 3, 0, true, Wariant::sezon) == (P{3 + 1 + 1, 0}));

  Ustawienia v;
  v.system_grecki = 1;
  v.system_irlandzki = 1;
  v.system_bulgarski = 1;
  EXPECT_TRUE(PunktyZaMecz(v, 0, 0, false, Wariant::sezon) == (P{1, 2}));
  EXPECT_TRUE(PunktyZaMecz(v, 0, 1, false, Wariant::sezon) == (P{1, 4}));

  Ustawienia w;
  w.punkty_za_zwyciestwo = 5;
  EXPECT_TRUE(PunktyZaMecz(w, 1, 0, false, Wariant::sezon) == (P{5, 0}));
  EXPECT_TRUE(PunktyZaMecz(w, 0, 1, false, Wariant::sezon) == (P{0, 5}));

  // A flag is on only at exactly 1.
  Ustawienia x;
  x.system_polski = 2;
  EXPECT_TRUE(PunktyZaMecz(x, 5, 0, false, Wariant::sezon) == (P{3, 0}));
}

// Decimal text of a 128-bit value, for readable failures.
std::string tekst(Szeroka v) {
  if (v == 0) {
    return "0";
  }
  const bool ujemna = v < 0;
  std::string s;
  for (; v != 0; v /= 10) {
    const int cyfra = static_cast<int>(v % 10);
    s.insert(s.begin(), static_cast<char>('0' + (ujemna ? -cyfra : cyfra)));
  }
  return ujemna ? "-" + s : s;
}

TEST(Scoring, MaximumAttainablePoints) {
  struct Case {
    const char* system;
    Int mecze, dom, wyjazd;
    const char* maks;
    const char* za_zwyciestwa;
  };
  const Case cases[] = {
      {"3-1-0", 10, 5, 5, "30", "30"},
      {"irlandzki", 10, 5, 5, "35", "30"},
      {"albanski", 10, 5, 5, "25", "20"},
      // Starting matches count for the others but not for the Irish home/away split.
      {"irlandzki", 12, 5, 5, "35", "36"},
      {"polski", 12, 5, 5, "24", "24"},
      {"radziecki", 7, 0, 0, "14", "14"},
      {"irlandzki", 4, 0, 0, "0", "12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tekst(MaksymalnePunkty(system(c.system), c.mecze, c.dom, c.wyjazd)), c.maks) << c.system;
    EXPECT_EQ(tekst(PunktyZaZwyciestwa(system(c.system), c.mecze)), c.za_zwyciestwa) << c.system;
  }
  // Exact beyond 64 bits, whatever a hand-edited points per win gives.
  Ustawienia u;
  u.punkty_za_zwyciestwo = 999'999'999;
  EXPECT_EQ(tekst(MaksymalnePunkty(u, 1'000'000'000, 0, 0)), "999999999000000000");
  u.punkty_za_zwyciestwo = std::numeric_limits<Int>::max();
  EXPECT_EQ(tekst(MaksymalnePunkty(u, 2, 0, 0)), "18446744073709551614");
  u.system_irlandzki = 1;
  EXPECT_EQ(tekst(MaksymalnePunkty(u, 2, 1, 1)), "18446744073709551615");
  EXPECT_EQ(tekst(PunktyZaZwyciestwa(u, -2)), "-18446744073709551614");
}

}  // namespace
}  // namespace punktomat::league
