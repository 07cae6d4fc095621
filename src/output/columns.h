#pragma once

// The columns of the standard, full and essential tables, each written once:
// its head, CSV header, width rule and cell. The width step and the writers
// both read these descriptors.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/scoring.h"
#include "league/settings.h"
#include "output/table_model.h"
#include "output/widths.h"

namespace punktomat::output {

// How a column turns its figures a (and b) into a cell, and so what widens it.
enum class Kind : std::uint8_t {
  number,          // a
  difference,         // a - b, plus-signed in the text
  goal_ratio,   // a / b; "1.000" for 0:0, "+inf" for a:0
  average,         // a / b; widens only under the Polish system
  points_ratio,  // a / maximum attainable points; widens as the average does
};

// A column of a team's season figures (Liga) or of its head-to-head figures at
// one level (HeadToHeadValues).
template <class Field>
struct Column {
  std::string_view head_row;
  std::string_view csv_header;
  // Its meaning as the web page's <abbr title> gives it; a column without one
  // is headed there by its CSV header.
  std::string_view meaning;
  Kind kind = Kind::number;
  Field a = nullptr;
  Field b = nullptr;
  int smallest = 0;  // least width
  // The width field; head-to-head columns have either one field shared by all
  // levels or one entry per level.
  int ColumnWidths::*width = nullptr;
  std::vector<int> ColumnWidths::*level_width = nullptr;
  // The width is computed only with this setting on (null: always).
  Int Settings::*condition = nullptr;
};

using SeasonColumn = Column<std::vector<Int> League::*>;
using HeadToHeadColumn = Column<Int league::HeadToHeadValues::*>;
// Season columns. "stracome" in the home header is the file format's own
// spelling; readers of these files expect it.
namespace columns {
using S = ColumnWidths;
using R = Kind;
inline constexpr SeasonColumn kMatches{"M", "mecze", "mecze", R::number, &League::matches, nullptr, 0, &S::digits_matches};
inline constexpr SeasonColumn kPoints{"P", "punkty", "punkty", R::number, &League::points, nullptr, 0, &S::digits_points};
inline constexpr SeasonColumn kPointsAverage{
    "ŚP", "średnia punktów", "średnia punktów", R::average, &League::points, &League::matches, 5, &S::digits_points_average, nullptr,
    &Settings::points_average};
inline constexpr SeasonColumn kPointsRatio{
    "IP", "iloraz punktów", "iloraz punktów", R::points_ratio, &League::points, &League::matches, 5, &S::digits_points_ratio, nullptr,
    &Settings::points_ratio};
inline constexpr SeasonColumn kGoalRatio{
    "IB", "iloraz bramek", "iloraz bramek", R::goal_ratio, &League::goals_for_count, &League::goals_against, 2, &S::digits_goal_ratio, nullptr,
    &Settings::goal_ratio_criterion};
inline constexpr SeasonColumn kGoalDifference{
    "RB", "różnica bramek", "różnica bramek", R::difference, &League::goals_for_count, &League::goals_against, 2, &S::digits_goal_difference, nullptr,
    &Settings::goal_difference_criterion};
inline constexpr SeasonColumn kGoalsForCount{"BZ", "bramki zdobyte", "bramki zdobyte", R::number, &League::goals_for_count, nullptr, 2,
                                       &S::digits_goals_for};
inline constexpr SeasonColumn kGoalsAgainst{"BS", "bramki stracone", "bramki stracone", R::number, &League::goals_against, nullptr, 2,
                                       &S::digits_goals_against};
inline constexpr SeasonColumn kWins{"Z", "zwycięstwa", "zwycięstwa", R::number, &League::wins, nullptr, 0,
                                          &S::digits_wins};
inline constexpr SeasonColumn kDraws{"R", "remisy", "remisy", R::number, &League::draws, nullptr, 0, &S::digits_draws};
inline constexpr SeasonColumn kLosses{"P", "porażki", "porażki", R::number, &League::losses, nullptr, 0, &S::digits_losses};
inline constexpr SeasonColumn kGoalsForHome{"BZ", "bramki zdobyte dom", "bramki zdobyte u siebie", R::number, &League::goals_for_home, nullptr, 2,
                                           &S::digits_goals_for_home};
inline constexpr SeasonColumn kGoalsAgainstHome{"BS", "bramki stracome dom", "bramki stracone u siebie", R::number, &League::goals_against_home, nullptr, 2,
                                           &S::digits_goals_against_home};
inline constexpr SeasonColumn kWinsHome{"Z", "zwycięstwa dom", "zwycięstwa u siebie", R::number, &League::wins_home, nullptr, 0,
                                              &S::digits_wins_home};
inline constexpr SeasonColumn kDrawsHome{"R", "remisy dom", "remisy u siebie", R::number, &League::draws_home, nullptr, 0,
                                          &S::digits_draws_home};
inline constexpr SeasonColumn kLossesHome{"P", "porażki dom", "porażki u siebie", R::number, &League::losses_home, nullptr, 0,
                                           &S::digits_losses_home};
inline constexpr SeasonColumn kGoalsForAwayCount{"BZ", "bramki zdobyte wyjazd", "bramki zdobyte na wyjeździe", R::number, &League::goals_for_away_count,
                                              nullptr, 2, &S::digits_goals_for_away};
inline constexpr SeasonColumn kGoalsAgainstAway{"BS", "bramki stracone wyjazd", "bramki stracone na wyjeździe", R::number, &League::goals_against_away,
                                              nullptr, 2, &S::digits_goals_against_away};
inline constexpr SeasonColumn kWinsAway{"Z", "zwycięstwa wyjazd", "zwycięstwa na wyjeździe", R::number, &League::wins_away,
                                                 nullptr, 0, &S::digits_wins_away};
inline constexpr SeasonColumn kDrawsAway{"R", "remisy wyjazd", "remisy na wyjeździe", R::number, &League::draws_away, nullptr, 0,
                                             &S::digits_draws_away};
inline constexpr SeasonColumn kLossesAway{"P", "porażki wyjazd", "porażki na wyjeździe", R::number, &League::losses_away, nullptr, 0,
                                              &S::digits_losses_away};
// The away wins as the essential table shows them: at least as wide as "ZW".
inline constexpr SeasonColumn kWinsAwayEssential{
    "ZW", "zwycięstwa wyjazd", "zwycięstwa na wyjeździe", R::number, &League::wins_away, nullptr, 2,
    &S::digits_wins_away_essential};
// The away goals as the essential table shows them: at least as wide as "BZW".
// Its page head has always been its CSV header, without a meaning.
inline constexpr SeasonColumn kGoalsForAwayEssential{
    "BZW", "bramki zdobyte wyjazd", "", R::number, &League::goals_for_away_count, nullptr, 3,
    &S::digits_goals_for_away_essential, nullptr, &Settings::away_goals_criterion};
inline constexpr SeasonColumn kRanking{"R", "ranking", "ranking", R::number, &League::ranking, nullptr, 0, &S::digits_ranking,
                                       nullptr, &Settings::ranking_criterion};
inline constexpr SeasonColumn kDrawOfLots{"L", "losowanie", "losowanie", R::number, &League::draw_of_lots, nullptr, 0,
                                         &S::digits_draw_of_lots, nullptr, &Settings::draw_of_lots_criterion};

inline constexpr std::array<const SeasonColumn*, 25> kSeasonOf = {
    &kMatches,          &kPoints,         &kPointsAverage,   &kPointsRatio,
    &kGoalRatio,  &kGoalDifference, &kGoalsForCount,           &kGoalsAgainst,
    &kWins,     &kDraws,         &kLosses,           &kGoalsForHome,
    &kGoalsAgainstHome,    &kWinsHome, &kDrawsHome,        &kLossesHome,
    &kGoalsForAwayCount, &kGoalsAgainstAway, &kWinsAway, &kWinsAwayEssential,
    &kDrawsAway,  &kLossesAway, &kRanking,           &kDrawOfLots,
    &kGoalsForAwayEssential};

// Head-to-head columns of one level; the CSV headers get the level number when
// there are several levels.
using M = league::HeadToHeadValues;
inline constexpr HeadToHeadColumn kH2hMatches{"m", "mb mecze", "mecze w meczach bezpośrednich", R::number, &M::matches, nullptr, 0, nullptr,
                                        &S::digits_h2h_matches};
inline constexpr HeadToHeadColumn kH2hPoints{"p", "mb punkty", "punkty w meczach bezpośrednich", R::number, &M::points, nullptr, 0, nullptr,
                                         &S::digits_h2h_points};
inline constexpr HeadToHeadColumn kH2hPointsAverage{
    "śp", "mb średnia punktów", "średnia punktów w meczach bezpośrednich", R::average, &M::points, &M::matches, 5, &S::digits_h2h_points_average, nullptr,
    &Settings::points_average};
inline constexpr HeadToHeadColumn kH2hPointsRatio{
    "ip", "mb iloraz punktów", "iloraz punktów w meczach bezpośrednich", R::points_ratio, &M::points, &M::matches, 5, &S::digits_h2h_points_ratio, nullptr,
    &Settings::points_ratio};
inline constexpr HeadToHeadColumn kH2hGoalDifference{"rb", "mb różnica bramek", "różnica bramek w meczach bezpośrednich", R::difference, &M::goals_for_count, &M::goals_against, 2,
                                                 nullptr, &S::digits_h2h_goal_difference};
inline constexpr HeadToHeadColumn kH2hGoalsForAway{"bzw", "mb bramki zdobyte wyjazd", "bramki zdobyte na wyjeździe w meczach bezpośrednich", R::number, &M::goals_for_away_count,
                                                 nullptr, 3, nullptr, &S::digits_h2h_goals_for_away};
inline constexpr HeadToHeadColumn kH2hGoalsFor{"bz", "mb bramki zdobyte", "bramki zdobyte w meczach bezpośrednich", R::number, &M::goals_for_count, nullptr, 2, nullptr,
                                          &S::digits_h2h_goals_for};

inline constexpr std::array<const HeadToHeadColumn*, 7> kMini = {
    &kH2hMatches,          &kH2hPoints,         &kH2hPointsAverage, &kH2hPointsRatio,
    &kH2hGoalDifference, &kH2hGoalsForAway, &kH2hGoalsFor};
}  // namespace kolumny

// Reads that stay in range even if a vector is shorter than the league: no
// writer may read past an array, whatever the standings left.
template <typename T>
T value(const std::vector<T>& v, std::size_t i) {
  return i < v.size() ? v[i] : T{};
}

inline std::string_view team_name(const League& league, std::size_t t) {
  return t < league.name.size() ? std::string_view(league.name[t]) : std::string_view();
}

inline int width(const ColumnWidths& s, const SeasonColumn& k) { return s.*k.width; }
inline int width(const ColumnWidths& s, const HeadToHeadColumn& k, std::size_t level_value) {
  if (k.width != nullptr) {
    return s.*k.width;
  }
  return value(s.*k.level_width, level_value);
}

// The width rule of a column over teams 0..n-1 with figures a and b.
int column_width(const League& league, const Settings& u, Kind kind, int smallest, const std::vector<Int>& a,
                     const std::vector<Int>& b);

// The cell of figures a and b; `maks` is the maximum attainable points of
// the row, read only by the points ratio.
Cell make_cell(Kind kind, Int a, Int b, league::Wide max_value);
// The cell as the text table shows it.
void text_cell(std::string& out, Kind kind, Int a, Int b, league::Wide max_value);

CellType cell_type(Kind kind);

// The model's descriptor of a column: its heads, meaning and cell type, at
// `width` characters after `separator` in the text table.
template <class Field>
ColumnDescriptor column_descriptor(const Column<Field>& k, int width, std::string_view separator) {
  ColumnDescriptor d;
  d.text_head = k.head_row;
  d.csv_header = k.csv_header;
  d.abbreviation = k.meaning.empty() ? k.csv_header : k.head_row;
  d.meaning = k.meaning;
  d.type = cell_type(k.kind);
  d.width = width;
  d.separator = separator;
  return d;
}
// The place and team columns that open the standard, full and essential tables.
ColumnDescriptor place_column();
ColumnDescriptor team_column(int width);

// A run of season columns in a text line: each after its separator, the
// dashed ones filled with dashes ("Z—R—P", "12——5—13").
struct BlockCell {
  const SeasonColumn* column;
  std::string_view before;
  bool dashes = false;
};

// The standard table's columns after the name; the full table's home and away blocks.
extern const std::array<BlockCell, 7> kTotalBlock;
extern const std::array<BlockCell, 5> kHomeBlock;
extern const std::array<BlockCell, 5> kAwayBlock;

}  // namespace punktomat::output
