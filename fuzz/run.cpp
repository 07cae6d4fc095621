// The whole table-building run from bytes, a cross table or a match list, in
// memory: reader, standings with option bytes choosing the criteria and a
// seeded draw, widths, and all four writers into memory sinks (no table file
// is touched), with invariants checked on the way.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "league/settings.h"
#include "common.h"
#include "league/league.h"
#include "league/reader.h"
#include "output/sink.h"
#include "output/widths.h"
#include "output/writers.h"
#include "standings/standings.h"

namespace {

using namespace punktomat;
using league::Liga;
using output::MemorySink;

Ustawienia UstawieniaZ(fuzz::Opcje& o, std::vector<Int>& wykluczeni) {
  Ustawienia u;
  const std::uint8_t plik = o.bajt();
  constexpr const char* ograniczniki[] = {";", ",", "\t", ";"};
  u.separator_danych_w_pliku_csv_z_danymi = ograniczniki[plik & 3];
  u.kodowanie_znakow = (plik & 4) ? "windows-1250" : "utf-8-sig";
  u.pomin_1_linie_w_pliku_csv_z_danymi = (plik >> 3) & 1;
  u.pomin_1_kolumne_w_pliku_csv_z_danymi = (plik >> 4) & 1;
  u.separator_wyniku = (plik & 0x20) ? ":" : "-";
  u.oznaczenie_walkowera = (plik & 0x40) ? "wo" : "*";

  const std::uint8_t kryteria = o.bajt();
  u.kryterium_ilorazu_bramek = kryteria & 1;
  u.kryterium_roznicy_bramek = (kryteria >> 1) & 1;
  u.kryterium_bramek_zdobytych = (kryteria >> 2) & 1;
  u.kryterium_liczby_zwyciestw = (kryteria >> 3) & 1;
  u.kryterium_liczby_zwyciestw_na_wyjezdzie = (kryteria >> 4) & 1;
  u.kryterium_rankingu = (kryteria >> 5) & 1;
  u.kryterium_losowania = (kryteria >> 6) & 1;
  u.kryterium_meczow_bezposrednich = (kryteria >> 7) & 1;

  const std::uint8_t mini = o.bajt();
  u.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = mini & 1;
  u.powtarzaj_kryterium_meczow_bezposrednich = (mini >> 1) & 1;
  for (int i = 0; i < 2; ++i) {
    u.kryterium_roznicy_bramek_w_minitabelce[i] = (mini >> (2 + 3 * i)) & 1;
    u.kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce[i] = (mini >> (3 + 3 * i)) & 1;
    u.kryterium_bramek_zdobytych_w_minitabelce[i] = (mini >> (4 + 3 * i)) & 1;
  }

  // Primary criterion: points, average, ratio, or none at all (hand-edited file).
  const std::uint8_t system = o.bajt();
  u.liczba_punktow = (system & 3) == 0;
  u.srednia_punktow = (system & 3) == 1;
  u.iloraz_punktow = (system & 3) == 2;
  Int* systemy[] = {&u.system_polski,   &u.system_albanski, &u.system_bulgarski, &u.system_francuski,
                    &u.system_grecki,   &u.system_iracki,   &u.system_irlandzki, &u.system_radziecki};
  if (const int ktory = (system >> 2) % 10; ktory < 8) {
    *systemy[ktory] = 1;
  }
  const std::uint8_t punkty = o.bajt();
  u.punkty_za_zwyciestwo = punkty % 5;  // 0 too: a ratio with no attainable points
  u.limit_remisow = (punkty >> 3) % 12;

  // Excluded teams within 1..8; a number beyond n makes the read fail.
  const int ile = o.bajt() % 4;
  for (int i = 0; i < ile; ++i) {
    wykluczeni.push_back(1 + o.bajt() % 8);
  }
  // Memory only: both file flags off, every table on.
  u.zapis_wyniku_do_pliku_txt = 0;
  u.zapis_wyniku_do_pliku_csv = 0;
  return u;
}

// The primary key of a team with the excluded teams lowered, as the ordering saw it.
std::vector<Int> KluczeZObnizeniem(const Liga& l, const Ustawienia& u) {
  Liga kopia = l;
  for (const Int w : l.wykluczeni) {
    kopia.punkty[static_cast<std::size_t>(w - 1)] -= 100;
  }
  return standings::KluczePodstawowe(kopia, u);
}

void SprawdzMiejsca(const Liga& l, const Ustawienia& u) {
  const auto n = static_cast<std::size_t>(l.n);
  PUNKTOMAT_SPRAWDZ(l.miejsce.size() == n);
  std::vector<int> pozycja(n, -1);
  for (std::size_t p = 0; p < n; ++p) {
    const int t = l.miejsce[p];
    PUNKTOMAT_SPRAWDZ(t >= 0 && static_cast<std::size_t>(t) < n && pozycja[static_cast<std::size_t>(t)] == -1);
    pozycja[static_cast<std::size_t>(t)] = static_cast<int>(p);
  }

  PUNKTOMAT_SPRAWDZ(l.czy_ex_aequo.size() == n);
  const std::vector<Int> klucze = KluczeZObnizeniem(l, u);
  std::vector<std::uint8_t> widziany(n, 0);
  for (const int t : l.ex_aequo) {
    PUNKTOMAT_SPRAWDZ(t >= 0 && static_cast<std::size_t>(t) < n);
    const auto tt = static_cast<std::size_t>(t);
    PUNKTOMAT_SPRAWDZ(!widziany[tt]);
    widziany[tt] = 1;
    PUNKTOMAT_SPRAWDZ(l.czy_ex_aequo[tt]);
    const int p = pozycja[tt];
    PUNKTOMAT_SPRAWDZ(p > 0);
    const auto nad = static_cast<std::size_t>(l.miejsce[static_cast<std::size_t>(p - 1)]);
    PUNKTOMAT_SPRAWDZ(klucze[tt] == klucze[nad]);
  }
  for (std::size_t t = 0; t < n; ++t) {
    PUNKTOMAT_SPRAWDZ(!l.czy_ex_aequo[t] == !widziany[t]);
  }
  // The order never moves a team above one with a larger primary key.
  for (std::size_t p = 1; p < n; ++p) {
    PUNKTOMAT_SPRAWDZ(klucze[static_cast<std::size_t>(l.miejsce[p - 1])] >=
                      klucze[static_cast<std::size_t>(l.miejsce[p])]);
  }

  if (wlaczone(u.kryterium_losowania)) {
    PUNKTOMAT_SPRAWDZ(l.losowanie.size() == n);
    const Int r = n < 100 ? 99 : (n < 1000 ? 999 : 9999);
    std::vector<Int> losy = l.losowanie;
    std::sort(losy.begin(), losy.end());
    PUNKTOMAT_SPRAWDZ(std::adjacent_find(losy.begin(), losy.end()) == losy.end());
    PUNKTOMAT_SPRAWDZ(losy.empty() || (losy.front() >= 0 && losy.back() <= r));
  }
}

struct Tabele {
  MemorySink istotna, standardowa, pelna, krzyzowa;
};

// A quoted name may hold a line break, which then reaches the lines as read;
// with names of our own no line may hold one.
Tabele Wypisz(const Liga& l, const Ustawienia& u, bool wlasne_nazwy) {
  const output::SzerokosciKolumn s = output::ObliczSzerokosci(l, u);
  Tabele t;
  PUNKTOMAT_SPRAWDZ(output::WypiszTabeleIstotna(l, u, s, t.istotna));
  PUNKTOMAT_SPRAWDZ(output::WypiszTabeleStandardowa(l, u, s, t.standardowa));
  PUNKTOMAT_SPRAWDZ(output::WypiszTabelePelna(l, u, s, t.pelna));
  PUNKTOMAT_SPRAWDZ(output::PosortujOrazWypiszTabeleKrzyzowa(l, u, t.krzyzowa));
  for (const MemorySink* m : {&t.istotna, &t.standardowa, &t.pelna, &t.krzyzowa}) {
    PUNKTOMAT_SPRAWDZ(m->details.empty());
    for (const auto& linia : m->lines) {
      PUNKTOMAT_SPRAWDZ(fuzz::PoprawneUtf8(linia));
      PUNKTOMAT_SPRAWDZ(!wlasne_nazwy || linia.find_first_of("\r\n") == std::string::npos);
    }
  }
  return t;
}

std::string Znacznik(std::size_t t) {
  char bufor[16];
  std::snprintf(bufor, sizeof bufor, "Dr%05zu#", t);
  return bufor;
}

std::size_t Wystapienia(std::string_view tekst, std::string_view szukany) {
  std::size_t ile = 0;
  for (auto p = tekst.find(szukany); p != std::string_view::npos; p = tekst.find(szukany, p + 1)) {
    ++ile;
  }
  return ile;
}

// Every team once in a table, its line in place order.
void SprawdzDruzyny(const MemorySink& m, const Liga& l) {
  std::size_t poprzednia = 0;
  for (std::size_t p = 0; p < static_cast<std::size_t>(l.n); ++p) {
    const std::string z = Znacznik(static_cast<std::size_t>(l.miejsce[p]));
    std::size_t ile = 0;
    std::size_t gdzie = 0;
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
      if (const auto k = Wystapienia(m.lines[i], z); k > 0) {
        ile += k;
        gdzie = i;
      }
    }
    PUNKTOMAT_SPRAWDZ(ile == 1);
    PUNKTOMAT_SPRAWDZ(p == 0 || gdzie > poprzednia);
    poprzednia = gdzie;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  fuzz::Opcje o(dane, rozmiar, 14);
  std::vector<Int> wykluczeni;
  const Ustawienia u = UstawieniaZ(o, wykluczeni);
  std::uint64_t ziarno = 0;
  for (int i = 0; i < 8; ++i) {
    ziarno = (ziarno << 8) | o.bajt();
  }

  Liga liga;
  liga.nazwa_ligi = "fuzz";
  try {
    league::WczytajLigeZBajtow(liga, u, o.reszta(), wykluczeni);
  } catch (const league::BladOdczytu&) {
    return 0;
  }
  const auto n = static_cast<std::size_t>(liga.n);
  const std::vector<Int> punkty = liga.punkty;

  standings::Generator gen(ziarno);
  standings::UstalMiejsca(liga, u, gen);
  PUNKTOMAT_SPRAWDZ(liga.punkty == punkty);
  SprawdzMiejsca(liga, u);

  // A second computation on the state the first one left, with the same draw,
  // must give the same order: nothing of the previous standings survives.
  {
    Liga powtorka = liga;
    standings::Generator gen2(ziarno);
    standings::UstalMiejsca(powtorka, u, gen2);
    PUNKTOMAT_SPRAWDZ(powtorka.miejsce == liga.miejsce && powtorka.ex_aequo == liga.ex_aequo &&
                      powtorka.losowanie == liga.losowanie);
  }

  Wypisz(liga, u, false);

  // Again with names that cannot be confused, to find every team in every table.
  for (std::size_t t = 0; t < n; ++t) {
    const auto gwiazdki = liga.nazwa[t].size() - liga.nazwa[t].find_last_not_of('*') - 1;
    liga.nazwa[t] = Znacznik(t) + std::string(std::min(gwiazdki, liga.nazwa[t].size()), '*');
  }
  const Tabele t = Wypisz(liga, u, true);
  SprawdzDruzyny(t.istotna, liga);
  SprawdzDruzyny(t.standardowa, liga);
  SprawdzDruzyny(t.pelna, liga);
  PUNKTOMAT_SPRAWDZ(t.standardowa.lines.size() == n + 1);
  if (n < 100) {
    // Fixed-width columns: every line of the standard table is equally long.
    for (const auto& linia : t.standardowa.lines) {
      PUNKTOMAT_SPRAWDZ(fuzz::ZnakiUtf8(linia) == fuzz::ZnakiUtf8(t.standardowa.lines.front()));
    }
  }
  // Sorted cross table: an empty line, the head, then one row per place numbered in order.
  PUNKTOMAT_SPRAWDZ(t.krzyzowa.lines.size() == n + 2);
  for (std::size_t p = 1; p <= n; ++p) {
    std::string etykieta = std::to_string(p);
    if (etykieta.size() < 2) {
      etykieta.insert(0, 2 - etykieta.size(), ' ');
    }
    PUNKTOMAT_SPRAWDZ(t.krzyzowa.lines[p + 1].starts_with(etykieta));
  }
  return 0;
}
