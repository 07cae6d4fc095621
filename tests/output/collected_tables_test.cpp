// The tables a run collects for its page: every record's fields as the CSV
// reading of the record gives them, whether it is kept whole or split at once.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "output/html_page.h"
#include "output/sink.h"
#include "text/csv.h"

namespace punktomat::output {
namespace {

std::vector<std::string> Pola(const ZebranaTabela::Wiersz& w) {
  std::vector<std::string> v;
  for (std::size_t i = 0; i < w.size(); ++i) {
    v.emplace_back(w[i]);
  }
  return v;
}

// All fields of all records of the text, in order: a record that holds a
// quoted line break is still one row.
std::vector<std::string> PolaCsv(std::string_view rekord) {
  std::vector<std::string> v;
  for (const text::Rekord& r : text::parse_csv(rekord, ";")) {
    v.insert(v.end(), r.begin(), r.end());
  }
  return v;
}

TEST(ZebraneTabele, RowsHoldTheFieldsOfTheirRecords) {
  const std::vector<std::string> rekordy = {
      "miejsce;drużyna;mecze",
      "1.;Orzeł;30",
      ";;",
      "",
      "2.;\"Sokół; Rzeszów\";30",
      "3.;\"Pogoń \"\"Nowa\"\"\";29",
      "4.;\"KS\nII\";28",
      "5.;bez końca\r",
      ";",
      "ostatnie;",
  };
  MemorySink pane;
  ZbieraczTabel z(pane);
  for (const std::string& r : rekordy) {
    z.rekord("standardowa", r);
  }
  z.rekord("krzyżowa", "gospodarz\\gość;A");
  std::vector<ZebranaTabela> tabele = z.oddaj_tabele();
  ASSERT_EQ(tabele.size(), 2u);
  EXPECT_EQ(tabele[0].rodzaj, "standardowa");
  ASSERT_EQ(tabele[0].liczba_wierszy(), rekordy.size());
  for (std::size_t w = 0; w < rekordy.size(); ++w) {
    EXPECT_EQ(Pola(tabele[0].wiersz(w)), PolaCsv(rekordy[w])) << "rekord " << w << ": " << rekordy[w];
  }
  EXPECT_EQ(Pola(tabele[1].wiersz(0)), (std::vector<std::string>{"gospodarz\\gość", "A"}));

  // A copy is read from its own storage.
  const ZebranaTabela kopia = tabele[0];
  tabele.clear();
  EXPECT_EQ(Pola(kopia.wiersz(4)), (std::vector<std::string>{"2.", "Sokół; Rzeszów", "30"}));
}

// Records far longer than a storage block, and many of them, stay whole.
TEST(ZebraneTabele, LongRecordsAcrossBlocks) {
  MemorySink pane;
  ZbieraczTabel z(pane);
  std::vector<std::string> rekordy;
  for (int w = 0; w < 40; ++w) {
    std::string r = "Drużyna " + std::to_string(w);
    for (int k = 0; k < 20000 + w * 997; ++k) {
      r += ';';
      r += std::to_string((k + w) % 10) + "-" + std::to_string(k % 7);
    }
    rekordy.push_back(r);
    z.rekord("krzyżowa", r);
  }
  const std::vector<ZebranaTabela> tabele = z.oddaj_tabele();
  ASSERT_EQ(tabele.size(), 1u);
  ASSERT_EQ(tabele[0].liczba_wierszy(), rekordy.size());
  for (std::size_t w = 0; w < rekordy.size(); ++w) {
    ASSERT_EQ(Pola(tabele[0].wiersz(w)), PolaCsv(rekordy[w])) << "rekord " << w;
  }
}

}  // namespace
}  // namespace punktomat::output
