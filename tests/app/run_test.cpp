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
