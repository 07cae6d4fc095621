#pragma once

#include "league/settings.h"
#include "league/league.h"
#include "output/sink.h"
#include "output/table_model.h"
#include "output/widths.h"

namespace punktomat::output {

// Each writer builds its table row by row and sends its text lines to the
// pane (and .txt file) and CSV records to the .csv file as the settings
// choose; `keep`, when given, receives the whole table for the outputs that
// need it (the web page, JSON, the clipboard). Returns false when a table
// file could not be written (already reported in the pane).
bool write_essential_table(const League& league, const Settings& u, const ColumnWidths& s, Sink& pane,
                         TableSet* keep = nullptr);
bool write_standard_table(const League& league, const Settings& u, const ColumnWidths& s, Sink& pane,
                             TableSet* keep = nullptr);
bool write_full_table(const League& league, const Settings& u, const ColumnWidths& s, Sink& pane,
                       TableSet* keep = nullptr);
bool sort_and_write_cross_table(const League& league, const Settings& u, Sink& pane, TableSet* keep = nullptr);

}  // namespace punktomat::output
