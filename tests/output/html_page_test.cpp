// The web page of a run: built from the tables' cells and the explanation of
// the order, escaped, UTF-8, written like the other table files, and nothing
// else changes when it is off.

#include "output/html_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/scratch_folder.h"
#include "common/whole_files.h"
#include "league/reader.h"
#include "output/writers.h"
#include "standings/standings.h"

namespace punktomat::output {
namespace {

namespace fs = std::filesystem;
using punktomat::testing::read_file;
using punktomat::testing::write_file;

// Four teams: a walkover, a missing match (KS at home to Orzeł), and Sokół and
// Polonia level in everything, so they share a place.
constexpr const char* kLeague =
    "Orzeł;;2-0;2-0;3-0*\n"
    "Sokół;1-2;;0-0;1-1\n"
    "Polonia;1-2;0-0;;1-1\n"
    "KS Łódź & Syn;;1-1;1-1;\n";

constexpr const char* kHostile =
    "\"<script>alert(1)</script>\";;1-0;2-2\n"
    "\"\"\"><img src=x onerror=alert(1)>\";0-1;;3-1\n"
    "Tom & 'Jerry';1-1;0-0;\n";

// The same names level in everything, so the explanation names them all.
constexpr const char* kHostileDraws =
    "\"<script>alert(1)</script>\";;1-1;1-1\n"
    "\"\"\"><img src=x onerror=alert(1)>\";1-1;;1-1\n"
    "Tom & 'Jerry';1-1;1-1;\n";

// The words of a page's text, as a reader sees them: tags gone, references
// decoded, white space collapsed.
std::vector<std::string> words(std::string_view html) {
  std::string text;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      text += ' ';
      continue;
    }
    static constexpr std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    bool reference = false;
    for (const auto& [code, character] : kReferences) {
      if (html.substr(i).starts_with(code)) {
        text += character;
        i += code.size() - 1;
        reference = true;
        break;
      }
    }
    if (!reference) {
      text += html[i];
    }
  }
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string s; stream >> s;) {
    words.push_back(s);
  }
  return words;
}

// Element names that are not the page's own.
std::set<std::string> foreign_marks(const std::string& s) {
  const std::set<std::string> ours_values = {"html",    "head",  "meta",  "title", "style", "body",    "main", "h1",
                                       "h2",      "h3",    "p",     "ul",    "li",    "section", "div",  "table",
                                       "caption", "thead", "tbody", "tr",    "th",    "td",      "abbr",
                                       "b",       "footer"};
  const std::regex mark_value("<(/?)([A-Za-z0-9]+)");
  std::set<std::string> foreign;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), mark_value); it != std::sregex_iterator(); ++it) {
    if (!ours_values.contains((*it)[2].str())) {
      foreign.insert((*it)[2].str());
    }
  }
  return foreign;
}

// The tables of "liga.csv" as a run makes them: every table the settings
// choose to the pane and its files, kept in `keep` when given, the
// explanation when it is on, then the page when it is on. False when a file
// could not be written.
bool make_tables_into(const Settings& u, MemorySink& pane, TableSet* keep = nullptr) {
  league::League l;
  l.league_name = "liga";
  league::load_league_file(l, u, "liga.csv", {}, {});
  standings::Generator gen{1};
  standings::Trace trace;
  standings::assign_places(l, u, gen, &trace);
  const ColumnWidths s = compute_widths(l, u);
  TableSet table_set;
  const bool page = enabled(u.save_html_file);
  if (keep == nullptr && page) {
    keep = &table_set;
  }
  if (keep != nullptr) {
    *keep = TableSet{l.league_name, l.walkover_mark, u.score_separator, l.name, {}, {}, {}, {}, {}, {}};
  }
  bool ok = true;
  const auto header = [&] {
    pane.line("");
    pane.line("liga");
  };
  const std::pair<Int, bool (*)(const League&, const Settings&, const ColumnWidths&, Sink&, TableSet*)>
      tables[] = {{u.output_essential_table, write_essential_table},
                  {u.output_standard_table, write_standard_table},
                  {u.output_full_table, write_full_table}};
  for (const auto& [enabled_one, write] : tables) {
    if (enabled(enabled_one)) {
      header();
      ok = write(l, u, s, pane, keep) && ok;
    }
  }
  if (enabled(u.output_sorted_cross_table)) {
    header();
    ok = sort_and_write_cross_table(l, u, pane, keep) && ok;
  }
  if (enabled(u.output_explanation)) {
    header();
    ok = write_explanation(l, u, trace, pane, keep != nullptr ? &keep->explanation.emplace() : nullptr) && ok;
  }
  if (page) {
    ok = save_html_page(*keep, pane) && ok;
  }
  return ok;
}

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(directory_ / "Tabele");
    u_.output_sorted_cross_table = 1;
    u_.save_html_file = 1;
  }
  bool start_run(const char* league, MemorySink& pane) {
    write_file(directory_ / "liga.csv", league);
    return make_tables_into(u_, pane);
  }
  std::string page(const char* league) {
    MemorySink pane;
    EXPECT_TRUE(start_run(league, pane));
    return read_file(directory_ / "Tabele" / "liga.html");
  }
  // The whole row of `druzyna` in the table whose caption ends with `rodzaj`.
  static std::string row_at(const std::string& page, const std::string& kind, const std::string& team) {
    const auto table = page.find("tabela " + kind + "</caption>");
    const auto th = page.find("class=\"druzyna\">" + team + "</th>", table);
    if (table == std::string::npos || th == std::string::npos) {
      return "<brak>";
    }
    const auto start = page.rfind("<tr>", th);
    return page.substr(start, page.find("</tr>", th) + 5 - start);
  }

  const testing::ScratchFolder folder_{"punktomat-strona", testing::ScratchFolder::Enter::yes};
  const fs::path directory_ = folder_.path();
  Settings u_;
};

TEST_F(PageTest, EveryTableAsARealTableInItsOwnSection) {
  const std::string s = page(kLeague);
  EXPECT_TRUE(s.starts_with("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n")) << s.substr(0, 200);
  EXPECT_TRUE(s.ends_with("</main>\n</body>\n</html>\n"));
  for (const char* kind : {"istotna", "standardowa", "pełna", "krzyżowa posortowana według miejsc"}) {
    EXPECT_NE(s.find(std::string("<caption>liga \u2014 tabela ") + kind + "</caption>"), std::string::npos) << kind;
  }
  const auto count = [&](const std::string& co) {
    std::size_t n = 0;
    for (auto p = s.find(co); p != std::string::npos; p = s.find(co, p + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("<section "), 4u);
  EXPECT_EQ(count("<table "), 4u);
  EXPECT_EQ(count("<thead>"), 4u);
  EXPECT_EQ(count("<th scope=\"row\""), 16u);
  // Self-contained: no script, no external file, the style inside.
  for (const char* foreign : {"<script", "<link", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(s.find(foreign), std::string::npos) << foreign;
  }
  EXPECT_NE(s.find("@media print"), std::string::npos);
  EXPECT_NE(s.find("position: sticky"), std::string::npos);

  // The text table's heads with their meaning; the cells as the CSV has them;
  // the second of the tied teams has no place of its own.
  EXPECT_NE(s.find("<th scope=\"col\"><abbr title=\"bramki stracone\">BS</abbr></th>"), std::string::npos);
  EXPECT_NE(s.find("<th scope=\"col\"><abbr title=\"porażki\">P</abbr></th>"), std::string::npos);
  EXPECT_EQ(row_at(s, "standardowa", "Orzeł"),
            "<tr><td class=\"miejsce\">1</td><th scope=\"row\" class=\"druzyna\">Orzeł</th>"
            "<td>5</td><td>15</td><td>11</td><td>2</td><td>5</td><td>0</td><td>0</td></tr>");
  const std::string sokol = row_at(s, "standardowa", "Sokół");
  const std::string polonia = row_at(s, "standardowa", "Polonia");
  EXPECT_NE((sokol + polonia).find("<td class=\"miejsce ex-aequo\""), std::string::npos) << sokol << polonia;
  EXPECT_EQ(row_at(s, "istotna", "Orzeł").find("<td>+9</td>") != std::string::npos, true) << row_at(s, "istotna", "Orzeł");

  // The full table's home and away blocks are column groups.
  EXPECT_NE(s.find("<th scope=\"colgroup\" colspan=\"5\">dom</th><th scope=\"colgroup\" colspan=\"5\">wyjazd</th>"),
            std::string::npos);
  EXPECT_NE(s.find("<abbr title=\"bramki stracone u siebie\">BS</abbr>"), std::string::npos);

  // Cross table: place numbers head the columns (the team in the title), the
  // diagonal, the walkover mark, an empty cell for the missing match.
  EXPECT_NE(s.find("<th scope=\"col\"><abbr title=\"Orzeł\">1</abbr></th>"), std::string::npos);
  EXPECT_NE(row_at(s, "krzyżowa posortowana według miejsc", "Orzeł")
                .find("<td class=\"przekatna\">-</td><td>3-0<abbr class=\"walkower\" title=\"walkower\">*</abbr></td>"),
            std::string::npos)
      << row_at(s, "krzyżowa posortowana według miejsc", "Orzeł");
  const std::string ks = row_at(s, "krzyżowa posortowana według miejsc", "KS Łódź &amp; Syn");
  EXPECT_TRUE(ks.starts_with("<tr><td class=\"miejsce\">2</td><th scope=\"row\" class=\"druzyna\">KS Łódź &amp; Syn</th>"
                             "<td></td><td class=\"przekatna\">-</td>"))
      << ks;
}

// Under every table its legend: each head the table's <abbr> explains, with
// that meaning; a head two columns share says which column it is.
TEST_F(PageTest, EveryTableSaysWhatItIsAndWhatItsHeadsMean) {
  const std::string s = page(kLeague);
  std::size_t sections = 0;
  for (auto at = s.find("<section class=\"tabela\""); at != std::string::npos;
       at = s.find("<section class=\"tabela\"", at + 1), ++sections) {
    const std::string section = s.substr(at, s.find("</section>", at) - at);
    const auto caption = section.find("<caption>");
    SCOPED_TRACE(section.substr(caption, section.find("</caption>") - caption));
    const auto description = section.find("<p class=\"opis\">");
    EXPECT_NE(description, std::string::npos);
    EXPECT_GT(description, section.find("</table>"));
    const auto legend_at = section.find("<p class=\"legenda\"><b>Oznaczenia:</b> ");
    ASSERT_NE(legend_at, std::string::npos);
    EXPECT_GT(legend_at, description);
    const std::string legend = section.substr(legend_at);
    if (section.find("tabela-krzyżowa") != std::string::npos) {
      EXPECT_NE(legend.find("* \u2013 walkower"), std::string::npos) << legend;
      continue;
    }
    const std::regex head("<abbr title=\"([^\"]*)\">([^<]*)</abbr>");
    const std::string thead = section.substr(0, section.find("</thead>"));
    std::size_t heads = 0;
    for (auto it = std::sregex_iterator(thead.begin(), thead.end(), head); it != std::sregex_iterator(); ++it, ++heads) {
      const std::regex entry("(^|, |</b> )" + (*it)[2].str() + "( \\([^)]*\\))? \u2013 " + (*it)[1].str() + "(,|\\.</p>)");
      EXPECT_TRUE(std::regex_search(legend, entry)) << (*it)[0] << "\n" << legend;
    }
    EXPECT_GT(heads, 2u);
  }
  EXPECT_EQ(sections, 4u);
  // The standard table's two "P", the full table's three losses.
  for (const char* entry : {"P (po M) \u2013 punkty, ", "P (po R) \u2013 porażki", "P (dom) \u2013 porażki u siebie",
                            "P (wyjazd) \u2013 porażki na wyjeździe"}) {
    EXPECT_NE(s.find(entry), std::string::npos) << entry;
  }
}

// The title setting and the part of the season head the page, every table's
// caption and the window's title; the footer gives the day of the data and
// when the page was made. Without them the page is headed by the league's
// name and has no footer.
TEST_F(PageTest, PublishedTitleAndFooter) {
  write_file(directory_ / "liga.csv", kLeague);
  MemorySink pane;
  TableSet set;
  ASSERT_TRUE(make_tables_into(u_, pane, &set));
  const std::string plain = html_page(set);
  EXPECT_NE(plain.find("<h1>liga</h1>"), std::string::npos);
  EXPECT_EQ(plain.find("<footer>"), std::string::npos);

  set.title = "Klasa A <grupa 1> po 3. kolejce";
  set.data_date = "28.09.2024";
  set.made = "15.12.2026, 10:55";
  const std::string s = html_page(set);
  const std::string title = "Klasa A &lt;grupa 1&gt; po 3. kolejce";
  EXPECT_NE(s.find("<title>" + title + " \u2014 tabele</title>"), std::string::npos);
  EXPECT_NE(s.find("<h1>" + title + "</h1>"), std::string::npos);
  for (const char* kind : {"istotna", "standardowa", "pełna", "krzyżowa posortowana według miejsc"}) {
    EXPECT_NE(s.find("<caption>" + title + " \u2014 tabela " + kind + "</caption>"), std::string::npos) << kind;
  }
  EXPECT_EQ(s.find("<caption>liga"), std::string::npos);
  EXPECT_TRUE(s.ends_with("</main>\n<footer>\n<p>Stan danych: 28.09.2024 (dzień ostatniego rozegranego meczu).</p>\n"
                          "<p>Tabele utworzono 15.12.2026, 10:55 programem Punktomat.</p>\n</footer>\n</body>\n</html>\n"))
      << s.substr(s.find("</main>"));
  EXPECT_TRUE(foreign_marks(s).empty());
}

TEST_F(PageTest, AveragesRatiosAndDifferencesAsTheTextTableShowsThem) {
  u_.points_criterion = 0;
  u_.points_average = 1;
  u_.goal_ratio_criterion = 1;
  const std::string s = page(kLeague);
  // Orzeł: 15 points in 5 matches, 11:2 goals; the CSV holds 3.0 and 5.5.
  EXPECT_NE(row_at(s, "istotna", "Orzeł").find("<td>3.000</td><td>5.500</td><td>+9</td>"), std::string::npos)
      << row_at(s, "istotna", "Orzeł");
  EXPECT_NE(s.find("<abbr title=\"średnia punktów\">ŚP</abbr>"), std::string::npos);
}

TEST_F(PageTest, HostileNamesStayText) {
  // In the tables, then in the explanation too (its headings, sentences and mini-table).
  for (const Int explanation : {0, 1}) {
    SCOPED_TRACE(explanation);
    u_.output_explanation = explanation;
    const std::string s = page(explanation ? kHostileDraws : kHostile);
    const std::string part = explanation ? s.substr(s.find("<section class=\"wyjasnienie\"")) : s;
    EXPECT_NE(part.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(part.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(part.find("Tom &amp; &#39;Jerry&#39;"), std::string::npos);
    // Names also reach attribute values (the cross table's column titles).
    EXPECT_NE(s.find("<abbr title=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">"), std::string::npos);
    // Every tag of the page is one of ours; nothing from the input opens one.
    const std::set<std::string> foreign = foreign_marks(s);
    EXPECT_TRUE(foreign.empty()) << *foreign.begin();
    EXPECT_EQ(s.find("onerror=alert(1)>"), std::string::npos);
  }
  // The explanation names every team of the three-way tie.
  EXPECT_NE(read_file(directory_ / "Tabele" / "liga_wyjasnienie.txt").find("<script>alert(1)</script>"), std::string::npos);
}

TEST_F(PageTest, ExplanationInItsOwnSectionAfterTheTables) {
  u_.output_explanation = 1;
  const std::string s = page(kLeague);
  const std::string text = read_file(directory_ / "Tabele" / "liga_wyjasnienie.txt");
  const auto start = s.find("<section class=\"wyjasnienie\"");
  ASSERT_NE(start, std::string::npos);
  // After the last table and its legend.
  EXPECT_TRUE(std::regex_search(s.substr(0, start), std::regex("</table>\n</div>\n<p class=\"opis\">[^\n]*</p>\n"
                                                                "<p class=\"legenda\">[^\n]*</p>\n</section>\n$")));
  EXPECT_EQ(s.find("<section class=\"tabela\"", start), std::string::npos);
  const auto end = s.find("</section>\n", start) + std::string_view("</section>\n").size();
  EXPECT_EQ(s.substr(end), "</main>\n</body>\n</html>\n");
  const std::string section = s.substr(start, end - start);

  // It says what the explanation file says, word for word.
  EXPECT_EQ(words(section), words(text)) << section;
  // Sokół, Polonia and KS are level on points: the group is a heading over
  // its steps, a sentence is a list item, the mini-table a table with the
  // names as row heads and the heads' meaning.
  EXPECT_NE(section.find("<h2 id=\"wyjasnienie\">Wyjaśnienie kolejności</h2>"), std::string::npos);
  EXPECT_NE(section.find("<h3>Miejsca 2-4: "), std::string::npos) << section;
  EXPECT_NE(section.find("<li>\n<p>Mecze bezpośrednie:</p>\n<div class=\"przewijanie\" tabindex=\"0\">\n<table>"),
            std::string::npos);
  EXPECT_NE(section.find("<tr><th scope=\"row\">KS Łódź &amp; Syn</th><td>"), std::string::npos);
  EXPECT_NE(section.find("<th scope=\"col\"><abbr title=\"różnica bramek w meczach bezpośrednich\">RB</abbr></th>"),
            std::string::npos);
  EXPECT_NE(section.find("<ul>\n<li>punkty: "), std::string::npos) << section;

  // Everything else is the page without the explanation, byte for byte, its
  // own style rules aside.
  u_.output_explanation = 0;
  const std::string without = page(kLeague);
  std::string rest = s.substr(0, start) + s.substr(end);
  const auto style = rest.find(".wyjasnienie h2 {");
  ASSERT_NE(style, std::string::npos);
  rest.erase(style, rest.find("</style>") - style);
  EXPECT_EQ(rest, without);
}

TEST_F(PageTest, LeagueWithoutTiesGetsTheSentenceSayingSo) {
  u_.output_explanation = 1;
  const std::string s = page("A;;1-0\nB;0-1;\n");
  const auto start = s.find("<section class=\"wyjasnienie\"");
  ASSERT_NE(start, std::string::npos);
  EXPECT_EQ(s.substr(start, s.find("</main>") - start),
            "<section class=\"wyjasnienie\" aria-labelledby=\"wyjasnienie\">\n"
            "<h2 id=\"wyjasnienie\">Wyjaśnienie kolejności</h2>\n"
            "<p>Brak remisów: żadne dwie drużyny nie mają tej samej liczby punktów.</p>\n"
            "</section>\n");
}

TEST_F(PageTest, AlwaysUtf8WhateverTheOutputEncoding) {
  u_.character_encoding = "windows-1250";
  u_.same_output_encoding = 1;
  // The league file in windows-1250 too, as the reader expects it.
  const std::string league = kLeague;
  const std::string s = [&] {
    std::string bytes;
    for (std::size_t i = 0; i < league.size(); ++i) {
      const std::string_view r(league.data() + i, league.size() - i);
      if (r.starts_with("ł")) { bytes += '\xB3'; ++i; }
      else if (r.starts_with("ó")) { bytes += '\xF3'; ++i; }
      else if (r.starts_with("Ł")) { bytes += '\xA3'; ++i; }
      else if (r.starts_with("ź")) { bytes += '\x9F'; ++i; }
      else { bytes += league[i]; }
    }
    write_file(directory_ / "liga.csv", bytes);
    MemorySink pane;
    EXPECT_TRUE(make_tables_into(u_, pane));
    return read_file(directory_ / "Tabele" / "liga.html");
  }();
  EXPECT_NE(s.find("KS Łódź &amp; Syn"), std::string::npos);
  EXPECT_FALSE(s.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(read_file(directory_ / "Tabele" / "liga_standardowa.txt").find("KS \xA3\xF3""d\x9F"), std::string::npos);
}

TEST_F(PageTest, OffChangesNothingOnAddsOnlyThePage) {
  // With the explanation as well: collecting it for the page changes no line and no file.
  for (const Int explanation : {0, 1}) {
    SCOPED_TRACE(explanation);
    u_.output_explanation = explanation;
    const auto run = [&](Int html) {
      u_.save_html_file = html;
      fs::remove_all(directory_ / "Tabele");
      fs::create_directories(directory_ / "Tabele");
      MemorySink pane;
      EXPECT_TRUE(start_run(kLeague, pane));
      std::vector<std::pair<std::string, std::string>> files;
      for (const auto& e : fs::directory_iterator(directory_ / "Tabele")) {
        files.emplace_back(e.path().filename().string(), read_file(e.path()));
      }
      std::sort(files.begin(), files.end());
      return std::pair{pane.lines, files};
    };
    const auto [lines_without, files_without] = run(0);
    auto [lines_with, files_with] = run(1);
    EXPECT_EQ(lines_with, lines_without);
    ASSERT_EQ(files_with.size(), files_without.size() + 1);
    const auto page =
        std::find_if(files_with.begin(), files_with.end(), [](const auto& p) { return p.first == "liga.html"; });
    ASSERT_NE(page, files_with.end());
    files_with.erase(page);
    EXPECT_EQ(files_with, files_without);
    const auto file = [](const auto& p) { return p.first == "liga_wyjasnienie.txt"; };
    EXPECT_EQ(std::count_if(files_with.begin(), files_with.end(), file), explanation);
  }
}

TEST_F(PageTest, UnwritablePageIsReportedLikeEveryTableFile) {
  fs::create_directories(directory_ / "Tabele" / "liga.html");  // a folder where the page should go
  MemorySink pane;
  EXPECT_FALSE(start_run(kLeague, pane));
  ASSERT_FALSE(pane.lines.empty());
  EXPECT_EQ(pane.lines.back(), "Nie można zapisać pliku ./Tabele/liga.html.");
  ASSERT_EQ(pane.details.size(), 1u);
  EXPECT_TRUE(pane.details[0].starts_with("./Tabele/liga.html: ")) << pane.details[0];
  EXPECT_TRUE(fs::exists(directory_ / "Tabele" / "liga_standardowa.csv"));
}

// A page of megabytes goes to its file in pieces as it is made: the file is
// the page's text exactly, pieces joined at line ends.
TEST_F(PageTest, LargePageFileIsThePageText) {
  std::string league;
  constexpr int teams = 320;
  for (int a = 0; a < teams; ++a) {
    league += "Drużyna " + std::to_string(a);
    for (int b = 0; b < teams; ++b) {
      league += a == b ? ";" : ";" + std::to_string((a + b) % 5) + "-" + std::to_string((a * b) % 3);
    }
    league += '\n';
  }
  write_file(directory_ / "liga.csv", league);
  u_.save_html_file = 1;
  MemorySink pane;
  TableSet tables;
  ASSERT_TRUE(make_tables_into(u_, pane, &tables));
  const std::string page = read_file(directory_ / "Tabele" / "liga.html");
  EXPECT_GT(page.size(), std::size_t{1} << 20);  // more than one piece
  EXPECT_TRUE(page == html_page(tables, PageTables::all, true)) << "the file differs from the page's text";
}

TEST_F(PageTest, PlainTextForTheClipboardInAlignedColumns) {
  MemorySink pane;
  TableSet tables;
  u_.save_html_file = 0;
  write_file(directory_ / "liga.csv", kLeague);
  ASSERT_TRUE(make_tables_into(u_, pane, &tables));
  ASSERT_EQ(tables.tables.size(), 4u);
  EXPECT_FALSE(fs::exists(directory_ / "Tabele" / "liga.html"));
  const TableModel* main = tables.main_table();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->kind, TableKind::standard);
  const std::string t = table_as_text(tables, *main);
  const auto lines = [&] {
    std::vector<std::string> v;
    for (std::size_t p = 0, k; (k = t.find('\n', p)) != std::string::npos; p = k + 1) {
      v.push_back(t.substr(p, k - p));
    }
    return v;
  }();
  ASSERT_EQ(lines.size(), 5u) << t;
  EXPECT_EQ(lines[0], "  Drużyna       M  P BZ BS Z R P");
  EXPECT_EQ(lines[1], "1 Orzeł         5 15 11  2 5 0 0");
  EXPECT_EQ(lines[4].substr(0, 2), "  ") << "the second tied team has no place of its own";
}

}  // namespace
}  // namespace punktomat::output
