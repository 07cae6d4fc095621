#include "text/csv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace punktomat::text {
namespace {

struct Przypadek {
  std::string_view opis;
  std::string_view tekst;
  std::vector<Rekord> rekordy;
};

// Expected results agree with Python's csv.reader over a file opened with newline="".
TEST(Csv, RecordsAndFields) {
  const Przypadek przypadki[] = {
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
  for (const Przypadek& p : przypadki) {
    EXPECT_EQ(parse_csv(p.tekst, ";"), p.rekordy) << p.opis;
    // The walk over a text it may not change (quoted fields in its own
    // buffer) gives the same records as the split in place.
    std::vector<Rekord> przegladane;
    Rekord biezacy;
    przegladaj_csv(
        p.tekst, ";", [&](std::string_view pole) { biezacy.emplace_back(pole); },
        [&] {
          przegladane.push_back(biezacy);
          biezacy.clear();
        });
    EXPECT_EQ(przegladane, p.rekordy) << p.opis;
  }
}

TEST(Csv, OtherDelimiters) {
  EXPECT_EQ(parse_csv("a,b;c\n\"x,y\",z", ","), (std::vector<Rekord>{{"a", "b;c"}, {"x,y", "z"}}));
  EXPECT_EQ(parse_csv("a\tb", "\t"), (std::vector<Rekord>{{"a", "b"}}));
  // A delimiter of several bytes (one non-ASCII character) is matched whole.
  EXPECT_EQ(parse_csv("Łódź§3-1§\"a§b\"", "§"), (std::vector<Rekord>{{"Łódź", "3-1", "a§b"}}));
  EXPECT_EQ(parse_csv("\xC2\xA7", "§"), (std::vector<Rekord>{{"", ""}}));
}

// Quoted fields unescaped in place must leave every later field intact,
// including fields that start right where an unescaped one now ends.
TEST(Csv, SplitInPlaceKeepsLaterFields) {
  const PodzialCsv p(std::string("\"a\"\"b\"\"\";\"\"\"\"x\";c\n\"q;\"\"\"z\n;\"\"\n"), ";");
  ASSERT_EQ(p.rekordy(), 3u);
  ASSERT_EQ(p.pola(0), 3u);
  EXPECT_EQ(p.pole(0, 0), "a\"b\"");
  EXPECT_EQ(p.pole(0, 1), "\"x\"");
  EXPECT_EQ(p.pole(0, 2), "c");
  ASSERT_EQ(p.pola(1), 1u);
  EXPECT_EQ(p.pole(1, 0), "q;\"z");
  ASSERT_EQ(p.pola(2), 2u);
  EXPECT_EQ(p.pole(2, 0), "");
  EXPECT_EQ(p.pole(2, 1), "");
}

// Field ends are found through masks of 64 bytes. On random texts that span
// several blocks, with a delimiter of one byte and one of two (whose first
// byte also occurs alone), every field end must be the byte-by-byte one, both
// for a scanner asked at rising positions, as the walk asks it, and for a
// fresh one at any position; the plain-word mask must match the wide one.
TEST(Csv, BlockScanFindsTheSameFieldEnd) {
  std::mt19937 los(7);
  const std::string_view znaki[] = {"a", "1", "-", ";", "\n", "\r", "\"", "\xC2", "\xA7", "\xC2\xA7", "\x80", "\xFF"};
  for (const std::string_view d : {std::string_view(";"), std::string_view("\xC2\xA7")}) {
    for (int proba = 0; proba < 300; ++proba) {
      std::string t;
      const auto dlugosc = static_cast<int>(los() % 200);
      for (int i = 0; i < dlugosc; ++i) {
        t += los() % 4 == 0 ? znaki[los() % std::size(znaki)] : "x";
      }
      csv_detail::Skaner po_kolei(t, d);
      for (std::size_t i = 0; i <= t.size(); ++i) {
        std::size_t oczekiwany = i;
        while (oczekiwany < t.size() && t[oczekiwany] != '\n' && t[oczekiwany] != '\r' &&
               std::string_view(t).substr(oczekiwany, d.size()) != d) {
          ++oczekiwany;
        }
        ASSERT_EQ(po_kolei.koniec_pola(i), oczekiwany) << "tekst " << t << ", od " << i;
        ASSERT_EQ(csv_detail::Skaner(t, d).koniec_pola(i), oczekiwany) << "tekst " << t << ", od " << i;
      }
      if (t.size() >= 64 && std::endian::native == std::endian::little) {
        EXPECT_EQ(csv_detail::maska_slowami(t.data(), d[0]), csv_detail::maska(t.data(), d[0])) << t;
      }
    }
  }
}

// The split byte by byte, as the rules above state it: the reference for
// texts longer than one block of the scan.
std::vector<Rekord> RekordyPoBajcie(std::string_view t, std::string_view d) {
  std::vector<Rekord> rekordy;
  const auto linia = [&](std::size_t i) { return i < t.size() && (t[i] == '\n' || t[i] == '\r'); };
  const auto za_linia = [&](std::size_t i) { return t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? i + 2 : i + 1; };
  const auto koniec_pola = [&](std::size_t i) { return linia(i) || t.substr(i, d.size()) == d; };
  std::size_t i = 0;
  while (i < t.size()) {
    Rekord r;
    if (!linia(i)) {
      for (;;) {
        std::string pole;
        if (i < t.size() && t[i] == '"') {
          for (++i; i < t.size(); ++i) {
            if (t[i] == '"' && i + 1 < t.size() && t[i + 1] == '"') {
              pole += '"';
              ++i;
            } else if (t[i] == '"') {
              ++i;
              break;
            } else {
              pole += t[i];
            }
          }
        }
        for (; i < t.size() && !koniec_pola(i); ++i) {
          pole += t[i];
        }
        r.push_back(pole);
        if (i < t.size() && !linia(i)) {
          i += d.size();
          continue;
        }
        break;
      }
    }
    rekordy.push_back(r);
    if (i < t.size()) {
      i = za_linia(i);
    }
  }
  return rekordy;
}

// Long random texts: records split from the masks of the bytes ahead, quoted
// fields and line breaks at any place of a block, CR LF across blocks.
TEST(Csv, LongTextsAsTheByteByByteSplit) {
  std::mt19937 los(11);
  const std::string_view znaki[] = {"a", "bb", "Łódź", " ", ";", ";", ",", "\n", "\r\n", "\r", "\"", "\"\"", "\xC2\xA7"};
  for (const std::string_view d : {std::string_view(";"), std::string_view(","), std::string_view("\xC2\xA7")}) {
    for (int proba = 0; proba < 400; ++proba) {
      std::string t;
      const int kawalki = static_cast<int>(los() % 160);
      // Most texts without quotes, so that records take the path of the masks.
      const std::size_t ile_znakow = proba % 3 == 0 ? std::size(znaki) : std::size(znaki) - 3;
      for (int k = 0; k < kawalki; ++k) {
        t += znaki[los() % ile_znakow];
      }
      const std::vector<Rekord> oczekiwane = RekordyPoBajcie(t, d);
      std::vector<Rekord> przegladane;
      Rekord biezacy;
      przegladaj_csv(
          t, d, [&](std::string_view pole) { biezacy.emplace_back(pole); },
          [&] {
            przegladane.push_back(biezacy);
            biezacy.clear();
          });
      ASSERT_EQ(przegladane, oczekiwane) << "tekst " << t;
      ASSERT_EQ(parse_csv(t, d), oczekiwane) << "tekst " << t;
    }
  }
}

// The walk gives the same fields as the records, and a throwing callback stops it.
TEST(Csv, WalkStopsWhenCallbackThrows) {
  int pola = 0;
  EXPECT_THROW(przegladaj_csv(
                   "a;b;c\nd", ";",
                   [&](std::string_view pole) {
                     ++pola;
                     if (pole == "b") {
                       throw 1;
                     }
                   },
                   [] {}),
               int);
  EXPECT_EQ(pola, 2);
}

// Linear time: a long quoted field full of doubled quotes and a long record.
TEST(Csv, LargeInputIsLinear) {
  std::string tekst = "\"";
  for (int i = 0; i < 200000; ++i) {
    tekst += "\"\"";
  }
  tekst += "\"";
  for (int i = 0; i < 200000; ++i) {
    tekst += ";1-0";
  }
  const std::vector<Rekord> r = parse_csv(tekst, ";");
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 200001u);
  EXPECT_EQ(r[0][0], std::string(200000, '"'));
  EXPECT_EQ(r[0][200000], "1-0");
}

}  // namespace
}  // namespace punktomat::text
