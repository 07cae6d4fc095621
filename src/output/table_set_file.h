#pragma once

// A run's kept tables as bytes, for the window program that draws the PDF
// and the image of a command-line run: the tables cross the process boundary
// as the typed model, not as a page to lay out again. Private to one build:
// both ends are the same program, so cells go as their bytes; the reader
// still checks every length and tag, and refuses what it cannot trust.

#include <optional>
#include <string>
#include <string_view>

#include "output/table_model.h"

namespace punktomat::output {

std::string table_set_bytes(const TableSet& set);
std::optional<TableSet> table_set_from_bytes(std::string_view bytes);

}  // namespace punktomat::output
