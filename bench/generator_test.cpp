#include "bench/generator.h"

#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "league/cross_table_reader.h"
#include "standings/standings.h"

namespace punktomat::bench {
namespace {

TEST(LeagueGenerator, SameSeedGivesSameBytes) {
  EXPECT_EQ(generate_league(100), generate_league(100));
  EXPECT_NE(generate_league(100), generate_league(100, kDefaultSeed + 1));
  EXPECT_EQ(generate_league(0), "\xEF\xBB\xBF");
}

class GeneratedLeague : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedLeague, ReadsWithWalkoversAndMissingMatches) {
  const int n = GetParam();
  league::League league;
  league::load_from_bytes(league, benchmark_settings(true), generate_league(n));
  ASSERT_EQ(league.n, n);
  int walkovers = 0, missing = 0;
  for (int h = 0; h < n; ++h) {
    for (int a = 0; a < n; ++a) {
      if (h != a) {
        walkovers += league.match_walkover(h, a) ? 1 : 0;
        missing += league.played_value(h, a) ? 0 : 1;
      }
    }
  }
  EXPECT_GT(walkovers, 0);
  EXPECT_GT(missing, 0);
  EXPECT_LT(missing, n * (n - 1) / 4);  // most matches are played
}

TEST_P(GeneratedLeague, PointTiesNestWithRepeat) {
  const int n = GetParam();
  const std::string bytes = generate_league(n);
  standings::Generator gen(1);

  league::League z;
  const Settings u = benchmark_settings(true);
  league::load_from_bytes(z, u, bytes);
  standings::assign_places(z, u, gen);
  ASSERT_FALSE(z.levels.empty());
  // Most teams share their points with a block, and blocks nest level by level.
  EXPECT_GE(z.levels[0].tied_list.size(), static_cast<std::size_t>(n) * 2 / 3);
  EXPECT_GE(z.head_to_head_repeat_count, 4);
  EXPECT_FALSE(z.levels[1].applied_list.empty());

  league::League without;
  const Settings bench_settings = benchmark_settings(false);
  league::load_from_bytes(without, bench_settings, bytes);
  standings::assign_places(without, bench_settings, gen);
  EXPECT_EQ(without.head_to_head_repeat_count, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedLeague, ::testing::Values(18, 100, 500));

TEST(benchmark_settings, SettingsFileTurnsOnFourTablesAndRepeat) {
  const auto z = app::read_document(benchmark_settings_file(true));
  EXPECT_TRUE(z.bad_rows.empty());
  EXPECT_EQ(z.document.fetch("Kryteria", "powtarzaj_kryterium_meczow_bezposrednich"), "1");
  EXPECT_EQ(z.document.fetch("Tabele", "wynik_jako_posortowana_tabela_krzyzowa"), "1");
  EXPECT_EQ(z.document.fetch("Tabele", "zapis_wyniku_do_pliku_csv"), "1");
  EXPECT_EQ(z.document.fetch("Oznaczenia", "separator_danych_w_pliku_csv_z_danymi"), ";");

  const auto without = app::read_document(benchmark_settings_file(false));
  EXPECT_EQ(without.document.fetch("Kryteria", "powtarzaj_kryterium_meczow_bezposrednich"), "0");
}

}  // namespace
}  // namespace punktomat::bench
