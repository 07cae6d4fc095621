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

using testing::read_file;

using testing::league_with_matches;
using testing::lines;
using testing::level_value;
using testing::set_head_to_head;

// The four-team league of the worked example: Beta and Gamma tie on 7 points
// and their mutual matches (3-1, 1-0) put Beta second.
League sample_league(const Settings& u) {
  League l = league_with_matches({"Alfa", "Beta", "Gamma", "Delta"},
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
  l.levels.push_back(level_value(4, {1, 2}, {1, 2}));
  l.levels[0].entry(1) = {.matches = 2, .points = 3, .goals_for_count = 3, .goals_against = 2, .goals_for_away_count = 0};
  l.levels[0].entry(2) = {.matches = 2, .points = 3, .goals_for_count = 2, .goals_against = 3, .goals_for_away_count = 1};
  l.head_to_head_repeat_count = 1;
  return l;
}

// Widths as the width step gives them for the worked example.
ColumnWidths example_widths() {
  ColumnWidths s;
  s.name_character_count = 5;
  s.digits_matches = 1;
  s.digits_points = 2;
  s.digits_goal_difference = 2;
  s.digits_goals_for = 2;
  s.digits_wins = 1;
  s.digits_wins_away_essential = 2;
  s.digits_h2h_matches = {1};
  s.digits_h2h_points = {1};
  s.digits_h2h_goal_difference = {2};
  s.digits_h2h_goals_for = {2};
  s.digits_h2h_goals_for_away = {3};
  return s;
}

Settings settings() {
  Settings u;  // the defaults are the worked example's criteria
  return u;
}

class EssentialTable : public testing::TablesFolderTest {};

TEST_F(EssentialTable, WorkedExampleToPaneAndBothFiles) {
  const Settings u = settings();
  MemorySink pane;
  EXPECT_TRUE(write_essential_table(sample_league(u), u, example_widths(), pane));

  const std::vector<std::string> text = {
      "         M  P RB BZ Z ZW  m p rb",  //
      " 1 Alfa  6 16 +9 10 5  2",          //
      " 2 Beta  6  7  0  6 2  1  2 3 +1",  //
      " 3 Gamma 6  7 -1  5 2  0  2 3 -1",  //
      " 4 Delta 6  4 -8  2 1  0",
  };
  EXPECT_EQ(pane.lines, text);
  EXPECT_EQ(read_file("Tabele/liga_istotna.txt"), lines(text));
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty;różnica bramek;bramki zdobyte;zwycięstwa;zwycięstwa wyjazd;"
                   "mb mecze;mb punkty;mb różnica bramek",
                   "1;Alfa;6;16;9;10;5;2", "2;Beta;6;7;0;6;2;1;2;3;1", "3;Gamma;6;7;-1;5;2;0;2;3;-1",
                   "4;Delta;6;4;-8;2;1;0"}));

  // The width step of the run agrees with the widths assumed above.
  pane.lines.clear();
  const League l = sample_league(u);
  write_essential_table(l, u, compute_widths(l, u), pane);
  EXPECT_EQ(pane.lines, text);
}

TEST_F(EssentialTable, PointsAverageHeadEndsWithItsSpace) {
  Settings u = settings();
  u.points_criterion = 0;
  u.points_average = 1;
  u.head_to_head_criterion = 0;
  u.goal_difference_criterion = u.goals_for_criterion = u.wins_criterion =
      u.away_wins_criterion = 0;
  League l = sample_league(u);
  l.matches[3] = 0;  // no matches: nothing to divide by
  MemorySink pane;
  write_essential_table(l, u, example_widths(), pane);

  EXPECT_EQ(pane.lines, (std::vector<std::string>{"         M  P   ŚP ", " 1 Alfa  6 16 2.667", " 2 Beta  6  7 1.167",
                                                  " 3 Gamma 6  7 1.167", " 4 Delta 0  4 0.000"}));
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty;średnia punktów", "1;Alfa;6;16;2.6666666666666665",
                   "2;Beta;6;7;1.1666666666666667", "3;Gamma;6;7;1.1666666666666667", "4;Delta;0;4;0"}));
}

TEST_F(EssentialTable, PointsAverageInTheHeadToHeadBlock) {
  Settings u = settings();
  u.points_criterion = 0;
  u.points_average = 1;
  u.save_txt_file = 0;
  ColumnWidths s = example_widths();
  MemorySink pane;
  League l = sample_league(u);
  l.levels[0].entry(2).points = 0;  // matches but no points: CSV 0.0, not 0
  write_essential_table(l, u, s, pane);

  ASSERT_EQ(pane.lines.size(), 5U);
  EXPECT_EQ(pane.lines[0], "         M  P   ŚP  RB BZ Z ZW  m p   śp  rb");
  EXPECT_EQ(pane.lines[2], " 2 Beta  6  7 1.167  0  6 2  1  2 3 1.500 +1");
  EXPECT_EQ(pane.lines[3], " 3 Gamma 6  7 1.167 -1  5 2  0  2 0 0.000 -1");
  const std::string csv = read_file("Tabele/liga_istotna.csv");
  EXPECT_NE(csv.find(";mb mecze;mb punkty;mb średnia punktów;mb różnica bramek\n"), std::string::npos);
  EXPECT_NE(csv.find("\n2;Beta;6;7;1.1666666666666667;0;6;2;1;2;3;1.5;1\n"), std::string::npos);
  EXPECT_NE(csv.find("\n3;Gamma;6;7;1.1666666666666667;-1;5;2;0;2;0;0.0;-1\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("Tabele/liga_istotna.txt"));
}

// Repeated head-to-head with two levels: level 0 ties all four teams, level 1
// re-compares Gamma and Delta. Every block column is on.
TEST_F(EssentialTable, TwoLevelsNumberCsvHeadsOnly) {
  Settings u = settings();
  u.repeat_head_to_head_criterion = 1;
  u.goal_difference_criterion = u.goals_for_criterion = u.wins_criterion =
      u.away_wins_criterion = 0;
  u.head_to_head_away_goals_for_criterion = {0, 1};
  u.head_to_head_goals_for_criterion = {1, 0};
  League l = sample_league(u);
  l.levels.clear();
  l.levels.push_back(level_value(4, {0, 1, 2, 3}, {0, 1, 2, 3}));
  l.levels.push_back(level_value(4, {2, 3}, {2, 3}));
  set_head_to_head(l.levels[0], {{6, 9, 7, 4, 3}, {6, 9, 5, 5, 1}, {6, 7, 4, 5, 2}, {6, 7, 3, 5, 2}});
  set_head_to_head(l.levels[1], {{}, {}, {2, 4, 2, 1, 1}, {2, 1, 1, 2, 0}});
  l.head_to_head_repeat_count = 2;
  ColumnWidths s = example_widths();
  s.digits_h2h_matches = {1, 1};
  s.digits_h2h_points = {1, 1};
  s.digits_h2h_goal_difference = {2, 2};
  s.digits_h2h_goals_for = {2, 2};
  s.digits_h2h_goals_for_away = {3, 3};
  MemorySink pane;
  write_essential_table(l, u, s, pane);

  const std::vector<std::string> text = {
      "         M  P  m p rb bzw bz  m p rb bzw bz",  //
      " 1 Alfa  6 16  6 9 +3   3  7",                 //
      " 2 Beta  6  7  6 9  0   1  5",                 //
      " 3 Gamma 6  7  6 7 -1   2  4  2 4 +1   1  2",  //
      " 4 Delta 6  4  6 7 -2   2  3  2 1 -1   0  1",
  };
  EXPECT_EQ(pane.lines, text);
  EXPECT_EQ(read_file("Tabele/liga_istotna.txt"), lines(text));
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty;"
                   "mb mecze 1;mb punkty 1;mb różnica bramek 1;mb bramki zdobyte wyjazd 1;mb bramki zdobyte 1;"
                   "mb mecze 2;mb punkty 2;mb różnica bramek 2;mb bramki zdobyte wyjazd 2;mb bramki zdobyte 2",
                   "1;Alfa;6;16;6;9;3;3;7", "2;Beta;6;7;6;9;0;1;5", "3;Gamma;6;7;6;7;-1;2;4;2;4;1;1;2",
                   "4;Delta;6;4;6;7;-2;2;3;2;1;-1;0;1"}));
}

// Two ties at level 0: Alfa-Beta played everything and was applied, Gamma-Delta
// was not; the unapplied rows stop after "m".
TEST_F(EssentialTable, TieNotAppliedShowsOnlyMatches) {
  Settings u = settings();
  u.goal_difference_criterion = u.goals_for_criterion = u.wins_criterion =
      u.away_wins_criterion = 0;
  League l = sample_league(u);
  l.levels[0] = level_value(4, {0, 1, 2, 3}, {0, 1});
  set_head_to_head(l.levels[0], {{2, 6, 3, 0}, {2, 0, 0, 3}, {1, 3, 2, 0}, {1, 0, 0, 2}});
  MemorySink pane;
  write_essential_table(l, u, example_widths(), pane);
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"         M  P  m p rb", " 1 Alfa  6 16  2 6 +3",
                                                  " 2 Beta  6  7  2 0 -3", " 3 Gamma 6  7  1", " 4 Delta 6  4  1"}));
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty;mb mecze;mb punkty;mb różnica bramek", "1;Alfa;6;16;2;6;3",
                   "2;Beta;6;7;2;0;-3", "3;Gamma;6;7;1", "4;Delta;6;4;1"}));

  // No group of the level applied: the head holds "m" alone.
  l.levels[0] = level_value(4, {2, 3}, {});
  l.levels[0].entry(2).matches = 1;
  l.levels[0].entry(3).matches = 1;
  pane.lines.clear();
  write_essential_table(l, u, example_widths(), pane);
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"         M  P  m", " 1 Alfa  6 16", " 2 Beta  6  7",
                                                  " 3 Gamma 6  7  1", " 4 Delta 6  4  1"}));
}

TEST_F(EssentialTable, NoLevelsWhenNoTieOrCriterionOff) {
  Settings u = settings();
  u.goal_difference_criterion = u.goals_for_criterion = u.wins_criterion =
      u.away_wins_criterion = 0;
  const std::vector<std::string> season_only = {"         M  P", " 1 Alfa  6 16", " 2 Beta  6  7", " 3 Gamma 6  7",
                                                  " 4 Delta 6  4"};
  League l = sample_league(u);
  l.head_to_head_repeat_count = 0;
  l.levels.clear();
  MemorySink pane;
  write_essential_table(l, u, example_widths(), pane);
  EXPECT_EQ(pane.lines, season_only);

  // Levels left in the state are not shown once the criterion is off.
  u.head_to_head_criterion = 0;
  pane.lines.clear();
  write_essential_table(sample_league(u), u, example_widths(), pane);
  EXPECT_EQ(pane.lines, season_only);
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty", "1;Alfa;6;16", "2;Beta;6;7", "3;Gamma;6;7", "4;Delta;6;4"}));
}

// Goal ratio cells, the remaining season columns, ex aequo labels and a name
// that needs CSV quoting.
TEST_F(EssentialTable, GoalRatioAndFurtherColumns) {
  Settings u = settings();
  u.head_to_head_criterion = 0;
  u.goal_ratio_criterion = 1;
  u.ranking_criterion = 1;
  u.draw_of_lots_criterion = 1;
  u.goals_for_criterion = u.wins_criterion = u.away_wins_criterion = 0;
  League l = league_with_matches({"A;B", "Cc", "Dd"}, {}, u);
  l.goals_for_count = {5, 0, 7};
  l.goals_against = {0, 0, 3};
  l.ranking = {-4, 12, 0};
  l.draw_of_lots = {3, 1, 2};
  l.is_ex_aequo = {0, 0, 1};
  l.ex_aequo = {2};
  ColumnWidths s;
  s.name_character_count = 3;
  s.digits_matches = 1;
  s.digits_points = 1;
  s.digits_goal_ratio = 5;
  s.digits_goal_difference = 2;
  s.digits_ranking = 2;
  s.digits_draw_of_lots = 1;
  MemorySink pane;
  write_essential_table(l, u, s, pane);

  EXPECT_EQ(pane.lines, (std::vector<std::string>{"       M P   IB  RB  R L", " 1 A;B 0 0  +inf +5 -4 3",
                                                  " 2 Cc  0 0 1.000  0 12 1", "   Dd  0 0 2.333 +4  0 2"}));
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty;iloraz bramek;różnica bramek;ranking;losowanie",
                   "1;\"A;B\";0;0;+inf;5;-4;3", "2;Cc;0;0;1;0;12;1", "  ;Dd;0;0;2.3333333333333335;4;0;2"}));
}

// Away goals and fewer goals conceded show their figures; fewer matches and
// the alphabet add nothing, as "M" and the name are always there.
TEST_F(EssentialTable, ColumnsOfTheNewerCriteria) {
  Settings u = settings();
  u.head_to_head_criterion = 0;
  u.goal_difference_criterion = u.goals_for_criterion = 0;
  u.wins_criterion = u.away_wins_criterion = 0;
  u.away_goals_criterion = 1;
  u.fewer_goals_against_criterion = 1;
  u.fewer_matches_criterion = 1;
  u.alphabetical_criterion = 1;
  League l = league_with_matches({"Aa", "Bb"}, {}, u);
  l.goals_for_away_count = {1234, 3};
  l.goals_against = {4, 10};
  MemorySink pane;
  write_essential_table(l, u, compute_widths(l, u), pane);
  EXPECT_EQ(pane.lines, (std::vector<std::string>{"      M P  BZW BS", " 1 Aa 0 0 1234  4", " 2 Bb 0 0    3 10"}));
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty;bramki zdobyte wyjazd;bramki stracone", "1;Aa;0;0;1234;4",
                   "2;Bb;0;0;3;10"}));
}

// Irish system: ratios divide by points per win for home matches and one more
// for away matches, in the season and in the head-to-head block alike.
TEST_F(EssentialTable, IrishPointsRatioUsesHomeAndAwayMaximum) {
  Settings u = settings();
  u.irish_system = 1;
  u.points_criterion = 0;
  u.points_ratio = 1;
  u.goal_difference_criterion = u.goals_for_criterion = u.wins_criterion =
      u.away_wins_criterion = 0;
  u.head_to_head_goal_difference_criterion = {0, 0};
  League l = league_with_matches({"Aa", "Bb", "Cc", "Dd"}, {}, u);
  // 10 points, 2 home and 2 away: 10 / (3*2 + 4*2) = 0.714, not 10/12.
  l.matches = {4, 3, 0, 2};
  l.home_matches = {2, 0, 0, 1};
  l.away_matches = {2, 0, 0, 1};
  l.points = {10, 5, 0, 0};  // Bb: matches only from starting values, so a maximum of 0
  l.levels.push_back(level_value(4, {0, 3}, {0, 3}));
  l.levels[0].entry(0) = {.matches = 2, .points = 4, .home_matches = 1, .away_matches = 1};
  l.levels[0].entry(3) = {.matches = 2, .points = 1, .home_matches = 1, .away_matches = 1};
  l.head_to_head_repeat_count = 1;
  ColumnWidths s;
  s.name_character_count = 2;
  s.digits_matches = 1;
  s.digits_points = 2;
  s.digits_h2h_matches = {1};
  s.digits_h2h_points = {1};
  MemorySink pane;
  write_essential_table(l, u, s, pane);

  EXPECT_EQ(pane.lines,
            (std::vector<std::string>{"      M  P   IP   m p   ip ", " 1 Aa 4 10 0.714  2 4 0.571", " 2 Bb 3  5 0.000",
                                      " 3 Cc 0  0 0.000", " 4 Dd 2  0 0.000  2 1 0.143"}));
  EXPECT_EQ(read_file("Tabele/liga_istotna.csv"),
            lines({"miejsce;drużyna;mecze;punkty;iloraz punktów;mb mecze;mb punkty;mb iloraz punktów",
                   "1;Aa;4;10;0.7142857142857143;2;4;0.5714285714285714", "2;Bb;3;5;0", "3;Cc;0;0;0",
                   "4;Dd;2;0;0.0;2;1;0.14285714285714285"}));
}

// Both files fail: the pane still gets every line, then one message per file
// in the order opened, and nothing is left in the folder.
TEST_F(EssentialTable, UnwritableFilesReportedAfterTheTable) {
  const Settings u = settings();
  std::filesystem::remove("Tabele");
  MemorySink pane;
  EXPECT_FALSE(write_essential_table(sample_league(u), u, example_widths(), pane));
  ASSERT_EQ(pane.lines.size(), 7U);
  EXPECT_EQ(pane.lines[4], " 4 Delta 6  4 -8  2 1  0");
  EXPECT_EQ(pane.lines[5], "Nie można zapisać pliku ./Tabele/liga_istotna.txt.");
  EXPECT_EQ(pane.lines[6], "Nie można zapisać pliku ./Tabele/liga_istotna.csv.");
  EXPECT_FALSE(std::filesystem::exists("Tabele"));
}

}  // namespace
}  // namespace punktomat::output
