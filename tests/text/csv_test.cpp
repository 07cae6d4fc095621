#include "text/csv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace punktomat::text {
namespace {

struct Case {
  std::string_view description;
  std::string_view text;
  std::vector<Record> records;
};

// Expected results agree with Python's csv.reader over a file opened with newline="".
TEST(Csv, RecordsAndFields) {
  const Case cases[] = {
      {"empty text", "", {}},
      {"one field", "a", {{"a"}}},
      {"final line break starts no record", "a;b\n", {{"a", "b"}}},
      {"LF, CR LF and CR", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"empty line is a record without fields", "a\n\nb", {{"a"}, {}, {"b"}}},
      {"two line breaks at the end", "a\n\n", {{"a"}, {}}},
      {"lone line break", "\n", {{}}},
      {"CR CR LF is a break and an empty line", "a\r\r\nb", {{"a"}, {}, {"b"}}},
      {"empty fields", ";;", {{"", "", ""}}},
      {"trailing delimiter", "a;\n", {{"a", ""}}},
      {"trailing delimiter at end of text", "a;", {{"a", ""}}},
      {"fields not trimmed", " a ; b ", {{" a ", " b "}}},
      {"quoted delimiter", "\"c;d\";e", {{"c;d", "e"}}},
      {"doubled quote", "\"x\"\"y\";z", {{"x\"y", "z"}}},
      {"quoted line breaks kept", "\"a\r\nb\nc\";d\ne", {{"a\r\nb\nc", "d"}, {"e"}}},
      {"empty quoted field", "\"\";a", {{"", "a"}}},
      {"quote inside an unquoted field is plain", "a\"b;c\"", {{"a\"b", "c\""}}},
      {"text after the closing quote joins the field", "\"ab\"cd;e", {{"abcd", "e"}}},
      {"quote after the closing quote is plain", "\"ab\"c\"d\";e", {{"abc\"d\"", "e"}}},
      {"unterminated quote ends with the text", "a;\"b;c\nd", {{"a", "b;c\nd"}}},
      {"quote doubled at the very end", "\"ab\"\"", {{"ab\""}}},
      {"leading space before a quote keeps it plain", " \"a;b\"", {{" \"a", "b\""}}},
      {"NUL is an ordinary character", std::string_view("a\0b;c", 5), {{std::string("a\0b", 3), "c"}}},
  };
  for (const Case& p : cases) {
    EXPECT_EQ(parse_csv(p.text, ";"), p.records) << p.description;
    // The walk over a text it may not change (quoted fields in its own
    // buffer) gives the same records as the split in place.
    std::vector<Record> browsed;
    Record current;
    browse_csv(
        p.text, ";", [&](std::string_view field) { current.emplace_back(field); },
        [&] {
          browsed.push_back(current);
          current.clear();
        });
    EXPECT_EQ(browsed, p.records) << p.description;
  }
}

TEST(Csv, OtherDelimiters) {
  EXPECT_EQ(parse_csv("a,b;c\n\"x,y\",z", ","), (std::vector<Record>{{"a", "b;c"}, {"x,y", "z"}}));
  EXPECT_EQ(parse_csv("a\tb", "\t"), (std::vector<Record>{{"a", "b"}}));
  // A delimiter of several bytes (one non-ASCII character) is matched whole.
  EXPECT_EQ(parse_csv("Łódź§3-1§\"a§b\"", "§"), (std::vector<Record>{{"Łódź", "3-1", "a§b"}}));
  EXPECT_EQ(parse_csv("\xC2\xA7", "§"), (std::vector<Record>{{"", ""}}));
}

// Quoted fields unescaped in place must leave every later field intact,
// including fields that start right where an unescaped one now ends.
TEST(Csv, SplitInPlaceKeepsLaterFields) {
  const CsvSplit p(std::string("\"a\"\"b\"\"\";\"\"\"\"x\";c\n\"q;\"\"\"z\n;\"\"\n"), ";");
  ASSERT_EQ(p.records(), 3u);
  ASSERT_EQ(p.fields(0), 3u);
  EXPECT_EQ(p.field(0, 0), "a\"b\"");
  EXPECT_EQ(p.field(0, 1), "\"x\"");
  EXPECT_EQ(p.field(0, 2), "c");
  ASSERT_EQ(p.fields(1), 1u);
  EXPECT_EQ(p.field(1, 0), "q;\"z");
  ASSERT_EQ(p.fields(2), 2u);
  EXPECT_EQ(p.field(2, 0), "");
  EXPECT_EQ(p.field(2, 1), "");
}

// Field ends are found through masks of 64 bytes. On random texts that span
// several blocks, with a delimiter of one byte and one of two (whose first
// byte also occurs alone), every field end must be the byte-by-byte one, both
// for a scanner asked at rising positions, as the walk asks it, and for a
// fresh one at any position; the plain-word mask must match the wide one.
TEST(Csv, BlockScanFindsTheSameFieldEnd) {
  std::mt19937 lot(7);
  const std::string_view characters[] = {"a", "1", "-", ";", "\n", "\r", "\"", "\xC2", "\xA7", "\xC2\xA7", "\x80", "\xFF"};
  for (const std::string_view d : {std::string_view(";"), std::string_view("\xC2\xA7")}) {
    for (int attempt = 0; attempt < 300; ++attempt) {
      std::string t;
      const auto length = static_cast<int>(lot() % 200);
      for (int i = 0; i < length; ++i) {
        t += lot() % 4 == 0 ? characters[lot() % std::size(characters)] : "x";
      }
      csv_detail::Scanner in_turn(t, d);
      for (std::size_t i = 0; i <= t.size(); ++i) {
        std::size_t expected_one = i;
        while (expected_one < t.size() && t[expected_one] != '\n' && t[expected_one] != '\r' &&
               std::string_view(t).substr(expected_one, d.size()) != d) {
          ++expected_one;
        }
        ASSERT_EQ(in_turn.field_end(i), expected_one) << "tekst " << t << ", od " << i;
        ASSERT_EQ(csv_detail::Scanner(t, d).field_end(i), expected_one) << "tekst " << t << ", od " << i;
      }
      if (t.size() >= 64 && std::endian::native == std::endian::little) {
        EXPECT_EQ(csv_detail::mask_by_words(t.data(), d[0]), csv_detail::mask(t.data(), d[0])) << t;
      }
    }
  }
}

// The split byte by byte, as the rules above state it: the reference for
// texts longer than one block of the scan.
std::vector<Record> records_byte_by_byte(std::string_view t, std::string_view d) {
  std::vector<Record> records;
  const auto line = [&](std::size_t i) { return i < t.size() && (t[i] == '\n' || t[i] == '\r'); };
  const auto past_line = [&](std::size_t i) { return t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? i + 2 : i + 1; };
  const auto field_end = [&](std::size_t i) { return line(i) || t.substr(i, d.size()) == d; };
  std::size_t i = 0;
  while (i < t.size()) {
    Record r;
    if (!line(i)) {
      for (;;) {
        std::string field;
        if (i < t.size() && t[i] == '"') {
          for (++i; i < t.size(); ++i) {
            if (t[i] == '"' && i + 1 < t.size() && t[i + 1] == '"') {
              field += '"';
              ++i;
            } else if (t[i] == '"') {
              ++i;
              break;
            } else {
              field += t[i];
            }
          }
        }
        for (; i < t.size() && !field_end(i); ++i) {
          field += t[i];
        }
        r.push_back(field);
        if (i < t.size() && !line(i)) {
          i += d.size();
          continue;
        }
        break;
      }
    }
    records.push_back(r);
    if (i < t.size()) {
      i = past_line(i);
    }
  }
  return records;
}

// Long random texts: records split from the masks of the bytes ahead, quoted
// fields and line breaks at any place of a block, CR LF across blocks.
TEST(Csv, LongTextsAsTheByteByByteSplit) {
  std::mt19937 lot(11);
  const std::string_view characters[] = {"a", "bb", "Łódź", " ", ";", ";", ",", "\n", "\r\n", "\r", "\"", "\"\"", "\xC2\xA7"};
  for (const std::string_view d : {std::string_view(";"), std::string_view(","), std::string_view("\xC2\xA7")}) {
    for (int attempt = 0; attempt < 400; ++attempt) {
      std::string t;
      const int pieces = static_cast<int>(lot() % 160);
      // Most texts without quotes, so that records take the path of the masks.
      const std::size_t character_count = attempt % 3 == 0 ? std::size(characters) : std::size(characters) - 3;
      for (int k = 0; k < pieces; ++k) {
        t += characters[lot() % character_count];
      }
      const std::vector<Record> expected = records_byte_by_byte(t, d);
      std::vector<Record> browsed;
      Record current;
      browse_csv(
          t, d, [&](std::string_view field) { current.emplace_back(field); },
          [&] {
            browsed.push_back(current);
            current.clear();
          });
      ASSERT_EQ(browsed, expected) << "tekst " << t;
      ASSERT_EQ(parse_csv(t, d), expected) << "tekst " << t;
    }
  }
}

// The walk gives the same fields as the records, and a throwing callback stops it.
TEST(Csv, WalkStopsWhenCallbackThrows) {
  int fields = 0;
  EXPECT_THROW(browse_csv(
                   "a;b;c\nd", ";",
                   [&](std::string_view field) {
                     ++fields;
                     if (field == "b") {
                       throw 1;
                     }
                   },
                   [] {}),
               int);
  EXPECT_EQ(fields, 2);
}

// Linear time: a long quoted field full of doubled quotes and a long record.
TEST(Csv, LargeInputIsLinear) {
  std::string text = "\"";
  for (int i = 0; i < 200000; ++i) {
    text += "\"\"";
  }
  text += "\"";
  for (int i = 0; i < 200000; ++i) {
    text += ";1-0";
  }
  const std::vector<Record> r = parse_csv(text, ";");
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 200001u);
  EXPECT_EQ(r[0][0], std::string(200000, '"'));
  EXPECT_EQ(r[0][200000], "1-0");
}

}  // namespace
}  // namespace punktomat::text
