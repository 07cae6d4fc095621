// The cross table re-sorted by final place: CSV with team names, text with
// place numbers and every column sized to its own results.
//
// A league of 2000 teams gives 4 million cells, so lines are built by
// appending into one reused buffer and the column widths come from a single
// row-major pass over the result matrices.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "output/table_model.h"
#include "output/writers.h"

namespace punktomat::output {

namespace {

// Goals and place numbers are ASCII digits, so bytes and characters agree in
// these cells.

struct Widths {
  std::vector<std::size_t> home_goal_widths, ws;  // home / away goals, per column team, at least 1
  std::vector<std::uint8_t> wm;     // some match of the column carries the walkover mark
};

// Characters of a goal count as written; most are one or two digits.
std::size_t digits(std::int32_t v) {
  if (v >= 0 && v < 100) {
    return v < 10 ? 1 : 2;
  }
  return Number(v).size();
}

// Widths depend on team numbers only, never on the place order.
Widths column_widths(const League& league) {
  const auto n = static_cast<std::size_t>(std::max(league.n, 0));
  Widths s{std::vector<std::size_t>(n, 1), std::vector<std::size_t>(n, 1), std::vector<std::uint8_t>(n, 0)};
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t b = 0; b < n; ++b) {
      const std::size_t i = league.match_index(k, b);
      if (league.walkover[i]) {
        s.wm[b] = 1;
      }
      const std::int32_t z = league.match_goals_for[i];
      if (k == b || z == league::kNoMatch) {
        continue;
      }
      s.home_goal_widths[b] = std::max(s.home_goal_widths[b], digits(z));
      s.ws[b] = std::max(s.ws[b], digits(league.match_goals_against[i]));
    }
  }
  return s;
}

// Writes a row through a pointer into a buffer that the caller sized for it:
// no capacity check per piece, which a row of thousands of cells would pay.
class Pen {
 public:
  explicit Pen(char* p) : p_(p) {}
  void character(char c) { *p_++ = c; }
  void spaces(std::size_t k) {
    std::memset(p_, ' ', k);
    p_ += k;
  }
  void text(std::string_view s) {
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  // Goals are mostly one or two digits; the digits written, counted.
  std::size_t number(std::int32_t v) {
    if (v >= 0 && v < 10) {
      *p_++ = static_cast<char>('0' + v);
      return 1;
    }
    if (v >= 10 && v < 100) {
      *p_++ = static_cast<char>('0' + v / 10);
      *p_++ = static_cast<char>('0' + v % 10);
      return 2;
    }
    const Number l(v);
    text(l.text());
    return l.size();
  }
  // ("7", 3) -> "  7" for digits, whose bytes are characters.
  void right_aligned(std::string_view digits, std::size_t w) {
    if (digits.size() < w) {
      spaces(w - digits.size());
    }
    text(digits);
  }
  void number_right_aligned(std::int32_t v, std::size_t w) {
    if (v >= 0 && v < 10 && w >= 1) {
      spaces(w - 1);
      character(static_cast<char>('0' + v));
      return;
    }
    right_aligned(Number(v).text(), w);
  }
  const char* end() const { return p_; }

 private:
  char* p_;
};

// From this many teams on, the CSV file is written beside the text table
// (see sort_and_write_cross_table); below it a thread's start costs
// more than the file takes.
#if defined(__cpp_lib_jthread)
constexpr std::size_t kTeamsPerThread = 200;
#endif

// Places to show; never more than the place order holds.
std::size_t place_count(const League& league) {
  return std::min(static_cast<std::size_t>(std::max(league.n, 0)), league.place.size());
}

// A team's row of each goals matrix, copied in order: the columns are read in
// place order, all over the row, which straight from a matrix of tens of MiB
// would miss the cache at nearly every cell. The row's walkover flags are bits,
// a few hundred bytes that stay in the cache where they are. Whole rows: a
// place order shorter than the league still names any team.
class MatrixRow {
 public:
  explicit MatrixRow(const League& league)
      : league_(league), n_(static_cast<std::size_t>(std::max(league.n, 0))), goals_for_count_(n_), goals_against_(n_) {}
  void load(std::size_t a) {
    start_ = league_.match_index(a, std::size_t{0});
    const auto p = static_cast<std::ptrdiff_t>(start_);
    std::copy_n(league_.match_goals_for.begin() + p, n_, goals_for_count_.begin());
    std::copy_n(league_.match_goals_against.begin() + p, n_, goals_against_.begin());
  }
  std::int32_t goals_for_count(std::size_t b) const { return goals_for_count_[b]; }
  std::int32_t goals_against(std::size_t b) const { return goals_against_[b]; }
  bool walkover(std::size_t b) const { return league_.walkover[start_ + b]; }

 private:
  const League& league_;
  std::size_t n_;
  std::size_t start_ = 0;
  std::vector<std::int32_t> goals_for_count_, goals_against_;
};

// The rows of the table in place order as cells: the place, the team, then
// one cell per column team, in place order too.
class CrossTableRows {
 public:
  explicit CrossTableRows(const League& league)
      : league_(league), n_(place_count(league)), matrix_(league), row_(n_ + 2) {}
  std::size_t size() const { return n_; }
  // Makes the row of place p current.
  void load(std::size_t p) {
    p_ = p;
    a_ = static_cast<std::size_t>(league_.place[p]);
    matrix_.load(a_);
  }
  // The current row's cell against team b; inline, so that the text table,
  // written from these cells, keeps each in registers.
  Cell cell(std::size_t b) const {
    const std::int32_t z = matrix_.goals_for_count(b);
    if (a_ == b) {
      return Cell::make_diagonal();
    }
    if (z == league::kNoMatch) {
      return Cell();
    }
    return Cell::make_score(z, matrix_.goals_against(b), matrix_.walkover(b));
  }
  // The current row whole.
  std::span<const Cell> row() {
    row_[0] = Cell::make_place(p_ + 1, false);
    row_[1] = Cell::make_team(a_);
    for (std::size_t q = 0; q < n_; ++q) {
      row_[q + 2] = cell(static_cast<std::size_t>(league_.place[q]));
    }
    return row_;
  }
  std::span<const Cell> row(std::size_t p) {
    load(p);
    return row();
  }

 private:
  const League& league_;
  std::size_t n_;
  std::size_t p_ = 0;
  std::size_t a_ = 0;
  MatrixRow matrix_;
  std::vector<Cell> row_;
};

// `wyslij(std::string_view)` takes each record in turn.
template <class Send>
void save_csv(const League& league, const Settings& u, Send&& send) {
  const std::size_t n = place_count(league);
  const std::string& separator = u.score_separator;
  const std::string& character = league.walkover_mark;
  // Goals are digits; only the separator or the mark can force quoting.
  const bool quote_field = quoted_csv_field(separator + character);

  std::string line = "gospodarz\\gość";
  for (std::size_t q = 0; q < n; ++q) {
    line += ';';
    csv_field(line, team_name(league, static_cast<std::size_t>(league.place[q])));
  }
  send(line);

  // Every cell at its widest: two goal counts of an int32, the separator and
  // the mark, each doubled when quoted, with the quotes and the delimiter.
  const std::size_t max_cell = 2 * (2 * 11 + separator.size() + character.size()) + 3;
  std::string row;
  std::string cell;
  CrossTableRows rows(league);
  for (std::size_t p = 0; p < n; ++p) {
    const std::span<const Cell> cells = rows.row(p);
    line.clear();
    csv_field(line, team_name(league, cells[1].team));
    row.resize(line.size() + n * max_cell);
    std::memcpy(row.data(), line.data(), line.size());
    // Rows run to millions of cells: written through a pointer into room
    // sized above, with no capacity check or temporary string per cell.
    Pen w(row.data() + line.size());
    for (const Cell& c : cells.subspan(2)) {
      w.character(';');
      if (c.type != CellType::score) {
        continue;
      }
      if (!quote_field) {
        w.number(c.goals[0]);
        w.text(separator);
        w.number(c.goals[1]);
        if (c.walkover()) {
          w.text(character);
        }
        continue;
      }
      cell.clear();
      append_cell_csv(cell, c, separator, character);
      line.clear();
      csv_field(line, cell);
      w.text(line);
    }
    send(std::string_view(row.data(), static_cast<std::size_t>(w.end() - row.data())));
  }
}

// The table's columns: the place (not in the CSV file), the team, then one
// column per team in place order, headed by its place number in the text and
// by its name in the CSV file.
TableModel cross_table_model(const League& league) {
  TableModel model(TableKind::cross);
  ColumnDescriptor place = place_column();
  place.in_csv = false;
  ColumnDescriptor team = team_column(0);
  team.csv_header = "gospodarz\\gość";
  const std::size_t n = place_count(league);
  model.columns.reserve(n + 2);
  model.columns.push_back(place);
  model.columns.push_back(team);
  for (std::size_t q = 0; q < n; ++q) {
    ColumnDescriptor d;
    d.text_head = model.keep_text(std::to_string(q + 1));
    d.abbreviation = d.text_head;
    d.csv_header = model.keep_text(std::string(team_name(league, static_cast<std::size_t>(league.place[q]))));
    d.meaning = d.csv_header;
    d.type = CellType::score;
    d.separator = " ";
    model.columns.push_back(d);
  }
  return model;
}

}  // namespace

bool sort_and_write_cross_table(const League& league, const Settings& u, Sink& pane, TableSet* keep) {
  std::vector<OutputFile*> files;

  std::optional<OutputFile> csv;
  if (enabled(u.save_csv_file)) {
    csv.emplace(file_path(league.league_name, table_kind_name(TableKind::cross), "csv"), output_encoding(u));
  }
  // The CSV file is complete before the text table starts, so a failure is
  // reported with the others after the table.
  const auto write_csv = [&] {
    save_csv(league, u, [&](std::string_view record) { csv->line(record); });
    csv->close();
  };
  // A large league's CSV file is written on a second thread while the text
  // table is built: both only read the league, and the file is the only
  // thing the thread touches.
  // Without std::jthread (the web edition's library: WebAssembly there runs
  // one thread) the file is written first, like a small league's.
#if defined(__cpp_lib_jthread)
  std::exception_ptr thread_error;
  std::jthread thread;
  if (csv && place_count(league) >= kTeamsPerThread) {
    thread = std::jthread([&] {
      try {
        write_csv();
      } catch (...) {
        thread_error = std::current_exception();
      }
    });
  } else if (csv) {
#else
  if (csv) {
#endif
    write_csv();
  }
  if (csv) {
    files.push_back(&*csv);
  }
  std::optional<OutputFile> txt;
  if (enabled(u.save_txt_file)) {
    txt.emplace(file_path(league.league_name, table_kind_name(TableKind::cross), "txt"), output_encoding(u));
    files.push_back(&*txt);
  }
  pane.line("");

  const Widths s = column_widths(league);
  const std::string& separator = u.score_separator;
  const std::string& character = league.walkover_mark;
  const std::size_t long_character = text::utf8_length(character);
  const auto wm = [&](std::size_t b) { return s.wm[b] != 0 ? long_character : std::size_t{0}; };

  const std::size_t n = place_count(league);
  std::size_t bytes = 4;
  for (std::size_t q = 0; q < n; ++q) {
    const auto b = static_cast<std::size_t>(league.place[q]);
    bytes += 2 + s.home_goal_widths[b] + separator.size() + s.ws[b] + (s.wm[b] != 0 ? character.size() : 0) + 4;
  }
  std::string line;
  line.reserve(bytes);
  const auto send = [&]() {
    pane.line(line);
    if (txt) {
      txt->line(line);
    }
  };

  // Line 0: a one-digit number ends above the separator, a longer one above
  // the first character of the away goals.
  line = "  ";
  for (std::size_t q = 0; q < n; ++q) {
    const auto b = static_cast<std::size_t>(league.place[q]);
    const Number number(static_cast<Int>(q + 1));
    line += ' ';
    if (q + 1 <= 9) {
      pad_left(line, number.text(), 1 + s.home_goal_widths[b]);
      spaces(line, s.ws[b] + wm(b));
    } else {
      pad_left(line, number.text(), 2 + s.home_goal_widths[b]);
      spaces(line, s.ws[b] - 1 + wm(b));
    }
  }
  send();

  std::optional<TableModel> model;
  if (keep != nullptr) {
    model.emplace(cross_table_model(league));
  }
  // The rows: millions of cells, so each row is written through a pointer
  // into a buffer sized once for the longest row (`bajty` holds every cell
  // at its widest), with the columns' widths in place order.
  struct Column {
    std::size_t b, home_goal_widths, ws_wm;
  };
  std::vector<Column> columns(n);
  for (std::size_t q = 0; q < n; ++q) {
    const auto b = static_cast<std::size_t>(league.place[q]);
    columns[q] = {b, s.home_goal_widths[b], s.ws[b] + wm(b)};
    if (model) {
      model->columns[q + 2].width = static_cast<int>(s.home_goal_widths[b] + text::utf8_length(separator) + s.ws[b] + wm(b));
    }
  }
  std::string row(bytes, ' ');
  CrossTableRows rows(league);
  for (std::size_t p = 0; p < n; ++p) {
    rows.load(p);
    if (model) {
      model->add_row(rows.row());
    }
    Pen w(row.data());
    w.right_aligned(Number(static_cast<Int>(p + 1)).text(), 2);
    for (const Column& k : columns) {
      const Cell c = rows.cell(k.b);
      w.character(' ');
      if (c.type != CellType::score) {
        // The diagonal is always a hyphen, whatever the result separator.
        w.spaces(k.home_goal_widths);
        w.character(c.type == CellType::diagonal ? '-' : ' ');
        w.spaces(k.ws_wm);
        continue;
      }
      w.number_right_aligned(c.goals[0], k.home_goal_widths);
      w.text(separator);
      std::size_t taken = w.number(c.goals[1]);
      if (c.walkover()) {
        w.text(character);
        taken += long_character;
      }
      if (taken < k.ws_wm) {
        w.spaces(k.ws_wm - taken);
      }
    }
    const std::string_view ready_value(row.data(), w.end() - row.data());
    pane.line(ready_value);
    if (txt) {
      txt->line(ready_value);
    }
  }
  if (model) {
    keep->tables.push_back(std::move(*model));
  }

#if defined(__cpp_lib_jthread)
  if (thread.joinable()) {
    thread.join();
    if (thread_error) {
      std::rethrow_exception(thread_error);
    }
  }
#endif
  return close_files(files, pane);
}

}  // namespace punktomat::output
