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

using testing::read_file;

using testing::Match;

struct LeagueCase {
  const char* description;
  std::vector<std::string> names;
  std::vector<Match> results;
  std::vector<Int> points;  // set over the tally to make the tie; empty: as tallied
  std::function<void(Settings&)> set;
  std::vector<std::string> expected;
  std::vector<Int> excluded = {};  // 1-based, as typed
};

// The league, its standings with a recorded trace, and the explanation.
struct ExplanationRun {
  League league;
  standings::Trace trace;
  std::vector<std::string> lines;
};

ExplanationRun explain(const LeagueCase& p, std::uint64_t seed = 1) {
  Settings u;
  if (p.set) {
    p.set(u);
  }
  ExplanationRun w{testing::league_from_results(p.names, p.results, {}, u), {}, {}};
  w.league.league_name = "liga";
  w.league.excluded = p.excluded;
  if (!p.points.empty()) {
    w.league.points = p.points;
  }
  standings::Generator gen{seed};
  standings::assign_places(w.league, u, gen, &w.trace);
  w.lines = explanation_lines(w.league, w.trace);
  return w;
}

const std::string kTitle = "Wyjaśnienie kolejności";

// ---- One kind of step each, on hand-built leagues

TEST(Explanation, EachKindOfStep) {
  const LeagueCase cases[] = {
      {"two teams, head-to-head decides despite the season goal difference",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 2, 1}, {1, 0, 1, 1}, {1, 2, 5, 0}},
       {10, 10, 4},
       {},
       {kTitle, "", "Miejsca 1-2: Alfa i Beta, po 10 pkt.",  //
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
       {kTitle, "", "Miejsca 1-2: Beta i Alfa, po 10 pkt.",                  //
        "  Mecze bezpośrednie pominięte: nie rozegrano meczu Beta - Alfa.",  //
        "  Dalsze kryteria:",                                                //
        "    różnica bramek: +3 wobec +1, więc Beta wyżej."}},
      {"a further criterion decides after a level head-to-head",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 1, 1}, {1, 0, 2, 2}, {0, 2, 2, 0}, {1, 2, 4, 2}},
       {10, 10, 0},
       {},
       {kTitle, "", "Miejsca 1-2: Beta i Alfa, po 10 pkt.",  //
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
       [](Settings& u) {
         u.head_to_head_criterion = 0;
         u.goal_ratio_criterion = 1;
       },
       {kTitle, "", "Miejsca 1-3: Alfa, Gamma i Beta, po 10 pkt.",  //
        "  Dalsze kryteria:",                                       //
        "    iloraz bramek: Alfa +inf, Gamma 3.000, Beta 1.000, więc kolejność: Alfa, Gamma, Beta."}},
      {"goal ratios compared on the group's scale: far below +inf they come out level",
       {"Alfa", "Beta", "Gamma"},
       {{0, 1, 2, 0}, {1, 2, 1, 1}},
       {10, 10, 10},
       [](Settings& u) {
         u.head_to_head_criterion = 0;
         u.goal_ratio_criterion = 1;
       },
       {kTitle, "", "Miejsca 1-3: Alfa, Gamma i Beta, po 10 pkt.",  //
        "  Dalsze kryteria:",                                       //
        "    iloraz bramek: Alfa +inf, Gamma 1.000, Beta 0.333, więc kolejność: Alfa; Gamma i Beta na równi "
        "(ilorazy porównane w skali 0-9999 od najgorszego do najlepszego w grupie).",
        "    różnica bramek: 0 wobec -2, więc Gamma wyżej."}},
      {"ex aequo after every criterion",
       {"Alfa", "Beta"},
       {{0, 1, 1, 1}, {1, 0, 1, 1}},
       {},
       [](Settings& u) { u.head_to_head_criterion = 0; },
       {kTitle, "", "Miejsca 1-2: Alfa i Beta, po 2 pkt.",          //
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
       [](Settings& u) {
         u.head_to_head_criterion = 0;
         u.goal_difference_criterion = 0;
         u.goals_for_criterion = 0;
         u.wins_criterion = 0;
         u.away_wins_criterion = 0;
       },
       {kTitle, "", "Miejsca 1-3: Alfa, Beta i Gamma, po 5 pkt.",  //
        "  Dalsze kryteria:",                                      //
        "    żadne nie jest włączone.",                            //
        "    Alfa, Beta i Gamma pozostają na równi po wszystkich kryteriach: ex aequo."}},
      {"excluded teams: one line first, their own tie noted",
       {"Alfa", "Beta", "Gamma*", "Delta*"},
       {{2, 3, 1, 0}, {3, 2, 0, 0}},
       {30, 25, 20, 20},
       {},
       {kTitle,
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
       [](Settings& u) {
         u.points_criterion = 0;
         u.points_average = 1;
       },
       {kTitle, "", "Miejsca 2-3: Beta i Alfa, średnia punktów po 1.333.",  //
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
       {kTitle, "Brak remisów: żadne dwie drużyny nie mają tej samej liczby punktów."}},
  };
  for (const LeagueCase& p : cases) {
    SCOPED_TRACE(p.description);
    EXPECT_EQ(explain(p).lines, p.expected);
  }
}

// Alfa 9 mini points, Beta and Gamma 4 and -2 each in the three-team
// mini-table; between themselves Beta won 1:0 and drew 0:0, while Gamma has
// the better season goal difference from its win over Delta.
const LeagueCase kThreeLevel = {
    "3 teams",
    {"Alfa", "Beta", "Gamma", "Delta"},
    {{0, 1, 2, 0}, {1, 0, 0, 1}, {0, 2, 0, 1}, {2, 0, 0, 2}, {1, 2, 1, 0}, {2, 1, 0, 0}, {2, 3, 3, 0}},
    {10, 10, 10, 0},
    {},
    {}};

const std::vector<std::string> kHeadToHeadOfThree = {
    "  Mecze bezpośrednie:",                                                              //
    "          M P RB",                                                                   //
    "    Alfa  4 9 +4",                                                                   //
    "    Beta  4 4 -2",                                                                   //
    "    Gamma 4 4 -2",                                                                   //
    "    punkty: Alfa 9, Beta 4, Gamma 4, więc kolejność: Alfa; Beta i Gamma na równi.",  //
    "    różnica bramek: po -2, bez rozstrzygnięcia."};

TEST(Explanation, ThreeTeamMiniTableSplitsOneAndTwo) {
  LeagueCase p = kThreeLevel;
  std::vector<std::string> expected = {kTitle, "", "Miejsca 1-3: Alfa, Gamma i Beta, po 10 pkt."};
  expected.insert(expected.end(), kHeadToHeadOfThree.begin(), kHeadToHeadOfThree.end());
  expected.insert(expected.end(), {"  Dalsze kryteria dla Gamma i Beta:",  //
                                       "    różnica bramek: +1 wobec -2, więc Gamma wyżej."});
  EXPECT_EQ(explain(p).lines, expected);
}

// Every further criterion, alone deciding a tie, wherever the order puts it:
// before the head-to-head (which then never meets) or after it (which left
// the two level). The block names the criterion and who it put higher.
TEST(Explanation, EveryCriterionDecidingAloneBeforeOrAfterTheHeadToHead) {
  using league::Criterion;
  struct Case {
    Criterion c;
    std::function<void(League&)> give_b_the_edge;
  };
  const Case cases[] = {
      {Criterion::goal_ratio, [](League& l) { l.goals_for_count[1] = 4; }},
      {Criterion::goal_difference, [](League& l) { l.goals_for_count[1] = 4; }},
      {Criterion::goals_for, [](League& l) { l.goals_for_count[1] = 4; }},
      {Criterion::away_goals, [](League& l) { l.goals_for_away_count[1] = 3; }},
      {Criterion::fewer_goals_against, [](League& l) { l.goals_against[0] = 5; }},
      {Criterion::wins, [](League& l) { l.wins[1] = 1; }},
      {Criterion::away_wins, [](League& l) { l.wins_away[1] = 1; }},
      {Criterion::fewer_matches, [](League& l) { l.matches[0] = 3; }},
      {Criterion::ranking, [](League& l) { l.ranking[1] = 5; }},
      {Criterion::alphabetical, [](League&) {}},  // Arka before Zorza
      {Criterion::draw_of_lots, nullptr},       // whoever drew more
  };
  for (const Case& c : cases) {
    const league::CriterionRow& row = league::row(c.c);
    for (const bool before : {true, false}) {
      SCOPED_TRACE(std::string(row.token) + (before ? " before" : " after") + " the head-to-head");
      Settings u;
      for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
        u.*league::criteria()[i].on = 0;
      }
      u.head_to_head_criterion = 1;
      u.*row.on = 1;
      u.criteria_order.set(before ? std::string(row.token) + ", mecze_bezposrednie" : "");
      // Two draws 1:1: level on points and on everything in the mini-table.
      League league = testing::league_from_results({"Zorza", "Arka"}, {{0, 1, 1, 1}, {1, 0, 1, 1}}, {}, u);
      if (c.give_b_the_edge) {
        c.give_b_the_edge(league);
      }
      standings::Trace trace;
      standings::Generator gen{7};
      standings::assign_places(league, u, gen, &trace);
      const std::vector<std::string> lines = explanation_lines(league, trace);
      const std::string higher = league.name[static_cast<std::size_t>(league.place[0])];
      if (c.give_b_the_edge) {
        EXPECT_EQ(higher, "Arka");
      }
      const std::string step = std::string(before ? "  Kryteria przed meczami bezpośrednimi:" : "  Dalsze kryteria:");
      const auto at = std::find(lines.begin(), lines.end(), step);
      ASSERT_NE(at, lines.end()) << testing::lines(lines);
      ASSERT_NE(at + 1, lines.end());
      EXPECT_TRUE((at + 1)->starts_with("    " + std::string(row.name))) << testing::lines(lines);
      EXPECT_TRUE((at + 1)->ends_with("więc " + higher + " wyżej.")) << testing::lines(lines);
      // Decided before it, the head-to-head never met.
      EXPECT_EQ(std::find(lines.begin(), lines.end(), "  Mecze bezpośrednie:") == lines.end(), before);
    }
  }
}

TEST(Explanation, RepeatGivesThePairItsOwnMiniTable) {
  LeagueCase p = kThreeLevel;
  p.set = [](Settings& u) { u.repeat_head_to_head_criterion = 1; };
  std::vector<std::string> expected = {kTitle, "", "Miejsca 1-3: Alfa, Beta i Gamma, po 10 pkt."};
  expected.insert(expected.end(), kHeadToHeadOfThree.begin(), kHeadToHeadOfThree.end());
  expected.insert(expected.end(), {"  Mecze bezpośrednie ponownie, tylko między Beta i Gamma:",  //
                                       "          M P RB",                                           //
                                       "    Beta  2 4 +1",                                           //
                                       "    Gamma 2 1 -1",                                           //
                                       "    punkty: 4 wobec 1, więc Beta wyżej."});
  EXPECT_EQ(explain(p).lines, expected);
}

TEST(Explanation, DrawOfLotsShowsTheNumbersDrawn) {
  LeagueCase p = {"draw",
                 {"Alfa", "Beta"},
                 {{0, 1, 1, 1}, {1, 0, 1, 1}},
                 {},
                 [](Settings& u) {
                   u.head_to_head_criterion = 0;
                   u.goal_difference_criterion = 0;
                   u.goals_for_criterion = 0;
                   u.wins_criterion = 0;
                   u.away_wins_criterion = 0;
                   u.draw_of_lots_criterion = 1;
                 },
                 {}};
  // Two seeds, so that each team wins the draw once whatever the generator gives.
  std::vector<std::string> winners;
  for (std::uint64_t seed = 1; seed < 50 && winners.size() < 2; ++seed) {
    const ExplanationRun w = explain(p, seed);
    const Int a = w.league.draw_of_lots.at(0);
    const Int b = w.league.draw_of_lots.at(1);
    const std::string higher = a > b ? "Alfa" : "Beta";
    const std::string lower = a > b ? "Beta" : "Alfa";
    const std::string line = "    losowanie (wylosowane liczby): " + std::to_string(std::max(a, b)) + " wobec " +
                              std::to_string(std::min(a, b)) + ", więc " + higher + " wyżej.";
    ASSERT_EQ(w.lines, (std::vector<std::string>{kTitle, "", "Miejsca 1-2: " + higher + " i " + lower + ", po 2 pkt.",
                                                 "  Dalsze kryteria:", line}));
    if (std::find(winners.begin(), winners.end(), higher) == winners.end()) {
      winners.push_back(higher);
    }
  }
  EXPECT_EQ(winners.size(), 2u);
}

// Many unplayed matches are counted, not all listed.
TEST(Explanation, LongListOfUnplayedMatchesIsCut) {
  const LeagueCase p = {"unplayed", {"A", "B", "C", "D"}, {{0, 1, 1, 0}}, {3, 3, 3, 3}, {}, {}};
  const auto lines = explain(p).lines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3],
            "  Mecze bezpośrednie pominięte: nie rozegrano 11 meczów, w tym A - C, A - D, B - A, B - C, B - D.");
}

// ---- Output

class ExplanationFile : public testing::TablesFolderTest {};

TEST_F(ExplanationFile, PaneAndTextFileOnlyAndEveryOutputEncodingHoldsIt) {
  const LeagueCase p = {
      "file", {"Łódź", "Kraków", "Gdańsk"}, {{0, 1, 2, 1}, {1, 0, 1, 1}, {1, 2, 5, 0}}, {10, 10, 4}, {}, {}};
  const ExplanationRun w = explain(p);
  std::string text;
  for (const std::string& l : w.lines) {
    text += l + "\n";
  }
  for (const char* encoding : {"utf-8", "windows-1250", "iso-8859-2", "mac_latin2"}) {
    SCOPED_TRACE(encoding);
    Settings u;
    u.character_encoding = encoding;
    u.same_output_encoding = 1;
    MemorySink pane;
    ASSERT_TRUE(write_explanation(w.league, u, w.trace, pane));
    EXPECT_EQ(pane.lines, w.lines);
    EXPECT_EQ(files(), (std::vector<std::string>{"liga_wyjasnienie.txt"}));
    EXPECT_EQ(text::decode(read_file("Tabele/liga_wyjasnienie.txt"), encoding), text);
  }

  Settings without_txt;
  without_txt.save_txt_file = 0;
  League other_one = w.league;
  other_one.league_name = "inna";
  MemorySink pane;
  ASSERT_TRUE(write_explanation(other_one, without_txt, w.trace, pane));
  EXPECT_EQ(pane.lines, w.lines);
  EXPECT_EQ(files(), (std::vector<std::string>{"liga_wyjasnienie.txt"}));
}

TEST_F(ExplanationFile, FailedWriteIsReportedAfterTheLines) {
  const LeagueCase p = {"fail", {"A", "B"}, {}, {}, {}, {}};
  ExplanationRun w = explain(p);
  w.league.league_name = "brak/katalogu";
  MemorySink pane;
  EXPECT_FALSE(write_explanation(w.league, Settings{}, w.trace, pane));
  ASSERT_EQ(pane.lines.size(), w.lines.size() + 1);
  EXPECT_EQ(pane.lines.back(), "Nie można zapisać pliku ./Tabele/brak/katalogu_wyjasnienie.txt.");
  EXPECT_EQ(pane.details.size(), 1u);
}

}  // namespace
}  // namespace punktomat::output
