#include <algorithm>
#include <string>

#include "output/files.h"
#include "output/row_pieces.h"
#include "output/text.h"
#include "output/writers.h"

namespace punktomat::output {

bool WypiszTabeleStandardowa(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane) {
  using namespace kawalki;
  WyjscieTabeli wyjscie(u, "standardowa", pane);

  std::string linia;
  spacje(linia, 3 + szer(s.ile_znakow_nazwa));
  linia.push_back(' ');
  do_prawej(linia, "M", s.ile_cyfr_mecze);
  linia.push_back(' ');
  do_prawej(linia, "P", s.ile_cyfr_punkty);
  linia.push_back(' ');
  bramki(linia, "BZ", s.ile_cyfr_zbramki, "BS", s.ile_cyfr_sbramki);
  linia.push_back(' ');
  wyniki(linia, "Z", s.ile_cyfr_zwyciestwa, "R", s.ile_cyfr_remisy, "P", s.ile_cyfr_porazki);
  wyjscie.tekst(linia);
  wyjscie.csv("miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki");

  std::string rekord;
  const std::size_t n = std::min(liga.miejsce.size(), szer(liga.n));
  for (std::size_t i = 0; i < n; ++i) {
    const auto t = static_cast<std::size_t>(liga.miejsce[i]);
    const bool ex_aequo = t < liga.czy_ex_aequo.size() && liga.czy_ex_aequo[t] != 0;

    linia.clear();
    linia.append(etykieta_miejsca_tekst(i, ex_aequo));
    linia.push_back(' ');
    do_lewej(linia, liga.nazwa[t], s.ile_znakow_nazwa);
    linia.push_back(' ');
    liczba_do_prawej(linia, liga.mecze[t], s.ile_cyfr_mecze);
    linia.push_back(' ');
    liczba_do_prawej(linia, liga.punkty[t], s.ile_cyfr_punkty);
    linia.push_back(' ');
    bramki(linia, liga.zbramki[t], s.ile_cyfr_zbramki, liga.sbramki[t], s.ile_cyfr_sbramki);
    linia.push_back(' ');
    wyniki(linia, liga.zwyciestwa[t], s.ile_cyfr_zwyciestwa, liga.remisy[t], s.ile_cyfr_remisy, liga.porazki[t],
           s.ile_cyfr_porazki);
    wyjscie.tekst(linia);

    rekord.clear();
    rekord.append(etykieta_miejsca_csv(i, ex_aequo));
    rekord.push_back(';');
    rekord.append(pole_csv(liga.nazwa[t]));
    pole(rekord, liga.mecze[t]);
    pole(rekord, liga.punkty[t]);
    pole(rekord, liga.zbramki[t]);
    pole(rekord, liga.sbramki[t]);
    pole(rekord, liga.zwyciestwa[t]);
    pole(rekord, liga.remisy[t]);
    pole(rekord, liga.porazki[t]);
    wyjscie.csv(rekord);
  }
  return wyjscie.zamknij();
}

}  // namespace punktomat::output
