// The essential table: only the columns that decided the order, with one
// head-to-head block per level that the standings used.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "league/criteria.h"
#include "league/scoring.h"
#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "output/total_block.h"
#include "output/writers.h"

namespace punktomat::output {

namespace {

using league::HeadToHeadValues;
using league::HeadToHeadLevel;
using league::Wide;

// The season columns in their order, each shown when its setting is on.
struct EssentialColumn {
  const SeasonColumn* column;
  Int Settings::*show;  // null: always
};
// The matches, the points and the primary average or ratio, then each
// criterion's own column from the catalogue, in its fixed order: fewer matches
// and the alphabet have none, as "M" and the name are always shown. A
// criterion's column is the season column with its abbreviation and header.
const std::vector<EssentialColumn>& season_columns() {
  static const std::vector<EssentialColumn> kColumns = [] {
    std::vector<EssentialColumn> l = {
        {&columns::kMatches, nullptr},
        {&columns::kPoints, nullptr},
        {&columns::kPointsAverage, &Settings::points_average},
        {&columns::kPointsRatio, &Settings::points_ratio},
    };
    for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
      const league::CriterionRow& r = league::criteria()[i];
      if (r.essential.abbreviation.empty()) {
        continue;
      }
      const auto* k = std::find_if(columns::kSeasonOf.begin(), columns::kSeasonOf.end(), [&](const SeasonColumn* c) {
        return c->head_row == r.essential.abbreviation && c->csv_header == r.essential.csv_header;
      });
      if (k == columns::kSeasonOf.end()) {
        std::abort();  // a catalogue row names a column that does not exist: caught by every test
      }
      l.push_back({*k, r.on});
    }
    return l;
  }();
  return kColumns;
}

// The head-to-head columns after "m" and "p"; a block's goal columns follow
// the criteria as set for either size of tie.
struct EssentialHeadToHeadColumn {
  const HeadToHeadColumn* column;
  Int Settings::*show = nullptr;
  std::array<Int, 2> Settings::*show_any = nullptr;
};
constexpr std::array<EssentialHeadToHeadColumn, 7> kHeadToHeadColumns = {{
    {&columns::kH2hMatches},
    {&columns::kH2hPoints},
    {&columns::kH2hPointsAverage, &Settings::points_average},
    {&columns::kH2hPointsRatio, &Settings::points_ratio},
    {&columns::kH2hGoalDifference, nullptr, &Settings::head_to_head_goal_difference_criterion},
    {&columns::kH2hGoalsForAway, nullptr, &Settings::head_to_head_away_goals_for_criterion},
    {&columns::kH2hGoalsFor, nullptr, &Settings::head_to_head_goals_for_criterion},
}};

bool shown(const Settings& u, Int Settings::*show, std::array<Int, 2> Settings::*any = nullptr) {
  if (any != nullptr) {
    return enabled((u.*any)[0]) || enabled((u.*any)[1]);
  }
  return show == nullptr || enabled(u.*show);
}

// The heads of quotient columns end one character before their column's
// right edge, so the piece is as wide as the cells below it.
bool head_row_with_gap(Kind r) {
  return r == Kind::average || r == Kind::points_ratio || r == Kind::goal_ratio;
}

// A team without matches has nothing to divide by; the same holds for a
// maximum of 0, which only a hand-edited points per win can give.
Wide max_points(const Settings& u, Int matches, Int home_matches, Int away_matches) {
  return matches == 0 ? 0 : league::maximum_points(u, matches, home_matches, away_matches);
}

// The head-to-head block of level p: "m", then the rest when the level's
// group was applied. "m" is two spaces from what precedes it.
// The three goal columns follow the mini-table's order as set.
template <class Cell>
void head_to_head_block(const Settings& u, bool applied, Cell&& cell) {
  constexpr std::size_t first_goal_column = 4;
  for (std::size_t i = 0; i < kHeadToHeadColumns.size(); ++i) {
    std::size_t j = i;
    if (i >= first_goal_column) {
      const league::Criterion c = u.head_to_head_order.full()[i - first_goal_column];
      j = first_goal_column + static_cast<std::size_t>(std::find(league::kHeadToHeadOrder.begin(),
                                                                  league::kHeadToHeadOrder.end(), c) -
                                                        league::kHeadToHeadOrder.begin());
    }
    const EssentialHeadToHeadColumn& k = kHeadToHeadColumns[j];
    if (j == 1 && !applied) {
      return;
    }
    if (shown(u, k.show, k.show_any)) {
      cell(*k.column, j == 0 ? 2 : 1);
    }
  }
}

// The table's columns and its rows of cells, one row at a time.
class EssentialTable {
 public:
  EssentialTable(const League& league, const Settings& u, const ColumnWidths& s)
      : league_(league),
        u_(u),
        // Levels exist only with the head-to-head criterion on; never read
        // past the levels the standings created.
        level_count_(enabled(u.head_to_head_criterion)
                             ? std::min(league.head_to_head_repeat_count,
                                        static_cast<int>(league.levels.size()))
                             : 0) {
    model_.columns = {place_column(), team_column(s.name_character_count)};
    for (const EssentialColumn& k : season_columns()) {
      if (shown(u_, k.show)) {
        add(*k.column, width(s, *k.column), " ", {}, {});
      }
    }
    for (int p = 0; p < level_count_; ++p) {
      const auto up = static_cast<std::size_t>(p);
      std::string number;
      if (level_count_ > 1) {
        number = ' ';
        number += std::to_string(p + 1);
      }
      constexpr std::string_view group_name = "mecze bezpośrednie";
      const std::string_view group = number.empty() ? group_name : model_.keep_text(std::string(group_name) + number);
      head_to_head_block(u_, !league_.levels[up].applied_list.empty(), [&](const HeadToHeadColumn& c, int gap) {
        add(c, width(s, c, up), gap == 2 ? "  " : " ", number, group);
      });
    }
    row_.reserve(model_.columns.size());
  }

  TableModel take_model() { return std::move(model_); }

  const std::vector<Cell>& row(std::size_t i) {
    const auto t = static_cast<std::size_t>(league_.place[i]);
    row_.clear();
    row_.push_back(Cell::make_place(i + 1, value(league_.is_ex_aequo, t) != 0));
    row_.push_back(Cell::make_team(t));

    const Wide max_value = max_points(u_, value(league_.matches, t), value(league_.home_matches, t),
                                      value(league_.away_matches, t));
    for (const EssentialColumn& k : season_columns()) {
      if (shown(u_, k.show)) {
        const SeasonColumn& c = *k.column;
        row_.push_back(make_cell(c.kind, value(league_.*c.a, t), c.b ? value(league_.*c.b, t) : 0, max_value));
      }
    }

    for (int p = 0; p < level_count_; ++p) {
      const auto up = static_cast<std::size_t>(p);
      const HeadToHeadLevel& level_value = league_.levels[up];
      // Only the levels at which the team was tied; there only "m" unless its
      // group was applied. A deeper tie always lies inside an applied group, so
      // the row stays a leading part of the head.
      if (value(level_value.in_tied, t) == 0) {
        continue;
      }
      const HeadToHeadValues m = level_value.values(static_cast<int>(t));
      const Wide head_to_head_max = max_points(u_, m.matches, m.home_matches, m.away_matches);
      head_to_head_block(u_, value(level_value.in_applied, t) != 0, [&](const HeadToHeadColumn& c, int) {
        row_.push_back(make_cell(c.kind, m.*c.a, c.b ? m.*c.b : 0, head_to_head_max));
      });
    }
    return row_;
  }

 private:
  template <class Field>
  void add(const Column<Field>& k, int width, std::string_view separator, std::string_view number,
             std::string_view group) {
    ColumnDescriptor d = column_descriptor(k, width, separator);
    if (!number.empty()) {
      d.csv_header = model_.keep_text(std::string(d.csv_header).append(number));
    }
    d.head_gap = head_row_with_gap(k.kind);
    d.group = group;
    model_.columns.push_back(d);
  }

  const League& league_;
  const Settings& u_;
  const int level_count_;
  TableModel model_{TableKind::essential};
  std::vector<Cell> row_;
};

}  // namespace

bool write_essential_table(const League& league, const Settings& u, const ColumnWidths& s, Sink& pane,
                         TableSet* keep) {
  TableOutput output(u, league.league_name, table_kind_name(TableKind::essential), pane);
  EssentialTable table(league, u, s);
  return write_place_rows(table.take_model(), league, false, output, keep,
                          [&](std::size_t i) { return std::span<const Cell>(table.row(i)); });
}

}  // namespace punktomat::output
