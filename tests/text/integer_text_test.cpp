#include "text/integer_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace punktomat::text {
namespace {

struct Case {
  std::string_view text;
  std::optional<Int> value;
};

TEST(IntegerText, AcceptsAndRejects) {
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {" 7 ", 7},
      {"\t-3\r\n", -3},
      {"+3", 3},
      {"-0", 0},
      {"007", 7},
      {"1_000", 1000},
      {"1_2_3", 123},
      {"999999999", 999'999'999},
      {"-999_999_999", -999'999'999},
      {"0000000000000000000000001", 1},
      {"1000000000", std::nullopt},
      {"-1000000000", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"2.5", std::nullopt},
      {"1e3", std::nullopt},
      {"x", std::nullopt},
      {"0x10", std::nullopt},
      {"_1", std::nullopt},
      {"1_", std::nullopt},
      {"1__0", std::nullopt},
      {"+_1", std::nullopt},
      {"1 0", std::nullopt},
      {"\xC2\xA0"
       "1",
       std::nullopt},              // no-break space is not ASCII white space
      {"\xD9\xA1", std::nullopt},  // Arabic-Indic digit one
  };
  for (const Case& p : cases) {
    EXPECT_EQ(parse_integer_text(p.text), p.value) << '"' << p.text << '"';
  }
}

}  // namespace
}  // namespace punktomat::text
