#pragma once

// Leagues filled by hand for the essential and cross table tests: the shared
// tally with the identity place order, and head-to-head levels.

#include <string>
#include <utility>
#include <vector>

#include "league/settings.h"
#include "katalog_roboczy.h"
#include "league/league.h"
#include "liga_testowa.h"

namespace punktomat::output::reczna {

using league::Liga;
using league::PoziomMini;

using Mecz = testy::Wynik;

// Place order 0..n-1, nobody ex aequo, no head-to-head levels.
inline Liga liga_z_meczami(const std::vector<std::string>& nazwy, const std::vector<Mecz>& mecze, const Ustawienia& u) {
  std::vector<int> miejsce;
  for (int t = 0; t < static_cast<int>(nazwy.size()); ++t) {
    miejsce.push_back(t);
  }
  return testy::liga_z_wynikow(nazwy, mecze, std::move(miejsce), u);
}

// One head-to-head level with the given tied and applied teams; mini values
// are set by the test.
inline PoziomMini poziom(int n, const std::vector<int>& remisujace, const std::vector<int>& zastosowane) {
  PoziomMini p;
  p.lista_remisujacych = remisujace;
  p.lista_zastosowano = zastosowane;
  p.w_remisujacych.assign(static_cast<std::size_t>(n), 0);
  p.w_zastosowano.assign(static_cast<std::size_t>(n), 0);
  p.indeks_mini.assign(static_cast<std::size_t>(n), -1);
  for (int t : remisujace) {
    p.w_remisujacych[static_cast<std::size_t>(t)] = 1;
  }
  for (int t : zastosowane) {
    p.w_zastosowano[static_cast<std::size_t>(t)] = 1;
  }
  return p;
}

// The mini values of teams 0, 1, ... at one level.
inline void ustaw_mini(PoziomMini& p, const std::vector<league::MiniWartosci>& wartosci) {
  for (std::size_t t = 0; t < wartosci.size(); ++t) {
    p.wpis(static_cast<int>(t)) = wartosci[t];
  }
}

inline std::string linie(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) {
    s += l;
    s += '\n';
  }
  return s;
}

}  // namespace punktomat::output::reczna
