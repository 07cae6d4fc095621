#include "output/cells.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace punktomat::output {
namespace {

// Every piece appends: what the line held before stays in front.
template <class... Args, class... Given>
std::string appended(void (*piece)(std::string&, Args...), Given&&... args) {
  std::string line = "|";
  piece(line, std::forward<Given>(args)...);
  EXPECT_EQ(line.front(), '|');
  return line.substr(1);
}

TEST(Padding, FillsToWidthAndNeverCuts) {
  struct Case {
    void (*fn)(std::string&, std::string_view, std::size_t);
    const char* s;
    std::size_t w;
    const char* want;
  };
  const Case cases[] = {
      {pad_right, "ab", 4, "ab  "}, {pad_right, "abc", 2, "abc"}, {pad_right, "Łódź", 6, "Łódź  "},
      {pad_left, "12", 1, "12"},    {pad_left, "12", 2, "12"},    {pad_left, "7", 3, "  7"},
      {pad_left, "ż", 2, " ż"},     {dash_left, "5", 2, "—5"},    {dash_left, "R", 2, "—R"},
      {dash_left, "13", 2, "13"},   {dash_left, "1", 3, "——1"},   {dash_left, "100", 2, "100"},
      {pad_right, "", 0, ""},       {dash_left, "", 1, "—"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(appended(c.fn, c.s, c.w), c.want) << c.s << " / " << c.w;
  }
}

TEST(ThreePlaces, RoundsExactBinaryValueTiesToEven) {
  struct Case {
    double v;
    const char* want;
  };
  const Case cases[] = {
      {1.0 / 16, "0.062"},
      {3.0 / 16, "0.188"},
      {2.0 / 3, "0.667"},
      {16.0 / 6, "2.667"},
      {-0.5, "-0.500"},
      {0.0, "0.000"},
      {1.0, "1.000"},
      {7.0 / 3, "2.333"},
      {12.5, "12.500"},
      {5.0 / 16, "0.312"},
      {-1.0 / 16, "-0.062"},
      // 0.0005 is slightly above the half in binary, so it rounds up.
      {0.0005, "0.001"},
      {1000000.0, "1000000.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(appended(three_places, c.v), c.want) << c.v;
  }
  // Extreme values are written whole.
  EXPECT_EQ(appended(three_places, std::numeric_limits<double>::max()).size(), 313u);
}

TEST(CsvFloat, MatchesPythonRepr) {
  struct Case {
    double v;
    const char* want;
  };
  const Case cases[] = {
      {16.0 / 6, "2.6666666666666665"},
      {12.0 / 6, "2.0"},
      {0.0, "0.0"},
      {-1.0, "-1.0"},
      {1.0 / 16, "0.0625"},
      {7.0 / 6, "1.1666666666666667"},
      {1e-05, "1e-05"},
      {1.5e-07, "1.5e-07"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {1e16, "1e+16"},
      {1.5e16, "1.5e+16"},
      {9999999999999998.0, "9999999999999998.0"},
      {123456789012345.6, "123456789012345.6"},
      {-0.5, "-0.5"},
      {100.0, "100.0"},
      {1e100, "1e+100"},
      {-2.5e-300, "-2.5e-300"},
      {0.1, "0.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(appended(csv_float, c.v), c.want) << c.want;
  }
}

TEST(Number, DecimalTextOfAnyInt) {
  EXPECT_EQ(Number(0).text(), "0");
  EXPECT_EQ(Number(-42).text(), "-42");
  EXPECT_EQ(Number(std::numeric_limits<Int>::min()).text(), "-9223372036854775808");
  EXPECT_EQ(Number(std::numeric_limits<Int>::max()).size(), 19u);
  EXPECT_EQ(appended(number_right_aligned, Int{7}, std::size_t{3}), "  7");
  EXPECT_EQ(appended(field, Int{-3}), ";-3");
  EXPECT_EQ(width_value(-4), 0u);
  EXPECT_EQ(width_value(4), 4u);
}

TEST(WithPlus, SignsOnlyPositive) {
  EXPECT_EQ(appended(with_plus, Int{9}), "+9");
  EXPECT_EQ(appended(with_plus, Int{0}), "0");
  EXPECT_EQ(appended(with_plus, Int{-1}), "-1");
  EXPECT_EQ(appended(with_plus, std::numeric_limits<Int>::min()), "-9223372036854775808");
}

TEST(PlaceLabel, PositionsAndExAequo) {
  EXPECT_EQ(appended(text_place_label, std::size_t{0}, false), " 1");
  EXPECT_EQ(appended(text_place_label, std::size_t{9}, false), "10");
  EXPECT_EQ(appended(text_place_label, std::size_t{99}, false), "100");
  EXPECT_EQ(appended(text_place_label, std::size_t{99}, true), "  ");
  EXPECT_EQ(appended(csv_place_label, std::size_t{0}, false), "1");
  EXPECT_EQ(appended(csv_place_label, std::size_t{123}, false), "124");
  EXPECT_EQ(appended(csv_place_label, std::size_t{3}, true), "  ");
}

TEST(CsvField, QuotesOnlyFieldsThatWouldBreakTheRecord) {
  EXPECT_FALSE(quoted_csv_field("Łódź"));
  EXPECT_TRUE(quoted_csv_field("2:1*;"));
  EXPECT_EQ(appended(csv_field, std::string_view("Łódź")), "Łódź");
  EXPECT_EQ(appended(csv_field, std::string_view("  ")), "  ");
  EXPECT_EQ(appended(csv_field, std::string_view("A;B")), "\"A;B\"");
  EXPECT_EQ(appended(csv_field, std::string_view("Klub \"X\"")), "\"Klub \"\"X\"\"\"");
  EXPECT_EQ(appended(csv_field, std::string_view("a\nb")), "\"a\nb\"");
  EXPECT_EQ(appended(csv_field, std::string_view("a\rb")), "\"a\rb\"");
  EXPECT_EQ(appended(csv_field, std::string_view("a,b")), "a,b");
  // Another delimiter, of one or more bytes, in place of ";".
  EXPECT_EQ(appended(csv_field_for, std::string_view("a,b"), std::string_view(",")), "\"a,b\"");
  EXPECT_EQ(appended(csv_field_for, std::string_view("A;B"), std::string_view(",")), "A;B");
  EXPECT_EQ(appended(csv_field_for, std::string_view("1ą0"), std::string_view("ą")), "\"1ą0\"");
  EXPECT_EQ(appended(csv_field_for, std::string_view("Klub \"X\""), std::string_view("\t")), "\"Klub \"\"X\"\"\"");
}

}  // namespace
}  // namespace punktomat::output
