// The catalogue of criteria and the order `kolejnosc_kryteriow` gives.

#include "league/criteria.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace punktomat::league {
namespace {

// What every part of the program takes from a row must be there, once.
TEST(Catalogue, EveryOrderableCriterionHasATokenASwitchAndAKey) {
  std::set<std::string_view> tokens;
  std::set<const SettingDescriptor*> switches;
  for (std::size_t i = 0; i < kOrderableCount; ++i) {
    const CriterionRow& r = criteria()[i];
    SCOPED_TRACE(std::string(r.token));
    EXPECT_TRUE(tokens.insert(r.token).second) << "token twice";
    EXPECT_TRUE(switches.insert(&switch_setting(r.criterion)).second) << "switch twice";
    EXPECT_FALSE(r.window_label.empty());
    EXPECT_FALSE(r.name.empty());
    EXPECT_EQ(r.season_key == nullptr, r.criterion == Criterion::head_to_head);
    EXPECT_EQ(r.head_to_head_key == nullptr, r.in_head_to_head == nullptr);
  }
  // Turning a switch on through its settings entry turns on that criterion alone.
  for (std::size_t i = 0; i < kOrderableCount; ++i) {
    const CriterionRow& r = criteria()[i];
    Settings u;
    for (std::size_t j = 0; j < kOrderableCount; ++j) {
      u.*criteria()[j].on = 0;
    }
    switch_setting(r.criterion).number(u) = 1;
    EXPECT_EQ(applied_criteria(u), std::vector<Criterion>{r.criterion}) << r.token;
  }
  for (const Criterion c : kHeadToHeadOrder) {
    EXPECT_NE(row(c).head_to_head_key, nullptr);
    EXPECT_FALSE(row(c).essential.abbreviation.empty());
  }
}

TEST(Catalogue, SeasonKeysLargerIsBetter) {
  League l;
  l.n = 2;
  l.name = {"Wisła", "Arka"};
  l.goals_for_count = {10, 6};
  l.goals_against = {5, 2};
  l.goals_for_away_count = {4, 1};
  l.wins = {3, 5};
  l.wins_away = {1, 2};
  l.matches = {8, 7};
  l.ranking = {-3, 2};
  const std::vector<int> teams = {0, 1};
  struct Case {
    Criterion c;
    std::vector<Int> expected;
  };
  const Case cases[] = {
      {Criterion::goal_ratio, {0, 9999}},  // 2.0 against 3.0, normalised in the group
      {Criterion::goal_difference, {5, 4}},
      {Criterion::goals_for, {10, 6}},
      {Criterion::away_goals, {4, 1}},
      {Criterion::fewer_goals_against, {-5, -2}},
      {Criterion::wins, {3, 5}},
      {Criterion::away_wins, {1, 2}},
      {Criterion::fewer_matches, {-8, -7}},
      {Criterion::ranking, {-3, 2}},
      {Criterion::alphabetical, {-1, 0}},  // Arka before Wisła
      {Criterion::draw_of_lots, {0, 0}},   // nothing drawn
  };
  for (const Case& c : cases) {
    std::vector<Int> keys(2, 99);
    row(c.c).season_key(l, teams, keys);
    EXPECT_EQ(keys, c.expected) << row(c.c).token;
  }
}

TEST(GoalRatio, NormalisedWithinTheGroup) {
  struct Case {
    std::vector<double> ratios;
    std::vector<Int> expected;
  };
  const Case cases[] = {
      {{2.0, 0.5}, {9999, 0}},
      {{9999.0, 9999.0, 9999.0}, {0, 0, 0}},  // everyone scored and conceded nothing
      {{1.0, 2.0, 0.5}, {3333, 9999, 0}},     // 9999 * 0.5 / 1.5, toward zero
      {{0.0, 1.0 / 3.0, 1.0}, {0, 3333, 9999}},
  };
  for (const auto& p : cases) {
    EXPECT_EQ(normalised_goal_ratios(p.ratios), p.expected) << ::testing::PrintToString(p.ratios);
  }
  EXPECT_EQ(goal_ratio(0, 0), 1.0);
  EXPECT_EQ(goal_ratio(5, 0), 9999.0);
  EXPECT_EQ(goal_ratio(3, 6), 0.5);
}

TEST(CriteriaOrder, ReadingTheList) {
  using K = Criterion;
  struct Case {
    const char* text;
    std::optional<std::vector<K>> expected;
  };
  const Case cases[] = {
      {"", std::vector<K>{}},
      {"  ", std::vector<K>{}},
      {"roznica_bramek", std::vector<K>{K::goal_difference}},
      {" roznica_bramek ,mecze_bezposrednie, alfabetycznie", std::vector<K>{K::goal_difference, K::head_to_head,
                                                                          K::alphabetical}},
      {"roznica", std::nullopt},
      {"Roznica_bramek", std::nullopt},
      {"roznica_bramek,roznica_bramek", std::nullopt},
      {"roznica_bramek, mecze_bezposrednie, roznica_bramek", std::nullopt},
      {"roznica_bramek,", std::nullopt},
      {",roznica_bramek", std::nullopt},
      {"roznica_bramek;bramki_zdobyte", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_criteria_list(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(CriteriaOrder, TheOrderARunApplies) {
  using K = Criterion;
  struct Case {
    const char* list;
    std::vector<K> expected;
  };
  // Default switches: head-to-head, goal difference, goals scored, wins, away wins.
  const Case cases[] = {
      {"", {K::head_to_head, K::goal_difference, K::goals_for, K::wins, K::away_wins}},
      {"zwyciestwa, roznica_bramek, mecze_bezposrednie",
       {K::wins, K::goal_difference, K::head_to_head, K::goals_for, K::away_wins}},
      // Listed but switched off: it takes no place.
      {"losowanie, bramki_zdobyte",
       {K::goals_for, K::head_to_head, K::goal_difference, K::wins, K::away_wins}},
      // Unreadable: the fixed order.
      {"bramki_zdobyte, nieznane",
       {K::head_to_head, K::goal_difference, K::goals_for, K::wins, K::away_wins}},
  };
  for (const Case& c : cases) {
    Settings u;
    u.criteria_order.set(c.list);
    EXPECT_EQ(applied_criteria(u), c.expected) << c.list;
  }
  Settings u;
  u.criteria_order.set("roznica_bramek, mecze_bezposrednie, zwyciestwa");
  const CriteriaSplit split = split_criteria(u);
  EXPECT_EQ(split.before, (std::vector<K>{K::goal_difference}));
  EXPECT_EQ(split.after, (std::vector<K>{K::wins, K::goals_for, K::away_wins}));
  u.head_to_head_criterion = 0;
  EXPECT_TRUE(split_criteria(u).before.empty());
  EXPECT_EQ(split_criteria(u).after.size(), 4U);
}

TEST(CriteriaOrder, TheShortestListGivingAFullOrder) {
  struct Case {
    const char* list;     // as stored
    const char* written;  // what the order dialog writes back for the same order
  };
  const Case cases[] = {
      {"", ""},
      {"mecze_bezposrednie, iloraz_bramek", ""},
      {"losowanie", "losowanie"},
      // The head-to-head right before the fixed tail needs no name of its own.
      {"roznica_bramek, bramki_zdobyte, mecze_bezposrednie", "roznica_bramek, bramki_zdobyte"},
      {"zwyciestwa, roznica_bramek, mecze_bezposrednie", "zwyciestwa, roznica_bramek"},
      {"iloraz_bramek, mecze_bezposrednie", "iloraz_bramek"},
      {"alfabetycznie, ranking", "alfabetycznie, ranking"},
  };
  for (const Case& c : cases) {
    Settings u;
    u.criteria_order.set(c.list);
    const FullOrder& full = u.criteria_order.full();
    EXPECT_EQ(criteria_list_text(full), c.written) << c.list;
    Settings back;
    back.criteria_order.set(c.written);
    EXPECT_EQ(back.criteria_order.full(), full) << c.list;
  }
}

TEST(HeadToHeadOrder, ReadingTheListAndWritingItBack) {
  using K = Criterion;
  struct Case {
    const char* text;
    std::optional<HeadToHeadFullOrder> full;  // nullopt: unreadable, so the fixed order
    const char* written;                      // the shortest list giving the same order
  };
  const Case cases[] = {
      {"", HeadToHeadFullOrder{K::goal_difference, K::away_goals, K::goals_for}, ""},
      {"roznica_bramek, bramki_wyjazdowe", HeadToHeadFullOrder{K::goal_difference, K::away_goals, K::goals_for}, ""},
      {"bramki_zdobyte", HeadToHeadFullOrder{K::goals_for, K::goal_difference, K::away_goals}, "bramki_zdobyte"},
      {"roznica_bramek, bramki_zdobyte", HeadToHeadFullOrder{K::goal_difference, K::goals_for, K::away_goals},
       "roznica_bramek, bramki_zdobyte"},
      {" bramki_wyjazdowe ,roznica_bramek", HeadToHeadFullOrder{K::away_goals, K::goal_difference, K::goals_for},
       "bramki_wyjazdowe"},
      // Criteria the mini-table never compares, repeats and unknown names.
      {"zwyciestwa", std::nullopt, ""},
      {"mecze_bezposrednie", std::nullopt, ""},
      {"bramki_zdobyte, bramki_zdobyte", std::nullopt, ""},
      {"bramki_zdobyte,", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_head_to_head_list(c.text).has_value(), c.full.has_value());
    HeadToHeadOrder order;
    order.set(c.text);
    EXPECT_EQ(order.text(), c.text) << "kept as written";
    EXPECT_EQ(order.full(), c.full.value_or(kHeadToHeadOrder));
    EXPECT_EQ(head_to_head_list_text(order.full()), c.written);
    HeadToHeadOrder back;
    back.set(c.written);
    EXPECT_EQ(back.full(), order.full());
  }
}

}  // namespace
}  // namespace punktomat::league
