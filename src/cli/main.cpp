#include <span>

#include "cli/cli.h"
#include "cli/window_process.h"

int main(int argc, char** argv) {
  const std::span<char* const> args(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  if (punktomat::cli::PoprosilOWierszPolecen(args)) {
    return punktomat::cli::UruchomWierszPolecen(args);
  }
  // The window is a program of its own, so a command-line run never loads Qt.
  return punktomat::cli::UruchomProgramOkna(argv);
}
