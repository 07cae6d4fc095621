#pragma once

// Leagues built by hand for the tests: an empty league of n teams, and one
// match recorded and tallied as the reader tallies it (season scoring).

#include <cstdint>
#include <string>

#include "app/settings.h"
#include "league/league.h"
#include "league/scoring.h"

namespace punktomat::testing {

using league::Liga;

// An n-team league with every counter 0 and no match.
inline Liga PustaLiga(int n) {
  Liga liga;
  liga.n = n;
  const auto rozmiar = static_cast<std::size_t>(n);
  liga.nazwa.resize(rozmiar);
  for (std::size_t t = 0; t < rozmiar; ++t) {
    liga.nazwa[t] = std::string(1, static_cast<char>('A' + static_cast<int>(t % 26)));
  }
  for (auto* v :
       {&liga.ranking,           &liga.mecze,         &liga.punkty,         &liga.zbramki,        &liga.sbramki,
        &liga.zwyciestwa,        &liga.remisy,        &liga.porazki,        &liga.zbramki_dom,    &liga.sbramki_dom,
        &liga.zwyciestwa_dom,    &liga.remisy_dom,    &liga.porazki_dom,    &liga.zbramki_wyjazd, &liga.sbramki_wyjazd,
        &liga.zwyciestwa_wyjazd, &liga.remisy_wyjazd, &liga.porazki_wyjazd, &liga.mecze_dom,      &liga.mecze_wyjazd}) {
    v->assign(rozmiar, 0);
  }
  liga.mecze_zbramki.assign(rozmiar * rozmiar, league::brak_meczu);
  liga.mecze_sbramki.assign(rozmiar * rozmiar, league::brak_meczu);
  liga.walkower.assign(rozmiar * rozmiar, 0);
  liga.znak_walkowera = "*";
  return liga;
}

// Records and tallies one match, home team h, away team a.
inline void DodajMecz(Liga& liga, const Ustawienia& u, int h, int a, Int g1, Int g2, bool walkower = false) {
  const auto i = static_cast<std::size_t>(h) * static_cast<std::size_t>(liga.n) + static_cast<std::size_t>(a);
  const auto sh = static_cast<std::size_t>(h);
  const auto sa = static_cast<std::size_t>(a);
  liga.mecze_zbramki[i] = static_cast<std::int32_t>(g1);
  liga.mecze_sbramki[i] = static_cast<std::int32_t>(g2);
  liga.walkower[i] = walkower ? 1 : 0;
  liga.mecze[sh] += 1;
  liga.mecze[sa] += 1;
  liga.zbramki[sh] += g1;
  liga.sbramki[sh] += g2;
  liga.zbramki[sa] += g2;
  liga.sbramki[sa] += g1;
  liga.zbramki_dom[sh] += g1;
  liga.sbramki_dom[sh] += g2;
  liga.zbramki_wyjazd[sa] += g2;
  liga.sbramki_wyjazd[sa] += g1;
  if (league::system_irlandzki_lub_albanski(u)) {
    liga.mecze_dom[sh] += 1;
    liga.mecze_wyjazd[sa] += 1;
  }
  if (g1 > g2) {
    liga.zwyciestwa[sh] += 1;
    liga.zwyciestwa_dom[sh] += 1;
    liga.porazki[sa] += 1;
    liga.porazki_wyjazd[sa] += 1;
  } else if (g1 == g2) {
    liga.remisy[sh] += 1;
    liga.remisy_dom[sh] += 1;
    liga.remisy[sa] += 1;
    liga.remisy_wyjazd[sa] += 1;
  } else {
    liga.zwyciestwa[sa] += 1;
    liga.zwyciestwa_wyjazd[sa] += 1;
    liga.porazki[sh] += 1;
    liga.porazki_dom[sh] += 1;
  }
  const auto p = league::PunktyZaMecz(u, g1, g2, walkower, league::Wariant::sezon, liga.remisy[sh], liga.remisy[sa]);
  liga.punkty[sh] += p.gospodarz;
  liga.punkty[sa] += p.gosc;
}

}  // namespace punktomat::testing
