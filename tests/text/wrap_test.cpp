#include "text/wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace punktomat::text {
namespace {

TEST(WrapAtSpaces, GreedyLinesWithinTheWidth) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty", "", 5, {""}},
      {"fits", "ab cd", 5, {"ab cd"}},
      {"breaks at the last space that fits", "ab cd ef", 5, {"ab cd", "ef"}},
      {"a word exactly the width", "abcde fg", 5, {"abcde", "fg"}},
      {"a word longer than the width stands alone", "a /very/long/path.csv b", 5, {"a", "/very/long/path.csv", "b"}},
      {"a long first word", "abcdefg h", 5, {"abcdefg", "h"}},
      // Polish letters are two bytes each but one column.
      {"code points, not bytes", "żółć źdźbło łódź", 11, {"żółć źdźbło", "łódź"}},
      {"bytes would break too early", "ąęś ćńó", 7, {"ąęś ćńó"}},
      // Only the one space at a break goes; spaces inside a quoted value stay.
      {"inner double space", "a  b", 5, {"a  b"}},
      {"double space at a break", "abcd  ef", 4, {"abcd", " ef"}},
      {"trailing space", "ab ", 5, {"ab "}},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(wrap_at_spaces(p.text, p.width), p.lines);
  }
}

}  // namespace
}  // namespace punktomat::text
