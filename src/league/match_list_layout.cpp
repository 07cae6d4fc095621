#include "league/match_list_layout.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "text/csv.h"
#include "text/trim.h"

namespace punktomat::league {

namespace match_list {

namespace {

// In the order tried: a header naming two layouts is read as the first.
constexpr OpisUkladu uklady[] = {
    {UkladListy::gospodarz_gosc,
     {"gospodarz|gospodarze|dom", "gosc|goscie|wyjazd", "wynik", "bramki gospodarza", "bramki goscia", "kolejka",
      "data"}},
    {UkladListy::football_data, {"hometeam|home", "awayteam|away", "", "fthg|hg", "ftag|ag", "", "date"}},
    {UkladListy::home_visitor, {"home", "visitor", "", "hgoal", "vgoal", "", "date"}},
};

constexpr std::string_view ograniczniki[] = {";", ",", "\t"};

// No header name is longer; a longer field is not compared at all.
constexpr std::size_t najdluzsza_nazwa_kolumny = 32;

using text::Przytnij;

// A header name as compared: outer white space and a byte-order mark gone,
// letters in lower case, Polish letters without their marks. " Gość " -> "gosc".
void Zwin(std::string_view s, std::string& wynik) {
  static constexpr struct {
    std::string_view litera;
    char zamiast;
  } polskie[] = {{"ą", 'a'}, {"Ą", 'a'}, {"ć", 'c'}, {"Ć", 'c'}, {"ę", 'e'}, {"Ę", 'e'},
                 {"ł", 'l'}, {"Ł", 'l'}, {"ń", 'n'}, {"Ń", 'n'}, {"ó", 'o'}, {"Ó", 'o'},
                 {"ś", 's'}, {"Ś", 's'}, {"ź", 'z'}, {"Ź", 'z'}, {"ż", 'z'}, {"Ż", 'z'}};
  s = Przytnij(s);
  if (s.starts_with("\xEF\xBB\xBF")) {
    s = Przytnij(s.substr(3));
  }
  wynik.clear();
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c >= 'A' && c <= 'Z') {
      wynik += static_cast<char>(c - 'A' + 'a');
      ++i;
      continue;
    }
    const auto polska = std::find_if(std::begin(polskie), std::end(polskie),
                                     [&](const auto& p) { return s.substr(i).starts_with(p.litera); });
    if (polska != std::end(polskie)) {
      wynik += polska->zamiast;
      i += polska->litera.size();
    } else {
      wynik += c;
      ++i;
    }
  }
}

// One accepted header name: of which layout and role, and its preference
// (0 first).
struct NazwaKolumny {
  std::string_view nazwa;
  std::size_t uklad;
  std::size_t rola;
  int ktora;
};

// Every name of `uklady` in one list, so a header field is compared with
// each name once instead of splitting the lists again for every field.
const std::vector<NazwaKolumny>& NazwyKolumn() {
  static const std::vector<NazwaKolumny> nazwy = [] {
    std::vector<NazwaKolumny> w;
    for (std::size_t l = 0; l < std::size(uklady); ++l) {
      for (std::size_t r = 0; r < liczba_rol; ++r) {
        const std::string_view lista = uklady[l].kolumny[r];
        int ktora = 0;
        for (std::size_t od = 0; !lista.empty() && od <= lista.size(); ++ktora) {
          const std::size_t do_ = std::min(lista.find('|', od), lista.size());
          w.push_back({lista.substr(od, do_ - od), l, r, ktora});
          od = do_ + 1;
        }
      }
    }
    return w;
  }();
  return nazwy;
}

// The layout that the first line names with this delimiter, if any.
std::optional<Naglowek> Rozpoznaj(std::string_view tekst, std::string_view ogranicznik) {
  tekst = tekst.substr(0, tekst.find_first_of("\r\n"));
  constexpr std::size_t ile_ukladow = std::size(uklady);
  // Per layout and role: the preference and the column of the best name seen.
  std::array<std::array<std::pair<int, Int>, liczba_rol>, ile_ukladow> znalezione;
  for (auto& u : znalezione) {
    u.fill({INT_MAX, -1});
  }
  Int k = 0;
  std::string zwiniete;
  text::przegladaj_csv(
      tekst, ogranicznik,
      [&](std::string_view pole) {
        // Column names start with a letter; a result cell or a number is none.
        const std::string_view p = Przytnij(pole);
        if (!p.empty() && (p[0] < '0' || p[0] > '9') && p.size() <= najdluzsza_nazwa_kolumny) {
          Zwin(pole, zwiniete);
          for (const NazwaKolumny& n : NazwyKolumn()) {
            if (n.nazwa == zwiniete && n.ktora < znalezione[n.uklad][n.rola].first) {
              znalezione[n.uklad][n.rola] = {n.ktora, k};
            }
          }
        }
        ++k;
      },
      [] {});
  // A full layout first; one that names both teams but no score is still a
  // match list, whose read then fails at its header.
  std::optional<Naglowek> niepelny;
  for (std::size_t l = 0; l < ile_ukladow; ++l) {
    Naglowek n;
    n.uklad = &uklady[l];
    n.ogranicznik = ogranicznik;
    for (std::size_t r = 0; r < liczba_rol; ++r) {
      n.kolumna[r] = znalezione[l][r].second;
    }
    if (n.kolumna[gospodarz] < 0 || n.kolumna[gosc] < 0) {
      continue;
    }
    n.z_wynikiem = n.kolumna[wynik] >= 0 || (n.kolumna[bramki_gospodarza] >= 0 && n.kolumna[bramki_goscia] >= 0);
    if (n.z_wynikiem) {
      return n;
    }
    if (!niepelny) {
      niepelny = n;
    }
  }
  return niepelny;
}

}  // namespace

std::optional<Naglowek> Rozpoznaj(std::string_view tekst) {
  for (const std::string_view o : ograniczniki) {
    if (std::optional<Naglowek> n = Rozpoznaj(tekst, o)) {
      return n;
    }
  }
  return std::nullopt;
}

}  // namespace match_list

std::string_view NazwaUkladu(UkladListy uklad) {
  switch (uklad) {
    case UkladListy::gospodarz_gosc:
      return "Gospodarz/Gość";
    case UkladListy::football_data:
      return "football-data";
    case UkladListy::home_visitor:
      return "home/visitor";
  }
  return "";
}

}  // namespace punktomat::league
