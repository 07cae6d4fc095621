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
Settings system(std::string_view name) {
  Settings u;
  u.points_per_win = 2;
  if (name == "3-1-0") {
    u.points_per_win = 3;
  } else if (name == "albanski") {
    u.albanian_system = 1;
  } else if (name == "bulgarski") {
    u.bulgarian_system = 1;
  } else if (name == "francuski") {
    u.french_system = 1;
  } else if (name == "grecki") {
    u.points_per_win = 3;
    u.greek_system = 1;
  } else if (name == "iracki") {
    u.points_per_win = 3;
    u.iraqi_system = 1;
  } else if (name == "irlandzki") {
    u.points_per_win = 3;
    u.irish_system = 1;
  } else if (name == "polski") {
    u.polish_system = 1;
  } else if (name == "radziecki") {
    u.soviet_system = 1;
  }
  return u;
}

struct P {
  Int h;
  Int a;
};

bool operator==(MatchPoints p, P q) { return p.home_team == q.h && p.away_team == q.a; }

struct Match {
  Int g1;
  Int g2;
};

// Home win, home win by 3+, draw, goalless draw, away win, away win by 3+.
constexpr std::array<Match, 6> kMatches = {{{2, 1}, {3, 0}, {1, 1}, {0, 0}, {1, 2}, {0, 3}}};

struct Row {
  std::string_view system;
  std::array<P, 6> plain;
  std::array<P, 6> walkover;
};

// The table of resulting points, for ordinary matches and walkovers.
TEST(Scoring, ResultingPointsTable) {
  const Row table[] = {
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
  for (const Row& w : table) {
    const Settings u = system(w.system);
    for (std::size_t i = 0; i < kMatches.size(); ++i) {
      for (const Variant variant : {Variant::season, Variant::head_to_head_table_value}) {
        // One draw each so far: far below the Soviet limit.
        EXPECT_TRUE(points_for_match(u, kMatches[i].g1, kMatches[i].g2, false, variant, 1, 1) == w.plain[i])
            << w.system << " " << kMatches[i].g1 << ":" << kMatches[i].g2;
        EXPECT_TRUE(points_for_match(u, kMatches[i].g1, kMatches[i].g2, true, variant, 1, 1) == w.walkover[i])
            << w.system << " walkover " << kMatches[i].g1 << ":" << kMatches[i].g2;
      }
    }
  }
}

TEST(Scoring, FrenchBonusForThreeGoals) {
  const Settings u = system("francuski");
  const struct {
    Match m;
    P p;
  } cases[] = {{{1, 0}, {2, 0}}, {{3, 0}, {3, 0}}, {{4, 3}, {3, 1}}, {{3, 3}, {2, 2}},
                   {{3, 4}, {1, 3}}, {{0, 5}, {0, 3}}, {{2, 2}, {1, 1}}};
  for (const auto& c : cases) {
    for (const bool walkover : {false, true}) {
      EXPECT_TRUE(points_for_match(u, c.m.g1, c.m.g2, walkover, Variant::season) == c.p) << c.m.g1 << ":" << c.m.g2;
    }
  }
}

// Each team is judged on its own draw count (this draw included); a
// mini-table ignores the limit.
TEST(Scoring, SovietDrawLimit) {
  const struct {
    Int limit;
    Int home_draws_value;
    Int away_draws_value;
    Variant variant;
    P p;
  } cases[] = {
      {10, 10, 10, Variant::season, {1, 1}},      {10, 11, 10, Variant::season, {0, 1}},
      {10, 10, 11, Variant::season, {1, 0}},      {10, 12, 30, Variant::season, {0, 0}},
      {0, 1, 1, Variant::season, {0, 0}},         {-5, 1, 1, Variant::season, {0, 0}},
      {10, 50, 50, Variant::head_to_head_table_value, {1, 1}}, {0, 1, 1, Variant::head_to_head_table_value, {1, 1}},
  };
  for (const auto& c : cases) {
    Settings u = system("radziecki");
    u.draw_limit = c.limit;
    EXPECT_TRUE(points_for_match(u, 2, 2, false, c.variant, c.home_draws_value, c.away_draws_value) == c.p)
        << c.limit << " " << c.home_draws_value << " " << c.away_draws_value;
    EXPECT_TRUE(points_for_match(u, 0, 0, true, c.variant, c.home_draws_value, c.away_draws_value) == c.p) << "walkover";
  }
  // Wins never look at the limit.
  Settings u = system("radziecki");
  u.draw_limit = 0;
  EXPECT_TRUE(points_for_match(u, 1, 0, false, Variant::season, 99, 99) == (P{2, 0}));
}

// A row tallied at once gives every figure that its matches added one by one
// give, under each system: played, missing and walkover matches, both results
// by three goals, draws past the Soviet limit.
TEST(Scoring, RowTallyEqualsMatchByMatch) {
  constexpr int n = 5;
  const auto fill = [](League& l, const Settings& u) {
    prepare_league(l, n, u);
    for (int h = 0; h < n; ++h) {
      for (int a = 0; a < n; ++a) {
        const int k = h * 7 + a * 3;
        if (h == a || k % 5 == 0) {
          continue;
        }
        const std::size_t i = l.match_index(h, a);
        l.match_goals_for[i] = k % 4;
        l.match_goals_against[i] = (k / 2) % 4;
        l.walkover[i] = k % 6 == 1;
      }
    }
  };
  for (const std::string_view name : {"2-1-0", "3-1-0", "albanski", "bulgarski", "francuski", "grecki", "iracki",
                                       "irlandzki", "polski", "radziecki"}) {
    SCOPED_TRACE(name);
    Settings u = system(name);
    u.draw_limit = 1;
    League by_rows, one_each;
    fill(by_rows, u);
    fill(one_each, u);
    for (int h = 0; h < n; ++h) {
      count_match_row(by_rows, u, h);
      for (int a = 0; a < n; ++a) {
        if (a != h && one_each.played_value(h, a)) {
          count_match(one_each, u, h, a, one_each.match_goals_for_value(h, a), one_each.match_goals_against_value(h, a),
                    one_each.match_walkover(h, a));
        }
      }
    }
    for (const auto field :
         {&League::matches, &League::points, &League::goals_for_count, &League::goals_against, &League::wins, &League::draws, &League::losses,
          &League::goals_for_home, &League::goals_against_home, &League::wins_home, &League::draws_home, &League::losses_home,
          &League::goals_for_away_count, &League::goals_against_away, &League::wins_away, &League::draws_away,
          &League::losses_away, &League::home_matches, &League::away_matches}) {
      EXPECT_EQ(by_rows.*field, one_each.*field);
    }
    EXPECT_GT(by_rows.points[0] + by_rows.points[1], 0);
  }
}

// A hand-edited settings file: flags add up, any points per win is used.
TEST(Scoring, CombinedFlagsAndOwnPointsPerWin) {
  Settings u;
  u.points_per_win = 3;
  u.polish_system = 1;
  u.iraqi_system = 1;
  u.french_system = 1;
  EXPECT_TRUE(points_for_match(u, 3, 0, false, Variant::season) == (P{3 + 1 + 1 + 1, -1}));
  EXPECT_TRUE(points_for_match(u, 3, 0, true, Variant::season) == (P{3 + 1 + 1, 0}));

  Settings v;
  v.greek_system = 1;
  v.irish_system = 1;
  v.bulgarian_system = 1;
  EXPECT_TRUE(points_for_match(v, 0, 0, false, Variant::season) == (P{1, 2}));
  EXPECT_TRUE(points_for_match(v, 0, 1, false, Variant::season) == (P{1, 4}));

  Settings w;
  w.points_per_win = 5;
  EXPECT_TRUE(points_for_match(w, 1, 0, false, Variant::season) == (P{5, 0}));
  EXPECT_TRUE(points_for_match(w, 0, 1, false, Variant::season) == (P{0, 5}));

  // A flag is on only at exactly 1.
  Settings x;
  x.polish_system = 2;
  EXPECT_TRUE(points_for_match(x, 5, 0, false, Variant::season) == (P{3, 0}));
}

// Decimal text of a 128-bit value, for readable failures.
std::string text(Wide v) {
  if (v == 0) {
    return "0";
  }
  const bool negative = v < 0;
  std::string s;
  for (; v != 0; v /= 10) {
    const int digit = static_cast<int>(v % 10);
    s.insert(s.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
  }
  return negative ? "-" + s : s;
}

TEST(Scoring, MaximumAttainablePoints) {
  struct Case {
    const char* system;
    Int matches, home, away;
    const char* max_value;
    const char* for_wins;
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
    EXPECT_EQ(text(maximum_points(system(c.system), c.matches, c.home, c.away)), c.max_value) << c.system;
    EXPECT_EQ(text(points_for_wins(system(c.system), c.matches)), c.for_wins) << c.system;
  }
  // Exact beyond 64 bits, whatever a hand-edited points per win gives.
  Settings u;
  u.points_per_win = 999'999'999;
  EXPECT_EQ(text(maximum_points(u, 1'000'000'000, 0, 0)), "999999999000000000");
  u.points_per_win = std::numeric_limits<Int>::max();
  EXPECT_EQ(text(maximum_points(u, 2, 0, 0)), "18446744073709551614");
  u.irish_system = 1;
  EXPECT_EQ(text(maximum_points(u, 2, 1, 1)), "18446744073709551615");
  EXPECT_EQ(text(points_for_wins(u, -2)), "-18446744073709551614");
}

}  // namespace
}  // namespace punktomat::league
