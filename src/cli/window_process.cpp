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

namespace punktomat::cli {

namespace {

// `zmienne` as execve and posix_spawn take them; they must outlive the result.
std::vector<char*> Wskazniki(std::vector<std::string>& zmienne) {
  std::vector<char*> w;
  for (std::string& z : zmienne) {
    w.push_back(z.data());
  }
  w.push_back(nullptr);
  return w;
}

constexpr const char* nazwa_programu_okna = "punktomat-okno";

// The window program beside this one (or in libexec), or "" when there is none.
std::string SciezkaProgramuOkna() {
  std::error_code ec;
  const std::filesystem::path ja = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  const std::filesystem::path katalog = ja.parent_path();
  for (const std::filesystem::path& okno :
       {katalog / nazwa_programu_okna, katalog / okno_obok_programu / nazwa_programu_okna}) {
    if (::access(okno.c_str(), X_OK) == 0) {
      return okno.string();
    }
  }
  return {};
}

// A temporary file holding `tresc`; "" when it cannot be made.
std::string PlikTymczasowy(const std::string& tresc) {
  std::error_code ec;
  std::string wzor = (std::filesystem::temp_directory_path(ec) / "punktomat-XXXXXX.html").string();
  if (ec) {
    wzor = "/tmp/punktomat-XXXXXX.html";
  }
  const int fd = ::mkstemps(wzor.data(), 5);
  if (fd < 0) {
    return {};
  }
  std::size_t zapisano = 0;
  while (zapisano < tresc.size()) {
    const ssize_t k = ::write(fd, tresc.data() + zapisano, tresc.size() - zapisano);
    if (k <= 0) {
      ::close(fd);
      ::unlink(wzor.c_str());
      return {};
    }
    zapisano += static_cast<std::size_t>(k);
  }
  ::close(fd);
  return wzor;
}

}  // namespace

std::vector<std::string> SrodowiskoOkna(char* const* srodowisko) {
  // The window's largest buffers are allocated inside Qt, where no madvise
  // of ours reaches (docs/performance.md, "Malloc on huge pages").
  constexpr std::string_view nazwa = "GLIBC_TUNABLES=";
  constexpr std::string_view strojenie = "glibc.malloc.hugetlb=1";
  std::vector<std::string> wynik;
  bool jest = false;
  for (char* const* z = srodowisko; *z != nullptr; ++z) {
    std::string zmienna(*z);
    if (!jest && zmienna.starts_with(nazwa)) {
      jest = true;
      if (zmienna.find("glibc.malloc.hugetlb=") == std::string::npos) {
        zmienna += zmienna.size() > nazwa.size() ? ":" : "";
        zmienna += strojenie;
      }
    }
    wynik.push_back(std::move(zmienna));
  }
  if (!jest) {
    wynik.push_back(std::string(nazwa) + std::string(strojenie));
  }
  return wynik;
}

int Renderuj(const std::optional<std::string>& pdf, const std::optional<std::string>& obraz,
             const output::TableSet& tabele) {
  const std::string& nazwa_ligi = tabele.league_name;
  const std::string okno = SciezkaProgramuOkna();
  if (okno.empty()) {
    std::fputs("PDF i obraz tworzy program punktomat-okno, którego w tej wersji nie ma.\n", stderr);
    return 1;
  }
  std::vector<std::string> argumenty{okno, "--renderuj", "--liga", nazwa_ligi};
  std::vector<std::string> tymczasowe;
  const auto dodaj = [&](const char* opcja, const std::string& html, const std::string& cel) {
    const std::string plik = PlikTymczasowy(html);
    if (plik.empty()) {
      return false;
    }
    tymczasowe.push_back(plik);
    argumenty.insert(argumenty.end(), {opcja, plik, cel});
    return true;
  };
  bool ok = true;
  if (pdf) {
    ok = dodaj("--pdf", output::StronaHtml(tabele), *pdf) && ok;
  }
  if (obraz) {
    ok = dodaj("--obraz", output::StronaHtml(tabele, output::PageTables::main_only), *obraz) && ok;
  }
  int status = 3;
  if (!ok) {
    std::fputs("Nie można utworzyć pliku tymczasowego dla PDF lub obrazu.\n", stderr);
  } else {
    std::vector<char*> argv;
    for (std::string& s : argumenty) {
      argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    // Rendering needs no screen; a set platform is kept.
    const char* platforma = std::getenv("QT_QPA_PLATFORM");
    if (platforma == nullptr || *platforma == '\0') {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    std::fflush(stdout);
    pid_t pid = 0;
    int wynik = 0;
    std::vector<std::string> zmienne = SrodowiskoOkna(environ);
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), Wskazniki(zmienne).data()) == 0 &&
        ::waitpid(pid, &wynik, 0) == pid && WIFEXITED(wynik)) {
      status = WEXITSTATUS(wynik);
    } else {
      std::fputs("Nie można uruchomić programu punktomat-okno.\n", stderr);
    }
  }
  for (const std::string& plik : tymczasowe) {
    ::unlink(plik.c_str());
  }
  return status;
}

int UruchomProgramOkna(char** argv) {
  if (const std::string okno = SciezkaProgramuOkna(); !okno.empty()) {
    std::vector<std::string> zmienne = SrodowiskoOkna(environ);
    ::execve(okno.c_str(), argv, Wskazniki(zmienne).data());
  }
  std::fputs("Ta wersja nie ma okna. Użycie: punktomat [--wykluczeni TEKST] [--wyjasnij] PLIK.csv\n", stderr);
  return 1;
}

}  // namespace punktomat::cli
