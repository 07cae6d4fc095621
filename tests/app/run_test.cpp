#include "app/run.h"

#include <gtest/gtest.h>

namespace punktomat::app {
namespace {

TEST(NazwaKolumny, SpreadsheetNames) {
  const struct {
    Int kolumna;
    const char* nazwa;
  } przypadki[] = {{-1, "@"}, {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"},
                   {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {18277, "ZZZ"}, {18278, "AAAA"}};
  for (const auto& p : przypadki) {
    EXPECT_EQ(NazwaKolumny(p.kolumna), p.nazwa) << p.kolumna;
  }
}

TEST(SciezkaZWpisu, QuotesFileAddressesAndOuterSpacesGiveThePathTheyMean) {
  const struct {
    const char* wpis;
    const char* sciezka;
  } przypadki[] = {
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
  for (const auto& p : przypadki) {
    EXPECT_EQ(SciezkaZWpisu(p.wpis), p.sciezka) << p.wpis;
  }
}

TEST(NazwaLigi, LastPathPartWithoutEveryCsv) {
  const struct {
    const char* sciezka;
    const char* liga;
  } przypadki[] = {{"C:/Ligi/okregowa.csv", "okregowa"},
                   {"D:/wyniki/liga.csv.csv", "liga"},
                   {"D:/wyniki/Liga.CSV", "Liga.CSV"},
                   {"liga", "liga"},
                   {"a.csvb.csv", "ab"},
                   {"C:\\Ligi\\okregowa.csv", "C:\\Ligi\\okregowa"},
                   {"katalog/", ""}};
  for (const auto& p : przypadki) {
    EXPECT_EQ(NazwaLigi(p.sciezka), p.liga) << p.sciezka;
  }
}

TEST(ParsujWykluczonych, FieldRule) {
  const struct {
    const char* tekst;
    std::vector<Int> lista;
  } przypadki[] = {{"5,18", {5, 18}}, {"5, 18", {5, 18}}, {" 7 , 7 ", {7, 7}}, {"5,18,", {}}, {"5,,18", {}},
                   {"", {}},          {"x", {}},          {"-2,3", {-2, 3}}, {"1_0", {10}}, {"5;18", {}}};
  for (const auto& p : przypadki) {
    EXPECT_EQ(ParsujWykluczonych(p.tekst), p.lista) << p.tekst;
  }
}

}  // namespace
}  // namespace punktomat::app
