#pragma once

// The league state that one table-building run works on: the season part
// (filled by the reader) and the standings part (filled by the standings step).
// Writers only read it.

#include <cstdint>
#include <string>
#include <vector>

#include "league/settings.h"

namespace punktomat::league {

using punktomat::Int;

// No match between a pair: both result matrices hold this value.
inline constexpr std::int32_t kNoMatch = -999;

// Head-to-head totals of one team at one level.
struct HeadToHeadValues {
  Int matches = 0;
  Int points = 0;
  Int goals_for_count = 0;
  Int goals_against = 0;
  Int goals_for_away_count = 0;
  Int home_matches = 0;
  Int away_matches = 0;
};

// One head-to-head level. Levels are created only when the standings reach
// them, so memory follows the levels actually used. A team that no mini-table
// of the level tallied has all values 0 there (width functions must count it
// as "0").
struct HeadToHeadLevel {
  std::vector<int> tied_list;       // tied list of this level, in order appended
  std::vector<int> applied_list;        // applied list of this level
  std::vector<std::uint8_t> in_tied;  // n flags: team is in the tied list
  std::vector<std::uint8_t> in_applied;   // n flags: team is in the applied list
  // Totals only for the teams tallied at this level, in the order first
  // tallied: the deeper the level, the fewer teams are still tied there.
  std::vector<HeadToHeadValues> mini;
  std::vector<int> head_to_head_index;  // per team: its entry in `mini`, or -1

  // A team's totals; zeros when no mini-table of this level tallied it.
  HeadToHeadValues values(int team) const {
    const auto t = static_cast<std::size_t>(team);
    return t < head_to_head_index.size() && head_to_head_index[t] >= 0 ? mini[static_cast<std::size_t>(head_to_head_index[t])]
                                                         : HeadToHeadValues{};
  }

  // The team's totals to add to, made on first use. Making one may move the
  // others, so take every reference needed only after making them all.
  HeadToHeadValues& entry(int team) {
    const auto t = static_cast<std::size_t>(team);
    if (t >= head_to_head_index.size()) {
      head_to_head_index.resize(t + 1, -1);
    }
    if (head_to_head_index[t] < 0) {
      head_to_head_index[t] = static_cast<int>(mini.size());
      mini.emplace_back();
    }
    return mini[static_cast<std::size_t>(head_to_head_index[t])];
  }
};

struct League {
  // What names the table files, set by the run: the league's name (from its
  // file name), with the part of the season of a table after a round or on a
  // day ("liga_po_3_kolejce", output::file_stem).
  std::string league_name;
  // The excluded teams as the reader was given them, 1-based, in the order typed.
  std::vector<Int> excluded;
  // Excluded teams typed by name: a non-empty entry k stands for wykluczeni[k],
  // which the reader sets to that team's number.
  std::vector<std::string> excluded_names;

  int n = 0;

  // Season statistics, one entry per team number.
  std::vector<std::string> name;  // UTF-8, as shown (text::shown_name); "*" appended per exclusion
  std::vector<Int> ranking;
  std::vector<Int> matches, points, goals_for_count, goals_against, wins, draws, losses;
  std::vector<Int> goals_for_home, goals_against_home, wins_home, draws_home, losses_home;
  std::vector<Int> goals_for_away_count, goals_against_away, wins_away, draws_away, losses_away;
  // Matches of the cross table only (starting values excluded); always sized n,
  // counted only under the Irish or Albanian system.
  std::vector<Int> home_matches, away_matches;

  // n*n result matrices, [home * n + away]; kNoMatch where no match.
  std::vector<std::int32_t> match_goals_for, match_goals_against;
  // n*n walkover flags: the cell carried the walkover mark `walkover_mark`.
  // A bit each: a byte each would be 4 MiB of a 2000-team league's peak.
  std::vector<bool> walkover;
  std::string walkover_mark;  // the walkover mark setting at the time of reading

  // The cell of home team `home` against `away` in the three matrices. (1, 2) of 4 teams -> 6.
  std::size_t match_index(std::size_t home, std::size_t away) const {
    return home * static_cast<std::size_t>(n) + away;
  }
  std::size_t match_index(int home, int away) const {
    return match_index(static_cast<std::size_t>(home), static_cast<std::size_t>(away));
  }
  std::int32_t match_goals_for_value(int home, int away) const { return match_goals_for[match_index(home, away)]; }
  std::int32_t match_goals_against_value(int home, int away) const { return match_goals_against[match_index(home, away)]; }
  bool played_value(int home, int away) const { return match_goals_for[match_index(home, away)] != kNoMatch; }
  bool match_walkover(int home, int away) const { return walkover[match_index(home, away)]; }

  // What the reader saw but did not take as meant (league/read_warnings.h),
  // one line each; the tables are the same without them.
  std::vector<std::string> warnings;

  // Error location left by the reader.
  Int row = -1;
  Int column = -1;

  // Standings state.
  std::vector<int> place;                                 // miejsce[p]: team at place p+1
  std::vector<int> ex_aequo;                                // team numbers, in order found
  std::vector<std::uint8_t> is_ex_aequo;                   // n flags mirroring ex_aequo
  std::vector<Int> draw_of_lots;                               // n draw numbers when the draw criterion is on, else empty
  std::vector<Int> alphabetically;                           // n Polish alphabetical ranks when that criterion is on, else empty
  std::vector<HeadToHeadLevel> levels;                          // head-to-head levels reached (level 0 first)
  int head_to_head_repeat_count = 0;  // depth counter
};

}  // namespace punktomat::league
