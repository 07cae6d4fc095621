#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace punktomat::output {

// Where the lines of the output pane go: the window's pane, standard output of
// the command line, or memory in tests. Lines are UTF-8 without a line break.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void line(std::string_view text) = 0;
  // A detailed reason for a failure (standard error on the command line).
  virtual void detail(std::string_view) {}
  // Something the reader saw but did not take as meant: standard error on the
  // command line (so standard output stays the tables), the pane's notes in
  // the window.
  virtual void warning(std::string_view text) { detail(text); }
};

class MemorySink : public Sink {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  void detail(std::string_view text) override { details.emplace_back(text); }
  void warning(std::string_view text) override { warnings.emplace_back(text); }
  std::vector<std::string> lines;
  std::vector<std::string> details;
  std::vector<std::string> warnings;
};

}  // namespace punktomat::output
