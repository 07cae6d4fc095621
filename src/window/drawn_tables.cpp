#include "window/drawn_tables.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "output/html_page.h"

namespace punktomat::window {

namespace {

using output::Cell;
using output::CellType;
using output::ColumnDescriptor;
using output::TableModel;
using output::TableSet;

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr double kCellPoints = 9.5;      // a table that fits is drawn at this size
constexpr double kSmallestPoints = 6.5;  // smaller is hard to read on paper: split into column blocks
constexpr double kTitleScale = 1.3;      // titles are larger than the cells, never smaller
constexpr double kRowScale = 1.45;       // a row's height, of the font's line height
constexpr double kPadding = 0.3;         // each side of a cell, of the font's line height
constexpr double kImageWidth = 540;      // logical pixels; 1080 in the image
constexpr double kImageMargin = 24;

QFont font_at(double points, bool bold = false) {
  QFont f = QGuiApplication::font();
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Widths of texts at kCellPoints on one device, each distinct text measured
// once: the cross table of 300 teams has 90 000 cells and a few hundred texts.
class Measure {
 public:
  explicit Measure(QPaintDevice* device)
      : regular_(font_at(kCellPoints), device), bold_(font_at(kCellPoints, true), device) {}
  double width(const QString& text, bool bold = false) {
    QHash<QString, double>& cache = bold ? bold_cache_ : cache_;
    const auto found = cache.constFind(text);
    if (found != cache.cend()) {
      return *found;
    }
    const double w = (bold ? bold_ : regular_).horizontalAdvance(text);
    cache.insert(text, w);
    return w;
  }
  double line() const { return regular_.height(); }

 private:
  QFontMetricsF regular_, bold_;
  QHash<QString, double> cache_, bold_cache_;
};

// Rows and columns of texts with their widths at kCellPoints, padding included.
struct Grid {
  std::size_t columns = 0;
  std::vector<QString> heads;
  std::vector<QString> groups;  // per column; empty when the table has none
  std::vector<Qt::Alignment> alignment;
  std::vector<QString> cells;  // row after row
  std::vector<double> cell_widths;
  std::vector<double> widths;
  std::size_t rows() const { return columns == 0 ? 0 : cells.size() / columns; }
  std::vector<std::size_t> all() const {
    std::vector<std::size_t> shown(columns);
    std::iota(shown.begin(), shown.end(), std::size_t{0});
    return shown;
  }
  const QString& cell(std::size_t r, std::size_t c) const { return cells[r * columns + c]; }

  void measure(Measure& m) {
    const double pad = 2 * kPadding * m.line();
    widths.assign(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
      widths[c] = m.width(heads[c], true) + pad;
    }
    cell_widths.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      cell_widths[i] = m.width(cells[i]);
      double& w = widths[i % columns];
      w = std::max(w, cell_widths[i] + pad);
    }
    // A group's name ("mecze bezpośrednie") may be wider than its columns:
    // they share the difference.
    for (std::size_t i = 0; i < groups.size();) {
      std::size_t j = i + 1;
      double span = widths[i];
      while (j < groups.size() && groups[j] == groups[i]) {
        span += widths[j];
        ++j;
      }
      const double needed = groups[i].isEmpty() ? 0 : m.width(groups[i], true) + pad;
      if (needed > span) {
        for (std::size_t k = i; k < j; ++k) {
          widths[k] += (needed - span) / static_cast<double>(j - i);
        }
      }
      i = j;
    }
  }
  double width(const std::vector<std::size_t>& shown) const {
    double w = 0;
    for (const std::size_t c : shown) {
      w += widths[c];
    }
    return w;
  }
};

// The legend of a table's heads, the same as the page's: no tooltips on
// paper or in an image.
QString legend(const TableSet& set, const TableModel& t) {
  QStringList parts;
  for (const std::string& entry : output::legend_entries(set, t)) {
    parts << q(entry);
  }
  return parts.isEmpty() ? QString() : QStringLiteral("Oznaczenia: %1.").arg(parts.join(QStringLiteral(", ")));
}

struct PreparedTable {
  QString title;
  QString description;  // what the table is, in words
  QString legend;
  Grid grid;
};

PreparedTable prepare(const TableSet& set, const TableModel& t, Measure& m) {
  PreparedTable p;
  p.title = QStringLiteral("%1 — %2").arg(q(set.published_title()), q(output::kind_name(output::table_kind_name(t.kind))));
  p.description = q(output::table_description(t.kind));
  p.legend = legend(set, t);
  Grid& g = p.grid;
  g.columns = t.columns.size();
  const bool grouped =
      std::any_of(t.columns.begin(), t.columns.end(), [](const ColumnDescriptor& c) { return !c.group.empty(); });
  for (const ColumnDescriptor& c : t.columns) {
    g.heads.push_back(c.type == CellType::place ? QStringLiteral("Msc.") : q(c.abbreviation));
    if (grouped) {
      g.groups.push_back(q(c.group));
    }
    g.alignment.push_back(c.type == CellType::team    ? Qt::AlignLeft
                          : c.type == CellType::score ? Qt::AlignHCenter
                                                      : Qt::AlignRight);
  }
  if (t.kind == output::TableKind::cross) {
    g.heads[1].clear();
  }
  g.cells.reserve(t.row_count() * g.columns);
  for (std::size_t r = 0; r < t.row_count(); ++r) {
    const std::span<const Cell> row = t.row(r);
    for (std::size_t c = 0; c < g.columns; ++c) {
      g.cells.push_back(c < row.size() ? q(set.cell_text(row[c])) : QString());
    }
  }
  g.measure(m);
  return p;
}

Grid small_grid(const output::ExplanationSmallTable& t, Measure& m) {
  Grid g;
  g.columns = t.columns.size() + 1;
  g.heads.push_back(QStringLiteral("Drużyna"));
  g.alignment.push_back(Qt::AlignLeft);
  for (const auto& c : t.columns) {
    g.heads.push_back(q(c.head_row));
    g.alignment.push_back(Qt::AlignRight);
  }
  for (std::size_t r = 0; r < t.teams.size(); ++r) {
    g.cells.push_back(q(t.teams[r]));
    for (const auto& c : t.columns) {
      g.cells.push_back(r < c.cells.size() ? q(c.cells[r]) : QString());
    }
  }
  g.measure(m);
  return g;
}

// The type of one size on the device: fonts and the heights that follow.
struct Type {
  Type(QPaintDevice* device, double points)
      : size(points),
        regular(font_at(points)),
        bold(font_at(points, true)),
        title(font_at(std::max(points, kCellPoints) * kTitleScale, true)) {
    const QFontMetricsF m(regular, device);
    line = m.height();
    ascent = m.ascent();
    row = line * kRowScale;
    const QFontMetricsF t(title, device);
    title_line = t.height() * 1.6;
    title_ascent = t.ascent();
  }
  double size;
  QFont regular, bold, title;
  double line = 0, ascent = 0, row = 0, title_line = 0, title_ascent = 0;
};

using Op = std::function<void(QPainter&)>;

struct Page {
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  std::vector<Op> ops;
};

// Where things go: fills pages top to bottom, starting a page when the next
// piece does not fit; `height` is unlimited for the image.
class Flow {
 public:
  Flow(QPaintDevice* device, std::function<QSizeF(QPageLayout::Orientation)> area, double top)
      : device_(device), area_(std::move(area)), top_(top) {}

  std::vector<Page>& pages() { return pages_; }
  double y() const { return y_; }
  double width() const { return pages_.empty() ? 0 : area_(pages_.back().orientation).width(); }
  double room() const {
    return pages_.empty() ? 0 : area_(pages_.back().orientation).height() - y_;
  }
  double fresh_room(QPageLayout::Orientation o) const { return area_(o).height() - top_; }
  bool page_empty() const { return y_ <= top_; }

  void new_page(QPageLayout::Orientation o) {
    pages_.push_back(Page{o, {}});
    y_ = top_;
  }
  // A page of orientation `o` with `height` left on it.
  void need(QPageLayout::Orientation o, double height) {
    if (pages_.empty() || pages_.back().orientation != o || (room() < height && !page_empty())) {
      new_page(o);
    }
  }
  void add(double height, Op op) {
    pages_.back().ops.push_back(std::move(op));
    y_ += height;
  }
  void skip(double height) { y_ += height; }

  // The height of a paragraph wrapped to the page's width past `indent`.
  double paragraph_height(const QString& text, const QFont& font, double indent, QPageLayout::Orientation o) const {
    if (text.isEmpty()) {
      return 0;
    }
    const QFontMetricsF m(font, device_);
    return m.boundingRect(QRectF(0, 0, area_(o).width() - indent, 1e9), Qt::TextWordWrap, text).height();
  }

  // A paragraph wrapped to the page's width past `indent`.
  void paragraph(const QString& text, const QFont& font, double indent, double after) {
    const double w = width() - indent;
    const double h = paragraph_height(text, font, indent, pages_.back().orientation);
    need(pages_.back().orientation, h);
    const double y = y_;
    add(h + after, [=](QPainter& p) {
      p.setFont(font);
      p.drawText(QRectF(indent, y, w, h + 1), Qt::TextWordWrap, text);
    });
  }

 private:
  QPaintDevice* device_;
  std::function<QSizeF(QPageLayout::Orientation)> area_;
  double top_;
  std::vector<Page> pages_;
  double y_ = 0;
};

// The rows [first, last) of a grid's chosen columns at `scale` of their
// measured widths, the header rows first.
void draw_grid_part(QPainter& p, const Grid& g, const std::vector<std::size_t>& shown, double scale, const Type& type,
                    double x0, double y, std::size_t first, std::size_t last) {
  const double pad = kPadding * type.line;
  double total = 0;
  for (const std::size_t c : shown) {
    total += g.widths[c] * scale;
  }
  const QColor rule(0x55, 0x55, 0x55);
  if (!g.groups.empty()) {
    p.setFont(type.bold);
    double x = x0;
    for (std::size_t i = 0; i < shown.size();) {
      std::size_t j = i + 1;
      double w = g.widths[shown[i]] * scale;
      while (j < shown.size() && g.groups[shown[j]] == g.groups[shown[i]]) {
        w += g.widths[shown[j]] * scale;
        ++j;
      }
      if (!g.groups[shown[i]].isEmpty()) {
        p.drawText(QRectF(x, y, w, type.row), Qt::AlignHCenter | Qt::AlignVCenter, g.groups[shown[i]]);
        p.setPen(rule);
        p.drawLine(QPointF(x + pad, y + type.row - 1), QPointF(x + w - pad, y + type.row - 1));
        p.setPen(Qt::black);
      }
      x += w;
      i = j;
    }
    y += type.row;
  }
  p.setFont(type.bold);
  double x = x0;
  for (const std::size_t c : shown) {
    const double w = g.widths[c] * scale;
    const Qt::Alignment a = g.alignment[c] == Qt::AlignLeft ? Qt::AlignLeft : Qt::AlignRight;
    p.drawText(QRectF(x + pad, y, w - 2 * pad, type.row), a | Qt::AlignVCenter, g.heads[c]);
    x += w;
  }
  y += type.row;
  p.setPen(rule);
  p.drawLine(QPointF(x0, y), QPointF(x0 + total, y));
  p.setPen(Qt::black);

  p.setFont(type.regular);
  const double baseline = (type.row - type.line) / 2 + type.ascent;
  for (std::size_t r = first; r < last; ++r) {
    if (r % 2 == 1) {
      p.fillRect(QRectF(x0, y, total, type.row), QColor(0xf0, 0xf0, 0xf0));
    }
    x = x0;
    for (const std::size_t c : shown) {
      const double w = g.widths[c] * scale;
      const std::size_t i = r * g.columns + c;
      const QString& text = g.cells[i];
      if (!text.isEmpty()) {
        double tw = g.cell_widths[i] * scale;
        double left = x + pad;
        if (tw > w - 2 * pad) {
          // Only a name longer than a page's share: cut with an ellipsis
          // rather than run into the next column.
          const QFontMetricsF m(type.regular, p.device());
          const QString cut = m.elidedText(text, Qt::ElideRight, w - 2 * pad);
          p.drawText(QPointF(left, y + baseline), cut);
          x += w;
          continue;
        }
        if (g.alignment[c] == Qt::AlignRight) {
          left = x + w - pad - tw;
        } else if (g.alignment[c] == Qt::AlignHCenter) {
          left = x + (w - tw) / 2;
        }
        p.drawText(QPointF(left, y + baseline), text);
      }
      x += w;
    }
    y += type.row;
  }
}

// How a table goes on paper: its orientation, type size and column blocks.
struct Fit {
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  double points = kCellPoints;
  std::vector<std::vector<std::size_t>> blocks;
};

Fit fit(const Grid& g, double portrait, double landscape) {
  Fit f;
  const std::vector<std::size_t> all = g.all();
  const double natural = g.width(all);
  if (natural <= portrait) {
    f.blocks = {all};
    return f;
  }
  f.orientation = QPageLayout::Landscape;
  if (natural <= landscape) {
    f.blocks = {all};
    return f;
  }
  f.points = kCellPoints * landscape / natural;
  if (f.points >= kSmallestPoints || g.columns <= 2) {
    f.points = std::max(f.points, kSmallestPoints);
    f.blocks = {all};
    return f;
  }
  // The place and team columns open every block.
  f.points = kSmallestPoints;
  const double scale = f.points / kCellPoints;
  const double fixed = (g.widths[0] + g.widths[1]) * scale;
  std::vector<std::size_t> block{0, 1};
  double w = fixed;
  for (std::size_t c = 2; c < g.columns; ++c) {
    const double cw = g.widths[c] * scale;
    if (block.size() > 2 && w + cw > landscape) {
      f.blocks.push_back(block);
      block = {0, 1};
      w = fixed;
    }
    block.push_back(c);
    w += cw;
  }
  f.blocks.push_back(block);
  return f;
}

// The description's and the legend's type: a little smaller than the cells.
QFont small_font(double points) { return font_at(std::max(points * 0.9, kSmallestPoints)); }

// Lays one table out on the flow: per block its title, the header rows, the
// rows (the header again on every page it continues on), then the legend.
void flow_table(Flow& flow, QPaintDevice* device, const PreparedTable& t, const Fit& f) {
  const Type type(device, f.points);
  const double scale = f.points / kCellPoints;
  const Grid& g = t.grid;
  const double head = type.row * (g.groups.empty() ? 1 : 2) + 2;
  const std::size_t rows = g.rows();
  for (std::size_t b = 0; b < f.blocks.size(); ++b) {
    const std::vector<std::size_t>& shown = f.blocks[b];
    QString title = t.title;
    if (f.blocks.size() > 1) {
      title += QStringLiteral(" (kolumny %1–%2 z %3)").arg(shown[2] - 1).arg(shown.back() - 1).arg(g.columns - 2);
    }
    const double words = (b == 0 ? flow.paragraph_height(t.description, small_font(f.points), 0, f.orientation) : 0) +
                         flow.paragraph_height(t.legend, small_font(f.points), 0, f.orientation) + type.line;
    const double whole = type.title_line + head + static_cast<double>(rows) * type.row + words;
    if (whole <= flow.fresh_room(f.orientation)) {
      flow.need(f.orientation, whole);  // kept on one page
    } else {
      flow.need(f.orientation, type.title_line + head + 3 * type.row);
    }
    {
      const double y = flow.y();
      const QFont font = type.title;
      const double ascent = type.title_ascent;
      flow.add(type.title_line, [=](QPainter& p) {
        p.setFont(font);
        p.drawText(QPointF(0, y + ascent), title);
      });
    }
    if (b == 0 && !t.description.isEmpty()) {
      flow.paragraph(t.description, small_font(f.points), 0, type.line * 0.4);
    }
    std::size_t r = 0;
    do {
      if (flow.room() < head + type.row && !flow.page_empty()) {
        flow.new_page(f.orientation);
      }
      const auto fitting = static_cast<std::size_t>(std::max(1.0, std::floor((flow.room() - head) / type.row)));
      const std::size_t last = std::min(rows, r + fitting);
      const double y = flow.y();
      flow.add(head + static_cast<double>(last - r) * type.row,
               [&g, shown, scale, type, y, r, last](QPainter& p) { draw_grid_part(p, g, shown, scale, type, 0, y, r, last); });
      r = last;
    } while (r < rows);
    flow.skip(type.line * 0.4);
    if (!t.legend.isEmpty()) {
      flow.paragraph(t.legend, small_font(f.points), 0, 0);
    }
    flow.skip(type.line * 1.5);
  }
}

void flow_explanation(Flow& flow, QPaintDevice* device, const output::Explanation& e, Measure& m,
                      std::vector<Grid>& small_grids) {
  const Type type(device, kCellPoints);
  const QPageLayout::Orientation o = QPageLayout::Portrait;
  flow.need(o, type.title_line + type.line * 3);
  flow.paragraph(q(e.title), type.title, 0, type.line * 0.5);
  for (const std::string& note : e.notes) {
    flow.paragraph(q(note), type.regular, 0, type.line * 0.3);
  }
  const double indent = type.line * 1.5;
  // The grids are drawn later, when the pages are painted: they stay put.
  std::size_t small_count = 0;
  for (const auto& g : e.groups) {
    for (const auto& s : g.steps) {
      small_count += s.small_table ? 1 : 0;
    }
  }
  small_grids.reserve(small_count);
  for (const auto& g : e.groups) {
    flow.need(o, type.line * 4);
    flow.paragraph(q(g.header), type.bold, 0, type.line * 0.3);
    for (const auto& s : g.steps) {
      flow.paragraph(q(s.header), type.bold, indent, type.line * 0.2);
      if (s.small_table) {
        small_grids.push_back(small_grid(*s.small_table, m));
        const Grid& grid = small_grids.back();
        const std::vector<std::size_t> shown = grid.all();
        const double h = type.row * static_cast<double>(grid.rows() + 1) + 2;
        flow.need(o, h);
        const double y = flow.y();
        const double x = indent * 2;
        flow.add(h + type.line * 0.3, [&grid, shown, type, x, y](QPainter& p) {
          draw_grid_part(p, grid, shown, 1.0, type, x, y, 0, grid.rows());
        });
      }
      for (const std::string& sentence : s.sentences) {
        flow.paragraph(q(sentence), type.regular, indent * 2, type.line * 0.2);
      }
    }
    flow.skip(type.line * 0.6);
  }
}

// The day of the data and the making time, those the run knows: "stan
// danych: 28.09.2024 · tabele utworzono 15.12.2026, 10:55".
QStringList dates(const TableSet& set) {
  QStringList parts;
  if (!set.data_date.empty()) {
    parts << QStringLiteral("stan danych: %1").arg(q(set.data_date));
  }
  if (!set.made.empty()) {
    parts << QStringLiteral("tabele utworzono %1").arg(q(set.made));
  }
  return parts;
}

}  // namespace

bool paint_pages(QPagedPaintDevice& device, const TableSet& set) {
  const QPageLayout start = device.pageLayout();
  const int dpi = device.logicalDpiX();
  const auto area = [&](QPageLayout::Orientation o) {
    QPageLayout l = start;
    l.setOrientation(o);
    return l.paintRectPixels(dpi).size().toSizeF();
  };
  const QFont head_font = font_at(8.5);
  const QFontMetricsF head_metrics(head_font, &device);
  const double head_height = head_metrics.height() * 2.2;

  Measure m(&device);
  std::vector<PreparedTable> tables;
  for (const TableModel& t : set.tables) {
    tables.push_back(prepare(set, t, m));
  }
  Flow flow(&device, area, head_height);
  const double landscape = area(QPageLayout::Landscape).width();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    Grid& g = tables[i].grid;
    // A team name of half a page is cut on paper, so that a table's figures
    // always fit beside it.
    if (g.columns > 1) {
      g.widths[1] = std::min(g.widths[1], landscape * 0.45 * kCellPoints / kSmallestPoints);
    }
    const Fit f = fit(g, area(QPageLayout::Portrait).width(), landscape);
    flow_table(flow, &device, tables[i], f);
  }
  std::vector<Grid> small_grids;
  if (set.explanation) {
    if (flow.pages().empty()) {
      flow.new_page(QPageLayout::Portrait);
    }
    flow_explanation(flow, &device, *set.explanation, m, small_grids);
  }
  if (flow.pages().empty()) {
    flow.new_page(QPageLayout::Portrait);
  }

  const std::vector<Page>& pages = flow.pages();
  device.setPageOrientation(pages.front().orientation);
  QPainter painter;
  if (!painter.begin(&device)) {
    return false;
  }
  const QString title = q(set.published_title());
  const QStringList right = dates(set);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      device.setPageOrientation(pages[i].orientation);
      device.newPage();
    }
    const double width = area(pages[i].orientation).width();
    const QRectF line(0, 0, width, head_metrics.height());
    painter.setFont(head_font);
    painter.setPen(Qt::black);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                     (QStringList(right) << QStringLiteral("strona %1 z %2").arg(i + 1).arg(pages.size()))
                         .join(QStringLiteral(" · ")));
    painter.drawLine(QPointF(0, head_metrics.height() * 1.3), QPointF(width, head_metrics.height() * 1.3));
    for (const Op& op : pages[i].ops) {
      op(painter);
    }
  }
  const bool ended = painter.end();
  device.setPageOrientation(start.orientation());
  return ended;
}

QImage tables_image(const TableSet& set) {
  constexpr int scale = 2;
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDevicePixelRatio(scale);
  Measure m(&probe);
  std::vector<PreparedTable> tables;
  double width = kImageWidth - 2 * kImageMargin;
  if (const TableModel* t = set.main_table()) {
    tables.push_back(prepare(set, *t, m));
    width = std::max(width, std::ceil(tables.back().grid.width(tables.back().grid.all())));
  }
  const auto area = [width](QPageLayout::Orientation) {
    return QSizeF(width, 1e7);  // one page as long as the table
  };
  Flow flow(&probe, area, 0);
  flow.new_page(QPageLayout::Portrait);
  for (const PreparedTable& t : tables) {
    Fit f;
    f.blocks = {t.grid.all()};
    flow_table(flow, &probe, t, f);
  }
  QFont small = font_at(kCellPoints * 0.9);
  flow.paragraph((dates(set) << QStringLiteral("Punktomat")).join(QStringLiteral(" · ")), small, 0, 0);

  const double height = std::ceil(flow.y()) + 2 * kImageMargin;
  const double full_width = width + 2 * kImageMargin;
  // Even in both directions: video encoders of the social sites want it so.
  const auto even = [](double v) { return (static_cast<int>(std::ceil(v)) + 1) / 2 * 2; };
  QImage image(even(full_width) * scale, even(height) * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(kImageMargin, kImageMargin);
  painter.setPen(Qt::black);
  for (const Op& op : flow.pages().front().ops) {
    op(painter);
  }
  painter.end();
  return image;
}

}  // namespace punktomat::window
