#include "bench/generator.h"

#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "league/cross_table_reader.h"
#include "standings/standings.h"

namespace punktomat::bench {
namespace {

TEST(GeneratorLigi, TenSamSiewDajeTeSameBajty) {
  EXPECT_EQ(GenerujLige(100), GenerujLige(100));
  EXPECT_NE(GenerujLige(100), GenerujLige(100, domyslne_ziarno + 1));
  EXPECT_EQ(GenerujLige(0), "\xEF\xBB\xBF");
}

class LigaWygenerowana : public ::testing::TestWithParam<int> {};

TEST_P(LigaWygenerowana, CzytaSieZWalkoweramiIBrakujacymiMeczami) {
  const int n = GetParam();
  league::Liga liga;
  league::WczytajZBajtow(liga, UstawieniaPomiarowe(true), GenerujLige(n));
  ASSERT_EQ(liga.n, n);
  int walkowery = 0, brakujace = 0;
  for (int h = 0; h < n; ++h) {
    for (int a = 0; a < n; ++a) {
      if (h != a) {
        walkowery += liga.walkower_meczu(h, a) ? 1 : 0;
        brakujace += liga.rozegrany(h, a) ? 0 : 1;
      }
    }
  }
  EXPECT_GT(walkowery, 0);
  EXPECT_GT(brakujace, 0);
  EXPECT_LT(brakujace, n * (n - 1) / 4);  // most matches are played
}

TEST_P(LigaWygenerowana, RemisyPunktoweZagniezdzajaSieZPowtarzaniem) {
  const int n = GetParam();
  const std::string bajty = GenerujLige(n);
  standings::Generator gen(1);

  league::Liga z;
  const Ustawienia u = UstawieniaPomiarowe(true);
  league::WczytajZBajtow(z, u, bajty);
  standings::UstalMiejsca(z, u, gen);
  ASSERT_FALSE(z.poziomy.empty());
  // Most teams share their points with a block, and blocks nest level by level.
  EXPECT_GE(z.poziomy[0].lista_remisujacych.size(), static_cast<std::size_t>(n) * 2 / 3);
  EXPECT_GE(z.liczba_powtorzen_kryterium_meczow_bezposrednich, 4);
  EXPECT_FALSE(z.poziomy[1].lista_zastosowano.empty());

  league::Liga bez;
  const Ustawienia ub = UstawieniaPomiarowe(false);
  league::WczytajZBajtow(bez, ub, bajty);
  standings::UstalMiejsca(bez, ub, gen);
  EXPECT_EQ(bez.liczba_powtorzen_kryterium_meczow_bezposrednich, 1);
}

INSTANTIATE_TEST_SUITE_P(Rozmiary, LigaWygenerowana, ::testing::Values(18, 100, 500));

TEST(UstawieniaPomiarowe, PlikUstawienWlaczaCzteryTabeleIPowtarzanie) {
  const auto z = app::CzytajDokument(PlikUstawienPomiarowych(true));
  EXPECT_TRUE(z.bledne_wiersze.empty());
  EXPECT_EQ(z.dokument.pobierz("Kryteria", "powtarzaj_kryterium_meczow_bezposrednich"), "1");
  EXPECT_EQ(z.dokument.pobierz("Tabele", "wynik_jako_posortowana_tabela_krzyzowa"), "1");
  EXPECT_EQ(z.dokument.pobierz("Tabele", "zapis_wyniku_do_pliku_csv"), "1");
  EXPECT_EQ(z.dokument.pobierz("Oznaczenia", "separator_danych_w_pliku_csv_z_danymi"), ";");

  const auto bez = app::CzytajDokument(PlikUstawienPomiarowych(false));
  EXPECT_EQ(bez.dokument.pobierz("Kryteria", "powtarzaj_kryterium_meczow_bezposrednich"), "0");
}

}  // namespace
}  // namespace punktomat::bench
