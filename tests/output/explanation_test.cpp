#include "output/explanation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "league/criteria.h"
#include "output/tables_folder.h"
#include "common/league_builder.h"
#include "standings/standings.h"
#include "text/encoding.h"

namespace punktomat::output {
namespace {

using testing::ReadFile;

using testing::Mecz;

struct Przypadek {
  const char* opis;
  std::vector<std::string> nazwy;
  std::vector<Mecz> wyniki;
  std::vector<Int> punkty;  // set over the tally to make the tie; empty: as tallied
  std::function<void(Ustawienia&)> ustaw;
  std::vector<std::string> oczekiwane;
  std::vector<Int> wykluczeni = {};  // 1-based, as typed
};

// The league, its standings with a recorded trace, and the explanation.
struct Przebieg {
  Liga liga;
  standings::Slad slad;
  std::vector<std::string> linie;
};

Przebieg Wyjasnij(const Przypadek& p, std::uint64_t ziarno = 1) {
  Ustawienia u;
  if (p.ustaw) {
    p.ustaw(u);
  }
  Przebieg w{testing::liga_z_wynikow(p.nazwy, p.wyniki, {}, u), {}, {}};
  w.liga.nazwa_ligi = "liga";
  w.liga.wykluczeni = p.wykluczeni;
  if (!p.punkty.empty()) {
    w.liga.punkty = p.punkty;
  }
  standings::Generator gen{ziarno};
  standings::UstalMiejsca(w.liga, u, gen, &w.slad);
  w.linie = LinieWyjasnienia(w.liga, w.slad);
  return w;
}

const std::string kTytul = "Wyjaśnienie kolejności";

// ---- One kind of step each, on hand-built leagues

TEST(Explanation, EachKindOfStep) {
  const Przypadek przypadki[] = {
      {"two teams, head-to-head decides despite the season goal difference",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 2, 1}, {1, 0, 1, 1}, {1, 2, 5, 0}},
       {10, 10, 4},
       {},
       {kTytul, "", "Miejsca 1-2: Alfa i Beta, po 10 pkt.",  //
        "  Mecze bezpośrednie:",                             //
        "         M P RB",                                   //
        "    Alfa 2 4 +1",                                   //
        "    Beta 2 1 -1",                                   //
        "    punkty: 4 wobec 1, więc Alfa wyżej."}},
      {"head-to-head skipped: the return match is missing",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 1, 0}, {1, 2, 4, 0}},
       {10, 10, 4},
       {},
       {kTytul, "", "Miejsca 1-2: Beta i Alfa, po 10 pkt.",                  //
        "  Mecze bezpośrednie pominięte: nie rozegrano meczu Beta - Alfa.",  //
        "  Dalsze kryteria:",                                                //
        "    różnica bramek: +3 wobec +1, więc Beta wyżej."}},
      {"a further criterion decides after a level head-to-head",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 1, 1}, {1, 0, 2, 2}, {0, 2, 2, 0}, {1, 2, 4, 2}},
       {10, 10, 0},
       {},
       {kTytul, "", "Miejsca 1-2: Beta i Alfa, po 10 pkt.",  //
        "  Mecze bezpośrednie:",                             //
        "         M P RB",                                   //
        "    Alfa 2 2  0",                                   //
        "    Beta 2 2  0",                                   //
        "    punkty: po 2, bez rozstrzygnięcia.",            //
        "    różnica bramek: po 0, bez rozstrzygnięcia.",    //
        "    Mecze bezpośrednie nikogo nie rozdzieliły.",    //
        "  Dalsze kryteria:",                                //
        "    różnica bramek: po +2, bez rozstrzygnięcia.",   //
        "    bramki zdobyte: 7 wobec 5, więc Beta wyżej."}},
      {"goal ratio in its table forms",
       {"Alfa", "Beta", "Gamma", "Delta"},
       {{0, 3, 2, 0}, {1, 3, 0, 0}, {2, 3, 3, 1}},
       {10, 10, 10, 0},
       [](Ustawienia& u) {
         u.kryterium_meczow_bezposrednich = 0;
         u.kryterium_ilorazu_bramek = 1;
       },
       {kTytul, "", "Miejsca 1-3: Alfa, Gamma i Beta, po 10 pkt.",  //
        "  Dalsze kryteria:",                                       //
        "    iloraz bramek: Alfa +inf, Gamma 3.000, Beta 1.000, więc kolejność: Alfa, Gamma, Beta."}},
      {"goal ratios compared on the group's scale: far below +inf they come out level",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 2, 0}, {1, 2, 1, 1}},
       {10, 10, 10},
       [](Ustawienia& u) {
         u.kryterium_meczow_bezposrednich = 0;
         u.kryterium_ilorazu_bramek = 1;
       },
       {kTytul, "", "Miejsca 1-3: Alfa, Gamma i Beta, po 10 pkt.",  //
        "  Dalsze kryteria:",                                       //
        "    iloraz bramek: Alfa +inf, Gamma 1.000, Beta 0.333, więc kolejność: Alfa; Gamma i Beta na równi "
        "(ilorazy porównane w skali 0-9999 od najgorszego do najlepszego w grupie).",
        "    różnica bramek: 0 wobec -2, więc Gamma wyżej."}},
      {"ex aequo after every criterion",
       {"Alfa", "Beta"},
       {{0, 1, 1, 1}, {1, 0, 1, 1}},
       {},
       [](Ustawienia& u) { u.kryterium_meczow_bezposrednich = 0; },
       {kTytul, "", "Miejsca 1-2: Alfa i Beta, po 2 pkt.",          //
        "  Dalsze kryteria:",                                       //
        "    różnica bramek: po 0, bez rozstrzygnięcia.",           //
        "    bramki zdobyte: po 2, bez rozstrzygnięcia.",           //
        "    zwycięstwa: po 0, bez rozstrzygnięcia.",               //
        "    zwycięstwa na wyjeździe: po 0, bez rozstrzygnięcia.",  //
        "    Alfa i Beta pozostają na równi po wszystkich kryteriach: ex aequo."}},
      {"ex aequo with no further criterion on",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 3, 0}},
       {5, 5, 5},
       [](Ustawienia& u) {
         u.kryterium_meczow_bezposrednich = 0;
         u.kryterium_roznicy_bramek = 0;
         u.kryterium_bramek_zdobytych = 0;
         u.kryterium_liczby_zwyciestw = 0;
         u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
       },
       {kTytul, "", "Miejsca 1-3: Alfa, Beta i Gamma, po 5 pkt.",  //
        "  Dalsze kryteria:",                                      //
        "    żadne nie jest włączone.",                            //
        "    Alfa, Beta i Gamma pozostają na równi po wszystkich kryteriach: ex aequo."}},
      {"excluded teams: one line first, their own tie noted",
       {"Alfa", "Beta", "Gamma*", "Delta*"},
       {{2, 3, 1, 0}, {3, 2, 0, 0}},
       {30, 25, 20, 20},
       {},
       {kTytul,
        "Drużyny przesunięte na ostatnie miejsca (przy ustalaniu kolejności -100 pkt za każde wskazanie): "
        "Gamma*, Delta*.",
        "",
        "Miejsca 3-4: Gamma* i Delta*, po -80 pkt (po odjęciu punktów za przesunięcie).",  //
        "  Mecze bezpośrednie:",                                                           //
        "           M P RB",                                                               //
        "    Gamma* 2 4 +1",                                                               //
        "    Delta* 2 1 -1",                                                               //
        "    punkty: 4 wobec 1, więc Gamma* wyżej."},
       {4, 3}},
      {"points average: the compared thousandths in the heading and the mini-table",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 0, 0}, {1, 0, 2, 1}, {0, 2, 1, 0}, {2, 1, 1, 0}},
       {},
       [](Ustawienia& u) {
         u.liczba_punktow = 0;
         u.srednia_punktow = 1;
       },
       {kTytul, "", "Miejsca 2-3: Beta i Alfa, średnia punktów po 1.333.",  //
        "  Mecze bezpośrednie:",                                            //
        "         M P    ŚP RB",                                            //
        "    Beta 2 4 2.000 +1",                                            //
        "    Alfa 2 1 0.500 -1",                                            //
        "    średnia punktów: 2.000 wobec 0.500, więc Beta wyżej."}},
      {"no tie at all",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 1, 0}, {1, 2, 1, 0}, {0, 2, 2, 0}},
       {},
       {},
       {kTytul, "Brak remisów: żadne dwie drużyny nie mają tej samej liczby punktów."}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(Wyjasnij(p).linie, p.oczekiwane);
  }
}

// Alfa 9 mini points, Beta and Gamma 4 and -2 each in the three-team
// mini-table; between themselves Beta won 1:0 and drew 0:0, while Gamma has
// the better season goal difference from its win over Delta.
const Przypadek kTrzyNaRowni = {
    "3 teams",
    {"Alfa", "Beta", "Gamma", "Delta"},
    {{0, 1, 2, 0}, {1, 0, 0, 1}, {0, 2, 0, 1}, {2, 0, 0, 2}, {1, 2, 1, 0}, {2, 1, 0, 0}, {2, 3, 3, 0}},
    {10, 10, 10, 0},
    {},
    {}};

const std::vector<std::string> kMiniTrzech = {
    "  Mecze bezpośrednie:",                                                              //
    "          M P RB",                                                                   //
    "    Alfa  4 9 +4",                                                                   //
    "    Beta  4 4 -2",                                                                   //
    "    Gamma 4 4 -2",                                                                   //
    "    punkty: Alfa 9, Beta 4, Gamma 4, więc kolejność: Alfa; Beta i Gamma na równi.",  //
    "    różnica bramek: po -2, bez rozstrzygnięcia."};

TEST(Explanation, ThreeTeamMiniTableSplitsOneAndTwo) {
  Przypadek p = kTrzyNaRowni;
  std::vector<std::string> oczekiwane = {kTytul, "", "Miejsca 1-3: Alfa, Gamma i Beta, po 10 pkt."};
  oczekiwane.insert(oczekiwane.end(), kMiniTrzech.begin(), kMiniTrzech.end());
  oczekiwane.insert(oczekiwane.end(), {"  Dalsze kryteria dla Gamma i Beta:",  //
                                       "    różnica bramek: +1 wobec -2, więc Gamma wyżej."});
  EXPECT_EQ(Wyjasnij(p).linie, oczekiwane);
}

// Every further criterion, alone deciding a tie, wherever the order puts it:
// before the head-to-head (which then never meets) or after it (which left
// the two level). The block names the criterion and who it put higher.
TEST(Explanation, EveryCriterionDecidingAloneBeforeOrAfterTheHeadToHead) {
  using league::Criterion;
  struct Case {
    Criterion c;
    std::function<void(Liga&)> give_b_the_edge;
  };
  const Case cases[] = {
      {Criterion::goal_ratio, [](Liga& l) { l.zbramki[1] = 4; }},
      {Criterion::goal_difference, [](Liga& l) { l.zbramki[1] = 4; }},
      {Criterion::goals_for, [](Liga& l) { l.zbramki[1] = 4; }},
      {Criterion::away_goals, [](Liga& l) { l.zbramki_wyjazd[1] = 3; }},
      {Criterion::fewer_goals_against, [](Liga& l) { l.sbramki[0] = 5; }},
      {Criterion::wins, [](Liga& l) { l.zwyciestwa[1] = 1; }},
      {Criterion::away_wins, [](Liga& l) { l.zwyciestwa_wyjazd[1] = 1; }},
      {Criterion::fewer_matches, [](Liga& l) { l.mecze[0] = 3; }},
      {Criterion::ranking, [](Liga& l) { l.ranking[1] = 5; }},
      {Criterion::alphabetical, [](Liga&) {}},  // Arka before Zorza
      {Criterion::draw_of_lots, nullptr},       // whoever drew more
  };
  for (const Case& c : cases) {
    const league::CriterionRow& row = league::row(c.c);
    for (const bool before : {true, false}) {
      SCOPED_TRACE(std::string(row.token) + (before ? " before" : " after") + " the head-to-head");
      Ustawienia u;
      for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
        u.*league::criteria()[i].on = 0;
      }
      u.kryterium_meczow_bezposrednich = 1;
      u.*row.on = 1;
      u.kolejnosc_kryteriow.set(before ? std::string(row.token) + ", mecze_bezposrednie" : "");
      // Two draws 1:1: level on points and on everything in the mini-table.
      Liga liga = testing::liga_z_wynikow({"Zorza", "Arka"}, {{0, 1, 1, 1}, {1, 0, 1, 1}}, {}, u);
      if (c.give_b_the_edge) {
        c.give_b_the_edge(liga);
      }
      standings::Slad slad;
      standings::Generator gen{7};
      standings::UstalMiejsca(liga, u, gen, &slad);
      const std::vector<std::string> lines = LinieWyjasnienia(liga, slad);
      const std::string higher = liga.nazwa[static_cast<std::size_t>(liga.miejsce[0])];
      if (c.give_b_the_edge) {
        EXPECT_EQ(higher, "Arka");
      }
      const std::string step = std::string(before ? "  Kryteria przed meczami bezpośrednimi:" : "  Dalsze kryteria:");
      const auto at = std::find(lines.begin(), lines.end(), step);
      ASSERT_NE(at, lines.end()) << testing::linie(lines);
      ASSERT_NE(at + 1, lines.end());
      EXPECT_TRUE((at + 1)->starts_with("    " + std::string(row.name))) << testing::linie(lines);
      EXPECT_TRUE((at + 1)->ends_with("więc " + higher + " wyżej.")) << testing::linie(lines);
      // Decided before it, the head-to-head never met.
      EXPECT_EQ(std::find(lines.begin(), lines.end(), "  Mecze bezpośrednie:") == lines.end(), before);
    }
  }
}

TEST(Explanation, RepeatGivesThePairItsOwnMiniTable) {
  Przypadek p = kTrzyNaRowni;
  p.ustaw = [](Ustawienia& u) { u.powtarzaj_kryterium_meczow_bezposrednich = 1; };
  std::vector<std::string> oczekiwane = {kTytul, "", "Miejsca 1-3: Alfa, Beta i Gamma, po 10 pkt."};
  oczekiwane.insert(oczekiwane.end(), kMiniTrzech.begin(), kMiniTrzech.end());
  oczekiwane.insert(oczekiwane.end(), {"  Mecze bezpośrednie ponownie, tylko między Beta i Gamma:",  //
                                       "          M P RB",                                           //
                                       "    Beta  2 4 +1",                                           //
                                       "    Gamma 2 1 -1",                                           //
                                       "    punkty: 4 wobec 1, więc Beta wyżej."});
  EXPECT_EQ(Wyjasnij(p).linie, oczekiwane);
}

TEST(Explanation, DrawOfLotsShowsTheNumbersDrawn) {
  Przypadek p = {"draw",
                 {"Alfa", "Beta"},
                 {{0, 1, 1, 1}, {1, 0, 1, 1}},
                 {},
                 [](Ustawienia& u) {
                   u.kryterium_meczow_bezposrednich = 0;
                   u.kryterium_roznicy_bramek = 0;
                   u.kryterium_bramek_zdobytych = 0;
                   u.kryterium_liczby_zwyciestw = 0;
                   u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;
                   u.kryterium_losowania = 1;
                 },
                 {}};
  // Two seeds, so that each team wins the draw once whatever the generator gives.
  std::vector<std::string> zwyciezcy;
  for (std::uint64_t ziarno = 1; ziarno < 50 && zwyciezcy.size() < 2; ++ziarno) {
    const Przebieg w = Wyjasnij(p, ziarno);
    const Int a = w.liga.losowanie.at(0);
    const Int b = w.liga.losowanie.at(1);
    const std::string wyzej = a > b ? "Alfa" : "Beta";
    const std::string nizej = a > b ? "Beta" : "Alfa";
    const std::string linia = "    losowanie (wylosowane liczby): " + std::to_string(std::max(a, b)) + " wobec " +
                              std::to_string(std::min(a, b)) + ", więc " + wyzej + " wyżej.";
    ASSERT_EQ(w.linie, (std::vector<std::string>{kTytul, "", "Miejsca 1-2: " + wyzej + " i " + nizej + ", po 2 pkt.",
                                                 "  Dalsze kryteria:", linia}));
    if (std::find(zwyciezcy.begin(), zwyciezcy.end(), wyzej) == zwyciezcy.end()) {
      zwyciezcy.push_back(wyzej);
    }
  }
  EXPECT_EQ(zwyciezcy.size(), 2u);
}

// Many unplayed matches are counted, not all listed.
TEST(Explanation, LongListOfUnplayedMatchesIsCut) {
  const Przypadek p = {"unplayed", {"A", "B", "C", "D"}, {{0, 1, 1, 0}}, {3, 3, 3, 3}, {}, {}};
  const auto linie = Wyjasnij(p).linie;
  ASSERT_GE(linie.size(), 4u);
  EXPECT_EQ(linie[3],
            "  Mecze bezpośrednie pominięte: nie rozegrano 11 meczów, w tym A - C, A - D, B - A, B - C, B - D.");
}

// ---- Output

class ExplanationFile : public testing::TablesFolderTest {};

TEST_F(ExplanationFile, PaneAndTextFileOnlyAndEveryOutputEncodingHoldsIt) {
  const Przypadek p = {
      "file", {"Łódź", "Kraków", "Gdańsk"}, {{0, 1, 2, 1}, {1, 0, 1, 1}, {1, 2, 5, 0}}, {10, 10, 4}, {}, {}};
  const Przebieg w = Wyjasnij(p);
  std::string tekst;
  for (const std::string& l : w.linie) {
    tekst += l + "\n";
  }
  for (const char* kodowanie : {"utf-8", "windows-1250", "iso-8859-2", "mac_latin2"}) {
    SCOPED_TRACE(kodowanie);
    Ustawienia u;
    u.kodowanie_znakow = kodowanie;
    u.takie_samo_kodowanie_wynikowe = 1;
    MemorySink pane;
    ASSERT_TRUE(WypiszWyjasnienie(w.liga, u, w.slad, pane));
    EXPECT_EQ(pane.lines, w.linie);
    EXPECT_EQ(pliki(), (std::vector<std::string>{"liga_wyjasnienie.txt"}));
    EXPECT_EQ(text::decode(ReadFile("Tabele/liga_wyjasnienie.txt"), kodowanie), tekst);
  }

  Ustawienia bez_txt;
  bez_txt.zapis_wyniku_do_pliku_txt = 0;
  Liga inna = w.liga;
  inna.nazwa_ligi = "inna";
  MemorySink pane;
  ASSERT_TRUE(WypiszWyjasnienie(inna, bez_txt, w.slad, pane));
  EXPECT_EQ(pane.lines, w.linie);
  EXPECT_EQ(pliki(), (std::vector<std::string>{"liga_wyjasnienie.txt"}));
}

TEST_F(ExplanationFile, FailedWriteIsReportedAfterTheLines) {
  const Przypadek p = {"fail", {"A", "B"}, {}, {}, {}, {}};
  Przebieg w = Wyjasnij(p);
  w.liga.nazwa_ligi = "brak/katalogu";
  MemorySink pane;
  EXPECT_FALSE(WypiszWyjasnienie(w.liga, Ustawienia{}, w.slad, pane));
  ASSERT_EQ(pane.lines.size(), w.linie.size() + 1);
  EXPECT_EQ(pane.lines.back(), "Nie można zapisać pliku ./Tabele/brak/katalogu_wyjasnienie.txt.");
  EXPECT_EQ(pane.details.size(), 1u);
}

}  // namespace
}  // namespace punktomat::output
