#include <algorithm>
#include <string>

#include "output/files.h"
#include "output/row_pieces.h"
#include "output/text.h"
#include "output/writers.h"

namespace punktomat::output {

bool WypiszTabelePelna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane) {
  using namespace kawalki;
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, "pełna", pane);

  // "dom" and "wyjazd" start exactly above the home and away blocks of the rows.
  const std::size_t blok_calosc = 10 + szer(s.ile_znakow_nazwa) + szer(s.ile_cyfr_mecze) + szer(s.ile_cyfr_punkty) +
                                  szer(s.ile_cyfr_zbramki) + szer(s.ile_cyfr_sbramki) + szer(s.ile_cyfr_zwyciestwa) +
                                  szer(s.ile_cyfr_remisy) + szer(s.ile_cyfr_porazki);
  const std::size_t blok_dom = 4 + szer(s.ile_cyfr_zbramki_dom) + szer(s.ile_cyfr_sbramki_dom) +
                               szer(s.ile_cyfr_zwyciestwa_dom) + szer(s.ile_cyfr_remisy_dom) +
                               szer(s.ile_cyfr_porazki_dom);
  std::string linia;
  spacje(linia, blok_calosc);
  linia.append("  ");
  do_lewej(linia, "dom", static_cast<int>(blok_dom));
  linia.append("  wyjazd");
  wyjscie.tekst(linia);

  linia.clear();
  glowa_bloku_calosci(linia, s);
  linia.append("  ");
  bramki(linia, "BZ", s.ile_cyfr_zbramki_dom, "BS", s.ile_cyfr_sbramki_dom);
  linia.push_back(' ');
  wyniki(linia, "Z", s.ile_cyfr_zwyciestwa_dom, "R", s.ile_cyfr_remisy_dom, "P", s.ile_cyfr_porazki_dom);
  linia.append("  ");
  bramki(linia, "BZ", s.ile_cyfr_zbramki_wyjazd, "BS", s.ile_cyfr_sbramki_wyjazd);
  linia.push_back(' ');
  wyniki(linia, "Z", s.ile_cyfr_zwyciestwa_wyjazd, "R", s.ile_cyfr_remisy_wyjazd, "P", s.ile_cyfr_porazki_wyjazd);
  wyjscie.tekst(linia);
  // "stracome" in the home field is the file format's own spelling; readers of
  // these files expect it.
  std::string naglowek(naglowek_csv_bloku_calosci);
  naglowek.append(
      ";bramki zdobyte dom;bramki stracome dom;zwycięstwa dom;remisy dom;porażki dom;"
      "bramki zdobyte wyjazd;bramki stracone wyjazd;zwycięstwa wyjazd;remisy wyjazd;porażki wyjazd");
  wyjscie.csv(naglowek);

  std::string rekord;
  const std::size_t n = std::min(liga.miejsce.size(), szer(liga.n));
  for (std::size_t i = 0; i < n; ++i) {
    const auto t = static_cast<std::size_t>(liga.miejsce[i]);
    const bool ex_aequo = t < liga.czy_ex_aequo.size() && liga.czy_ex_aequo[t] != 0;

    linia.clear();
    wiersz_bloku_calosci(linia, liga, i, t, ex_aequo, s);
    linia.append("  ");
    bramki(linia, liga.zbramki_dom[t], s.ile_cyfr_zbramki_dom, liga.sbramki_dom[t], s.ile_cyfr_sbramki_dom);
    linia.push_back(' ');
    wyniki(linia, liga.zwyciestwa_dom[t], s.ile_cyfr_zwyciestwa_dom, liga.remisy_dom[t], s.ile_cyfr_remisy_dom,
           liga.porazki_dom[t], s.ile_cyfr_porazki_dom);
    linia.append("  ");
    bramki(linia, liga.zbramki_wyjazd[t], s.ile_cyfr_zbramki_wyjazd, liga.sbramki_wyjazd[t], s.ile_cyfr_sbramki_wyjazd);
    linia.push_back(' ');
    wyniki(linia, liga.zwyciestwa_wyjazd[t], s.ile_cyfr_zwyciestwa_wyjazd, liga.remisy_wyjazd[t],
           s.ile_cyfr_remisy_wyjazd, liga.porazki_wyjazd[t], s.ile_cyfr_porazki_wyjazd);
    wyjscie.tekst(linia);

    rekord.clear();
    rekord_bloku_calosci(rekord, liga, i, t, ex_aequo);
    for (const auto* kolumna : {&liga.zbramki_dom, &liga.sbramki_dom, &liga.zwyciestwa_dom, &liga.remisy_dom,
                                &liga.porazki_dom, &liga.zbramki_wyjazd, &liga.sbramki_wyjazd, &liga.zwyciestwa_wyjazd,
                                &liga.remisy_wyjazd, &liga.porazki_wyjazd}) {
      pole(rekord, (*kolumna)[t]);
    }
    wyjscie.csv(rekord);
  }
  return wyjscie.zamknij();
}

}  // namespace punktomat::output
