// The four newer criteria and how the standings apply a free order of criteria.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/league_builder.h"
#include "league/criteria.h"
#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

Settings without_criteria() {
  Settings u;
  for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
    u.*league::criteria()[i].on = 0;
  }
  return u;
}

std::vector<int> order(const League& league) { return league.place; }

TEST(NewCriteria, EachOrdersAGroupByItsFigure) {
  struct Case {
    const char* name;
    Int Settings::*toggle;
    void (*fill)(League&);
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"more away goals", &Settings::away_goals_criterion,
       [](League& l) { l.goals_for_away_count = {4, 9, 6, 1}; }, {1, 2, 0, 3}},
      {"fewer goals conceded", &Settings::fewer_goals_against_criterion,
       [](League& l) { l.goals_against = {7, 2, 5, 9}; }, {1, 2, 0, 3}},
      {"fewer matches", &Settings::fewer_matches_criterion, [](League& l) { l.matches = {30, 28, 29, 31}; },
       {1, 2, 0, 3}},
      // Ł sorts between L and M, never after Z as in byte order.
      {"Polish alphabet", &Settings::alphabetical_criterion,
       [](League& l) { l.name = {"Zagłębie", "Łódź", "Lech", "Ostrovia"}; }, {2, 1, 3, 0}},
      {"Polish alphabet, ś after s", &Settings::alphabetical_criterion,
       [](League& l) { l.name = {"Śląsk", "Stal", "Sandecja", "Tur"}; }, {2, 1, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings u = without_criteria();
    auto league = testing::empty_league(4);
    c.fill(league);
    testing::set_identity_order(league);
    use_remaining_criteria(league, u, 0, 4);
    EXPECT_EQ(order(league), (std::vector<int>{0, 1, 2, 3})) << "off, it decides nothing";
    EXPECT_EQ(league.ex_aequo.size(), 3U);

    u.*c.toggle = 1;
    testing::set_identity_order(league);
    use_remaining_criteria(league, u, 0, 4);
    EXPECT_EQ(order(league), c.expected);
    EXPECT_TRUE(league.ex_aequo.empty());
  }
}

TEST(NewCriteria, EqualNamesUnderTheCollationStayLevel) {
  Settings u = without_criteria();
  u.alphabetical_criterion = 1;
  auto league = testing::empty_league(3);
  league.name = {"Wisła", "Arka", "Wisła"};
  testing::set_identity_order(league);
  use_remaining_criteria(league, u, 0, 3);
  EXPECT_EQ(league.place[0], 1);
  EXPECT_EQ(league.ex_aequo.size(), 1U);
}

// One round robin of four: A and B on 3 points, A won their match 1:0, B has
// the better goal difference (+3 against -1); C 4 points, D 7.
League single_round_robin(const Settings& u) {
  return testing::league_from_results(u, {"x 1:0 . .", ". x 5:0 .", "1:0 . x 0:0", "1:0 1:0 . x"});
}

TEST(CriteriaOrder, CriteriaBeforeTheHeadToHead) {
  struct Case {
    const char* list;
    std::vector<int> expected;
    std::vector<int> tied_at_level_0;  // the teams handed to a mini-table
  };
  const Case cases[] = {
      {"", {3, 2, 0, 1}, {1, 0}},
      {"mecze_bezposrednie, roznica_bramek", {3, 2, 0, 1}, {1, 0}},
      // Level on points but not on goal difference: no mini-table at all.
      {"roznica_bramek, mecze_bezposrednie", {3, 2, 1, 0}, {}},
      {"bramki_zdobyte, mecze_bezposrednie", {3, 2, 1, 0}, {}},
      // Level on wins (1 each): they still reach the mini-table.
      {"zwyciestwa, mecze_bezposrednie", {3, 2, 0, 1}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Settings u;
    u.head_to_head_only_when_all_played = 0;
    u.criteria_order.set(c.list);
    League league = single_round_robin(u);
    Generator gen{1};
    assign_places(league, u, gen);
    EXPECT_EQ(league.place, c.expected);
    const std::vector<int> tied = league.levels.empty() ? std::vector<int>{} : league.levels[0].tied_list;
    EXPECT_EQ(tied, c.tied_at_level_0);
    EXPECT_TRUE(league.ex_aequo.empty());
  }
}

TEST(CriteriaOrder, OnlyTheTeamsLevelOnTheEarlierCriteriaFormTheMiniTable) {
  // A, B, C on 6 points, each beating one of the others (A-B 1:0, B-C 1:0,
  // C-A 3:0); goal difference A +1, B +1, C +3; B scored more than A.
  const std::vector<std::string> results = {"x 1:0 . 3:0", ". x 1:0 5:4", "3:0 . x 1:0", ". . . x"};
  struct Case {
    const char* list;
    std::vector<int> expected;
    std::vector<int> tied_at_level_0;
  };
  const Case cases[] = {
      // The mini-table of three: C +2, B 0, A -2.
      {"", {2, 1, 0, 3}, {0, 1, 2}},
      // C goes ahead on goal difference; the mini-table of A and B alone puts A first.
      {"roznica_bramek, mecze_bezposrednie", {2, 0, 1, 3}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Settings u;
    u.head_to_head_only_when_all_played = 0;
    u.criteria_order.set(c.list);
    League league = testing::league_from_results(u, results);
    Generator gen{1};
    assign_places(league, u, gen);
    EXPECT_EQ(league.place, c.expected);
    ASSERT_FALSE(league.levels.empty());
    EXPECT_EQ(league.levels[0].tied_list, c.tied_at_level_0);
  }
}

TEST(CriteriaOrder, CriteriaAfterTheHeadToHeadInTheListedOrder) {
  // T0 10:5 (+5), T1 6:2 (+4), T2 8:3 (+5).
  struct Case {
    const char* list;
    bool difference_on;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"", true, {2, 0, 1}},  // difference, then fewer conceded
      {"mecze_bezposrednie, mniej_bramek_straconych, roznica_bramek", true, {1, 2, 0}},
      {"mniej_bramek_straconych", true, {1, 2, 0}},  // the unlisted difference follows
      {"roznica_bramek, mniej_bramek_straconych", false, {1, 2, 0}},
      {"bramki_zdobyte, roznica_bramek", true, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Settings u = without_criteria();
    u.goal_difference_criterion = c.difference_on ? 1 : 0;
    u.fewer_goals_against_criterion = 1;
    u.goals_for_criterion = std::string(c.list).starts_with("bramki_zdobyte") ? 1 : 0;
    u.criteria_order.set(c.list);
    auto league = testing::empty_league(3);
    league.goals_for_count = {10, 6, 8};
    league.goals_against = {5, 2, 3};
    testing::set_identity_order(league);
    use_remaining_criteria(league, u, 0, 3);
    EXPECT_EQ(league.place, c.expected);
  }
}

TEST(CriteriaOrder, TheMiniTableComparesItsValuesInTheOrderSet) {
  // Every match drawn, so all three level on points and goal difference
  // everywhere. Goals among them: T2 5, T0 3, T1 2; away: T2 3, T1 2, T0 0.
  const std::vector<std::string> results = {"x 0:0 3:3", "0:0 x 0:0", "0:0 2:2 x"};
  struct Case {
    const char* list;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"", {2, 1, 0}},  // away goals before goals scored, as always
      {"bramki_wyjazdowe", {2, 1, 0}},
      {"bramki_zdobyte", {2, 0, 1}},
      {"roznica_bramek, bramki_zdobyte, bramki_wyjazdowe", {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Settings u = without_criteria();
    u.head_to_head_criterion = 1;
    u.head_to_head_away_goals_for_criterion = {1, 1};
    u.head_to_head_goals_for_criterion = {1, 1};
    u.head_to_head_order.set(c.list);
    League league = testing::league_from_results(u, results);
    Generator gen{1};
    assign_places(league, u, gen);
    EXPECT_EQ(league.place, c.expected);
  }
}

TEST(CriteriaOrder, HeadToHeadOfASingleRoundRobinGroup) {
  // EURO 2016 group E: Italy and Belgium on 6 points, both +2, Belgium more
  // goals; Italy won their match 2:0. Teams: Belgium, Italy, Ireland, Sweden.
  Settings u;
  u.head_to_head_only_when_all_played = 0;
  const std::vector<std::string> results = {"x 0:2 3:0 .", ". x . 1:0", ". 1:0 x 1:1", "0:1 . . x"};
  League league = testing::league_from_results(u, results);
  Generator gen{1};
  assign_places(league, u, gen);
  EXPECT_EQ(league.place, (std::vector<int>{1, 0, 2, 3}));
  ASSERT_FALSE(league.levels.empty());
  EXPECT_EQ(league.levels[0].applied_list.size(), 2U);

  // The check written for home-and-away seasons finds one match of two and
  // leaves the pair to the goals: Belgium first.
  u.head_to_head_only_when_all_played = 1;
  league = testing::league_from_results(u, results);
  assign_places(league, u, gen);
  EXPECT_EQ(league.place, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace punktomat::standings
