#pragma once

// Which of the three match-list layouts a header line names, and in which
// columns. Internal to the match-list reader.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "league/league.h"
#include "league/match_list_reader.h"

namespace punktomat::league::match_list {

enum Rola : std::size_t { gospodarz, gosc, wynik, bramki_gospodarza, bramki_goscia, kolejka, data, liczba_rol };

struct OpisUkladu {
  UkladListy uklad;
  // Header names of each role as compared (see Zwin), the accepted ones
  // between "|" in order of preference; "" where the layout has no such column.
  std::array<std::string_view, liczba_rol> kolumny;
};

struct Naglowek {
  const OpisUkladu* uklad = nullptr;
  std::string_view ogranicznik;
  std::array<Int, liczba_rol> kolumna{};  // -1: no such column
  bool z_wynikiem = false;                // some score column is there
};

// The layout that the first line of `tekst` names, with ";", "," or TAB
// between its fields (tried in that order), if any. Only the line is walked:
// every cross table passes here first. A layout that names both teams but no
// score is still returned (z_wynikiem false), so that its read fails at its
// header. "Kolejka;Gospodarz;Gość;Wynik\n..." -> gospodarz_gosc, columns 1, 2, 3.
std::optional<Naglowek> Rozpoznaj(std::string_view tekst);

}  // namespace punktomat::league::match_list
