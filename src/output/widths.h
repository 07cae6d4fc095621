#pragma once

#include <vector>

#include "league/settings.h"
#include "league/league.h"

namespace punktomat::output {

using league::League;

// Width functions scan teams 0..n-1 of the league.
// character_count over points 16, 7, -3 -> 2; over names -> longest name.
int character_count(const League& league, const std::vector<Int>& values);
int character_count(const League& league, const std::vector<std::string>& texts);
// Plus-signed differences +12, 0, -3 -> 3.
int signed_difference_character_count(const League& league, const std::vector<Int>& a, const std::vector<Int>& b);
// 5:0 -> 4 ("+inf"), 0:x -> 0, 7:3 -> 5, 25:2 -> 6.
int ratio_character_count(const League& league, const std::vector<Int>& a, const std::vector<Int>& b);

struct ColumnWidths {
  int name_character_count = 0;
  int digits_matches = 0;
  int digits_points = 0;
  int digits_points_average = 5;
  int digits_points_ratio = 5;
  int digits_goal_ratio = 2;
  int digits_goal_difference = 2;
  int digits_goals_for = 2;
  int digits_goals_against = 2;
  int digits_wins = 0;
  int digits_draws = 0;
  int digits_losses = 0;
  int digits_goals_for_home = 2;
  int digits_goals_against_home = 2;
  int digits_wins_home = 0;
  int digits_draws_home = 0;
  int digits_losses_home = 0;
  int digits_goals_for_away = 2;
  int digits_goals_against_away = 2;
  int digits_wins_away = 0;
  int digits_wins_away_essential = 2;
  int digits_goals_for_away_essential = 3;
  int digits_draws_away = 0;
  int digits_losses_away = 0;
  int digits_ranking = 0;
  int digits_draw_of_lots = 0;
  // One entry per head-to-head level used (max(1, L) entries).
  std::vector<int> digits_h2h_matches;
  std::vector<int> digits_h2h_points;
  std::vector<int> digits_h2h_goal_difference;
  std::vector<int> digits_h2h_goals_for;
  std::vector<int> digits_h2h_goals_for_away;
  int digits_h2h_points_average = 5;
  int digits_h2h_points_ratio = 5;
};

// The width step: every width of the run, after the standings.
ColumnWidths compute_widths(const League& league, const Settings& u);

}  // namespace punktomat::output
