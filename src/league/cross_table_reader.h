#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "league/settings.h"
#include "league/league.h"

namespace punktomat::league {

// Bounds that keep memory in check: the result matrices grow with n*n.
inline constexpr std::size_t najwiekszy_rozmiar_pliku = 64u * 1024u * 1024u;  // bytes
inline constexpr int najwiecej_druzyn = 5000;

// The one failure of the reader; the location is also left in the league state.
class BladOdczytu : public std::runtime_error {
 public:
  BladOdczytu(Int w, Int k, const std::string& powod) : std::runtime_error(powod), wiersz(w), kolumna(k) {}
  Int wiersz;
  Int kolumna;
};

// A column's name as a spreadsheet shows it: A..Z, AA..; "@" before the first.
// The error report and the reader's reasons name cells with it.
std::string NazwaKolumny(Int kolumna);

// Reads the file at `sciezka`, fills the season part of `liga` afresh, tallies
// and scores every match and marks the excluded teams (1-based, kept in
// `liga.wykluczeni` for the standings). Throws BladOdczytu.
void WczytajDaneOrazPoliczPunktyIBramki(Liga& liga, const Ustawienia& u, const std::string& sciezka,
                                        std::span<const Int> wykluczeni = {});

// The same from the file's bytes already in memory (tests, fuzzing, benchmarks).
void WczytajZBajtow(Liga& liga, const Ustawienia& u, std::string_view bajty, std::span<const Int> wykluczeni = {});

// The season part of an n-team league with no name, no match and every figure
// 0, the walkover mark taken from `u`; the standings part emptied. The reader
// starts every file from this.
void PrzygotujLige(Liga& liga, int n, const Ustawienia& u);

}  // namespace punktomat::league
