#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "league/cross_table_reader.h"
#include "standings/standings.h"

namespace punktomat::standings {
namespace {

// Real seasons whose final order was decided by goal difference, goals scored
// and head-to-head; the settings mirror the .ini beside each file.
struct Sezon {
  const char* id;
  bool bezposrednie;
};

class RealSeason : public ::testing::TestWithParam<Sezon> {};

TEST_P(RealSeason, MatchesTheOfficialOrder) {
  const Sezon& s = GetParam();
  const std::string baza = std::string(PUNKTOMAT_LEAGUES_DIR) + "/" + s.id;
  Ustawienia u;
  u.kryterium_meczow_bezposrednich = s.bezposrednie ? 1 : 0;
  u.kryterium_roznicy_bramek_w_minitabelce = {s.bezposrednie ? 1 : 0, s.bezposrednie ? 1 : 0};
  u.kryterium_liczby_zwyciestw = 0;
  u.kryterium_liczby_zwyciestw_na_wyjezdzie = 0;

  league::Liga liga;
  league::WczytajDaneOrazPoliczPunktyIBramki(liga, u, baza + ".csv");
  Generator gen{1};
  UstalMiejsca(liga, u, gen);

  std::vector<std::string> oczekiwane;
  std::ifstream plik(baza + ".expected");
  for (std::string linia; std::getline(plik, linia);) {
    if (!linia.empty()) {
      oczekiwane.push_back(linia);
    }
  }
  std::vector<std::string> kolejnosc;
  for (int t : liga.miejsce) {
    kolejnosc.push_back(liga.nazwa[static_cast<std::size_t>(t)]);
  }
  EXPECT_EQ(kolejnosc, oczekiwane);
  EXPECT_TRUE(liga.ex_aequo.empty());
}

INSTANTIATE_TEST_SUITE_P(Leagues, RealSeason,
                         ::testing::Values(Sezon{"eng-2011-12", false}, Sezon{"esp-2006-07", true}),
                         [](const ::testing::TestParamInfo<Sezon>& p) {
                           return std::string(p.param.bezposrednie ? "esp" : "eng");
                         });

}  // namespace
}  // namespace punktomat::standings
