#pragma once

// The cross table written from a match list, in the form that the cross-table
// reader takes with the same settings: a user can add deductions or a ranking
// to it and carry on with it as a cross table.

#include <string>

#include "league/league.h"
#include "league/settings.h"
#include "output/sink.h"

namespace punktomat::output {

using league::League;

// Why the settings cannot write results that read back as the same matches,
// or "" when they can. Separator "" -> "separator wyniku jest pusty".
std::string unreadable_results_reason(const Settings& u);

// The records of the table (UTF-8, one `line` each) in team-number order: the
// name without its exclusion marks, then one cell per team with the diagonal
// empty, "2-1" or "3-0*" in the settings' separator and mark; a header line and
// a number column when the settings read the file with them.
// A 1:0 B, delimiter ";" -> "A;;1-0", "B;;".
void write_input_cross_table(const League& league, const Settings& u, Sink& records);

// Writes the table to "Tabele/<league_name>_tabela_krzyzowa_wejsciowa.csv" in the
// input encoding, whole or not at all. On failure: "Nie można zapisać pliku
// <path>." to the pane, the reason to pane.detail(), false.
bool save_input_cross_table(const League& league, const Settings& u, Sink& pane);

}  // namespace punktomat::output
