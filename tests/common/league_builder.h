#pragma once

// Leagues built by hand for the tests, each tallied as the reader tallies it
// (season scoring): an empty league of n teams and one match recorded into
// it; a league from a matrix of results (the standings tests); a league from
// named teams, a list of matches and a place order given by hand, with
// head-to-head levels set by the test (the writer tests).

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "league/cross_table_reader.h"
#include "league/league.h"
#include "league/scoring.h"
#include "league/settings.h"

namespace punktomat::testing {

using league::Liga;
using league::PoziomMini;

// An n-team league "liga" with every counter 0 and no match, teams named A, B, ...
inline Liga PustaLiga(int n) {
  Liga liga;
  liga.nazwa_ligi = "liga";
  league::PrzygotujLige(liga, n, Ustawienia{});
  for (std::size_t t = 0; t < liga.nazwa.size(); ++t) {
    liga.nazwa[t] = std::string(1, static_cast<char>('A' + static_cast<int>(t % 26)));
  }
  return liga;
}

// Records and tallies one match, home team h, away team a.
inline void DodajMecz(Liga& liga, const Ustawienia& u, int h, int a, Int g1, Int g2, bool walkower = false) {
  const std::size_t i = liga.indeks_meczu(h, a);
  liga.mecze_zbramki[i] = static_cast<std::int32_t>(g1);
  liga.mecze_sbramki[i] = static_cast<std::int32_t>(g2);
  liga.walkower[i] = walkower;
  league::ZliczMecz(liga, u, h, a, g1, g2, walkower);
}

// A league from a matrix of results.
// One row per home team, cells split by white space: "3:1" a result, "3:0*"
// a walkover, anything else ("x", ".") no match. {"x 2:0", "1:1 x"}.
inline Liga LigaZWynikow(const Ustawienia& u, const std::vector<std::string>& wiersze) {
  Liga liga = PustaLiga(static_cast<int>(wiersze.size()));
  for (int h = 0; h < liga.n; ++h) {
    std::istringstream wiersz(wiersze[static_cast<std::size_t>(h)]);
    std::string komorka;
    for (int a = 0; a < liga.n && (wiersz >> komorka); ++a) {
      const auto dwukropek = komorka.find(':');
      if (a == h || dwukropek == std::string::npos) {
        continue;
      }
      const bool walkower = komorka.back() == '*';
      const Int g1 = std::stoll(komorka.substr(0, dwukropek));
      const Int g2 = std::stoll(komorka.substr(dwukropek + 1));
      DodajMecz(liga, u, h, a, g1, g2, walkower);
    }
  }
  return liga;
}

// The place order of a fresh run's state over all n positions: identity, as
// the primary order leaves it when every key is equal.
inline void UstawPorzadekTozsamosciowy(Liga& liga) {
  const auto n = static_cast<std::size_t>(liga.n);
  liga.miejsce.resize(n);
  for (std::size_t p = 0; p < n; ++p) {
    liga.miejsce[p] = static_cast<int>(p);
  }
  liga.ex_aequo.clear();
  liga.czy_ex_aequo.assign(n, 0);
}


// A league from a list of matches.
struct Mecz {
  int gospodarz;
  int gosc;
  int g1;
  int g2;
  bool walkower = false;
};

inline league::Liga liga_z_wynikow(std::vector<std::string> nazwy, const std::vector<Mecz>& wyniki,
                                   std::vector<int> miejsce, const Ustawienia& u = {}) {
  league::Liga l = punktomat::testing::PustaLiga(static_cast<int>(nazwy.size()));
  l.nazwa = std::move(nazwy);
  l.znak_walkowera = u.oznaczenie_walkowera;
  for (const Mecz& w : wyniki) {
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

// Place order 0..n-1, nobody ex aequo, no head-to-head levels.
inline Liga liga_z_meczami(const std::vector<std::string>& nazwy, const std::vector<Mecz>& mecze, const Ustawienia& u) {
  std::vector<int> miejsce;
  for (int t = 0; t < static_cast<int>(nazwy.size()); ++t) {
    miejsce.push_back(t);
  }
  return liga_z_wynikow(nazwy, mecze, std::move(miejsce), u);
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

}  // namespace punktomat::testing
