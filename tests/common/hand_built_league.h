#pragma once

// Leagues built by hand for the tests: an empty league of n teams, and one
// match recorded and tallied as the reader tallies it (season scoring).

#include <cstdint>
#include <string>

#include "league/settings.h"
#include "league/cross_table_reader.h"
#include "league/league.h"
#include "league/scoring.h"

namespace punktomat::testing {

using league::Liga;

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

}  // namespace punktomat::testing
