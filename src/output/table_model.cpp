#include "output/table_model.h"

#include <algorithm>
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

std::span<const Cell> TableModel::row(std::size_t r) const {
  const std::size_t begin = r == 0 ? 0 : row_end_[r - 1];
  return std::span<const Cell>(cells_).subspan(begin, row_end_[r] - begin);
}

void TableModel::add_row(std::span<const Cell> cells) {
  cells_.insert(cells_.end(), cells.begin(), cells.end());
  row_end_.push_back(cells_.size());
}

std::string_view TableModel::keep_text(std::string text) {
  return texts_.emplace_back(std::move(text));
}

std::string_view TableSet::team_name(const Cell& c) const {
  return c.team < team_names.size() ? std::string_view(team_names[c.team]) : std::string_view();
}

std::string TableSet::cell_text(const Cell& c) const {
  std::string text;
  if (c.type == CellType::team) {
    text = team_name(c);
  } else {
    append_cell_text(text, c, score_separator, walkover_mark);
  }
  return text;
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
    : table_(table), names_(names) {
  layout_.reserve(table.columns.size());
  for (const ColumnDescriptor& c : table.columns) {
    const Layout layout = c.dashes                           ? Layout::dashed
                          : c.alignment == Alignment::left ? Layout::padded_right
                                                           : Layout::padded_left;
    layout_.push_back(Column{c.separator, width_value(c.width), layout, c.in_csv});
  }
}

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

void LineRenderer::render(std::span<const Cell> row) {
  line_.clear();
  record_.clear();
  bool first = true;
  const std::size_t n = std::min(row.size(), layout_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Column& c = layout_[i];
    const Cell& v = row[i];
    if (c.separator.size() == 1) {
      line_.push_back(c.separator.front());
    } else {
      line_.append(c.separator);
    }
    if (c.in_csv) {
      if (!first) {
        record_.push_back(';');
      }
      first = false;
    }
    if (v.type == CellType::team) {
      const std::string_view name = v.team < names_.size() ? std::string_view(names_[v.team]) : std::string_view();
      pad_right(line_, name, c.width);
      if (c.in_csv) {
        csv_field(record_, name);
      }
      continue;
    }
    // Counts, differences and places are most cells of every table:
    // formatted once for both, their digits being one column each.
    if (v.type == CellType::integer || v.type == CellType::place || v.type == CellType::difference) {
      if (v.type == CellType::place && v.ex_aequo()) {
        spaces(line_, c.width);
        if (c.in_csv) {
          record_.append("  ");
        }
        continue;
      }
      const Number number(v.number);
      const bool plus = v.type == CellType::difference && v.number > 0;
      const std::size_t size = number.size() + (plus ? 1 : 0);
      const std::size_t gap = size < c.width ? c.width - size : 0;
      if (c.layout == Layout::padded_left) {
        spaces(line_, gap);
      } else if (c.layout == Layout::dashed) {
        for (std::size_t k = 0; k < gap; ++k) {
          line_.append(kDash);
        }
      }
      if (plus) {
        line_.push_back('+');
      }
      line_.append(number.text());
      if (c.layout == Layout::padded_right) {
        spaces(line_, gap);
      }
      if (c.in_csv) {
        record_.append(number.text());
      }
      continue;
    }
    cell_.clear();
    append_cell_text(cell_, v, {}, {});
    switch (c.layout) {
      case Layout::dashed:
        dash_left(line_, cell_, c.width);
        break;
      case Layout::padded_right:
        pad_right(line_, cell_, c.width);
        break;
      case Layout::padded_left:
        pad_left(line_, cell_, c.width);
        break;
    }
    if (c.in_csv) {
      append_cell_csv(record_, v, {}, {});
    }
  }
}

}  // namespace punktomat::output
