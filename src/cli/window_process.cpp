#include "cli/window_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/build_info.h"
#include "output/table_set_file.h"

namespace punktomat::cli {

namespace {

// `zmienne` as execve and posix_spawn take them; they must outlive the result.
std::vector<char*> pointers(std::vector<std::string>& variables) {
  std::vector<char*> w;
  for (std::string& z : variables) {
    w.push_back(z.data());
  }
  w.push_back(nullptr);
  return w;
}

constexpr const char* kWindowProgramName = "punktomat-okno";

// The window program beside this one (or in libexec), or "" when there is none.
std::string window_program_path() {
  std::error_code ec;
  const std::filesystem::path ja = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  const std::filesystem::path directory = ja.parent_path();
  for (const std::filesystem::path& window :
       {directory / kWindowProgramName, directory / window_beside_program / kWindowProgramName}) {
    if (::access(window.c_str(), X_OK) == 0) {
      return window.string();
    }
  }
  return {};
}

// A temporary file holding `tresc`; "" when it cannot be made.
std::string temporary_file(const std::string& body) {
  std::error_code ec;
  std::string pattern_text = (std::filesystem::temp_directory_path(ec) / "punktomat-XXXXXX").string();
  if (ec) {
    pattern_text = "/tmp/punktomat-XXXXXX";
  }
  const int fd = ::mkstemp(pattern_text.data());
  if (fd < 0) {
    return {};
  }
  std::size_t saved = 0;
  while (saved < body.size()) {
    const ssize_t k = ::write(fd, body.data() + saved, body.size() - saved);
    if (k <= 0) {
      ::close(fd);
      ::unlink(pattern_text.c_str());
      return {};
    }
    saved += static_cast<std::size_t>(k);
  }
  ::close(fd);
  return pattern_text;
}

}  // namespace

std::vector<std::string> window_environment(char* const* environment) {
  // The window's largest buffers are allocated inside Qt, where no madvise
  // of ours reaches (docs/performance.md, "Malloc on huge pages").
  constexpr std::string_view name = "GLIBC_TUNABLES=";
  constexpr std::string_view tuning = "glibc.malloc.hugetlb=1";
  std::vector<std::string> result;
  bool present_flag = false;
  for (char* const* z = environment; *z != nullptr; ++z) {
    std::string variable(*z);
    if (!present_flag && variable.starts_with(name)) {
      present_flag = true;
      if (variable.find("glibc.malloc.hugetlb=") == std::string::npos) {
        variable += variable.size() > name.size() ? ":" : "";
        variable += tuning;
      }
    }
    result.push_back(std::move(variable));
  }
  if (!present_flag) {
    result.push_back(std::string(name) + std::string(tuning));
  }
  return result;
}

int render_to_files(const std::optional<std::string>& pdf, const std::optional<std::string>& image,
             const output::TableSet& tables) {
  const std::string window = window_program_path();
  if (window.empty()) {
    std::fputs("PDF i obraz tworzy program punktomat-okno, którego w tej wersji nie ma.\n", stderr);
    return 1;
  }
  // The tables go to the window program as the typed model, in a private
  // temporary file (mode 0600, mkstemp) removed after the render.
  const std::string tables_file = temporary_file(output::table_set_bytes(tables));
  std::vector<std::string> arguments{window, "--renderuj", "--tabele", tables_file};
  if (pdf) {
    arguments.insert(arguments.end(), {"--pdf", *pdf});
  }
  if (image) {
    arguments.insert(arguments.end(), {"--obraz", *image});
  }
  const bool ok = !tables_file.empty();
  int status = 3;
  if (!ok) {
    std::fputs("Nie można utworzyć pliku tymczasowego dla PDF lub obrazu.\n", stderr);
  } else {
    std::vector<char*> argv;
    for (std::string& s : arguments) {
      argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    // Rendering needs no screen; a set platform is kept.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    std::fflush(stdout);
    pid_t pid = 0;
    int result = 0;
    std::vector<std::string> variables = window_environment(environ);
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), pointers(variables).data()) == 0 &&
        ::waitpid(pid, &result, 0) == pid && WIFEXITED(result)) {
      status = WEXITSTATUS(result);
    } else {
      std::fputs("Nie można uruchomić programu punktomat-okno.\n", stderr);
    }
  }
  if (ok) {
    ::unlink(tables_file.c_str());
  }
  return status;
}

int start_window_program(char** argv) {
  if (const std::string window = window_program_path(); !window.empty()) {
    std::vector<std::string> variables = window_environment(environ);
    ::execve(window.c_str(), argv, pointers(variables).data());
  }
  std::fputs("Ta wersja nie ma okna. Użycie: punktomat [--wykluczeni TEKST] [--wyjasnij] PLIK.csv\n", stderr);
  return 1;
}

}  // namespace punktomat::cli
