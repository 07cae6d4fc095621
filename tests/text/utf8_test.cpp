#include "text/utf8.h"

#include <gtest/gtest.h>

namespace punktomat::text {
namespace {

TEST(Utf8Length, CountsCodePointsNotBytes) {
  EXPECT_EQ(utf8_length(""), 0u);
  EXPECT_EQ(utf8_length("Łódź"), 4u);
  EXPECT_EQ(utf8_length("\u2014"), 1u);
  EXPECT_EQ(utf8_length("a\U0001F600b"), 3u);
}

}  // namespace
}  // namespace punktomat::text
