#pragma once

// The run as a JSON document (docs/punktomat.schema.json) for a club's
// website, a script or another front end: the league, the settings that
// decided the order, every table the run wrote as columns and rows of typed
// values, and the explanation of the order as data when it is on.

#include <string>
#include <string_view>

#include "league/league.h"
#include "league/settings.h"
#include "output/sink.h"
#include "output/table_model.h"
#include "standings/trace.h"

namespace punktomat::output {

// "./Tabele/<liga>.json"
std::string json_path(std::string_view league);

// Writes the document to json_path() in UTF-8 through the same atomic table
// file as every table, a row per line, so that the cross table of a large
// league never stands whole in memory as text; `trace`, when given, is the
// explanation's data. A failure is reported as for the other table files.
bool write_json(const TableSet& set, const League& league, const Settings& u, const standings::Trace* trace,
                Sink& pane);

}  // namespace punktomat::output
