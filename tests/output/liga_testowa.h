#pragma once

// Test helper: a league tallied from a list of results as the reader would
// (3-1-0 unless other settings are given), with the place order given by hand,
// so writer tests read like the worked examples.

#include <string>
#include <vector>

#include "common/liga_reczna_wspolna.h"
#include "league/settings.h"
#include "league/league.h"

namespace punktomat::output::testy {

struct Wynik {
  int gospodarz;
  int gosc;
  int g1;
  int g2;
  bool walkower = false;
};

inline league::Liga liga_z_wynikow(std::vector<std::string> nazwy, const std::vector<Wynik>& wyniki,
                                   std::vector<int> miejsce, const Ustawienia& u = {}) {
  league::Liga l = punktomat::testing::PustaLiga(static_cast<int>(nazwy.size()));
  l.nazwa = std::move(nazwy);
  l.znak_walkowera = u.oznaczenie_walkowera;
  for (const Wynik& w : wyniki) {
    punktomat::testing::DodajMecz(l, u, w.gospodarz, w.gosc, w.g1, w.g2, w.walkower);
  }
  l.miejsce = std::move(miejsce);
  l.czy_ex_aequo.assign(l.nazwa.size(), 0);
  return l;
}

inline void oznacz_ex_aequo(league::Liga& l, int team) {
  l.ex_aequo.push_back(team);
  l.czy_ex_aequo[static_cast<std::size_t>(team)] = 1;
}

}  // namespace punktomat::output::testy
