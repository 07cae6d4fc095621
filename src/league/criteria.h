#pragma once

// The catalogue of criteria: one row per criterion with everything the rest of
// the program says or computes about it. The window's check boxes and order
// dialog, the settings file, the standings, the explanation, the essential
// table and the web page all read these rows; adding a criterion is a row, its
// key function and its test.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "league/criterion.h"
#include "league/league.h"
#include "league/settings.h"

namespace punktomat::league {

// What a criterion compares for each of `teams` (the larger value ranks
// higher; "fewer" criteria give negated values). Some keys depend on the
// whole group, so the group is handed in at once.
using SeasonKey = void (*)(const League& league, std::span<const int> teams, std::span<Int> keys);
// The same inside a head-to-head mini-table, from one team's totals there.
using HeadToHeadKey = Int (*)(const HeadToHeadValues& m);

// A criterion's column in the essential table; an empty abbreviation: none
// (the matches and the name already show fewer matches and the alphabet).
struct EssentialColumn {
  std::string_view abbreviation;  // "RB"
  std::string_view csv_header;    // "różnica bramek"
};

struct CriterionRow {
  Criterion criterion;
  std::string_view token;  // in `kolejnosc_kryteriow`; "" for a primary criterion
  // Its switch; a primary criterion's radio flag.
  Int Settings::*on = nullptr;
  // Its switches inside the mini-table, for 2 and for 3 or more teams; null
  // when the mini-table never compares it.
  std::array<Int, 2> Settings::*in_head_to_head = nullptr;
  std::string_view window_label;  // its check box, as the window has always named it
  std::string_view name;          // "zwycięstwa na wyjeździe": the explanation and the web page
  // The explanation's name of the compared value when it is not the plain
  // figure: "mniej bramek straconych (bramki stracone ze znakiem minus)".
  std::string_view compared_as;
  // The mini-table's column head and CSV header after "mb ".
  std::string_view head_to_head_abbreviation;
  EssentialColumn essential;
  SeasonKey season_key = nullptr;
  HeadToHeadKey head_to_head_key = nullptr;
};

// Every criterion, indexed by Criterion: the orderable ones in the fixed
// order, then the primary ones.
const std::array<CriterionRow, kCriterionCount>& criteria();
inline const CriterionRow& row(Criterion c) { return criteria()[index_of(c)]; }

// The mini-table's fixed order of its compared values after the primary one
// (the order of an empty `kolejnosc_minitabeli`).
inline constexpr HeadToHeadFullOrder kHeadToHeadOrder = {Criterion::goal_difference, Criterion::away_goals,
                                                        Criterion::goals_for};

// The settings entry that stores `c`'s switch (its key).
const SettingDescriptor& switch_setting(Criterion c);

// "roznica_bramek, mecze_bezposrednie" -> the two criteria; "" -> an empty
// list; nullopt when a name is unknown or repeated.
std::optional<std::vector<Criterion>> parse_criteria_list(std::string_view text);

// The same for `kolejnosc_minitabeli`: only the criteria the mini-table
// compares ("roznica_bramek", "bramki_wyjazdowe", "bramki_zdobyte").
std::optional<std::vector<Criterion>> parse_head_to_head_list(std::string_view text);

// The shortest list that gives `full`: its tail already in the fixed order
// is left to the rule for missing names, so the fixed order is "" and a
// settings file's list stays as it was when the order did not change.
std::string criteria_list_text(std::span<const Criterion> full);
// The same for a full mini-table order, against its fixed order.
std::string head_to_head_list_text(const HeadToHeadFullOrder& full);

// The switched-on orderable criteria in the order a run applies them.
std::vector<Criterion> applied_criteria(const Settings& u);

// The applied order split at the head-to-head: the criteria acting with the
// primary one, and those after the mini-table (all of them when the
// head-to-head is off).
struct CriteriaSplit {
  std::vector<Criterion> before;
  std::vector<Criterion> after;
};
CriteriaSplit split_criteria(const Settings& u);

// Which primary criterion the flags choose: points unless the average or the ratio is on.
Criterion primary_criterion(const Settings& u);

// Goal ratio of a team, 1.0 for 0:0 and 9999 for goals without any conceded.
double goal_ratio(Int scored, Int conceded);
// Ratios normalised within a group to 0..9999, so that they compare as integers.
std::vector<Int> normalised_goal_ratios(const std::vector<double>& ratios);

}  // namespace punktomat::league
