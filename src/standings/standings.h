#pragma once

// Standings: primary order, tie groups, head-to-head mini-tables, further
// criteria and the draw of lots. Everything writes the standings part of the
// league state only (and restores the points it lowers).

#include <random>
#include <vector>

#include "league/settings.h"
#include "league/league.h"
#include "standings/trace.h"

namespace punktomat::standings {

using league::Liga;
using Generator = std::mt19937_64;

// Whole standings computation of one run. `gen` serves the draw of lots.
// With `slad`, every decision is recorded there as well (it is emptied first).
void UstalMiejsca(Liga& liga, const Ustawienia& u, Generator& gen, Slad* slad = nullptr);

// Place order = identity, then the place sort over all n positions by `klucze`.
void StworzTabeleTylkoPunktami(Liga& liga, const std::vector<Int>& klucze);
// Finds the tie groups of the place order and resolves each.
void SkorygujTabeleRozstrzygajacRemisy(Liga& liga, const Ustawienia& u, const std::vector<Int>& klucze,
                                       Slad* slad = nullptr);
// One head-to-head mini-table for positions [start, stop) at level `iteracja`.
void ZrobMiniTabelke(Liga& liga, const Ustawienia& u, int iteracja, int pozycja_start, int pozycja_stop,
                     Slad* slad = nullptr);
// Further criteria for positions [start, stop).
void UzyjPozostalychKryteriow(Liga& liga, const Ustawienia& u, int pozycja_start, int pozycja_stop,
                              Slad* slad = nullptr);
// Distinct draw numbers for teams 0..n-1 into liga.losowanie, each uniform in
// 0..R with R = max(10^digits(n) - 1, 99): 5 teams -> 0..99, 150 -> 0..999.
void PrzeprowadzLosowanie(Liga& liga, Generator& gen);

// The place sort of positions [s, t) by a key per team number, largest first:
// selection sort, strictly greater, first maximum wins, swap.
// Keys 3, 3, 5 for A, B, C -> C, B, A.
void SortujMiejsca(Liga& liga, int pozycja_start, int pozycja_stop, const std::vector<Int>& klucze);

// Primary value of one team (season or one mini-table level), by the first
// primary flag that is 1 (points when none is): points; or 1000 * points /
// matches; or 1000 * points / maximum attainable points; toward zero, 0 without
// matches or with a maximum of 0. Average 7 from 4 -> 1750; ratio 3-1-0,
// 7 from 4 -> 583.
Int WartoscPodstawowa(const Ustawienia& u, Int punkty, Int mecze, Int mecze_dom, Int mecze_wyjazd);
// Which of points, average and ratio WartoscPodstawowa gives under `u`.
Criterion RodzajPodstawowy(const Ustawienia& u);

// Primary key list of every team from the points as they stand now.
std::vector<Int> KluczePodstawowe(const Liga& liga, const Ustawienia& u);

}  // namespace punktomat::standings
