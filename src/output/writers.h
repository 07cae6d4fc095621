#pragma once

#include "league/settings.h"
#include "league/league.h"
#include "output/sink.h"
#include "output/widths.h"

namespace punktomat::output {

// Each writer sends its text lines to the pane (and .txt file) and CSV records
// to the .csv file as the settings choose. Returns false when a table file
// could not be written (already reported in the pane).
bool WypiszTabeleIstotna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane);
bool WypiszTabeleStandardowa(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane);
bool WypiszTabelePelna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane);
bool PosortujOrazWypiszTabeleKrzyzowa(const Liga& liga, const Ustawienia& u, Sink& pane);

}  // namespace punktomat::output
