#pragma once

// The cross table written from a match list, in the form that the cross-table
// reader takes with the same settings: a user can add deductions or a ranking
// to it and carry on with it as a cross table.

#include <string>

#include "league/league.h"
#include "league/settings.h"
#include "output/sink.h"

namespace punktomat::output {

using league::Liga;

// Why the settings cannot write results that read back as the same matches,
// or "" when they can. Separator "" -> "separator wyniku jest pusty".
std::string PowodNieczytelnychWynikow(const Ustawienia& u);

// The records of the table (UTF-8, one `line` each) in team-number order: the
// name without its exclusion marks, then one cell per team with the diagonal
// empty, "2-1" or "3-0*" in the settings' separator and mark; a header line and
// a number column when the settings read the file with them.
// A 1:0 B, delimiter ";" -> "A;;1-0", "B;;".
void WypiszTabeleKrzyzowaWejsciowa(const Liga& liga, const Ustawienia& u, Sink& rekordy);

// Writes the table to "Tabele/<nazwa_ligi>_tabela_krzyzowa_wejsciowa.csv" in the
// input encoding, whole or not at all. On failure: "Nie można zapisać pliku
// <path>." to the pane, the reason to pane.detail(), false.
bool ZapiszTabeleKrzyzowaWejsciowa(const Liga& liga, const Ustawienia& u, Sink& pane);

}  // namespace punktomat::output
