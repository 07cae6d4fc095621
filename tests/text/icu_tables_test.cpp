// The web edition's tables against the system's ICU: every byte of every
// single-byte encoding and every character of the Basic Multilingual Plane
// both ways, UTF-16 by hand, the Polish order on random pairs of names and
// NFC on every character and on random texts. A newer ICU that answers otherwise fails
// here; then the tables are made again (target punktomat_icu_tables).

#include "text/icu_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "text/icu.h"

namespace punktomat::text {
namespace {

constexpr const char* kSingleByte[] = {"ibm-5346_P100-1998", "ibm-912_P100-1995", "macos-29-10.2", "ISO-8859-1",
                                       "ibm-5347_P100-1998", "ibm-5348_P100-1997", "ibm-9449_P100-2002", "US-ASCII"};

std::string utf8_of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// ICU's strict conversion between two converters, as text/encoding.cpp makes it.
class IcuConversion {
 public:
  IcuConversion(const char* from, const char* to) : icu_(icu::library()) {
    from_ = open(from);
    to_ = open(to);
  }
  ~IcuConversion() {
    icu_->close_converter(from_);
    icu_->close_converter(to_);
  }
  IcuConversion(const IcuConversion&) = delete;
  IcuConversion& operator=(const IcuConversion&) = delete;

  std::optional<std::string> operator()(std::string_view input) const {
    std::array<char, 4096> out{};
    std::array<UChar, 1024> pivot{};
    UChar* pivot_source = pivot.data();
    UChar* pivot_target = pivot.data();
    const char* source = input.data();
    char* target = out.data();
    UErrorCode e = U_ZERO_ERROR;
    icu_->convert(to_, from_, &target, out.data() + out.size(), &source, input.data() + input.size(), pivot.data(),
                  &pivot_source, &pivot_target, pivot.data() + pivot.size(), true, true, &e);
    if (U_FAILURE(e)) {
      return std::nullopt;
    }
    return std::string(out.data(), target);
  }

 private:
  UConverter* open(const char* name) {
    UErrorCode e = U_ZERO_ERROR;
    UConverter* c = icu_->open_converter(name, &e);
    icu_->set_to_unicode(c, icu_->stop_to_unicode, nullptr, nullptr, nullptr, &e);
    icu_->set_from_unicode(c, icu_->stop_from_unicode, nullptr, nullptr, nullptr, &e);
    EXPECT_TRUE(U_SUCCESS(e)) << name;
    return c;
  }
  const icu::Icu* icu_;
  UConverter* from_ = nullptr;
  UConverter* to_ = nullptr;
};

// ICU's encoding with the round trip that encode() adds.
std::optional<std::string> icu_encode(const IcuConversion& there, const IcuConversion& back, std::string_view utf8) {
  std::optional<std::string> bytes = there(utf8);
  if (!bytes || back(*bytes) != std::optional<std::string>(utf8)) {
    return std::nullopt;
  }
  return bytes;
}

TEST(IcuTablesTest, SingleByteEncodingsAsIcuBothWays) {
  ASSERT_NE(icu::library(), nullptr) << icu::load_error();
  for (const char* name : kSingleByte) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(tables::covers(name));
    const IcuConversion decoding(name, "UTF-8");
    const IcuConversion encoding("UTF-8", name);
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      EXPECT_EQ(tables::to_utf8(name, byte), decoding(byte)) << "byte " << b;
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) {
        continue;
      }
      const std::string character = utf8_of(c);
      ASSERT_EQ(tables::from_utf8(name, character), icu_encode(encoding, decoding, character)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    // A whole text, and one character outside the encoding in it.
    const std::string text = "Zagłębie Lubin – Łódź, Šibenik € ©";
    EXPECT_EQ(tables::from_utf8(name, text), icu_encode(encoding, decoding, text));
  }
}

TEST(IcuTablesTest, Utf16ByHandAsIcu) {
  ASSERT_NE(icu::library(), nullptr) << icu::load_error();
  std::mt19937 lot(3416);
  for (const char* name : {"UTF-16LE", "UTF-16BE"}) {
    SCOPED_TRACE(name);
    const IcuConversion decoding(name, "UTF-8");
    const IcuConversion encoding("UTF-8", name);
    // Random bytes, with surrogate halves (D8..DF) often, and odd lengths.
    const std::array<unsigned char, 8> some = {0x00, 0x41, 0xD8, 0xDB, 0xDC, 0xDF, 0x01, 0x7A};
    for (int t = 0; t < 100000; ++t) {
      std::string bytes;
      for (int i = std::uniform_int_distribution<int>(0, 9)(lot); i > 0; --i) {
        bytes += static_cast<char>(some[std::uniform_int_distribution<std::size_t>(0, some.size() - 1)(lot)]);
      }
      ASSERT_EQ(tables::to_utf8(name, bytes), decoding(bytes)) << t;
    }
    for (const std::string text : {"", "Łódź", "A\xF0\x9F\x98\x80z", "\xEF\xBB\xBFx", "\xC3", "\xED\xA0\x80"}) {
      EXPECT_EQ(tables::from_utf8(name, text), icu_encode(encoding, decoding, text)) << text;
    }
  }
}

// ICU's "pl" collator, -1, 0 or 1.
int icu_compare(UCollator* pl, const std::string& a, const std::string& b) {
  UErrorCode e = U_ZERO_ERROR;
  const UCollationResult r = icu::library()->compare_utf8(pl, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                                          static_cast<std::int32_t>(b.size()), &e);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

TEST(IcuTablesTest, PolishOrderAsIcuOnRandomPairs) {
  const icu::Icu* lib = icu::library();
  ASSERT_NE(lib, nullptr) << icu::load_error();
  UErrorCode e = U_ZERO_ERROR;
  UCollator* pl = lib->open_collator("pl", &e);
  ASSERT_TRUE(U_SUCCESS(e));
  std::vector<std::string> table;
  for (char32_t c = 0x20; c < 0x10000; ++c) {
    if (!(c >= 0xD800 && c <= 0xDFFF) && tables::compare_polish(utf8_of(c), "a")) {
      table.push_back(utf8_of(c));
    }
  }
  EXPECT_GT(table.size(), 1400u);
  std::mt19937 lot(20261215);
  std::uniform_int_distribution<std::size_t> any(0, table.size() - 1);
  for (int t = 0; t < 400000; ++t) {
    // Names of a few characters drawn from a small set, so that many pairs
    // are equal up to one level and the later levels decide.
    std::array<std::string, 4> few;
    for (std::string& f : few) {
      f = table[any(lot)];
    }
    std::uniform_int_distribution<std::size_t> one(0, t % 3 == 0 ? 1 : few.size() - 1);
    std::uniform_int_distribution<int> length(0, t % 5 == 0 ? 10 : 4);
    std::string a, b;
    for (int i = length(lot); i > 0; --i) {
      a += few[one(lot)];
    }
    for (int i = length(lot); i > 0; --i) {
      b += few[one(lot)];
    }
    ASSERT_EQ(tables::compare_polish(a, b), icu_compare(pl, a, b)) << "„" << a << "” / „" << b << "”";
  }
  lib->close_collator(pl);
  char32_t outside = 0;
  EXPECT_EQ(tables::compare_polish("Wisła", "武漢", &outside), std::nullopt);
  EXPECT_EQ(static_cast<unsigned>(outside), 0x6B66u);
}

// ICU's NFC of UTF-8 text.
std::string icu_nfc(const std::string& utf8) {
  const icu::Icu* lib = icu::library();
  UErrorCode e = U_ZERO_ERROR;
  std::vector<UChar> source(utf8.size() + 1), normal(utf8.size() * 3 + 3);
  std::int32_t n = 0;
  lib->from_utf8(source.data(), static_cast<std::int32_t>(source.size()), &n, utf8.data(),
                 static_cast<std::int32_t>(utf8.size()), &e);
  const std::int32_t m = lib->normalize(lib->nfc_instance(&e), source.data(), n, normal.data(),
                                        static_cast<std::int32_t>(normal.size()), &e);
  std::string out(static_cast<std::size_t>(m) * 3 + 1, '\0');
  std::int32_t k = 0;
  lib->to_utf8(out.data(), static_cast<std::int32_t>(out.size()), &k, normal.data(), m, &e);
  out.resize(static_cast<std::size_t>(k));
  return out;
}

TEST(IcuTablesTest, NfcAsIcu) {
  ASSERT_NE(icu::library(), nullptr) << icu::load_error();
  // Every character alone and after a few that it may join or reorder with;
  // what nfc_unchanged lets through must be what NFC leaves alone.
  for (char32_t c = 1; c < 0x110000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      continue;
    }
    for (const std::string before : {"", "a", "e\xCC\xA8", "\xE1\x84\x80" /* U+1100 */, "\xEA\xB0\x80" /* U+AC00 */}) {
      const std::string text = before + utf8_of(c);
      const std::string normal = icu_nfc(text);
      ASSERT_EQ(tables::nfc(text), normal) << "U+" << std::hex << static_cast<unsigned>(c);
      if (tables::nfc_unchanged(text)) {
        ASSERT_EQ(normal, text) << "U+" << std::hex << static_cast<unsigned>(c);
      }
    }
  }
  // Random texts of letters, marks of several classes, jamo and singletons.
  const std::vector<char32_t> pool = {U'a', U'e', U'z', U'A', 0x105, 0x119, 0x142, 0x17C, 0x1EB, 0x300, 0x301, 0x308,
                                      0x323, 0x328, 0x331, 0x345, 0x3B1, 0x3B9, 0x1F00, 0x1100, 0x1161, 0x11A8, 0xAC00,
                                      0x212B, 0x2126, 0x0B47, 0x0B3E, 0x05B0, 0x302A, 0x1D15E, U' '};
  std::mt19937 lot(15122026);
  std::uniform_int_distribution<std::size_t> any(0, pool.size() - 1);
  for (int t = 0; t < 200000; ++t) {
    std::string text;
    for (int i = std::uniform_int_distribution<int>(0, 8)(lot); i > 0; --i) {
      text += utf8_of(pool[any(lot)]);
    }
    ASSERT_EQ(tables::nfc(text), icu_nfc(text)) << text;
  }
  EXPECT_TRUE(tables::nfc_unchanged("Zagłębie Sosnowiec, Спартак, Ολυμπιακός"));
  EXPECT_FALSE(tables::nfc_unchanged("Zag\xC5\x82" "e\xCC\xA8" "bie"));  // ę as e and a combining ogonek
  EXPECT_EQ(tables::nfc("Zag\xC5\x82" "e\xCC\xA8" "bie"), "Zagłębie");
}

}  // namespace
}  // namespace punktomat::text
