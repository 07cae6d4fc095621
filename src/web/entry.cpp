// The run the JavaScript API (api.js) calls: the command line's, with
// standard output and error in files of the in-memory file system, which
// the API reads back whole (emscripten's terminal takes a character at a time).

#include <cstdio>
#include <exception>
#include <span>

#include <emscripten/emscripten.h>

#include "cli/cli.h"

extern "C" EMSCRIPTEN_KEEPALIVE int punktomat_web_run(int argc, char** argv, const char* stdout_path,
                                                      const char* stderr_path) {
  if (std::freopen(stdout_path, "w", stdout) == nullptr || std::freopen(stderr_path, "w", stderr) == nullptr) {
    return 1;
  }
  int code = 0;
  try {
    code = punktomat::cli::start_command_line(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
  } catch (const std::exception& e) {
    // What the desktop would still have done (a name the web edition's
    // tables cannot order) ends the run with its reason.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.what());
    code = 2;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  return code;
}
