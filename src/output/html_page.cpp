#include "output/html_page.h"

#include <algorithm>
#include <span>
#include <string>

#include "output/files.h"
#include "output/cells.h"
#include "text/utf8.h"

namespace punktomat::output {

namespace {

void dopisz_komorke_wyniku(std::string& out, std::string_view pole, std::string_view znak) {
  if (!znak.empty() && pole.size() > znak.size() && pole.ends_with(znak)) {
    dopisz_html(out, pole.substr(0, pole.size() - znak.size()));
    out += "<abbr class=\"walkower\" title=\"walkower\">";
    dopisz_html(out, znak);
    out += "</abbr>";
    return;
  }
  dopisz_html(out, pole);
}

constexpr std::string_view kStyl = R"(:root { color-scheme: light; }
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
@media (max-width: 640px) {
  body { margin: 8px; }
  caption { position: sticky; left: 0; max-width: calc(100vw - 16px); white-space: normal; }
  th, td { padding: 4px 6px; }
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
constexpr std::string_view kStylWyjasnienia = R"(.wyjasnienie h2 { font-size: 20px; margin: 0 0 12px; }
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

void dopisz_element(std::string& out, std::string_view znacznik, std::string_view tekst) {
  out += '<';
  out += znacznik;
  out += '>';
  dopisz_html(out, tekst);
  out += "</";
  out += znacznik;
  out += ">\n";
}

// A column head: its short text, with its full meaning in <abbr title> when
// it has one.
void dopisz_glowke(std::string& out, std::string_view krotka, std::string_view znaczenie) {
  if (znaczenie.empty()) {
    dopisz_html(out, krotka);
    return;
  }
  out += "<abbr title=\"";
  dopisz_html(out, znaczenie);
  out += "\">";
  dopisz_html(out, krotka);
  out += "</abbr>";
}

// A step's mini-table: the team names as row heads, the text's column heads
// with their meaning.
void dopisz_tabelke(std::string& out, const TabelkaWyjasnienia& t) {
  out += "<div class=\"przewijanie\" tabindex=\"0\">\n<table>\n<thead>\n<tr><td></td>";
  for (const TabelkaWyjasnienia::Kolumna& c : t.kolumny) {
    out += "<th scope=\"col\">";
    dopisz_glowke(out, c.glowka, c.znaczenie);
    out += "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < t.druzyny.size(); ++i) {
    out += "<tr><th scope=\"row\">";
    dopisz_html(out, t.druzyny[i]);
    out += "</th>";
    for (const TabelkaWyjasnienia::Kolumna& c : t.kolumny) {
      out += "<td>";
      dopisz_html(out, i < c.komorki.size() ? std::string_view(c.komorki[i]) : std::string_view());
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
}

// The explanation's own section: the notes as paragraphs, each tie group a
// heading over the list of its steps, each step's sentences a list under it.
void dopisz_wyjasnienie(std::string& out, const Wyjasnienie& w) {
  out += "<section class=\"wyjasnienie\" aria-labelledby=\"wyjasnienie\">\n<h2 id=\"wyjasnienie\">";
  dopisz_html(out, w.tytul);
  out += "</h2>\n";
  for (const std::string& uwaga : w.uwagi) {
    dopisz_element(out, "p", uwaga);
  }
  for (const GrupaWyjasnienia& g : w.grupy) {
    out += "<div class=\"grupa\">\n";
    dopisz_element(out, "h3", g.naglowek);
    out += "<ul>\n";
    for (const KrokWyjasnienia& k : g.kroki) {
      out += "<li>\n";
      dopisz_element(out, "p", k.naglowek);
      if (k.tabelka) {
        dopisz_tabelke(out, *k.tabelka);
      }
      if (!k.zdania.empty()) {
        out += "<ul>\n";
        for (const std::string& zdanie : k.zdania) {
          dopisz_element(out, "li", zdanie);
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

std::string sciezka_strony(std::string_view liga) {
  std::string s("./");
  s.append(folder_tabel);
  s.push_back('/');
  s.append(liga);
  s.append(".html");
  return s;
}

std::string NazwaRodzaju(std::string_view rodzaj) {
  if (rodzaj == "krzyżowa") {
    return "tabela krzyżowa posortowana według miejsc";
  }
  return "tabela " + std::string(rodzaj);
}

void dopisz_html(std::string& out, std::string_view tekst) {
  for (const char c : tekst) {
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

std::string TabelaHtml(const TableSet& set, const TableModel& t) {
  const std::vector<ColumnDescriptor>& k = t.columns;
  const std::string_view rodzaj = table_kind_name(t.kind);
  std::string out = "<table class=\"tabela-";
  dopisz_html(out, rodzaj);
  out += "\">\n<caption>";
  dopisz_html(out, set.league_name);
  out += " \u2014 ";
  dopisz_html(out, NazwaRodzaju(rodzaj));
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
      dopisz_html(out, k[i].group);
      out += "</th>";
      i = j;
    }
    out += "</tr>\n";
  }
  out += "<tr>";
  for (const ColumnDescriptor& c : k) {
    out += c.type == CellType::team ? "<th scope=\"col\" class=\"druzyna\">" : "<th scope=\"col\">";
    dopisz_glowke(out, c.abbreviation, c.meaning);
    out += "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";

  std::string komorka;
  for (std::size_t w = 0; w < t.row_count(); ++w) {
    const std::span<const Cell> r = t.row(w);
    out += "<tr>";
    for (std::size_t i = 0; i < k.size(); ++i) {
      const Cell c = i < r.size() ? r[i] : Cell();
      komorka.clear();
      switch (k[i].type) {
        case CellType::place:
          if (c.type != CellType::place || c.ex_aequo()) {
            out += "<td class=\"miejsce ex-aequo\" title=\"ex aequo z drużyną wyżej\"></td>";
          } else {
            out += "<td class=\"miejsce\">";
            out += Liczba(c.number).tekst();
            out += "</td>";
          }
          break;
        case CellType::team:
          out += "<th scope=\"row\" class=\"druzyna\">";
          dopisz_html(out, c.type == CellType::team ? set.team_name(c) : std::string_view());
          out += "</th>";
          break;
        case CellType::score:
          if (c.type == CellType::diagonal) {
            out += "<td class=\"przekatna\">-</td>";
          } else {
            append_cell_text(komorka, c, set.score_separator, set.walkover_mark);
            out += "<td>";
            dopisz_komorke_wyniku(out, komorka, set.walkover_mark);
            out += "</td>";
          }
          break;
        default:
          append_cell_text(komorka, c, {}, {});
          out += "<td>";
          dopisz_html(out, komorka);
          out += "</td>";
      }
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
  return out;
}

std::string StronaHtml(const TableSet& set, PageTables which, bool explanation) {
  const Wyjasnienie* wyjasnienie = explanation && set.explanation ? &*set.explanation : nullptr;
  const std::string_view nazwa_ligi = set.league_name;
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"Punktomat\">\n<title>";
  dopisz_html(out, nazwa_ligi);
  out += " \u2014 tabele</title>\n<style>\n";
  out += kStyl;
  if (wyjasnienie != nullptr) {
    out += kStylWyjasnienia;
  }
  out += "</style>\n</head>\n<body>\n<main>\n<h1>";
  dopisz_html(out, nazwa_ligi);
  out += "</h1>\n";
  const TableModel* glowna = set.main_table();
  for (const TableModel& t : set.tables) {
    if (which == PageTables::main_only && &t != glowna) {
      continue;
    }
    out += "<section class=\"tabela\" aria-label=\"";
    dopisz_html(out, NazwaRodzaju(table_kind_name(t.kind)));
    out += "\">\n<div class=\"przewijanie\" tabindex=\"0\">\n";
    out += TabelaHtml(set, t);
    out += "</div>\n</section>\n";
  }
  if (wyjasnienie != nullptr) {
    dopisz_wyjasnienie(out, *wyjasnienie);
  }
  out += "</main>\n</body>\n</html>\n";
  return out;
}

std::string TabelaTekstem(const TableSet& set, const TableModel& t) {
  const std::vector<ColumnDescriptor>& k = t.columns;
  std::vector<std::vector<std::string>> komorki;
  std::vector<std::string> glowa;
  for (const ColumnDescriptor& c : k) {
    glowa.push_back(c.type == CellType::place ? std::string() : c.abbreviation);
  }
  komorki.push_back(std::move(glowa));
  for (std::size_t w = 0; w < t.row_count(); ++w) {
    const std::span<const Cell> r = t.row(w);
    std::vector<std::string> wiersz;
    for (std::size_t i = 0; i < k.size(); ++i) {
      const Cell c = i < r.size() ? r[i] : Cell();
      std::string tekst;
      if (c.type == CellType::team) {
        tekst = set.team_name(c);
      } else {
        append_cell_text(tekst, c, set.score_separator, set.walkover_mark);
      }
      wiersz.push_back(std::move(tekst));
    }
    komorki.push_back(std::move(wiersz));
  }
  std::vector<std::size_t> szerokosc(k.size(), 0);
  for (const auto& w : komorki) {
    for (std::size_t i = 0; i < w.size(); ++i) {
      szerokosc[i] = std::max(szerokosc[i], text::utf8_length(w[i]));
    }
  }
  std::string out;
  for (const auto& w : komorki) {
    std::string linia;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (i > 0) {
        linia += ' ';
      }
      if (k[i].type == CellType::team) {
        pad_right(linia, w[i], szerokosc[i]);
      } else {
        pad_left(linia, w[i], szerokosc[i]);
      }
    }
    linia.erase(linia.find_last_not_of(' ') + 1);
    out += linia;
    out += '\n';
  }
  return out;
}

bool ZapiszStroneHtml(const TableSet& set, Sink& pane) {
  return write_whole_file(sciezka_strony(set.league_name), StronaHtml(set, PageTables::all, true), pane);
}

}  // namespace punktomat::output
