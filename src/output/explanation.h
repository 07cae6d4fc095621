#pragma once

// The explanation of the order: how every tie of the primary criterion was
// decided, in Polish, from the decisions the standings recorded.

#include <string>
#include <vector>

#include "league/league.h"
#include "league/settings.h"
#include "output/sink.h"
#include "standings/trace.h"

namespace punktomat::output {

using league::Liga;

// The lines of the explanation: a title, the teams moved to the last places,
// then one block per tie group in place order, each step as it was taken:
//   Miejsca 4-5: Stal Łańcut i Sokół Sieniawa, po 38 pkt.
//     Mecze bezpośrednie:
//       ...
//       punkty: 4 wobec 1, więc Stal Łańcut wyżej.
// A league without ties gets one line saying so. Only ASCII and Polish
// letters besides the team names, so every output encoding that holds the
// tables holds the explanation too.
std::vector<std::string> LinieWyjasnienia(const Liga& liga, const standings::Slad& slad);

// The lines to the pane and, when .txt output is on, to
// "./Tabele/<liga>_wyjasnienie.txt" (never a .csv file). False when the file
// could not be written (already reported in the pane).
bool WypiszWyjasnienie(const Liga& liga, const Ustawienia& u, const standings::Slad& slad, Sink& pane);

}  // namespace punktomat::output
