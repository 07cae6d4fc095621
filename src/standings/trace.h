#pragma once

// The decisions of one standings run, recorded as they are taken, for the
// explanation of the order. The standings fill it only when the caller hands
// one in; without it they do exactly the same work.

#include <cstdint>
#include <vector>

#include "league/criterion.h"
#include "league/league.h"

namespace punktomat::standings {

using punktomat::Int;

// What a compared value is: a criterion of the catalogue. A head-to-head
// step compares mini-table values, a further-criteria step season values; the
// step says which. The "fewer" criteria and the alphabet compare negated
// values, the goal ratio one normalised within the group (0..9999), the
// average and ratio thousandths toward zero.
using league::Criterion;

// One criterion reached by teams still level on every criterion before it.
// The teams are in the order the step left them, so equal neighbouring values
// are the teams it did not separate. {roznica_bramek, {Czarni, Wisłok}, {-1, -2}}.
struct Round {
  Criterion criterion = Criterion::points;
  std::vector<int> teams;
  std::vector<Int> values;
};

struct MissingMatch {
  int home_team = 0;
  int away_team = 0;
};

// One step applied to some teams of a tie group: the criteria the order puts
// before the head-to-head, a head-to-head mini-table or the further criteria.
struct Step {
  enum class Kind : std::uint8_t { head_to_head_table, further_criteria, criteria_before };
  Kind kind = Kind::further_criteria;
  int level_value = 0;            // head-to-head level; 0 for the tie group itself
  std::vector<int> teams;  // the teams the step was given, in their order then
  // Head-to-head only.
  bool applied = false;
  std::vector<league::HeadToHeadValues> mini;  // per team of `druzyny`
  std::vector<MissingMatch> missing;    // unplayed mutual matches of a skipped mini-table
  // The criteria that were on, in the order compared (none for a skipped
  // mini-table), and the rounds of those reached.
  std::vector<Criterion> criteria;
  std::vector<Round> rounds;
  // Further criteria only: the runs of teams still level at the end (ex aequo).
  std::vector<std::vector<int>> level;
};

// A run of teams level on the primary criterion, and every step taken on it
// in the order taken (a nested mini-table before the steps of its own runs).
struct TieGroup {
  int start_position = 0;  // 0-based place positions [start, stop)
  int stop_position = 0;
  Int value = 0;           // the shared primary key
  std::vector<int> teams;  // in the primary order
  std::vector<Step> steps;
};

struct Trace {
  Criterion primary = Criterion::points;  // points, average or ratio
  std::vector<int> excluded;               // teams moved to the last places, each once, in the order typed
  std::vector<TieGroup> groups;          // in place order
};

namespace detail {

// One element of a compared key: its kind and every team's value, in the
// order of the teams handed to save_rounds.
struct Column {
  Criterion criterion = Criterion::points;
  std::vector<Int> values;
};

// Records in `krok` the criteria of a comparison of whole keys (columns in the
// order they compare) and how it split `druzyny`, already sorted by those
// keys, largest first: one round per criterion and run of teams still level,
// depth first, so rounds read in place order. With `save_level`, the runs
// left level after the last column go to `krok.level`.
// Teams A, B, C with goal differences 3, 1, 1 and goals 9, 8, 8 -> a round of
// A, B, C on goal difference, then one of B, C on goals; level {{B, C}}.
void save_rounds(const std::vector<int>& teams, const std::vector<Column>& columns, Step& step,
                 bool save_level);

// Adds `krok` to the last tie group; when the range lies outside it (the
// further criteria or a mini-table run on their own), to a new group of the
// step's teams.
Step& add_step(Trace& trace, int start_position, int stop_position, Step step);

}  // namespace detail

}  // namespace punktomat::standings
