// UTF-8 in and out is checked without a conversion; the verdicts must be
// those of a strict converter.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "text/encoding.h"

namespace punktomat::text {
namespace {

TEST(Utf8Encoding, IllFormedSequencesFailBothWays) {
  const std::string bad[] = {
      "\xC0\x80",          // overlong NUL
      "\xC1\xBF",          // overlong
      "\xE0\x80\x80",      // overlong three-byte
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // no such lead byte
      "\x80",              // lone continuation
      "a\xE2\x82",         // truncated at the end
      "\xE2\x28\xA1",      // broken continuation
  };
  for (const std::string& s : bad) {
    EXPECT_FALSE(decode(s, "utf-8")) << s;
    EXPECT_FALSE(decode(s, "utf-8-sig")) << s;
    EXPECT_FALSE(encode(s, "utf-8")) << s;
    EXPECT_FALSE(valid_utf8(s)) << s;
    EXPECT_FALSE(decode(std::string(s), "utf-8")) << s;
    // Also after and before runs of ASCII that the check skips many bytes at a time.
    for (const std::size_t ascii : {7, 31, 32, 40, 64}) {
      const std::string a(ascii, 'a');
      EXPECT_FALSE(valid_utf8(a + s + a)) << ascii << " " << s;
      EXPECT_FALSE(valid_utf8(a + a + s)) << ascii << " " << s;
    }
  }
}

// Two-byte letters are checked in blocks of 64 bytes and of 16: at every place
// of a block, across the ends of its quarters, and next to what is not a whole
// two-byte sequence.
TEST(Utf8Encoding, TwoByteLettersAtEveryPlaceOfABlock) {
  const std::string good[] = {"\xC3\xB3", "\xC5\x81\xC3\xB3", "\xC2\x80", "\xDF\xBF", "\xC3\xA9\xE2\x82\xAC\xC3\xA9"};
  const std::string bad[] = {
      "\xC3"
      "a",             // lead without its continuation
      "\xC3\xC3\xB3",  // two leads
      "\xC3\xB3\xB3",  // a continuation too many
      "\xC1\xBF",      // overlong
      "\xB3\xC3\xB3",  // continuation first
      "\xC3",          // lead at the very end
  };
  for (std::size_t from = 0; from < 80; ++from) {
    const std::string a(from, 'a');
    const std::string b(80, 'b');
    for (const std::string& s : good) {
      EXPECT_TRUE(valid_utf8(a + s + b + s + s + b)) << from << " " << s;
    }
    for (const std::string& s : bad) {
      const std::string end = s == "\xC3" ? "" : b;
      EXPECT_FALSE(valid_utf8(a + s + end)) << from << " " << s;
      EXPECT_FALSE(valid_utf8(a + "\xC3\xB3" + s + end)) << from << " " << s;
    }
  }
}

TEST(Utf8Encoding, WellFormedTextIsCopiedAndOnlyTheSigVariantHasAMark) {
  const std::string good = std::string("Łódź \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBE \xED\x9F\xBF ") + '\0' + "x";
  EXPECT_EQ(decode(good, "utf-8"), good);
  const std::string long_values = std::string(33, 'a') + good + std::string(64, 'b') + good;
  EXPECT_EQ(decode(long_values, "utf-8"), long_values);
  EXPECT_EQ(decode("\xEF\xBB\xBF" + good, "utf-8-sig"), good);
  EXPECT_EQ(decode("\xEF\xBB\xBF" + good, "utf-8"), "\xEF\xBB\xBF" + good);  // the mark is text here
  EXPECT_EQ(encode(good, "utf-8"), good);
  EXPECT_EQ(encode(good, "utf-8-sig"), "\xEF\xBB\xBF" + good);
  EXPECT_EQ(encode("", "utf-8"), "");
  EXPECT_EQ(utf8_file_start("UTF8"), "");
  EXPECT_EQ(utf8_file_start("utf-8-sig"), "\xEF\xBB\xBF");
  EXPECT_FALSE(utf8_file_start("utf-16"));
}

// Bytes handed over: UTF-8 text keeps their buffer (so a large file is never
// held twice), other encodings convert and leave the bytes as they were.
TEST(Utf8Encoding, HandedOverBytesAreReusedOnlyForUtf8) {
  std::string bytes = "\xEF\xBB\xBFŁódź;1-0\n" + std::string(4096, 'x');
  const char* buffer = bytes.data();
  const std::optional<std::string> text = decode(std::move(bytes), "utf-8-sig");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->data(), buffer);
  EXPECT_EQ(*text, "Łódź;1-0\n" + std::string(4096, 'x'));

  std::string w1250 =
      "\xA3\xF3"
      "d\x9F";
  EXPECT_EQ(decode(std::move(w1250), "windows-1250"), "Łódź");
  EXPECT_EQ(w1250,
            "\xA3\xF3"
            "d\x9F");  // NOLINT(bugprone-use-after-move): left as it was, by contract
}

}  // namespace
}  // namespace punktomat::text
