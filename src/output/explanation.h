#pragma once

// The explanation of the order: how every tie of the primary criterion was
// decided, in Polish, from the decisions the standings recorded.

#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/settings.h"
#include "output/sink.h"
#include "standings/trace.h"

namespace punktomat::output {

using league::League;

// The head-to-head mini-table of a step, as compared: one row per team in the
// order it left them, one column per compared value.
struct ExplanationSmallTable {
  struct Column {
    std::string head_row;                // "RB"
    std::string meaning;             // "różnica bramek w meczach bezpośrednich"
    std::vector<std::string> cells;  // one per team
  };
  std::vector<std::string> teams;
  std::vector<Column> columns;
};

// One step taken on a tie group: its heading ("Mecze bezpośrednie:"), the
// mini-table when head-to-head matches were compared, then its sentences.
struct ExplanationStep {
  std::string header;
  std::optional<ExplanationSmallTable> small_table;
  std::vector<std::string> sentences;
};

// One tie group: "Miejsca 4-5: Stal Łańcut i Sokół Sieniawa, po 38 pkt." and its steps.
struct ExplanationGroup {
  std::string header;
  std::vector<ExplanationStep> steps;
};

// The explanation as a document, so that the text and the web page say the
// same: its title, the notes before the groups (the teams moved to the last
// places, or that there is no tie at all), the tie groups in place order.
struct Explanation {
  std::string title;
  std::vector<std::string> notes;
  std::vector<ExplanationGroup> groups;
};

// The explanation of the standings recorded in `slad`. Only ASCII and Polish
// letters besides the team names, so every output encoding that holds the
// tables holds the explanation too.
Explanation build_explanation(const League& league, const standings::Trace& trace);

// The explanation as text lines: a title, the notes, then one block per tie
// group, each step as it was taken:
//   Miejsca 4-5: Stal Łańcut i Sokół Sieniawa, po 38 pkt.
//     Mecze bezpośrednie:
//       ...
//       punkty: 4 wobec 1, więc Stal Łańcut wyżej.
// A league without ties gets one line saying so.
std::vector<std::string> explanation_lines(const Explanation& w);
std::vector<std::string> explanation_lines(const League& league, const standings::Trace& trace);

// The lines to the pane and, when .txt output is on, to
// "./Tabele/<liga>_wyjasnienie.txt" (never a .csv file). False when the file
// could not be written (already reported in the pane). `keep`, when given,
// receives the document (for the web page and JSON).
bool write_explanation(const League& league, const Settings& u, const standings::Trace& trace, Sink& pane,
                       Explanation* keep = nullptr);

}  // namespace punktomat::output
