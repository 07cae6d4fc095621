#include <span>

#include "cli/cli.h"
#include "cli/window_process.h"

int main(int argc, char** argv) {
  const std::span<char* const> args(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  if (punktomat::cli::asked_for_command_line(args)) {
    return punktomat::cli::start_command_line(args);
  }
  // The window is a program of its own, so a command-line run never loads Qt.
  return punktomat::cli::start_window_program(argv);
}
