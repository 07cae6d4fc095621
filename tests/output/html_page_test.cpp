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
using punktomat::testing::ReadFile;
using punktomat::testing::WriteFile;

// Four teams: a walkover, a missing match (KS at home to Orzeł), and Sokół and
// Polonia level in everything, so they share a place.
constexpr const char* kLiga =
    "Orzeł;;2-0;2-0;3-0*\n"
    "Sokół;1-2;;0-0;1-1\n"
    "Polonia;1-2;0-0;;1-1\n"
    "KS Łódź & Syn;;1-1;1-1;\n";

constexpr const char* kWrogie =
    "\"<script>alert(1)</script>\";;1-0;2-2\n"
    "\"\"\"><img src=x onerror=alert(1)>\";0-1;;3-1\n"
    "Tom & 'Jerry';1-1;0-0;\n";

// The same names level in everything, so the explanation names them all.
constexpr const char* kWrogieRemisy =
    "\"<script>alert(1)</script>\";;1-1;1-1\n"
    "\"\"\"><img src=x onerror=alert(1)>\";1-1;;1-1\n"
    "Tom & 'Jerry';1-1;1-1;\n";

// The words of a page's text, as a reader sees them: tags gone, references
// decoded, white space collapsed.
std::vector<std::string> Slowa(std::string_view html) {
  std::string tekst;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      tekst += ' ';
      continue;
    }
    static constexpr std::pair<std::string_view, char> kOdwolania[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    bool odwolanie = false;
    for (const auto& [kod, znak] : kOdwolania) {
      if (html.substr(i).starts_with(kod)) {
        tekst += znak;
        i += kod.size() - 1;
        odwolanie = true;
        break;
      }
    }
    if (!odwolanie) {
      tekst += html[i];
    }
  }
  std::vector<std::string> slowa;
  std::istringstream strumien(tekst);
  for (std::string s; strumien >> s;) {
    slowa.push_back(s);
  }
  return slowa;
}

// Element names that are not the page's own.
std::set<std::string> ObceZnaczniki(const std::string& s) {
  const std::set<std::string> nasze = {"html",    "head",  "meta",  "title", "style", "body",    "main", "h1",
                                       "h2",      "h3",    "p",     "ul",    "li",    "section", "div",  "table",
                                       "caption", "thead", "tbody", "tr",    "th",    "td",      "abbr"};
  const std::regex znacznik("<(/?)([A-Za-z0-9]+)");
  std::set<std::string> obce;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), znacznik); it != std::sregex_iterator(); ++it) {
    if (!nasze.contains((*it)[2].str())) {
      obce.insert((*it)[2].str());
    }
  }
  return obce;
}

// The tables of "liga.csv" as a run makes them: every table the settings
// choose to the pane and its files, kept in `keep` when given, the
// explanation when it is on, then the page when it is on. False when a file
// could not be written.
bool Tabele(const Ustawienia& u, MemorySink& pane, TableSet* keep = nullptr) {
  league::Liga l;
  l.nazwa_ligi = "liga";
  league::WczytajPlikLigi(l, u, "liga.csv", {}, {});
  standings::Generator gen{1};
  standings::Slad slad;
  standings::UstalMiejsca(l, u, gen, &slad);
  const SzerokosciKolumn s = ObliczSzerokosci(l, u);
  TableSet zestaw;
  const bool strona = wlaczone(u.zapis_wyniku_do_pliku_html);
  if (keep == nullptr && strona) {
    keep = &zestaw;
  }
  if (keep != nullptr) {
    *keep = TableSet{l.nazwa_ligi, l.znak_walkowera, u.separator_wyniku, l.nazwa, {}, {}};
  }
  bool ok = true;
  const auto naglowek = [&] {
    pane.line("");
    pane.line("liga");
  };
  const std::pair<Int, bool (*)(const Liga&, const Ustawienia&, const SzerokosciKolumn&, Sink&, TableSet*)>
      tabele[] = {{u.wynik_jako_tabela_istotna, WypiszTabeleIstotna},
                  {u.wynik_jako_tabela_standardowa, WypiszTabeleStandardowa},
                  {u.wynik_jako_tabela_pelna, WypiszTabelePelna}};
  for (const auto& [wlaczona, pisz] : tabele) {
    if (wlaczone(wlaczona)) {
      naglowek();
      ok = pisz(l, u, s, pane, keep) && ok;
    }
  }
  if (wlaczone(u.wynik_jako_posortowana_tabela_krzyzowa)) {
    naglowek();
    ok = PosortujOrazWypiszTabeleKrzyzowa(l, u, pane, keep) && ok;
  }
  if (wlaczone(u.wynik_jako_wyjasnienie)) {
    naglowek();
    ok = WypiszWyjasnienie(l, u, slad, pane, keep != nullptr ? &keep->explanation.emplace() : nullptr) && ok;
  }
  if (strona) {
    ok = ZapiszStroneHtml(*keep, pane) && ok;
  }
  return ok;
}

class StronaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(katalog_ / "Tabele");
    u_.wynik_jako_posortowana_tabela_krzyzowa = 1;
    u_.zapis_wyniku_do_pliku_html = 1;
  }
  bool Uruchom(const char* liga, MemorySink& pane) {
    WriteFile(katalog_ / "liga.csv", liga);
    return Tabele(u_, pane);
  }
  std::string Strona(const char* liga) {
    MemorySink pane;
    EXPECT_TRUE(Uruchom(liga, pane));
    return ReadFile(katalog_ / "Tabele" / "liga.html");
  }
  // The whole row of `druzyna` in the table whose caption ends with `rodzaj`.
  static std::string Wiersz(const std::string& strona, const std::string& rodzaj, const std::string& druzyna) {
    const auto tabela = strona.find("tabela " + rodzaj + "</caption>");
    const auto th = strona.find("class=\"druzyna\">" + druzyna + "</th>", tabela);
    if (tabela == std::string::npos || th == std::string::npos) {
      return "<brak>";
    }
    const auto poczatek = strona.rfind("<tr>", th);
    return strona.substr(poczatek, strona.find("</tr>", th) + 5 - poczatek);
  }

  const testing::ScratchFolder folder_{"punktomat-strona", testing::ScratchFolder::Enter::yes};
  const fs::path katalog_ = folder_.path();
  Ustawienia u_;
};

TEST_F(StronaTest, EveryTableAsARealTableInItsOwnSection) {
  const std::string s = Strona(kLiga);
  EXPECT_TRUE(s.starts_with("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n")) << s.substr(0, 200);
  EXPECT_TRUE(s.ends_with("</main>\n</body>\n</html>\n"));
  for (const char* rodzaj : {"istotna", "standardowa", "pełna", "krzyżowa posortowana według miejsc"}) {
    EXPECT_NE(s.find(std::string("<caption>liga \u2014 tabela ") + rodzaj + "</caption>"), std::string::npos) << rodzaj;
  }
  const auto ile = [&](const std::string& co) {
    std::size_t n = 0;
    for (auto p = s.find(co); p != std::string::npos; p = s.find(co, p + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(ile("<section "), 4u);
  EXPECT_EQ(ile("<table "), 4u);
  EXPECT_EQ(ile("<thead>"), 4u);
  EXPECT_EQ(ile("<th scope=\"row\""), 16u);
  // Self-contained: no script, no external file, the style inside.
  for (const char* obce : {"<script", "<link", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(s.find(obce), std::string::npos) << obce;
  }
  EXPECT_NE(s.find("@media print"), std::string::npos);
  EXPECT_NE(s.find("position: sticky"), std::string::npos);

  // The text table's heads with their meaning; the cells as the CSV has them;
  // the second of the tied teams has no place of its own.
  EXPECT_NE(s.find("<th scope=\"col\"><abbr title=\"bramki stracone\">BS</abbr></th>"), std::string::npos);
  EXPECT_NE(s.find("<th scope=\"col\"><abbr title=\"porażki\">P</abbr></th>"), std::string::npos);
  EXPECT_EQ(Wiersz(s, "standardowa", "Orzeł"),
            "<tr><td class=\"miejsce\">1</td><th scope=\"row\" class=\"druzyna\">Orzeł</th>"
            "<td>5</td><td>15</td><td>11</td><td>2</td><td>5</td><td>0</td><td>0</td></tr>");
  const std::string sokol = Wiersz(s, "standardowa", "Sokół");
  const std::string polonia = Wiersz(s, "standardowa", "Polonia");
  EXPECT_NE((sokol + polonia).find("<td class=\"miejsce ex-aequo\""), std::string::npos) << sokol << polonia;
  EXPECT_EQ(Wiersz(s, "istotna", "Orzeł").find("<td>+9</td>") != std::string::npos, true) << Wiersz(s, "istotna", "Orzeł");

  // The full table's home and away blocks are column groups.
  EXPECT_NE(s.find("<th scope=\"colgroup\" colspan=\"5\">dom</th><th scope=\"colgroup\" colspan=\"5\">wyjazd</th>"),
            std::string::npos);
  EXPECT_NE(s.find("<abbr title=\"bramki stracone u siebie\">BS</abbr>"), std::string::npos);

  // Cross table: place numbers head the columns (the team in the title), the
  // diagonal, the walkover mark, an empty cell for the missing match.
  EXPECT_NE(s.find("<th scope=\"col\"><abbr title=\"Orzeł\">1</abbr></th>"), std::string::npos);
  EXPECT_NE(Wiersz(s, "krzyżowa posortowana według miejsc", "Orzeł")
                .find("<td class=\"przekatna\">-</td><td>3-0<abbr class=\"walkower\" title=\"walkower\">*</abbr></td>"),
            std::string::npos)
      << Wiersz(s, "krzyżowa posortowana według miejsc", "Orzeł");
  const std::string ks = Wiersz(s, "krzyżowa posortowana według miejsc", "KS Łódź &amp; Syn");
  EXPECT_TRUE(ks.starts_with("<tr><td class=\"miejsce\">2</td><th scope=\"row\" class=\"druzyna\">KS Łódź &amp; Syn</th>"
                             "<td></td><td class=\"przekatna\">-</td>"))
      << ks;
}

TEST_F(StronaTest, AveragesRatiosAndDifferencesAsTheTextTableShowsThem) {
  u_.liczba_punktow = 0;
  u_.srednia_punktow = 1;
  u_.kryterium_ilorazu_bramek = 1;
  const std::string s = Strona(kLiga);
  // Orzeł: 15 points in 5 matches, 11:2 goals; the CSV holds 3.0 and 5.5.
  EXPECT_NE(Wiersz(s, "istotna", "Orzeł").find("<td>3.000</td><td>5.500</td><td>+9</td>"), std::string::npos)
      << Wiersz(s, "istotna", "Orzeł");
  EXPECT_NE(s.find("<abbr title=\"średnia punktów\">ŚP</abbr>"), std::string::npos);
}

TEST_F(StronaTest, HostileNamesStayText) {
  // In the tables, then in the explanation too (its headings, sentences and mini-table).
  for (const Int wyjasnienie : {0, 1}) {
    SCOPED_TRACE(wyjasnienie);
    u_.wynik_jako_wyjasnienie = wyjasnienie;
    const std::string s = Strona(wyjasnienie ? kWrogieRemisy : kWrogie);
    const std::string czesc = wyjasnienie ? s.substr(s.find("<section class=\"wyjasnienie\"")) : s;
    EXPECT_NE(czesc.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(czesc.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(czesc.find("Tom &amp; &#39;Jerry&#39;"), std::string::npos);
    // Names also reach attribute values (the cross table's column titles).
    EXPECT_NE(s.find("<abbr title=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">"), std::string::npos);
    // Every tag of the page is one of ours; nothing from the input opens one.
    const std::set<std::string> obce = ObceZnaczniki(s);
    EXPECT_TRUE(obce.empty()) << *obce.begin();
    EXPECT_EQ(s.find("onerror=alert(1)>"), std::string::npos);
  }
  // The explanation names every team of the three-way tie.
  EXPECT_NE(ReadFile(katalog_ / "Tabele" / "liga_wyjasnienie.txt").find("<script>alert(1)</script>"), std::string::npos);
}

TEST_F(StronaTest, ExplanationInItsOwnSectionAfterTheTables) {
  u_.wynik_jako_wyjasnienie = 1;
  const std::string s = Strona(kLiga);
  const std::string tekst = ReadFile(katalog_ / "Tabele" / "liga_wyjasnienie.txt");
  const auto poczatek = s.find("<section class=\"wyjasnienie\"");
  ASSERT_NE(poczatek, std::string::npos);
  EXPECT_TRUE(s.substr(0, poczatek).ends_with("</table>\n</div>\n</section>\n"));
  EXPECT_EQ(s.find("<section class=\"tabela\"", poczatek), std::string::npos);
  const auto koniec = s.find("</section>\n", poczatek) + std::string_view("</section>\n").size();
  EXPECT_EQ(s.substr(koniec), "</main>\n</body>\n</html>\n");
  const std::string sekcja = s.substr(poczatek, koniec - poczatek);

  // It says what the explanation file says, word for word.
  EXPECT_EQ(Slowa(sekcja), Slowa(tekst)) << sekcja;
  // Sokół, Polonia and KS are level on points: the group is a heading over
  // its steps, a sentence is a list item, the mini-table a table with the
  // names as row heads and the heads' meaning.
  EXPECT_NE(sekcja.find("<h2 id=\"wyjasnienie\">Wyjaśnienie kolejności</h2>"), std::string::npos);
  EXPECT_NE(sekcja.find("<h3>Miejsca 2-4: "), std::string::npos) << sekcja;
  EXPECT_NE(sekcja.find("<li>\n<p>Mecze bezpośrednie:</p>\n<div class=\"przewijanie\" tabindex=\"0\">\n<table>"),
            std::string::npos);
  EXPECT_NE(sekcja.find("<tr><th scope=\"row\">KS Łódź &amp; Syn</th><td>"), std::string::npos);
  EXPECT_NE(sekcja.find("<th scope=\"col\"><abbr title=\"różnica bramek w meczach bezpośrednich\">RB</abbr></th>"),
            std::string::npos);
  EXPECT_NE(sekcja.find("<ul>\n<li>punkty: "), std::string::npos) << sekcja;

  // Everything else is the page without the explanation, byte for byte, its
  // own style rules aside.
  u_.wynik_jako_wyjasnienie = 0;
  const std::string bez = Strona(kLiga);
  std::string reszta = s.substr(0, poczatek) + s.substr(koniec);
  const auto styl = reszta.find(".wyjasnienie h2 {");
  ASSERT_NE(styl, std::string::npos);
  reszta.erase(styl, reszta.find("</style>") - styl);
  EXPECT_EQ(reszta, bez);
}

TEST_F(StronaTest, LeagueWithoutTiesGetsTheSentenceSayingSo) {
  u_.wynik_jako_wyjasnienie = 1;
  const std::string s = Strona("A;;1-0\nB;0-1;\n");
  const auto poczatek = s.find("<section class=\"wyjasnienie\"");
  ASSERT_NE(poczatek, std::string::npos);
  EXPECT_EQ(s.substr(poczatek, s.find("</main>") - poczatek),
            "<section class=\"wyjasnienie\" aria-labelledby=\"wyjasnienie\">\n"
            "<h2 id=\"wyjasnienie\">Wyjaśnienie kolejności</h2>\n"
            "<p>Brak remisów: żadne dwie drużyny nie mają tej samej liczby punktów.</p>\n"
            "</section>\n");
}

TEST_F(StronaTest, AlwaysUtf8WhateverTheOutputEncoding) {
  u_.kodowanie_znakow = "windows-1250";
  u_.takie_samo_kodowanie_wynikowe = 1;
  // The league file in windows-1250 too, as the reader expects it.
  const std::string liga = kLiga;
  const std::string s = [&] {
    std::string bajty;
    for (std::size_t i = 0; i < liga.size(); ++i) {
      const std::string_view r(liga.data() + i, liga.size() - i);
      if (r.starts_with("ł")) { bajty += '\xB3'; ++i; }
      else if (r.starts_with("ó")) { bajty += '\xF3'; ++i; }
      else if (r.starts_with("Ł")) { bajty += '\xA3'; ++i; }
      else if (r.starts_with("ź")) { bajty += '\x9F'; ++i; }
      else { bajty += liga[i]; }
    }
    WriteFile(katalog_ / "liga.csv", bajty);
    MemorySink pane;
    EXPECT_TRUE(Tabele(u_, pane));
    return ReadFile(katalog_ / "Tabele" / "liga.html");
  }();
  EXPECT_NE(s.find("KS Łódź &amp; Syn"), std::string::npos);
  EXPECT_FALSE(s.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(ReadFile(katalog_ / "Tabele" / "liga_standardowa.txt").find("KS \xA3\xF3""d\x9F"), std::string::npos);
}

TEST_F(StronaTest, OffChangesNothingOnAddsOnlyThePage) {
  // With the explanation as well: collecting it for the page changes no line and no file.
  for (const Int wyjasnienie : {0, 1}) {
    SCOPED_TRACE(wyjasnienie);
    u_.wynik_jako_wyjasnienie = wyjasnienie;
    const auto przebieg = [&](Int html) {
      u_.zapis_wyniku_do_pliku_html = html;
      fs::remove_all(katalog_ / "Tabele");
      fs::create_directories(katalog_ / "Tabele");
      MemorySink pane;
      EXPECT_TRUE(Uruchom(kLiga, pane));
      std::vector<std::pair<std::string, std::string>> pliki;
      for (const auto& e : fs::directory_iterator(katalog_ / "Tabele")) {
        pliki.emplace_back(e.path().filename().string(), ReadFile(e.path()));
      }
      std::sort(pliki.begin(), pliki.end());
      return std::pair{pane.lines, pliki};
    };
    const auto [linie_bez, pliki_bez] = przebieg(0);
    auto [linie_z, pliki_z] = przebieg(1);
    EXPECT_EQ(linie_z, linie_bez);
    ASSERT_EQ(pliki_z.size(), pliki_bez.size() + 1);
    const auto strona =
        std::find_if(pliki_z.begin(), pliki_z.end(), [](const auto& p) { return p.first == "liga.html"; });
    ASSERT_NE(strona, pliki_z.end());
    pliki_z.erase(strona);
    EXPECT_EQ(pliki_z, pliki_bez);
    const auto plik = [](const auto& p) { return p.first == "liga_wyjasnienie.txt"; };
    EXPECT_EQ(std::count_if(pliki_z.begin(), pliki_z.end(), plik), wyjasnienie);
  }
}

TEST_F(StronaTest, UnwritablePageIsReportedLikeEveryTableFile) {
  fs::create_directories(katalog_ / "Tabele" / "liga.html");  // a folder where the page should go
  MemorySink pane;
  EXPECT_FALSE(Uruchom(kLiga, pane));
  ASSERT_FALSE(pane.lines.empty());
  EXPECT_EQ(pane.lines.back(), "Nie można zapisać pliku ./Tabele/liga.html.");
  ASSERT_EQ(pane.details.size(), 1u);
  EXPECT_TRUE(pane.details[0].starts_with("./Tabele/liga.html: ")) << pane.details[0];
  EXPECT_TRUE(fs::exists(katalog_ / "Tabele" / "liga_standardowa.csv"));
}

TEST_F(StronaTest, PlainTextForTheClipboardInAlignedColumns) {
  MemorySink pane;
  TableSet tabele;
  u_.zapis_wyniku_do_pliku_html = 0;
  WriteFile(katalog_ / "liga.csv", kLiga);
  ASSERT_TRUE(Tabele(u_, pane, &tabele));
  ASSERT_EQ(tabele.tables.size(), 4u);
  EXPECT_FALSE(fs::exists(katalog_ / "Tabele" / "liga.html"));
  const TableModel* glowna = tabele.main_table();
  ASSERT_NE(glowna, nullptr);
  EXPECT_EQ(glowna->kind, TableKind::standard);
  const std::string t = TabelaTekstem(tabele, *glowna);
  const auto linie = [&] {
    std::vector<std::string> v;
    for (std::size_t p = 0, k; (k = t.find('\n', p)) != std::string::npos; p = k + 1) {
      v.push_back(t.substr(p, k - p));
    }
    return v;
  }();
  ASSERT_EQ(linie.size(), 5u) << t;
  EXPECT_EQ(linie[0], "  Drużyna       M  P BZ BS Z R P");
  EXPECT_EQ(linie[1], "1 Orzeł         5 15 11  2 5 0 0");
  EXPECT_EQ(linie[4].substr(0, 2), "  ") << "the second tied team has no place of its own";
}

}  // namespace
}  // namespace punktomat::output
