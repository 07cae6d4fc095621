#pragma once

// Helpers shared by the standings sources; not part of the public interface.

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "league/criteria.h"
#include "league/settings.h"
#include "league/league.h"
#include "league/scoring.h"

namespace punktomat::standings::detail {

using league::Liga;
using league::PoziomMini;

using league::Szeroka;

// One team of a range being sorted, with its key. Keys are compared whole
// (std::array compares element by element), so criteria never carry into
// each other the way a key packed into one number would.
template <class Klucz>
struct Wpis {
  int druzyna = 0;
  Klucz klucz{};
};

// The place sort: selection sort, strictly greater, first maximum wins, swap.
// Its order of equal-key teams shows in every table, so no other sort may
// replace it: keys 3, 3, 5 for A, B, C give C, B, A.
template <class Klucz>
void SortujWybieraniem(std::vector<Wpis<Klucz>>& wpisy) {
  const std::size_t k = wpisy.size();
  for (std::size_t i = 0; i + 1 < k; ++i) {
    std::size_t m = i;
    for (std::size_t j = i + 1; j < k; ++j) {
      if (wpisy[j].klucz > wpisy[m].klucz) {
        m = j;
      }
    }
    if (m != i) {
      std::swap(wpisy[i], wpisy[m]);
    }
  }
}

// Calls f(i, r) for each run of r >= 2 equal keys starting at index i of
// sorted `wpisy`, in order: the groups still level after a sort.
template <class Klucz, class F>
void DlaGrupRownych(const std::vector<Wpis<Klucz>>& wpisy, F&& f) {
  const std::size_t liczba = wpisy.size();
  std::size_t i = 0;
  while (i + 1 < liczba) {
    std::size_t r = 1;
    while (i + r < liczba && wpisy[i + r].klucz == wpisy[i].klucz) {
      ++r;
    }
    if (r >= 2) {
      f(static_cast<int>(i), static_cast<int>(r));
    }
    i += r;
  }
}

// The teams at positions [s, t) of the place order, keys zeroed.
template <class Klucz>
std::vector<Wpis<Klucz>> WpisyZakresu(const Liga& liga, int s, int t) {
  std::vector<Wpis<Klucz>> wpisy;
  wpisy.reserve(static_cast<std::size_t>(t - s));
  for (int p = s; p < t; ++p) {
    wpisy.push_back({liga.miejsce[static_cast<std::size_t>(p)], Klucz{}});
  }
  return wpisy;
}

template <class Klucz>
void ZapiszZakres(Liga& liga, int s, const std::vector<Wpis<Klucz>>& wpisy) {
  for (std::size_t i = 0; i < wpisy.size(); ++i) {
    liga.miejsce[static_cast<std::size_t>(s) + i] = wpisy[i].druzyna;
  }
}

// Level `poziom` of the head-to-head state, created (with every level below
// it) on first use so that memory follows the levels a run actually reaches.
PoziomMini& Poziom(Liga& liga, int poziom);
void DopiszRemisujacego(Liga& liga, int poziom, int druzyna);
void DopiszZastosowanego(Liga& liga, int poziom, int druzyna);
void DopiszExAequo(Liga& liga, int druzyna);

// Integer part, toward zero, of 1000 * licznik / mianownik; 0 when the
// divisor is 0. 7, 4 -> 1750; -60, 20 -> -3000; -59, 30 -> -1966.
Int Tysiaczne(Szeroka licznik, Szeroka mianownik);

// The keys of `teams` under `criteria`, one element per criterion, from
// each criterion's key function in the catalogue: larger is better.
std::vector<std::vector<Int>> criteria_keys(const Liga& liga, const std::vector<int>& teams,
                                            const std::vector<league::Criterion>& criteria);

}  // namespace punktomat::standings::detail
