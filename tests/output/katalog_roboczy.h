#pragma once

// Test helper: runs a test inside a fresh working directory with a "Tabele"
// folder, because table files are written relative to the working directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/pliki_testowe.h"

namespace punktomat::output::testy {

class KatalogRoboczy : public ::testing::Test {
 protected:
  void SetUp() override {
    poprzedni_ = std::filesystem::current_path();
    std::string wzor = (std::filesystem::temp_directory_path() / "punktomat-out-XXXXXX").string();
    ASSERT_NE(::mkdtemp(wzor.data()), nullptr);
    katalog_ = wzor;
    std::filesystem::current_path(katalog_);
    std::filesystem::create_directory("Tabele");
  }
  void TearDown() override {
    std::filesystem::current_path(poprzedni_);
    std::error_code ec;
    std::filesystem::remove_all(katalog_, ec);
  }

  static std::string czytaj(const std::string& sciezka) { return punktomat::testing::Czytaj(sciezka); }
  static void zapisz(const std::string& sciezka, const std::string& tresc) {
    punktomat::testing::Zapisz(sciezka, tresc);
  }
  // Every entry name in Tabele/, sorted.
  static std::vector<std::string> pliki() {
    std::vector<std::string> out;
    if (std::filesystem::exists("Tabele")) {
      for (const auto& e : std::filesystem::directory_iterator("Tabele")) {
        out.push_back(e.path().filename().string());
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path poprzedni_;
  std::filesystem::path katalog_;
};

}  // namespace punktomat::output::testy
