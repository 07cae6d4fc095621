#pragma once

// Test helper: a league tallied from a list of results as the reader would
// (3-1-0 unless other settings are given), with the place order given by hand,
// so writer tests read like the worked examples.

#include <string>
#include <vector>

#include "app/settings.h"
#include "league/league.h"
#include "league/scoring.h"

namespace punktomat::output::testy {

struct Wynik {
  int gospodarz;
  int gosc;
  int g1;
  int g2;
  bool walkower = false;
};

// Home and away matches are counted whatever the system, so that tests of the
// Irish and Albanian ratios need nothing more.
inline league::Liga liga_z_wynikow(std::vector<std::string> nazwy, const std::vector<Wynik>& wyniki,
                                   std::vector<int> miejsce, const Ustawienia& u = {}) {
  league::Liga l;
  l.n = static_cast<int>(nazwy.size());
  const auto n = nazwy.size();
  l.nazwa = std::move(nazwy);
  for (auto* v : {&l.ranking,           &l.mecze,         &l.punkty,         &l.zbramki,        &l.sbramki,
                  &l.zwyciestwa,        &l.remisy,        &l.porazki,        &l.zbramki_dom,    &l.sbramki_dom,
                  &l.zwyciestwa_dom,    &l.remisy_dom,    &l.porazki_dom,    &l.zbramki_wyjazd, &l.sbramki_wyjazd,
                  &l.zwyciestwa_wyjazd, &l.remisy_wyjazd, &l.porazki_wyjazd, &l.mecze_dom,      &l.mecze_wyjazd}) {
    v->assign(n, 0);
  }
  l.mecze_zbramki.assign(n * n, league::brak_meczu);
  l.mecze_sbramki.assign(n * n, league::brak_meczu);
  l.walkower.assign(n * n, 0);
  l.znak_walkowera = u.oznaczenie_walkowera;
  for (const Wynik& w : wyniki) {
    const auto h = static_cast<std::size_t>(w.gospodarz);
    const auto a = static_cast<std::size_t>(w.gosc);
    l.mecze_zbramki[h * n + a] = w.g1;
    l.mecze_sbramki[h * n + a] = w.g2;
    l.walkower[h * n + a] = w.walkower ? 1 : 0;
    ++l.mecze[h];
    ++l.mecze[a];
    ++l.mecze_dom[h];
    ++l.mecze_wyjazd[a];
    l.zbramki[h] += w.g1;
    l.sbramki[h] += w.g2;
    l.zbramki[a] += w.g2;
    l.sbramki[a] += w.g1;
    l.zbramki_dom[h] += w.g1;
    l.sbramki_dom[h] += w.g2;
    l.zbramki_wyjazd[a] += w.g2;
    l.sbramki_wyjazd[a] += w.g1;
    if (w.g1 > w.g2) {
      ++l.zwyciestwa[h], ++l.zwyciestwa_dom[h], ++l.porazki[a], ++l.porazki_wyjazd[a];
    } else if (w.g1 < w.g2) {
      ++l.zwyciestwa[a], ++l.zwyciestwa_wyjazd[a], ++l.porazki[h], ++l.porazki_dom[h];
    } else {
      ++l.remisy[h], ++l.remisy_dom[h], ++l.remisy[a], ++l.remisy_wyjazd[a];
    }
    const auto p = league::PunktyZaMecz(u, w.g1, w.g2, w.walkower, league::Wariant::sezon, l.remisy[h], l.remisy[a]);
    l.punkty[h] += p.gospodarz;
    l.punkty[a] += p.gosc;
  }
  l.miejsce = std::move(miejsce);
  l.czy_ex_aequo.assign(n, 0);
  return l;
}

inline void oznacz_ex_aequo(league::Liga& l, int team) {
  l.ex_aequo.push_back(team);
  l.czy_ex_aequo[static_cast<std::size_t>(team)] = 1;
}

}  // namespace punktomat::output::testy
