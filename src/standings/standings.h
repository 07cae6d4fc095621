#pragma once

// Standings: primary order, tie groups, head-to-head mini-tables, further
// criteria and the draw of lots. Everything writes the standings part of the
// league state only (and restores the points it lowers).

#include <random>

#include "app/settings.h"
#include "league/league.h"

namespace punktomat::standings {

using league::Liga;
using Generator = std::mt19937_64;

// Whole standings computation of one run. `gen` serves the draw of lots.
void UstalMiejsca(Liga& liga, const Ustawienia& u, Generator& gen);

// Place order = identity, then the place sort over all n positions by `klucze`.
void StworzTabeleTylkoPunktami(Liga& liga, const std::vector<Int>& klucze);
// Finds the tie groups of the place order and resolves each.
void SkorygujTabeleRozstrzygajacRemisy(Liga& liga, const Ustawienia& u, const std::vector<Int>& klucze);
// One head-to-head mini-table for positions [start, stop) at level `iteracja`.
void ZrobMiniTabelke(Liga& liga, const Ustawienia& u, int iteracja, int pozycja_start, int pozycja_stop);
// Further criteria for positions [start, stop).
void UzyjPozostalychKryteriow(Liga& liga, const Ustawienia& u, int pozycja_start, int pozycja_stop);
// Distinct draw numbers for teams 0..n-1 into liga.losowanie.
void PrzeprowadzLosowanie(Liga& liga, Generator& gen);

}  // namespace punktomat::standings
