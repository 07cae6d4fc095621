#include <array>
#include <cmath>

#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {

namespace detail {

double IlorazBramek(Int zdobyte, Int stracone) {
  if (stracone == 0) {
    return zdobyte == 0 ? 1.0 : 9999.0;
  }
  return static_cast<double>(zdobyte) / static_cast<double>(stracone);
}

std::vector<Int> ZnormalizowaneIlorazyBramek(const std::vector<double>& ilorazy) {
  // The extremes start at +-9999 and move only on strictly better values.
  double najwiekszy = -9999.0;
  double najmniejszy = 9999.0;
  for (double iloraz : ilorazy) {
    if (iloraz > najwiekszy) {
      najwiekszy = iloraz;
    }
    if (iloraz < najmniejszy) {
      najmniejszy = iloraz;
    }
  }
  std::vector<Int> wynik(ilorazy.size(), 0);
  if (najwiekszy == najmniejszy) {
    return wynik;
  }
  for (std::size_t i = 0; i < ilorazy.size(); ++i) {
    // Subtract, multiply, divide: this order decides where the truncation lands.
    const double znormalizowany = (9999.0 * (ilorazy[i] - najmniejszy)) / (najwiekszy - najmniejszy);
    // Every ratio lies between the extremes, so this stays in 0..9999; the
    // clamp only keeps a rounding stray from leaving the range.
    wynik[i] = static_cast<Int>(std::trunc(std::fmin(std::fmax(znormalizowany, 0.0), 9999.0)));
  }
  return wynik;
}

}  // namespace detail

namespace {

// The further criteria in the order of the key's elements.
constexpr std::array<Kryterium, 7> kKolejnoscDalszych = {
    Kryterium::iloraz_bramek,           Kryterium::roznica_bramek, Kryterium::bramki_zdobyte, Kryterium::zwyciestwa,
    Kryterium::zwyciestwa_na_wyjezdzie, Kryterium::ranking,        Kryterium::losowanie};

Int FlagaDalszego(const Ustawienia& u, Kryterium k) {
  switch (k) {
    case Kryterium::iloraz_bramek:
      return u.kryterium_ilorazu_bramek;
    case Kryterium::roznica_bramek:
      return u.kryterium_roznicy_bramek;
    case Kryterium::bramki_zdobyte:
      return u.kryterium_bramek_zdobytych;
    case Kryterium::zwyciestwa:
      return u.kryterium_liczby_zwyciestw;
    case Kryterium::zwyciestwa_na_wyjezdzie:
      return u.kryterium_liczby_zwyciestw_na_wyjezdzie;
    case Kryterium::ranking:
      return u.kryterium_rankingu;
    case Kryterium::losowanie:
      return u.kryterium_losowania;
    default:
      return 0;
  }
}

}  // namespace

void UzyjPozostalychKryteriow(Liga& liga, const Ustawienia& u, int pozycja_start, int pozycja_stop, Slad* slad) {
  // One element per criterion in the order they decide; a criterion that is
  // off stays 0 for every team and so decides nothing.
  using Klucz = std::array<Int, 7>;
  auto wpisy = detail::WpisyZakresu<Klucz>(liga, pozycja_start, pozycja_stop);

  if (wlaczone(u.kryterium_ilorazu_bramek)) {
    std::vector<double> ilorazy;
    ilorazy.reserve(wpisy.size());
    for (const auto& w : wpisy) {
      ilorazy.push_back(detail::IlorazBramek(liga.zbramki[w.druzyna], liga.sbramki[w.druzyna]));
    }
    const std::vector<Int> znormalizowane = detail::ZnormalizowaneIlorazyBramek(ilorazy);
    for (std::size_t i = 0; i < wpisy.size(); ++i) {
      wpisy[i].klucz[0] = znormalizowane[i];
    }
  }
  const bool jest_losowanie = liga.losowanie.size() == static_cast<std::size_t>(liga.n);
  for (auto& w : wpisy) {
    const auto t = static_cast<std::size_t>(w.druzyna);
    if (wlaczone(u.kryterium_roznicy_bramek)) {
      w.klucz[1] = liga.zbramki[t] - liga.sbramki[t];
    }
    if (wlaczone(u.kryterium_bramek_zdobytych)) {
      w.klucz[2] = liga.zbramki[t];
    }
    if (wlaczone(u.kryterium_liczby_zwyciestw)) {
      w.klucz[3] = liga.zwyciestwa[t];
    }
    if (wlaczone(u.kryterium_liczby_zwyciestw_na_wyjezdzie)) {
      w.klucz[4] = liga.zwyciestwa_wyjazd[t];
    }
    if (wlaczone(u.kryterium_rankingu)) {
      // Compared as stored, negative values included.
      w.klucz[5] = liga.ranking[t];
    }
    if (wlaczone(u.kryterium_losowania) && jest_losowanie) {
      w.klucz[6] = liga.losowanie[t];
    }
  }

  Krok krok;
  if (slad != nullptr) {
    for (const auto& w : wpisy) {
      krok.druzyny.push_back(w.druzyna);
    }
  }

  detail::SortujWybieraniem(wpisy);
  detail::ZapiszZakres(liga, pozycja_start, wpisy);

  if (slad != nullptr) {
    std::vector<detail::Kolumna> kolumny;
    for (std::size_t c = 0; c < kKolejnoscDalszych.size(); ++c) {
      if (!wlaczone(FlagaDalszego(u, kKolejnoscDalszych[c]))) {
        continue;
      }
      detail::Kolumna& kolumna = kolumny.emplace_back();
      kolumna.kryterium = kKolejnoscDalszych[c];
      for (const auto& w : wpisy) {
        kolumna.wartosci.push_back(w.klucz[c]);
      }
    }
    std::vector<int> po;
    for (const auto& w : wpisy) {
      po.push_back(w.druzyna);
    }
    detail::ZapiszRundy(po, kolumny, krok, true);
    detail::DodajKrok(*slad, pozycja_start, pozycja_stop, std::move(krok));
  }

  for (std::size_t i = 1; i < wpisy.size(); ++i) {
    if (wpisy[i].klucz == wpisy[i - 1].klucz) {
      detail::DopiszExAequo(liga, wpisy[i].druzyna);
    }
  }
}

}  // namespace punktomat::standings
