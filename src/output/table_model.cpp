#include "output/table_model.h"

#include <cmath>
#include <limits>

#include "output/cells.h"

namespace punktomat::output {

std::string_view table_kind_name(TableKind kind) {
  switch (kind) {
    case TableKind::essential:
      return "istotna";
    case TableKind::standard:
      return "standardowa";
    case TableKind::full:
      return "pełna";
    case TableKind::cross:
      break;
  }
  return "krzyżowa";
}

Cell Cell::make_place(std::size_t place, bool ex_aequo) {
  Cell c;
  c.type = CellType::place;
  c.flags = ex_aequo ? kExAequo : 0;
  c.number = static_cast<Int>(place);
  return c;
}

Cell Cell::make_team(std::size_t index) {
  Cell c;
  c.type = CellType::team;
  c.team = static_cast<std::uint32_t>(index);
  return c;
}

Cell Cell::make_integer(Int v) {
  Cell c;
  c.type = CellType::integer;
  c.number = v;
  return c;
}

Cell Cell::make_difference(Int v) {
  Cell c;
  c.type = CellType::difference;
  c.number = v;
  return c;
}

Cell Cell::make_ratio(Int a, double b, int when_zero, bool infinite) {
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

Cell Cell::make_score(std::int32_t home, std::int32_t away, bool walkover) {
  Cell c;
  c.type = CellType::score;
  c.flags = walkover ? kWalkover : 0;
  c.goals[0] = home;
  c.goals[1] = away;
  return c;
}

Cell Cell::make_diagonal() {
  Cell c;
  c.type = CellType::diagonal;
  return c;
}

std::span<const Cell> TableModel::row(std::size_t r) const {
  const std::size_t begin = r == 0 ? 0 : row_end_[r - 1];
  return std::span<const Cell>(cells_).subspan(begin, row_end_[r] - begin);
}

void TableModel::add_row(std::span<const Cell> cells) {
  cells_.insert(cells_.end(), cells.begin(), cells.end());
  row_end_.push_back(cells_.size());
}

std::string_view TableSet::team_name(const Cell& c) const {
  return c.team < team_names.size() ? std::string_view(team_names[c.team]) : std::string_view();
}

const TableModel* TableSet::main_table() const {
  for (const TableModel& t : tables) {
    if (t.kind == TableKind::standard) {
      return &t;
    }
  }
  return tables.empty() ? nullptr : &tables.front();
}

namespace {

void append_score(std::string& out, const Cell& c, std::string_view separator, std::string_view mark) {
  out.append(Number(c.goals[0]).text());
  out.append(separator);
  out.append(Number(c.goals[1]).text());
  if (c.walkover()) {
    out.append(mark);
  }
}

}  // namespace

void append_cell_text(std::string& out, const Cell& c, std::string_view score_separator, std::string_view mark) {
  switch (c.type) {
    case CellType::empty:
    case CellType::team:
      return;
    case CellType::place:
      if (!c.ex_aequo()) {
        out.append(Number(c.number).text());
      }
      return;
    case CellType::integer:
      out.append(Number(c.number).text());
      return;
    case CellType::difference:
      with_plus(out, c.number);
      return;
    case CellType::ratio:
      if (std::isinf(c.ratio)) {
        out.append("+inf");
      } else {
        three_places(out, c.ratio);
      }
      return;
    case CellType::score:
      append_score(out, c, score_separator, mark);
      return;
    case CellType::diagonal:
      out.push_back('-');
      return;
  }
}

void append_cell_csv(std::string& out, const Cell& c, std::string_view score_separator, std::string_view mark) {
  switch (c.type) {
    case CellType::empty:
    case CellType::team:
    case CellType::diagonal:
      return;
    case CellType::place:
      csv_place_label(out, static_cast<std::size_t>(c.number - 1), c.ex_aequo());
      return;
    case CellType::integer:
    case CellType::difference:
      out.append(Number(c.number).text());
      return;
    case CellType::ratio:
      if (std::isinf(c.ratio)) {
        out.append("+inf");
      } else if (c.fixed()) {
        out.append(c.ratio == 0 ? "0" : "1");
      } else {
        csv_float(out, c.ratio);
      }
      return;
    case CellType::score:
      append_score(out, c, score_separator, mark);
      return;
  }
}

LineRenderer::LineRenderer(const TableModel& table, const std::vector<std::string>& names)
    : table_(table), names_(names) {}

const std::string& LineRenderer::group_line() {
  out_.clear();
  const auto& k = table_.columns;
  for (std::size_t i = 0; i < k.size();) {
    std::size_t j = i + 1;
    std::size_t span = width_value(k[i].width);
    while (j < k.size() && k[j].group == k[i].group) {
      span += text::utf8_length(k[j].separator) + width_value(k[j].width);
      ++j;
    }
    out_.append(k[i].separator);
    if (k[i].group.empty()) {
      spaces(out_, span);
    } else if (j < k.size()) {
      pad_right(out_, k[i].group, span);
    } else {
      out_.append(k[i].group);  // the last group's name ends the line
    }
    i = j;
  }
  return out_;
}

const std::string& LineRenderer::head_line() {
  out_.clear();
  for (const ColumnDescriptor& c : table_.columns) {
    out_.append(c.separator);
    const std::size_t w = width_value(c.width);
    if (c.head_gap) {
      pad_left(out_, c.text_head, width_value(c.width - 1));
      out_.push_back(' ');
    } else if (c.dashes) {
      dash_left(out_, c.text_head, w);
    } else if (c.alignment == Alignment::left) {
      pad_right(out_, c.text_head, w);
    } else {
      pad_left(out_, c.text_head, w);
    }
  }
  return out_;
}

const std::string& LineRenderer::head_record() {
  out_.clear();
  bool first = true;
  for (const ColumnDescriptor& c : table_.columns) {
    if (!c.in_csv) {
      continue;
    }
    if (!first) {
      out_.push_back(';');
    }
    first = false;
    out_.append(c.csv_header);
  }
  return out_;
}

const std::string& LineRenderer::text_line(std::span<const Cell> row) {
  out_.clear();
  for (std::size_t i = 0; i < row.size() && i < table_.columns.size(); ++i) {
    const ColumnDescriptor& c = table_.columns[i];
    const Cell& v = row[i];
    out_.append(c.separator);
    const std::size_t w = width_value(c.width);
    if (v.type == CellType::team) {
      pad_right(out_, v.team < names_.size() ? std::string_view(names_[v.team]) : std::string_view(), w);
      continue;
    }
    // Counts are most cells of every table: straight into the line, their
    // digits being one column each.
    if (v.type == CellType::integer && !c.dashes && c.alignment == Alignment::right) {
      const Number n(v.number);
      if (n.size() < w) {
        spaces(out_, w - n.size());
      }
      out_.append(n.text());
      continue;
    }
    cell_.clear();
    append_cell_text(cell_, v, {}, {});
    if (c.dashes) {
      dash_left(out_, cell_, w);
    } else if (c.alignment == Alignment::left) {
      pad_right(out_, cell_, w);
    } else {
      pad_left(out_, cell_, w);
    }
  }
  return out_;
}

const std::string& LineRenderer::csv_record(std::span<const Cell> row) {
  out_.clear();
  bool first = true;
  for (std::size_t i = 0; i < row.size() && i < table_.columns.size(); ++i) {
    if (!table_.columns[i].in_csv) {
      continue;
    }
    if (!first) {
      out_.push_back(';');
    }
    first = false;
    const Cell& v = row[i];
    if (v.type == CellType::team) {
      csv_field(out_, v.team < names_.size() ? std::string_view(names_[v.team]) : std::string_view());
    } else {
      append_cell_csv(out_, v, {}, {});
    }
  }
  return out_;
}

}  // namespace punktomat::output
