#include "output/html_page.h"

#include <algorithm>
#include <span>
#include <string>

#include "output/files.h"
#include "output/cells.h"
#include "text/utf8.h"

namespace punktomat::output {

namespace {

void append_result_cell(std::string& out, std::string_view field, std::string_view character) {
  if (!character.empty() && field.size() > character.size() && field.ends_with(character)) {
    append_html(out, field.substr(0, field.size() - character.size()));
    out += "<abbr class=\"walkower\" title=\"walkower\">";
    append_html(out, character);
    out += "</abbr>";
    return;
  }
  append_html(out, field);
}

constexpr std::string_view kStyle = R"(:root { color-scheme: light; }
body { margin: 24px; color: #111; background: #fff;
  font-family: "Segoe UI", Roboto, "Noto Sans", "DejaVu Sans", Arial, sans-serif; line-height: 1.35; }
h1 { font-size: 24px; margin: 0 0 16px; }
section { margin: 0 0 32px; }
.przewijanie { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums lining-nums; }
caption { caption-side: top; text-align: left; font-weight: bold; font-size: 18px; padding: 0 0 8px; }
th, td { padding: 5px 10px; border-bottom: 1px solid #d8dde3; white-space: nowrap; background: #fff; }
thead th { background: #eef1f5; border-bottom: 2px solid #7a8594; font-weight: bold; text-align: right; }
thead th.druzyna, tbody th { text-align: left; }
thead tr.grupy th { text-align: center; border-bottom: 1px solid #7a8594; }
td { text-align: right; }
tbody th { font-weight: normal; }
.druzyna { position: sticky; left: 0; z-index: 1; box-shadow: 1px 0 0 #d8dde3; }
.przekatna { color: #7a8594; text-align: center; }
abbr[title] { text-decoration: none; }
thead abbr[title] { border-bottom: 1px dotted #7a8594; cursor: help; }
.walkower { color: #a33; }
/* Browsers draw no border on a sticky cell of a collapsed table. */
@supports (position: sticky) {
  table { border-collapse: separate; border-spacing: 0; }
}
.opis, .legenda { margin: 6px 0; max-width: 60em; color: #333; }
.opis { margin-top: 10px; }
.legenda { font-size: 14px; }
footer { margin: 32px 0 0; padding: 8px 0 0; border-top: 1px solid #d8dde3; font-size: 14px; color: #333; }
@media (max-width: 640px) {
  body { margin: 8px; }
  caption { position: sticky; left: 0; max-width: calc(100vw - 16px); white-space: normal; }
  th, td { padding: 4px 6px; }
  /* The standard table fits a phone's width: narrow cells, the names wrap. */
  .tabela-standardowa th, .tabela-standardowa td { padding: 4px 3px; }
  .tabela-standardowa .druzyna { position: static; white-space: normal; overflow-wrap: anywhere; box-shadow: none; }
}
@media print {
  body { margin: 0; font-size: 10pt; }
  th, td, thead th { background: none; }
  .przewijanie { overflow: visible; }
  .druzyna { position: static; box-shadow: none; }
  section { break-inside: avoid; page-break-inside: avoid; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
}
)";

// Added only with the explanation, so that the page without it stays as it was.
constexpr std::string_view kExplanationStyle = R"(.wyjasnienie h2 { font-size: 20px; margin: 0 0 12px; }
.wyjasnienie h3 { font-size: 16px; margin: 20px 0 6px; }
.wyjasnienie p { margin: 6px 0; }
.wyjasnienie ul { margin: 4px 0; padding-left: 22px; }
.wyjasnienie li { margin: 3px 0; }
.wyjasnienie table { margin: 4px 0 8px; font-size: 14px; }
.wyjasnienie th, .wyjasnienie td { padding: 3px 8px; }
.wyjasnienie thead td { background: #eef1f5; border-bottom: 2px solid #7a8594; }
@media print {
  section.wyjasnienie { break-inside: auto; page-break-inside: auto; }
  .grupa { break-inside: avoid; page-break-inside: avoid; }
  .wyjasnienie thead td { background: none; }
}
)";

void append_element(std::string& out, std::string_view mark_value, std::string_view text) {
  out += '<';
  out += mark_value;
  out += '>';
  append_html(out, text);
  out += "</";
  out += mark_value;
  out += ">\n";
}

// A column head: its short text, with its full meaning in <abbr title> when
// it has one.
void append_head(std::string& out, std::string_view short_value, std::string_view meaning) {
  if (meaning.empty()) {
    append_html(out, short_value);
    return;
  }
  out += "<abbr title=\"";
  append_html(out, meaning);
  out += "\">";
  append_html(out, short_value);
  out += "</abbr>";
}

// A step's mini-table: the team names as row heads, the text's column heads
// with their meaning.
void append_small_table(std::string& out, const ExplanationSmallTable& t) {
  out += "<div class=\"przewijanie\" tabindex=\"0\">\n<table>\n<thead>\n<tr><td></td>";
  for (const ExplanationSmallTable::Column& c : t.columns) {
    out += "<th scope=\"col\">";
    append_head(out, c.head_row, c.meaning);
    out += "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < t.teams.size(); ++i) {
    out += "<tr><th scope=\"row\">";
    append_html(out, t.teams[i]);
    out += "</th>";
    for (const ExplanationSmallTable::Column& c : t.columns) {
      out += "<td>";
      append_html(out, i < c.cells.size() ? std::string_view(c.cells[i]) : std::string_view());
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
}

// The explanation's own section: the notes as paragraphs, each tie group a
// heading over the list of its steps, each step's sentences a list under it.
void append_explanation(std::string& out, const Explanation& w) {
  out += "<section class=\"wyjasnienie\" aria-labelledby=\"wyjasnienie\">\n<h2 id=\"wyjasnienie\">";
  append_html(out, w.title);
  out += "</h2>\n";
  for (const std::string& note : w.notes) {
    append_element(out, "p", note);
  }
  for (const ExplanationGroup& g : w.groups) {
    out += "<div class=\"grupa\">\n";
    append_element(out, "h3", g.header);
    out += "<ul>\n";
    for (const ExplanationStep& k : g.steps) {
      out += "<li>\n";
      append_element(out, "p", k.header);
      if (k.small_table) {
        append_small_table(out, *k.small_table);
      }
      if (!k.sentences.empty()) {
        out += "<ul>\n";
        for (const std::string& sentence : k.sentences) {
          append_element(out, "li", sentence);
        }
        out += "</ul>\n";
      }
      out += "</li>\n";
    }
    out += "</ul>\n</div>\n";
  }
  out += "</section>\n";
}

}  // namespace

std::string_view table_description(TableKind kind) {
  switch (kind) {
    case TableKind::essential:
      return "Tabela z kolumnami tylko tych kryteriów, które rozstrzygnęły o kolejności drużyn z równą liczbą "
             "punktów (np. mecze bezpośrednie), w kolejności ich stosowania.";
    case TableKind::standard:
      return "Miejsce, mecze, punkty, bramki oraz zwycięstwa, remisy i porażki każdej drużyny.";
    case TableKind::full:
      return "Jak tabela standardowa, a obok osobno mecze u siebie (dom) i na wyjeździe (wyjazd).";
    case TableKind::cross:
      return "Wyniki wszystkich meczów: w wierszu gospodarz, w kolumnie gość (kolumny numerowane miejscami "
             "drużyn); wynik to bramki gospodarza i gościa.";
  }
  return "";
}

// The legend under a table: every column head with its meaning, since a
// phone or a printout shows no tooltip. A head used by more than one column
// (the standard table's two "P": points and losses) says which one it is:
// by its group ("dom", or "razem" for the one outside the groups), else by
// the column before it ("po R"), else by its place ("9. kolumna"). The cross
// table's heads are places, which its description says; its legend has the
// diagonal and the walkover mark.
std::vector<std::string> legend_entries(const TableSet& set, const TableModel& t) {
  const std::vector<ColumnDescriptor>& k = t.columns;
  std::vector<std::string> entries;
  if (t.kind != TableKind::cross) {
    const auto count = [&](auto&& same) {
      return std::count_if(k.begin(), k.end(), [&](const ColumnDescriptor& c) { return !c.meaning.empty() && same(c); });
    };
    for (std::size_t i = 0; i < k.size(); ++i) {
      const ColumnDescriptor& c = k[i];
      if (c.meaning.empty()) {
        continue;  // its head is its whole name
      }
      std::string entry(c.abbreviation);
      const auto alike = [&](const ColumnDescriptor& d) { return d.abbreviation == c.abbreviation; };
      if (count(alike) > 1) {
        const auto in_group = [&](const ColumnDescriptor& d) { return alike(d) && d.group == c.group; };
        const auto before_in_group = [&](const ColumnDescriptor& d) {
          return d.abbreviation == k[i - 1].abbreviation && d.group == c.group;
        };
        if (count(in_group) == 1) {
          entry += " (" + std::string(c.group.empty() ? std::string_view("razem") : c.group) + ")";
        } else if (i > 0 && k[i - 1].group == c.group && !k[i - 1].abbreviation.empty() &&
                   std::count_if(k.begin(), k.end(), before_in_group) == 1) {
          entry += " (po " + std::string(k[i - 1].abbreviation) + ")";
        } else {
          entry += " (" + std::to_string(i + 1) + ". kolumna)";
        }
      }
      entry += " \u2013 ";
      entry += c.meaning;
      entries.push_back(std::move(entry));
    }
  } else {
    entries.emplace_back("- \u2013 drużyna nie gra sama ze sobą");
  }
  if (!set.walkover_mark.empty() && std::any_of(k.begin(), k.end(), [](const ColumnDescriptor& c) {
        return c.type == CellType::score;
      })) {
    entries.push_back(set.walkover_mark + " \u2013 walkower");
  }
  return entries;
}

namespace {

void append_legend(std::string& out, const TableSet& set, const TableModel& t) {
  const std::vector<std::string> entries = legend_entries(set, t);
  if (entries.empty()) {
    return;
  }
  out += "<p class=\"legenda\"><b>Oznaczenia:</b> ";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) {
      out += ", ";
    }
    append_html(out, entries[i]);
  }
  out += ".</p>\n";
}

// The day of the data and when the tables were made, when known.
void append_footer(std::string& out, const TableSet& set) {
  if (set.data_date.empty() && set.made.empty()) {
    return;
  }
  out += "<footer>\n";
  if (!set.data_date.empty()) {
    out += "<p>Stan danych: ";
    append_html(out, set.data_date);
    out += " (dzień ostatniego rozegranego meczu).</p>\n";
  }
  if (!set.made.empty()) {
    out += "<p>Tabele utworzono ";
    append_html(out, set.made);
    out += " programem Punktomat.</p>\n";
  }
  out += "</footer>\n";
}

}  // namespace

std::string page_path(std::string_view league) { return league_file_path(league, "html"); }

std::string kind_name(std::string_view kind) {
  if (kind == "krzyżowa") {
    return "tabela krzyżowa posortowana według miejsc";
  }
  return "tabela " + std::string(kind);
}

void append_html(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
}

namespace {

// Hands the page's text on in pieces as it grows, so that a page file is
// written while it is made and a cross table of millions of cells is never
// held whole as text; the page as one string keeps it all (a no-op).
using Flush = void (*)(std::string& out, void* context);
constexpr std::size_t kPiece = std::size_t{1} << 20;

void keep_all(std::string&, void*) {}

void append_table(std::string& out, const TableSet& set, const TableModel& t, Flush flush, void* context) {
  const std::vector<ColumnDescriptor>& k = t.columns;
  const std::string_view kind = table_kind_name(t.kind);
  out += "<table class=\"tabela-";
  append_html(out, kind);
  out += "\">\n<caption>";
  append_html(out, set.published_title());
  out += " \u2014 ";
  append_html(out, kind_name(kind));
  out += "</caption>\n<thead>\n";

  if (std::any_of(k.begin(), k.end(), [](const ColumnDescriptor& c) { return !c.group.empty(); })) {
    out += "<tr class=\"grupy\">";
    for (std::size_t i = 0; i < k.size();) {
      std::size_t j = i + 1;
      while (j < k.size() && k[j].group == k[i].group) {
        ++j;
      }
      if (k[i].group.empty()) {
        for (; i < j; ++i) {
          out += i == 1 ? "<td class=\"druzyna\"></td>" : "<td></td>";
        }
        continue;
      }
      out += "<th scope=\"colgroup\" colspan=\"" + std::to_string(j - i) + "\">";
      append_html(out, k[i].group);
      out += "</th>";
      i = j;
    }
    out += "</tr>\n";
  }
  out += "<tr>";
  for (const ColumnDescriptor& c : k) {
    out += c.type == CellType::team ? "<th scope=\"col\" class=\"druzyna\">" : "<th scope=\"col\">";
    append_head(out, c.abbreviation, c.meaning);
    out += "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";

  std::string cell;
  for (std::size_t w = 0; w < t.row_count(); ++w) {
    const std::span<const Cell> r = t.row(w);
    out += "<tr>";
    for (std::size_t i = 0; i < k.size(); ++i) {
      const Cell c = i < r.size() ? r[i] : Cell();
      cell.clear();
      switch (k[i].type) {
        case CellType::place:
          if (c.type != CellType::place || c.ex_aequo()) {
            out += "<td class=\"miejsce ex-aequo\" title=\"ex aequo z drużyną wyżej\"></td>";
          } else {
            out += "<td class=\"miejsce\">";
            out += Number(c.number).text();
            out += "</td>";
          }
          break;
        case CellType::team:
          out += "<th scope=\"row\" class=\"druzyna\">";
          append_html(out, c.type == CellType::team ? set.team_name(c) : std::string_view());
          out += "</th>";
          break;
        case CellType::score:
          if (c.type == CellType::diagonal) {
            out += "<td class=\"przekatna\">-</td>";
          } else {
            append_cell_text(cell, c, set.score_separator, set.walkover_mark);
            out += "<td>";
            append_result_cell(out, cell, set.walkover_mark);
            out += "</td>";
          }
          break;
        default:
          append_cell_text(cell, c, {}, {});
          out += "<td>";
          append_html(out, cell);
          out += "</td>";
      }
    }
    out += "</tr>\n";
    if (out.size() >= kPiece) {
      flush(out, context);
    }
  }
  out += "</tbody>\n</table>\n";
}

void append_page(std::string& out, const TableSet& set, PageTables which, bool explanation, Flush flush,
                 void* context) {
  const Explanation* shown_explanation = explanation && set.explanation ? &*set.explanation : nullptr;
  const std::string_view title = set.published_title();
  out +=
      "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"Punktomat\">\n<title>";
  append_html(out, title);
  out += " \u2014 tabele</title>\n<style>\n";
  out += kStyle;
  if (shown_explanation != nullptr) {
    out += kExplanationStyle;
  }
  out += "</style>\n</head>\n<body>\n<main>\n<h1>";
  append_html(out, title);
  out += "</h1>\n";
  const TableModel* main = set.main_table();
  for (const TableModel& t : set.tables) {
    if (which == PageTables::main_only && &t != main) {
      continue;
    }
    out += "<section class=\"tabela\" aria-label=\"";
    append_html(out, kind_name(table_kind_name(t.kind)));
    out += "\">\n<div class=\"przewijanie\" tabindex=\"0\">\n";
    append_table(out, set, t, flush, context);
    out += "</div>\n<p class=\"opis\">";
    append_html(out, table_description(t.kind));
    out += "</p>\n";
    append_legend(out, set, t);
    out += "</section>\n";
  }
  if (shown_explanation != nullptr) {
    append_explanation(out, *shown_explanation);
  }
  out += "</main>\n";
  append_footer(out, set);
  out += "</body>\n</html>\n";
}

}  // namespace

std::string html_table(const TableSet& set, const TableModel& t) {
  std::string out;
  append_table(out, set, t, keep_all, nullptr);
  return out;
}

std::string html_page(const TableSet& set, PageTables which, bool explanation) {
  std::string out;
  append_page(out, set, which, explanation, keep_all, nullptr);
  return out;
}

std::string table_as_text(const TableSet& set, const TableModel& t) {
  const std::vector<ColumnDescriptor>& k = t.columns;
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> head;
  for (const ColumnDescriptor& c : k) {
    head.push_back(c.type == CellType::place ? std::string() : std::string(c.abbreviation));
  }
  cells.push_back(std::move(head));
  for (std::size_t w = 0; w < t.row_count(); ++w) {
    const std::span<const Cell> r = t.row(w);
    std::vector<std::string> row;
    for (std::size_t i = 0; i < k.size(); ++i) {
      row.push_back(set.cell_text(i < r.size() ? r[i] : Cell()));
    }
    cells.push_back(std::move(row));
  }
  std::vector<std::size_t> width(k.size(), 0);
  for (const auto& w : cells) {
    for (std::size_t i = 0; i < w.size(); ++i) {
      width[i] = std::max(width[i], text::utf8_length(w[i]));
    }
  }
  std::string out;
  for (const auto& w : cells) {
    std::string line;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (i > 0) {
        line += ' ';
      }
      if (k[i].type == CellType::team) {
        pad_right(line, w[i], width[i]);
      } else {
        pad_left(line, w[i], width[i]);
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

bool save_html_page(const TableSet& set, Sink& pane) {
  OutputFile file(page_path(set.files_name()), "utf-8");
  // Whole lines go to the file; a line's unfinished end waits for the rest.
  const Flush to_file = [](std::string& out, void* context) {
    auto* f = static_cast<OutputFile*>(context);
    std::string_view text = out;
    std::size_t end = 0;
    while ((end = text.find('\n')) != std::string_view::npos) {
      f->line(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
    out.erase(0, out.size() - text.size());
  };
  std::string out;
  append_page(out, set, PageTables::all, true, to_file, &file);
  to_file(out, &file);
  if (!out.empty()) {
    file.line(out);
  }
  return close_files({&file}, pane);
}

}  // namespace punktomat::output
