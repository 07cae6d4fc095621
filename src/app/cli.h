#pragma once

#include <span>
#include <string>

namespace punktomat::app {

// True when the arguments ask for the command line rather than the window
// (any argument at all: a file, an option or a mistake to report).
bool PoprosilOWierszPolecen(std::span<char* const> args);

// `punktomat [--wykluczeni TEKST] PLIK`, `--help`, `--version`. Returns the exit status.
int UruchomWierszPolecen(std::span<char* const> args);

}  // namespace punktomat::app
