#include "output/widths.h"

#include <algorithm>
#include <string>

#include "league/scoring.h"

#include "output/cells.h"
#include "output/columns.h"

namespace punktomat::output {

namespace {

int dlugosc_liczby(Int v) { return static_cast<int>(Liczba(v).size()); }

int dlugosc_tekstu(std::string_view s) { return static_cast<int>(text::utf8_length(s)); }

int dlugosc_trzech_miejsc(double v) {
  std::string s;
  trzy_miejsca(s, v);
  return static_cast<int>(s.size());
}

// Teams 0..n-1 only; a list shorter than that simply has nothing more to offer.
std::size_t zasieg(const Liga& liga, std::size_t rozmiar) {
  return std::min(static_cast<std::size_t>(std::max(liga.n, 0)), rozmiar);
}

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
    w = std::max(w, dlugosc_liczby(roznica) + (roznica > 0 ? 1 : 0));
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
    w = std::max(w, dlugosc_trzech_miejsc(static_cast<double>(a[t]) / static_cast<double>(b[t])));
  }
  return w;
}

int SzerokoscKolumny(const Liga& liga, const Ustawienia& u, Rodzaj rodzaj, int najmniejsza, const std::vector<Int>& a,
                     const std::vector<Int>& b) {
  switch (rodzaj) {
    case Rodzaj::liczba:
      return std::max(najmniejsza, IleZnakow(liga, a));
    case Rodzaj::roznica:
      return std::max(najmniejsza, IleZnakowRoznicyZPlusem(liga, a, b));
    case Rodzaj::iloraz_bramek:
      return std::max(najmniejsza, IleZnakowIlorazu(liga, a, b));
    case Rodzaj::srednia:
    case Rodzaj::iloraz_punktow:
      break;
  }
  // Only the smallest average or ratio can make its column wider: the Polish
  // system's negative points give values below zero. The ratio divides by
  // the points for wins alone, under every system.
  if (!wlaczone(u.system_polski)) {
    return najmniejsza;
  }
  double m = 0.0;
  for (std::size_t t = 0, k = zasieg(liga, std::min(a.size(), b.size())); t < k; ++t) {
    if (b[t] <= 0) {
      continue;
    }
    if (rodzaj == Rodzaj::srednia) {
      m = std::min(m, static_cast<double>(a[t]) / static_cast<double>(b[t]));
    } else if (u.punkty_za_zwyciestwo != 0) {
      m = std::min(m, static_cast<double>(a[t]) / static_cast<double>(league::PunktyZaZwyciestwa(u, b[t])));
    }
  }
  return std::max(najmniejsza, dlugosc_trzech_miejsc(m));
}

SzerokosciKolumn ObliczSzerokosci(const Liga& liga, const Ustawienia& u) {
  SzerokosciKolumn s;
  const auto wlaczona = [&](Int Ustawienia::*warunek) { return warunek == nullptr || wlaczone(u.*warunek); };
  const std::vector<Int> brak;

  s.ile_znakow_nazwa = IleZnakow(liga, liga.nazwa);
  for (const KolumnaSezonu* k : kolumny::sezonu) {
    if (wlaczona(k->warunek)) {
      s.*k->szerokosc = SzerokoscKolumny(liga, u, k->rodzaj, k->najmniejsza, liga.*k->a, k->b ? liga.*k->b : brak);
    }
  }

  const int L = std::max(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, 0);
  const auto wpisy = static_cast<std::size_t>(std::max(1, L));
  for (const KolumnaMini* k : kolumny::mini) {
    if (k->szerokosc_poziomu != nullptr) {
      (s.*k->szerokosc_poziomu).assign(wpisy, 0);
    }
  }
  if (!wlaczone(u.kryterium_meczow_bezposrednich)) {
    return s;
  }

  const std::size_t n = static_cast<std::size_t>(std::max(liga.n, 0));
  std::vector<league::MiniWartosci> wartosci(n);
  std::vector<Int> a(n), b(n);
  const auto figury = [&](std::vector<Int>& v, Int league::MiniWartosci::*pole) {
    for (std::size_t t = 0; t < n; ++t) {
      v[t] = pole ? wartosci[t].*pole : 0;
    }
  };
  for (int p = 0; p < L; ++p) {
    const auto i = static_cast<std::size_t>(p);
    // Teams that no mini-table of this level tallied hold zeros.
    const league::PoziomMini* poziom = i < liga.poziomy.size() ? &liga.poziomy[i] : nullptr;
    for (std::size_t t = 0; t < n; ++t) {
      wartosci[t] = poziom ? poziom->wartosci(static_cast<int>(t)) : league::MiniWartosci{};
    }
    for (const KolumnaMini* k : kolumny::mini) {
      if (!wlaczona(k->warunek)) {
        continue;
      }
      figury(a, k->a);
      figury(b, k->b);
      const int w = SzerokoscKolumny(liga, u, k->rodzaj, k->najmniejsza, a, b);
      // A field shared by the levels takes the widest level: the smallest
      // value over all levels.
      if (k->szerokosc != nullptr) {
        s.*k->szerokosc = std::max(s.*k->szerokosc, w);
      } else {
        (s.*k->szerokosc_poziomu)[i] = w;
      }
    }
  }
  return s;
}

}  // namespace punktomat::output
