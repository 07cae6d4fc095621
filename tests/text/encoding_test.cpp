#include "text/encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace punktomat::text {
namespace {

using namespace std::string_view_literals;

struct Name {
  std::string_view name;
  std::optional<std::string_view> canonical;
};

// Names resolve as Python's codec lookup resolves them; ICU's looser matching
// must not leak through.
TEST(Encoding, NamesAndAliases) {
  const Name names[] = {
      {"utf-8-sig", "utf-8-sig"},
      {"UTF_8_SIG", "utf-8-sig"},
      {"utf-8", "utf-8"},
      {"UTF8", "utf-8"},
      {"u8", "utf-8"},
      {"utf", "utf-8"},
      {"  utf 8 ", "utf-8"},
      {"windows-1250", "windows-1250"},
      {"cp1250", "windows-1250"},
      {"1250", "windows-1250"},
      {"Windows_1250", "windows-1250"},
      {"iso-8859-2", "iso-8859-2"},
      {"ISO 8859-2", "iso-8859-2"},
      {"latin2", "iso-8859-2"},
      {"l2", "iso-8859-2"},
      {"iso_8859.2", "iso-8859-2"},
      {"mac_latin2", "mac_latin2"},
      {"maclatin2", "mac_latin2"},
      {"mac-latin2", "mac_latin2"},
      {"maccentraleurope", "mac_latin2"},
      {"iso-8859-1", "iso-8859-1"},
      {"latin1", "iso-8859-1"},
      {"latin-1", "iso-8859-1"},
      {"L1", "iso-8859-1"},
      {"latin", "iso-8859-1"},
      {"windows-1251", "windows-1251"},
      {"cp1252", "windows-1252"},
      {"1257", "windows-1257"},
      {"ascii", "ascii"},
      {"us_ascii", "ascii"},
      {"US-ASCII", "ascii"},
      {"646", "ascii"},
      {"ansi_x3.4_1968", "ascii"},
      {"utf-16", "utf-16"},
      {"utf16", "utf-16"},
      {"UTF-16LE", "utf-16-le"},
      {"utf-16-be", "utf-16-be"},
      // ICU would open these; Python does not know them.
      {"latin-2", std::nullopt},
      {"windows1250", std::nullopt},
      {"utf.8", std::nullopt},
      {"iso8859.2", std::nullopt},
      {"utf-8,swaplfnl", std::nullopt},
      {"ibm-5346_P100-1998", std::nullopt},
      // Python codecs we do not offer.
      {"macintosh", std::nullopt},
      {"utf-7", std::nullopt},
      {"cp852", std::nullopt},
      {"", std::nullopt},
      {"---", std::nullopt},
  };
  for (const Name& n : names) {
    EXPECT_EQ(canonical_encoding(n.name), n.canonical) << n.name;
  }
}

struct Decoding {
  std::string_view encoding;
  std::string_view bytes;
  std::optional<std::string_view> text;
};

TEST(Encoding, DecodesStrictly) {
  const Decoding cases[] = {
      {"utf-8-sig", "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Zażółć"},
      {"utf-8-sig", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Zażółć"},
      {"utf-8-sig",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "A",
       "\xEF\xBB\xBF"
       "A"},  // only one BOM is dropped
      {"utf-8",
       "\xEF\xBB\xBF"
       "A",
       "\xEF\xBB\xBF"
       "A"},  // plain utf-8 keeps it
      {"windows-1250", "\x5A\x61\xBF\xF3\xB3\xE6\x20\x67\xEA\x9C\x6C\xB9\x20\x6A\x61\x9F\xF1", "Zażółć gęślą jaźń"},
      {"iso-8859-2", "\x5A\x61\xBF\xF3\xB3\xE6\x20\x67\xEA\xB6\x6C\xB1\x20\x6A\x61\xBC\xF1", "Zażółć gęślą jaźń"},
      {"mac_latin2", "\x5A\x61\xFD\x97\xB8\x8D\x20\x67\xAB\xE6\x6C\x88\x20\x6A\x61\x90\xC4", "Zażółć gęślą jaźń"},
      {"iso-8859-1", "\x41\xF1\x65\x6A\x6F\x20\x4D\xFC\x6C\x6C\x65\x72", "Añejo Müller"},
      {"windows-1251", "\xD1\xEF\xE0\xF0\xF2\xE0\xEA", "Спартак"},
      {"windows-1252", "\x4D\xFC\x6C\x6C\x65\x72\x20\x80", "Müller €"},
      {"windows-1257", "\xDE\x61\x6C\x67\x69\x72\x69\x73\x20\xC0\xFE\x75\x6F\x6C\x61\x73\x20\x52\xEE\x67\x61",
       "Žalgiris Ąžuolas Rīga"},
      {"ascii", "Arsenal;3-1", "Arsenal;3-1"},
      {"utf-16", "\x41\x01\xF3\x00"sv, "Łó"},          // no BOM: little endian
      {"utf-16", "\xFF\xFE\x41\x01\xF3\x00"sv, "Łó"},  // little-endian BOM dropped
      {"utf-16", "\xFE\xFF\x01\x41\x00\xF3"sv, "Łó"},  // big-endian BOM dropped
      {"utf-16-be", "\x01\x41\x00\xF3"sv, "Łó"},
      {"utf-16-le", "\xFF\xFE\x41\x01", "\xEF\xBB\xBFŁ"},  // explicit byte order keeps the BOM as a character
      {"utf-8", "", ""},
      // Undefined in the code page; ICU would give C1 controls.
      {"windows-1250", "A\x81", std::nullopt},
      {"windows-1250", "\x98", std::nullopt},
      {"windows-1251", "\x98", std::nullopt},
      {"windows-1252", "\x8D", std::nullopt},
      {"windows-1257", "\x9F", std::nullopt},
      // ISO 8859 defines the C1 controls; they stay.
      {"iso-8859-1", "\x81", "\xC2\x81"},
      {"iso-8859-2", "\x98", "\xC2\x98"},
      {"ascii", "\x80", std::nullopt},
      // Malformed UTF-8: truncated last character, stray continuation byte,
      // overlong form, encoded surrogate, beyond U+10FFFF.
      {"utf-8", "A\xC5", std::nullopt},
      {"utf-8-sig", "\xEF\xBB\xBF\xE2\x82", std::nullopt},
      {"utf-8", "\x80", std::nullopt},
      {"utf-8", "\xC0\xAF", std::nullopt},
      {"utf-8", "\xED\xA0\x80", std::nullopt},
      {"utf-8", "\xF4\x90\x80\x80", std::nullopt},
      // UTF-16: odd length, lone surrogate.
      {"utf-16", "\x41\x00\x42"sv, std::nullopt},
      {"utf-16", "\x00\xD8\x41\x00"sv, std::nullopt},
      {"utf-16", "\x3D\xD8\x00\xDE"sv, "\xF0\x9F\x98\x80"},
      {"latin-2", "abc", std::nullopt},
  };
  for (const Decoding& p : cases) {
    EXPECT_EQ(decode(p.bytes, p.encoding), p.text) << p.encoding << " " << testing::PrintToString(p.bytes);
  }
}

// Output files: strict, and with the byte-order marks Python writes.
TEST(Encoding, EncodesStrictly) {
  EXPECT_EQ(encode("Łódź", "windows-1250"), std::optional<std::string>("\xA3\xF3\x64\x9F"));
  EXPECT_EQ(encode("Łódź", "iso-8859-2"), std::optional<std::string>("\xA3\xF3\x64\xBC"));
  EXPECT_EQ(encode("Łódź", "utf-8"), std::optional<std::string>("Łódź"));
  EXPECT_EQ(encode("A", "utf-8-sig"), std::optional<std::string>("\xEF\xBB\xBF"
                                                                 "A"));
  EXPECT_EQ(encode("A", "utf-16"), std::optional<std::string>(std::string("\xFF\xFE"
                                                                          "A\0",
                                                                          4)));
  EXPECT_EQ(encode("A", "utf-16-be"), std::optional<std::string>(std::string("\0A", 2)));
  EXPECT_EQ(encode("—", "iso-8859-2"), std::nullopt);
  EXPECT_EQ(encode("Łódź", "ascii"), std::nullopt);
  EXPECT_EQ(encode("€", "iso-8859-1"), std::nullopt);
  EXPECT_EQ(encode("\xC2\x81", "windows-1250"), std::nullopt);  // undefined in the code page
  EXPECT_EQ(encode("\xC2\x81", "iso-8859-1"), std::optional<std::string>("\x81"));
  // ICU would drop these default-ignorable characters silently.
  EXPECT_EQ(encode("a\xE2\x80\x8B"
                   "b",
                   "windows-1250"),
            std::nullopt);  // U+200B
  EXPECT_EQ(encode("a\xCD\x8F"
                   "b",
                   "iso-8859-2"),
            std::nullopt);                            // U+034F
  EXPECT_EQ(encode("\xC5", "utf-16"), std::nullopt);  // not UTF-8 to begin with
  EXPECT_EQ(encode("A", "latin-2"), std::nullopt);
}

// Every byte of every single-byte encoding survives a round trip.
TEST(Encoding, SingleByteRoundTrip) {
  for (const std::string_view code : {"windows-1250", "iso-8859-2", "mac_latin2", "iso-8859-1", "windows-1251",
                                     "windows-1252", "windows-1257", "ascii"}) {
    int decoded = 0;
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const std::optional<std::string> text = decode(byte, code);
      if (text) {
        ++decoded;
        EXPECT_EQ(encode(*text, code), std::optional<std::string>(byte)) << code << " " << b;
      }
    }
    EXPECT_GE(decoded, 128) << code;
  }
}

// Conversion goes in chunks; a large input must come through whole.
TEST(Encoding, LargeInputInChunks) {
  std::string large;
  for (int i = 0; i < 100000; ++i) {
    large += "\xA3\xF3\x64\x9F;";
  }
  const std::optional<std::string> text = decode(large, "windows-1250");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), 100000u * 8u);
  EXPECT_EQ(text->substr(text->size() - 8), "Łódź;");
  EXPECT_EQ(encode(*text, "windows-1250"), std::optional<std::string>(large));
}

}  // namespace
}  // namespace punktomat::text
