#include <algorithm>

#include "standings/internal.h"

namespace punktomat::standings::detail {

PoziomMini& Poziom(Liga& liga, int poziom) {
  const auto n = static_cast<std::size_t>(liga.n);
  while (liga.poziomy.size() <= static_cast<std::size_t>(poziom)) {
    PoziomMini nowy;
    nowy.w_remisujacych.assign(n, 0);
    nowy.w_zastosowano.assign(n, 0);
    nowy.indeks_mini.assign(n, -1);
    liga.poziomy.push_back(std::move(nowy));
  }
  return liga.poziomy[static_cast<std::size_t>(poziom)];
}

void DopiszRemisujacego(Liga& liga, int poziom, int druzyna) {
  PoziomMini& p = Poziom(liga, poziom);
  p.lista_remisujacych.push_back(druzyna);
  p.w_remisujacych[static_cast<std::size_t>(druzyna)] = 1;
}

void DopiszZastosowanego(Liga& liga, int poziom, int druzyna) {
  PoziomMini& p = Poziom(liga, poziom);
  p.lista_zastosowano.push_back(druzyna);
  p.w_zastosowano[static_cast<std::size_t>(druzyna)] = 1;
}

void DopiszExAequo(Liga& liga, int druzyna) {
  // The flags may not be sized yet when the further criteria run on their own.
  if (liga.czy_ex_aequo.size() < static_cast<std::size_t>(liga.n)) {
    liga.czy_ex_aequo.resize(static_cast<std::size_t>(liga.n), 0);
  }
  liga.ex_aequo.push_back(druzyna);
  liga.czy_ex_aequo[static_cast<std::size_t>(druzyna)] = 1;
}

Int Tysiaczne(Szeroka licznik, Szeroka mianownik) {
  if (mianownik == 0) {
    return 0;
  }
  // Built-in division truncates toward zero, as the keys require.
  const Szeroka wynik = licznik * 1000 / mianownik;
  constexpr Szeroka gora = std::numeric_limits<Int>::max();
  constexpr Szeroka dol = std::numeric_limits<Int>::min();
  return static_cast<Int>(std::clamp(wynik, dol, gora));
}

}  // namespace punktomat::standings::detail
