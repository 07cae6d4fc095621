#pragma once

// The command line's run: its arguments (arguments.h) to the tables on
// standard output and in files; the window program is started elsewhere
// (window_process.h).

#include <span>

namespace punktomat::cli {

// True when the arguments ask for the command line rather than the window
// (any argument at all: a file, an option or a mistake to report), unless the
// first is --okno: the window, with the file after it chosen.
bool asked_for_command_line(std::span<char* const> args);

// `punktomat [--wykluczeni TEKST] [--wyjasnij] [--do-kolejki N] [--do-dnia RRRR-MM-DD]
// [--regulamin ID] PLIK`, `--regulaminy`, `--help`, `--version`. Returns the exit status.
int start_command_line(std::span<char* const> args);

}  // namespace punktomat::cli
