#pragma once

// Starting the window program `punktomat-okno`: in place of this process for
// the window, or as a child that renders a run's page as PDF or image.

#include <optional>
#include <string>
#include <vector>

#include "output/table_model.h"

namespace punktomat::cli {

// Replaces this process with the window program `punktomat-okno`, found beside
// this executable (a build tree) or where the installation puts it (window_beside_program).
// Returns only when it cannot: a message on standard error, exit status 1.
int start_window_program(char** argv);

// The environment the window program is started with: `srodowisko` (as
// `environ`, null-terminated) with glibc's malloc asked for transparent huge
// pages (GLIBC_TUNABLES glibc.malloc.hugetlb=1), unless the user's own
// tunables already say how.
std::vector<std::string> window_environment(char* const* environment);

// The PDF and the image are drawn by Qt, which this program never loads: the
// window program renders the run's page headless and reports as the table
// files do, to `pdf` and `obraz` where set. Returns the exit status for the run.
int render_to_files(const std::optional<std::string>& pdf, const std::optional<std::string>& image,
             const output::TableSet& tables);

}  // namespace punktomat::cli
