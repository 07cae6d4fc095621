#include "app/run.h"

#include <gtest/gtest.h>

namespace punktomat::app {
namespace {

TEST(column_name, SpreadsheetNames) {
  const struct {
    Int column;
    const char* name;
  } cases[] = {{-1, "@"}, {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"},
                   {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {18277, "ZZZ"}, {18278, "AAAA"}};
  for (const auto& p : cases) {
    EXPECT_EQ(column_name(p.column), p.name) << p.column;
  }
}

TEST(path_from_entry, QuotesFileAddressesAndOuterSpacesGiveThePathTheyMean) {
  const struct {
    const char* entry;
    const char* path;
  } cases[] = {
      {"/a/liga.csv", "/a/liga.csv"},
      {"  liga.csv \t\n", "liga.csv"},
      {"\"/a/moja liga.csv\"", "/a/moja liga.csv"},
      {" '/a/liga.csv' ", "/a/liga.csv"},
      {"\"/a/liga.csv'", "\"/a/liga.csv'"},  // unmatched quotes stay
      {"\"", "\""},
      {"\"\"", ""},
      {"file:///a/moja%20liga%C5%82.csv", "/a/moja ligał.csv"},
      {"FILE:///a/b.csv", "/a/b.csv"},
      {"file://localhost/a/b.csv", "/a/b.csv"},
      {"\"file:///a/100%25.csv\"", "/a/100%.csv"},
      {"file:///a/50%.csv", "/a/50%.csv"},  // a lone % is kept
      {"file:///a/b%2", "/a/b%2"},
      {"file://serwer/a/b.csv", "file://serwer/a/b.csv"},  // another machine: not a local path
      {"file:/a/b.csv", "file:/a/b.csv"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& p : cases) {
    EXPECT_EQ(path_from_entry(p.entry), p.path) << p.entry;
  }
}

TEST(league_name, LastPathPartWithoutEveryCsv) {
  const struct {
    const char* path;
    const char* league;
  } cases[] = {{"C:/Ligi/okregowa.csv", "okregowa"},
                   {"D:/wyniki/liga.csv.csv", "liga"},
                   {"D:/wyniki/Liga.CSV", "Liga.CSV"},
                   {"liga", "liga"},
                   {"a.csvb.csv", "ab"},
                   {"C:\\Ligi\\okregowa.csv", "C:\\Ligi\\okregowa"},
                   {"katalog/", ""}};
  for (const auto& p : cases) {
    EXPECT_EQ(league_name(p.path), p.league) << p.path;
  }
}

TEST(parse_excluded, FieldRule) {
  const struct {
    const char* text;
    std::vector<Int> list;
  } cases[] = {{"5,18", {5, 18}}, {"5, 18", {5, 18}}, {" 7 , 7 ", {7, 7}}, {"5,18,", {}}, {"5,,18", {}},
                   {"", {}},          {"x", {}},          {"-2,3", {-2, 3}}, {"1_0", {10}}, {"5;18", {}}};
  for (const auto& p : cases) {
    EXPECT_EQ(parse_excluded(p.text), p.list) << p.text;
  }
}

}  // namespace
}  // namespace punktomat::app
