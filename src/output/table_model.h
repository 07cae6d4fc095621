#pragma once

// One table between the standings and every output form: columns with their
// descriptor and rows of typed cells. A writer makes the rows one at a time
// and hands each to the renderers of the text table and the CSV file, which
// forget it at once; only a run that wants a whole table (the web page, JSON,
// the clipboard, the image) keeps the rows, in a TableSet.
//
// A cell is a small POD and names a team by its index, so the cross table of
// 2000 teams kept whole is 4 million cells of 16 bytes and no strings.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "league/settings.h"
#include "output/explanation.h"

namespace punktomat::output {

enum class TableKind : std::uint8_t { essential, standard, full, cross };

// The kind as the table files and the page name it: "istotna", "standardowa",
// "pełna", "krzyżowa".
std::string_view table_kind_name(TableKind kind);

enum class CellType : std::uint8_t {
  empty,       // nothing shown (a missing match, a block the team has no part in)
  place,       // 1-based place, with the ex aequo flag
  team,        // index into the league's names
  integer,     // a count
  difference,  // plus-signed in the text
  ratio,       // an average or ratio; text with three decimals
  score,       // home and away goals, with the walkover flag
  diagonal,    // a team against itself in the cross table
};

enum class Alignment : std::uint8_t { left, right };

struct Cell {
  static constexpr std::uint8_t kExAequo = 1;  // place: level with the team above
  static constexpr std::uint8_t kWalkover = 2;  // score: awarded as a walkover
  // Ratio: a fixed value written without a quotient (nothing to divide by:
  // 0, or 1 for a goal ratio of 0:0), "0" / "1" in CSV.
  static constexpr std::uint8_t kFixed = 4;

  CellType type = CellType::empty;
  std::uint8_t flags = 0;
  union {
    Int number = 0;  // place, integer, difference
    double ratio;    // +infinity for a goal ratio of a:0
    std::uint32_t team;
    std::int32_t goals[2];  // home, away
  };

  bool ex_aequo() const { return (flags & kExAequo) != 0; }
  bool walkover() const { return (flags & kWalkover) != 0; }
  bool fixed() const { return (flags & kFixed) != 0; }

  static Cell make_place(std::size_t place, bool ex_aequo);
  static Cell make_team(std::size_t index);
  static Cell make_integer(Int v);
  static Cell make_difference(Int v);
  // a / b; with b == 0 the fixed value `when_zero` (0 or 1), or +infinity
  // when `infinite` says a:0 means so.
  static Cell make_ratio(Int a, double b, int when_zero, bool infinite = false);
  static Cell make_score(std::int32_t home, std::int32_t away, bool walkover);
  static Cell make_diagonal();
};
static_assert(sizeof(Cell) == 16);

// Inline: a cross table of 2000 teams makes 4 million of them a run.
inline Cell Cell::make_place(std::size_t place, bool ex_aequo) {
  Cell c;
  c.type = CellType::place;
  c.flags = ex_aequo ? kExAequo : 0;
  c.number = static_cast<Int>(place);
  return c;
}

inline Cell Cell::make_team(std::size_t index) {
  Cell c;
  c.type = CellType::team;
  c.team = static_cast<std::uint32_t>(index);
  return c;
}

inline Cell Cell::make_integer(Int v) {
  Cell c;
  c.type = CellType::integer;
  c.number = v;
  return c;
}

inline Cell Cell::make_difference(Int v) {
  Cell c;
  c.type = CellType::difference;
  c.number = v;
  return c;
}

inline Cell Cell::make_ratio(Int a, double b, int when_zero, bool infinite) {
  Cell c;
  c.type = CellType::ratio;
  if (b != 0) {
    c.ratio = static_cast<double>(a) / b;
  } else if (infinite && a != 0) {
    c.ratio = std::numeric_limits<double>::infinity();
  } else {
    c.flags = kFixed;
    c.ratio = when_zero;
  }
  return c;
}

inline Cell Cell::make_score(std::int32_t home, std::int32_t away, bool walkover) {
  Cell c;
  c.type = CellType::score;
  c.flags = walkover ? kWalkover : 0;
  c.goals[0] = home;
  c.goals[1] = away;
  return c;
}

inline Cell Cell::make_diagonal() {
  Cell c;
  c.type = CellType::diagonal;
  return c;
}

// The texts are views: of the column catalogue's static texts, or of texts
// the table keeps (TableModel::keep_text), so that building a table's columns
// allocates nothing for the fixed ones.
struct ColumnDescriptor {
  std::string_view text_head;     // as the text table heads it: "BZ"; the cross table: the place number
  std::string_view csv_header;    // "bramki stracome dom", "mb punkty 2"; the cross table: the team's name
  std::string_view abbreviation;  // as the page heads it: "BZ", "Msc."
  std::string_view meaning;       // the page's <abbr title>: "bramki stracone u siebie"; "" for none
  std::string_view group;         // "dom", "wyjazd", "mecze bezpośrednie 2", or ""
  CellType type = CellType::integer;
  Alignment alignment = Alignment::right;
  int width = 0;  // characters in the text table
  // The text table's layout: what precedes the cell, dashes as padding
  // ("12——5"), a head that ends one character before the column's edge.
  std::string_view separator;
  bool dashes = false;
  bool head_gap = false;
  bool in_csv = true;  // the cross table's CSV has no place column
};

class TableModel {
 public:
  TableModel() = default;
  explicit TableModel(TableKind table_kind) : kind(table_kind) {}
  TableModel(TableKind table_kind, std::vector<ColumnDescriptor> table_columns)
      : kind(table_kind), columns(std::move(table_columns)) {}
  // The columns' views may point into the texts this model keeps; a copy
  // would point into the original's.
  TableModel(const TableModel&) = delete;
  TableModel& operator=(const TableModel&) = delete;
  TableModel(TableModel&&) = default;
  TableModel& operator=(TableModel&&) = default;

  TableKind kind = TableKind::standard;
  std::vector<ColumnDescriptor> columns;
  // Rows may be shorter than the columns: the rest is empty.
  std::size_t row_count() const { return row_end_.size(); }
  std::span<const Cell> row(std::size_t r) const;
  void add_row(std::span<const Cell> cells);
  // Keeps a text for as long as the model lives, for a column to view.
  std::string_view keep_text(std::string text);

 private:
  std::list<std::string> texts_;  // a list: growing it never moves a kept text
  std::vector<Cell> cells_;
  std::vector<std::size_t> row_end_;
};

// What a run keeps of its tables for the outputs that need them whole.
struct TableSet {
  std::string league_name;
  std::string walkover_mark;
  std::string score_separator;
  std::vector<std::string> team_names;  // the league's, indexed by Cell::team
  std::vector<TableModel> tables;       // in the order written
  std::optional<Explanation> explanation;
  // What the published forms (page, PDF, printout, image) head the tables
  // with: the title setting or the league's name, with the part of the season
  // a partial run covers; empty means the league's name.
  std::string title;
  // The day of the data (the last match's, when the list has dates), as
  // shown ("28.09.2024"); empty when unknown.
  std::string data_date;
  // What names the page's and the JSON's files (League::league_name); empty:
  // the league's name.
  std::string file_stem;
  // When the tables were made, as shown ("15.12.2026, 10:55"); empty when
  // unknown.
  std::string made;

  std::string_view team_name(const Cell& c) const;
  // The cell as a published table shows it: a team's name, a score with the
  // run's separator and walkover mark, an ex aequo place empty.
  std::string cell_text(const Cell& c) const;
  std::string_view published_title() const { return title.empty() ? std::string_view(league_name) : std::string_view(title); }
  std::string_view files_name() const { return file_stem.empty() ? std::string_view(league_name) : std::string_view(file_stem); }
  // The standard table, else the first; nullptr when there is none.
  const TableModel* main_table() const;
};

// The cell as the text table shows it, unpadded: "+3", "1.667", "2-1*".
// The score separator and walkover mark are the run's.
void append_cell_text(std::string& out, const Cell& c, std::string_view score_separator, std::string_view mark);
// The cell as the CSV file holds it, unquoted: "3", "1.6666666666666667", "2-1*".
void append_cell_csv(std::string& out, const Cell& c, std::string_view score_separator, std::string_view mark);

// Turns rows of a standard, full or essential table into its text lines and
// CSV records as they come.
class LineRenderer {
 public:
  LineRenderer(const TableModel& table, const std::vector<std::string>& names);
  // The full table's line of group names above the heads ("dom", "wyjazd"),
  // each starting above its first column.
  const std::string& group_line();
  const std::string& head_line();
  const std::string& head_record();
  // Renders the row's text line and CSV record in one pass over its cells,
  // each count formatted once for both; read them with line() and record().
  void render(std::span<const Cell> row);
  const std::string& line() const { return line_; }
  const std::string& record() const { return record_; }

 private:
  // How a column's cells go into the line, decided once per table.
  enum class Layout : std::uint8_t { padded_right, padded_left, dashed };
  struct Column {
    std::string_view separator;
    std::size_t width = 0;
    Layout layout = Layout::padded_left;
    bool in_csv = true;
  };

  const TableModel& table_;
  const std::vector<std::string>& names_;
  std::vector<Column> layout_;
  std::string out_;
  std::string line_;
  std::string record_;
  std::string cell_;
};

}  // namespace punktomat::output
