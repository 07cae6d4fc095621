#pragma once

// Running the built program in a scratch working directory, for the
// end-to-end tests of the command line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/pliki_testowe.h"

namespace punktomat::testing {

namespace fs = std::filesystem;

// Lines without their "\n"; a last line without one counts too.
inline std::vector<std::string> Linie(const std::string& tekst) {
  std::vector<std::string> linie;
  std::string::size_type poczatek = 0;
  for (auto koniec = tekst.find('\n'); koniec != std::string::npos; koniec = tekst.find('\n', poczatek)) {
    linie.push_back(tekst.substr(poczatek, koniec - poczatek));
    poczatek = koniec + 1;
  }
  if (poczatek < tekst.size()) {
    linie.push_back(tekst.substr(poczatek));
  }
  return linie;
}

struct Wynik {
  int status = -1;
  std::string out;
  std::string err;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    katalog_ = fs::temp_directory_path() / ("punktomat-e2e-" + std::to_string(rd()));
    fs::create_directories(katalog_);
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& p : {katalog_ / "Tabele", katalog_ / "punktomat.ini"}) {
      fs::permissions(p, fs::perms::owner_all, ec);
    }
    fs::remove_all(katalog_, ec);
  }

  // The program with `argumenty` (shell words) in the scratch directory;
  // standard output to `wyjscie` (read back only when it is out.txt).
  Wynik Uruchom(const std::string& argumenty, const std::string& wyjscie = "out.txt") {
    const std::string polecenie = "cd '" + katalog_.string() + "' && '" + PUNKTOMAT_EXE + "' " + argumenty + " >" +
                                  wyjscie + " 2>err.txt </dev/null";
    const int surowy = std::system(polecenie.c_str());
    Wynik w;
    w.status = WIFEXITED(surowy) ? WEXITSTATUS(surowy) : -1;
    w.out = wyjscie == "out.txt" ? Czytaj(katalog_ / "out.txt") : std::string();
    w.err = Czytaj(katalog_ / "err.txt");
    return w;
  }

  fs::path katalog_;
};

}  // namespace punktomat::testing
