#include "output/total_block.h"

#include <algorithm>
#include <string>

#include "output/cells.h"

namespace punktomat::output {

bool WypiszTabeleBlokow(const Liga& liga, const SzerokosciKolumn& s, std::span<const std::span<const KomorkaBloku>> bloki,
                        std::string_view nad_glowami, WyjscieTabeli& wyjscie) {
  if (!nad_glowami.empty()) {
    wyjscie.tekst(nad_glowami);
  }
  const std::size_t szerokosc_nazwy = szer(s.ile_znakow_nazwa);
  std::string linia;
  std::string rekord = "miejsce;drużyna";
  spacje(linia, 3 + szerokosc_nazwy);
  for (const auto blok : bloki) {
    GlowaBloku(linia, blok, s);
    NaglowekCsvBloku(rekord, blok);
  }
  wyjscie.tekst(linia);
  wyjscie.csv(rekord);

  const std::size_t n = std::min(liga.miejsce.size(), szer(liga.n));
  for (std::size_t i = 0; i < n; ++i) {
    const auto t = static_cast<std::size_t>(liga.miejsce[i]);
    const bool ex_aequo = wartosc(liga.czy_ex_aequo, t) != 0;
    const std::string_view nazwa = nazwa_druzyny(liga, t);

    linia.clear();
    etykieta_miejsca_tekst(linia, i, ex_aequo);
    linia.push_back(' ');
    pad_right(linia, nazwa, szerokosc_nazwy);
    rekord.clear();
    etykieta_miejsca_csv(rekord, i, ex_aequo);
    rekord.push_back(';');
    pole_csv(rekord, nazwa);
    for (const auto blok : bloki) {
      WierszBloku(linia, blok, s, liga, t);
      RekordBloku(rekord, blok, liga, t);
    }
    wyjscie.tekst(linia);
    wyjscie.csv(rekord);
  }
  return wyjscie.zamknij();
}

}  // namespace punktomat::output
