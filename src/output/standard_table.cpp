#include <algorithm>
#include <string>

#include "output/files.h"
#include "output/row_pieces.h"
#include "output/text.h"
#include "output/writers.h"

namespace punktomat::output {

bool WypiszTabeleStandardowa(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane) {
  using namespace kawalki;
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, "standardowa", pane);

  std::string linia;
  glowa_bloku_calosci(linia, s);
  wyjscie.tekst(linia);
  wyjscie.csv(naglowek_csv_bloku_calosci);

  std::string rekord;
  const std::size_t n = std::min(liga.miejsce.size(), szer(liga.n));
  for (std::size_t i = 0; i < n; ++i) {
    const auto t = static_cast<std::size_t>(liga.miejsce[i]);
    const bool ex_aequo = t < liga.czy_ex_aequo.size() && liga.czy_ex_aequo[t] != 0;

    linia.clear();
    wiersz_bloku_calosci(linia, liga, i, t, ex_aequo, s);
    wyjscie.tekst(linia);

    rekord.clear();
    rekord_bloku_calosci(rekord, liga, i, t, ex_aequo);
    wyjscie.csv(rekord);
  }
  return wyjscie.zamknij();
}

}  // namespace punktomat::output
