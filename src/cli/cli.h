#pragma once

#include <span>
#include <string>
#include <vector>

namespace punktomat::cli {

// True when the arguments ask for the command line rather than the window
// (any argument at all: a file, an option or a mistake to report).
bool PoprosilOWierszPolecen(std::span<char* const> args);

// `punktomat [--wykluczeni TEKST] [--wyjasnij] [--do-kolejki N] [--do-dnia RRRR-MM-DD]
// [--regulamin ID] PLIK`, `--regulaminy`, `--help`, `--version`. Returns the exit status.
int UruchomWierszPolecen(std::span<char* const> args);

// Replaces this process with the window program `punktomat-okno`, found beside
// this executable (a build tree) or where the installation puts it (okno_obok_programu).
// Returns only when it cannot: a message on standard error, exit status 1.
int UruchomProgramOkna(char** argv);

// The environment the window program is started with: `srodowisko` (as
// `environ`, null-terminated) with glibc's malloc asked for transparent huge
// pages (GLIBC_TUNABLES glibc.malloc.hugetlb=1), unless the user's own
// tunables already say how.
std::vector<std::string> SrodowiskoOkna(char* const* srodowisko);

}  // namespace punktomat::cli
