#include "output/widths.h"

#include <algorithm>
#include <string>

#include "output/text.h"

namespace punktomat::output {

namespace {

int dlugosc_liczby(Int v) { return static_cast<int>(std::to_string(v).size()); }

int dlugosc_tekstu(const std::string& s) { return static_cast<int>(dlugosc(s)); }

// Teams 0..n-1 only; a list shorter than that simply has nothing more to offer.
std::size_t zasieg(const Liga& liga, std::size_t rozmiar) {
  return std::min(static_cast<std::size_t>(std::max(liga.n, 0)), rozmiar);
}

// a / (k * b) with the product taken exactly whenever it fits.
double iloraz_przez_iloczyn(Int a, Int k, Int b) {
  Int iloczyn = 0;
  if (!__builtin_mul_overflow(k, b, &iloczyn)) {
    return static_cast<double>(a) / static_cast<double>(iloczyn);
  }
  return static_cast<double>(a) / (static_cast<double>(k) * static_cast<double>(b));
}

// Only the smallest average or ratio can make its column wider than 5: the
// Polish system's negative points give values below zero.
int szerokosc_najmniejszej(double najmniejsza) { return std::max(5, dlugosc_tekstu(trzy_miejsca(najmniejsza))); }

}  // namespace

int IleZnakow(const Liga& liga, const std::vector<Int>& wartosci) {
  int w = 0;
  for (std::size_t t = 0, k = zasieg(liga, wartosci.size()); t < k; ++t) {
    w = std::max(w, dlugosc_liczby(wartosci[t]));
  }
  return w;
}

int IleZnakow(const Liga& liga, const std::vector<std::string>& teksty) {
  int w = 0;
  for (std::size_t t = 0, k = zasieg(liga, teksty.size()); t < k; ++t) {
    w = std::max(w, dlugosc_tekstu(teksty[t]));
  }
  return w;
}

int IleZnakowRoznicyZPlusem(const Liga& liga, const std::vector<Int>& a, const std::vector<Int>& b) {
  int w = 0;
  for (std::size_t t = 0, k = zasieg(liga, std::min(a.size(), b.size())); t < k; ++t) {
    // Inputs are bounded counts, but a difference must never overflow.
    Int roznica = 0;
    if (__builtin_sub_overflow(a[t], b[t], &roznica)) {
      w = std::max(w, 20);
      continue;
    }
    w = std::max(w, dlugosc_tekstu(z_plusem(roznica)));
  }
  return w;
}

int IleZnakowIlorazu(const Liga& liga, const std::vector<Int>& a, const std::vector<Int>& b) {
  int w = 0;
  for (std::size_t t = 0, k = zasieg(liga, std::min(a.size(), b.size())); t < k; ++t) {
    if (a[t] == 0) {
      continue;
    }
    if (b[t] == 0) {
      w = std::max(w, 4);  // "+inf"
      continue;
    }
    w = std::max(w, dlugosc_tekstu(trzy_miejsca(static_cast<double>(a[t]) / static_cast<double>(b[t]))));
  }
  return w;
}

SzerokosciKolumn ObliczSzerokosci(const Liga& liga, const Ustawienia& u) {
  SzerokosciKolumn s;
  const bool polski = wlaczone(u.system_polski);
  const Int ppw = u.punkty_za_zwyciestwo;
  const std::size_t n = static_cast<std::size_t>(std::max(liga.n, 0));

  s.ile_znakow_nazwa = IleZnakow(liga, liga.nazwa);
  s.ile_cyfr_mecze = IleZnakow(liga, liga.mecze);
  s.ile_cyfr_punkty = IleZnakow(liga, liga.punkty);

  if (wlaczone(u.srednia_punktow)) {
    s.ile_cyfr_srednia_punktow = 5;
    if (polski) {
      double m = 0.0;
      for (std::size_t t = 0, k = zasieg(liga, std::min(liga.punkty.size(), liga.mecze.size())); t < k; ++t) {
        if (liga.mecze[t] > 0) {
          m = std::min(m, static_cast<double>(liga.punkty[t]) / static_cast<double>(liga.mecze[t]));
        }
      }
      s.ile_cyfr_srednia_punktow = szerokosc_najmniejszej(m);
    }
  }
  if (wlaczone(u.iloraz_punktow)) {
    s.ile_cyfr_iloraz_punktow = 5;
    if (polski) {
      double m = 0.0;
      for (std::size_t t = 0, k = zasieg(liga, std::min(liga.punkty.size(), liga.mecze.size())); t < k; ++t) {
        if (liga.mecze[t] > 0 && ppw != 0) {
          m = std::min(m, iloraz_przez_iloczyn(liga.punkty[t], ppw, liga.mecze[t]));
        }
      }
      s.ile_cyfr_iloraz_punktow = szerokosc_najmniejszej(m);
    }
  }
  if (wlaczone(u.kryterium_ilorazu_bramek)) {
    s.ile_cyfr_iloraz_bramek = std::max(2, IleZnakowIlorazu(liga, liga.zbramki, liga.sbramki));
  }
  if (wlaczone(u.kryterium_roznicy_bramek)) {
    s.ile_cyfr_roznica_bramek = std::max(2, IleZnakowRoznicyZPlusem(liga, liga.zbramki, liga.sbramki));
  }
  s.ile_cyfr_zbramki = std::max(2, IleZnakow(liga, liga.zbramki));
  s.ile_cyfr_sbramki = std::max(2, IleZnakow(liga, liga.sbramki));
  s.ile_cyfr_zwyciestwa = IleZnakow(liga, liga.zwyciestwa);
  s.ile_cyfr_remisy = IleZnakow(liga, liga.remisy);
  s.ile_cyfr_porazki = IleZnakow(liga, liga.porazki);
  s.ile_cyfr_zbramki_dom = std::max(2, IleZnakow(liga, liga.zbramki_dom));
  s.ile_cyfr_sbramki_dom = std::max(2, IleZnakow(liga, liga.sbramki_dom));
  s.ile_cyfr_zwyciestwa_dom = IleZnakow(liga, liga.zwyciestwa_dom);
  s.ile_cyfr_remisy_dom = IleZnakow(liga, liga.remisy_dom);
  s.ile_cyfr_porazki_dom = IleZnakow(liga, liga.porazki_dom);
  s.ile_cyfr_zbramki_wyjazd = std::max(2, IleZnakow(liga, liga.zbramki_wyjazd));
  s.ile_cyfr_sbramki_wyjazd = std::max(2, IleZnakow(liga, liga.sbramki_wyjazd));
  s.ile_cyfr_zwyciestwa_wyjazd = IleZnakow(liga, liga.zwyciestwa_wyjazd);
  s.ile_cyfr_zwyciestwa_wyjazd_do_istotnej = std::max(2, s.ile_cyfr_zwyciestwa_wyjazd);
  s.ile_cyfr_remisy_wyjazd = IleZnakow(liga, liga.remisy_wyjazd);
  s.ile_cyfr_porazki_wyjazd = IleZnakow(liga, liga.porazki_wyjazd);
  if (wlaczone(u.kryterium_rankingu)) {
    s.ile_cyfr_ranking = IleZnakow(liga, liga.ranking);
  }
  if (wlaczone(u.kryterium_losowania)) {
    s.ile_cyfr_losowanie = IleZnakow(liga, liga.losowanie);
  }

  const int L = std::max(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 0);
  const std::size_t wpisy = static_cast<std::size_t>(std::max(1, L));
  s.ile_cyfr_mini_mecze.assign(wpisy, 0);
  s.ile_cyfr_mini_punkty.assign(wpisy, 0);
  s.ile_cyfr_mini_roznica_bramek.assign(wpisy, 0);
  s.ile_cyfr_mini_zbramki.assign(wpisy, 0);
  s.ile_cyfr_mini_zbramki_wyjazd.assign(wpisy, 0);
  if (!wlaczone(u.kryterium_meczow_bezposrednich)) {
    return s;
  }

  double min_srednia = 0.0;
  double min_iloraz = 0.0;
  std::vector<Int> mecze(n), punkty(n), zbramki(n), sbramki(n), zbramki_wyjazd(n);
  for (int p = 0; p < L; ++p) {
    // Teams that no mini-table of this level tallied hold zeros.
    const league::PoziomMini* poziom =
        static_cast<std::size_t>(p) < liga.poziomy.size() ? &liga.poziomy[static_cast<std::size_t>(p)] : nullptr;
    for (std::size_t t = 0; t < n; ++t) {
      const league::MiniWartosci m = poziom ? poziom->wartosci(static_cast<int>(t)) : league::MiniWartosci{};
      mecze[t] = m.mecze;
      punkty[t] = m.punkty;
      zbramki[t] = m.zbramki;
      sbramki[t] = m.sbramki;
      zbramki_wyjazd[t] = m.zbramki_wyjazd;
    }
    const auto i = static_cast<std::size_t>(p);
    s.ile_cyfr_mini_mecze[i] = IleZnakow(liga, mecze);
    s.ile_cyfr_mini_punkty[i] = IleZnakow(liga, punkty);
    s.ile_cyfr_mini_roznica_bramek[i] = std::max(2, IleZnakowRoznicyZPlusem(liga, zbramki, sbramki));
    s.ile_cyfr_mini_zbramki[i] = std::max(2, IleZnakow(liga, zbramki));
    s.ile_cyfr_mini_zbramki_wyjazd[i] = std::max(3, IleZnakow(liga, zbramki_wyjazd));

    for (std::size_t t = 0; t < n; ++t) {
      if (mecze[t] > 0) {
        min_srednia = std::min(min_srednia, static_cast<double>(punkty[t]) / static_cast<double>(mecze[t]));
        if (ppw != 0) {
          min_iloraz = std::min(min_iloraz, iloraz_przez_iloczyn(punkty[t], ppw, mecze[t]));
        }
      }
    }
  }
  if (wlaczone(u.srednia_punktow)) {
    s.ile_cyfr_mini_srednia_punktow = polski ? szerokosc_najmniejszej(min_srednia) : 5;
  }
  if (wlaczone(u.iloraz_punktow)) {
    s.ile_cyfr_mini_iloraz_punktow = polski ? szerokosc_najmniejszej(min_iloraz) : 5;
  }
  return s;
}

}  // namespace punktomat::output
