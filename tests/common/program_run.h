#pragma once

// Running the built program in a scratch working directory, for the
// end-to-end tests of the command line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/run.h"
#include "common/scratch_folder.h"
#include "common/whole_files.h"
#include "text/utf8.h"

namespace punktomat::testing {

namespace fs = std::filesystem;

// Lines without their "\n"; a last line without one counts too.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) {
    lines.push_back(text.substr(start));
  }
  return lines;
}

// The reason a failed read puts on standard error, as the one sentence it is:
// its lines joined at the spaces they were broken at. Each line must fit the
// reason's width (unless it is one word longer than that), and must have had
// no room for the next line's first word.
inline std::string cause_in_one_line(const std::string& err) {
  EXPECT_TRUE(err.ends_with('\n')) << err;
  const std::vector<std::string> lines = split_lines(err);
  std::string sentence;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(text::utf8_length(lines[i]) <= app::kCauseWidth || lines[i].find(' ') == std::string::npos)
        << "too wide: " << lines[i];
    if (i + 1 < lines.size()) {
      const std::string& next = lines[i + 1];
      EXPECT_GT(text::utf8_length(lines[i]) + 1 + text::utf8_length(next.substr(0, next.find(' '))),
                app::kCauseWidth)
          << "broken too early: " << lines[i];
    }
    sentence += (i == 0 ? "" : " ") + lines[i];
  }
  return sentence;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class ProgramTest : public ::testing::Test {
 protected:
  // A test may call TearDown() and SetUp() to start a case afresh.
  void SetUp() override {
    folder_.emplace("punktomat-e2e");
    directory_ = folder_->path();
  }
  void TearDown() override { folder_.reset(); }

  // The program with `argumenty` (shell words) in the scratch directory;
  // standard output to `wyjscie` (read back only when it is out.txt).
  RunResult start_run(const std::string& arguments, const std::string& output = "out.txt") {
    const std::string command = "cd '" + directory_.string() + "' && '" + PUNKTOMAT_EXE + "' " + arguments + " >" +
                                  output + " 2>err.txt </dev/null";
    const int raw_value = std::system(command.c_str());
    RunResult w;
    w.status = WIFEXITED(raw_value) ? WEXITSTATUS(raw_value) : -1;
    w.out = output == "out.txt" ? read_file(directory_ / "out.txt") : std::string();
    w.err = read_file(directory_ / "err.txt");
    return w;
  }

  std::optional<ScratchFolder> folder_;
  fs::path directory_;
};

}  // namespace punktomat::testing
