#pragma once

// The writer tests run inside a scratch folder with a "Tabele" folder in it,
// because table files are written relative to the working directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "common/whole_files.h"

namespace punktomat::testing {

class TablesFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory("Tabele"); }

  // Every entry name in Tabele/, sorted.
  static std::vector<std::string> files() {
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
  ScratchFolder folder_{"punktomat-out", ScratchFolder::Enter::yes};
};

}  // namespace punktomat::testing
