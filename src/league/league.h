#pragma once

// The league state that one table-building run works on: the season part
// (filled by the reader) and the standings part (filled by the standings step).
// Writers only read it.

#include <cstdint>
#include <string>
#include <vector>

#include "league/settings.h"

namespace punktomat::league {

using punktomat::Int;

// No match between a pair: both result matrices hold this value.
inline constexpr std::int32_t brak_meczu = -999;

// Head-to-head totals of one team at one level.
struct MiniWartosci {
  Int mecze = 0;
  Int punkty = 0;
  Int zbramki = 0;
  Int sbramki = 0;
  Int zbramki_wyjazd = 0;
  Int mecze_dom = 0;
  Int mecze_wyjazd = 0;
};

// One head-to-head level. Levels are created only when the standings reach
// them, so memory follows the levels actually used. A team that no mini-table
// of the level tallied has all values 0 there (width functions must count it
// as "0").
struct PoziomMini {
  std::vector<int> lista_remisujacych;       // tied list of this level, in order appended
  std::vector<int> lista_zastosowano;        // applied list of this level
  std::vector<std::uint8_t> w_remisujacych;  // n flags: team is in the tied list
  std::vector<std::uint8_t> w_zastosowano;   // n flags: team is in the applied list
  // Totals only for the teams tallied at this level, in the order first
  // tallied: the deeper the level, the fewer teams are still tied there.
  std::vector<MiniWartosci> mini;
  std::vector<int> indeks_mini;  // per team: its entry in `mini`, or -1

  // A team's totals; zeros when no mini-table of this level tallied it.
  MiniWartosci wartosci(int druzyna) const {
    const auto t = static_cast<std::size_t>(druzyna);
    return t < indeks_mini.size() && indeks_mini[t] >= 0 ? mini[static_cast<std::size_t>(indeks_mini[t])]
                                                         : MiniWartosci{};
  }

  // The team's totals to add to, made on first use. Making one may move the
  // others, so take every reference needed only after making them all.
  MiniWartosci& wpis(int druzyna) {
    const auto t = static_cast<std::size_t>(druzyna);
    if (t >= indeks_mini.size()) {
      indeks_mini.resize(t + 1, -1);
    }
    if (indeks_mini[t] < 0) {
      indeks_mini[t] = static_cast<int>(mini.size());
      mini.emplace_back();
    }
    return mini[static_cast<std::size_t>(indeks_mini[t])];
  }
};

struct Liga {
  // The league's name (from its file name; it names the table files), set by the run.
  std::string nazwa_ligi;
  // The excluded teams as the reader was given them, 1-based, in the order typed.
  std::vector<Int> wykluczeni;
  // Excluded teams typed by name: a non-empty entry k stands for wykluczeni[k],
  // which the reader sets to that team's number.
  std::vector<std::string> excluded_names;

  int n = 0;

  // Season statistics, one entry per team number.
  std::vector<std::string> nazwa;  // UTF-8, as shown (text::NazwaDoPokazania); "*" appended per exclusion
  std::vector<Int> ranking;
  std::vector<Int> mecze, punkty, zbramki, sbramki, zwyciestwa, remisy, porazki;
  std::vector<Int> zbramki_dom, sbramki_dom, zwyciestwa_dom, remisy_dom, porazki_dom;
  std::vector<Int> zbramki_wyjazd, sbramki_wyjazd, zwyciestwa_wyjazd, remisy_wyjazd, porazki_wyjazd;
  // Matches of the cross table only (starting values excluded); always sized n,
  // counted only under the Irish or Albanian system.
  std::vector<Int> mecze_dom, mecze_wyjazd;

  // n*n result matrices, [home * n + away]; brak_meczu where no match.
  std::vector<std::int32_t> mecze_zbramki, mecze_sbramki;
  // n*n walkover flags: the cell carried the walkover mark `znak_walkowera`.
  // A bit each: a byte each would be 4 MiB of a 2000-team league's peak.
  std::vector<bool> walkower;
  std::string znak_walkowera;  // the walkover mark setting at the time of reading

  // The cell of home team `home` against `away` in the three matrices. (1, 2) of 4 teams -> 6.
  std::size_t indeks_meczu(std::size_t home, std::size_t away) const {
    return home * static_cast<std::size_t>(n) + away;
  }
  std::size_t indeks_meczu(int home, int away) const {
    return indeks_meczu(static_cast<std::size_t>(home), static_cast<std::size_t>(away));
  }
  std::int32_t zbramki_meczu(int home, int away) const { return mecze_zbramki[indeks_meczu(home, away)]; }
  std::int32_t sbramki_meczu(int home, int away) const { return mecze_sbramki[indeks_meczu(home, away)]; }
  bool rozegrany(int home, int away) const { return mecze_zbramki[indeks_meczu(home, away)] != brak_meczu; }
  bool walkower_meczu(int home, int away) const { return walkower[indeks_meczu(home, away)]; }

  // What the reader saw but did not take as meant (league/read_warnings.h),
  // one line each; the tables are the same without them.
  std::vector<std::string> warnings;

  // Error location left by the reader.
  Int wiersz = -1;
  Int kolumna = -1;

  // Standings state.
  std::vector<int> miejsce;                                 // miejsce[p]: team at place p+1
  std::vector<int> ex_aequo;                                // team numbers, in order found
  std::vector<std::uint8_t> czy_ex_aequo;                   // n flags mirroring ex_aequo
  std::vector<Int> losowanie;                               // n draw numbers when the draw criterion is on, else empty
  std::vector<Int> alfabetycznie;                           // n Polish alphabetical ranks when that criterion is on, else empty
  std::vector<PoziomMini> poziomy;                          // head-to-head levels reached (level 0 first)
  int liczba_powtorzen_kryterium_meczow_bezposrednich = 0;  // depth counter
};

}  // namespace punktomat::league
