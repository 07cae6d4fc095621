#pragma once

// The settings record: every setting that the rest of the program reads.
// Plain data, no behaviour: reading, repairing and saving live in settings_file.h.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace punktomat {

using Int = std::int64_t;

inline constexpr std::string_view wersja = "1.11";
inline constexpr std::string_view data_wydania = "2022-06-20";
inline constexpr std::string_view nazwa_pliku_ustawien = "punktomat.ini";
// Relative to the working directory; file names are appended directly.
inline constexpr std::string_view folder_dla_zapisu_wyniku = "./Tabele/";

// The encodings offered as radio buttons, in their order.
inline constexpr std::array<std::string_view, 9> lista_kodowan_domyslnych = {
    "utf-8-sig",  "windows-1250", "iso-8859-2",   "mac_latin2", "iso-8859-1",
    "windows-1251", "windows-1252", "windows-1257", "ascii"};

struct Ustawienia {
  // [System punktacji]
  Int punkty_za_zwyciestwo = 3;
  Int system_polski = 0;
  Int system_albanski = 0;
  Int system_bulgarski = 0;
  Int system_francuski = 0;
  Int system_grecki = 0;
  Int system_iracki = 0;
  Int system_irlandzki = 0;
  Int system_radziecki = 0;
  Int limit_remisow = 10;

  // [Kryteria]
  Int liczba_punktow = 1;
  Int srednia_punktow = 0;
  Int iloraz_punktow = 0;
  Int kryterium_meczow_bezposrednich = 1;
  Int kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = 1;
  Int powtarzaj_kryterium_meczow_bezposrednich = 0;
  Int kryterium_ilorazu_bramek = 0;
  Int kryterium_roznicy_bramek = 1;
  Int kryterium_bramek_zdobytych = 1;
  Int kryterium_liczby_zwyciestw = 1;
  Int kryterium_liczby_zwyciestw_na_wyjezdzie = 1;
  Int kryterium_rankingu = 0;
  Int kryterium_losowania = 0;
  // Index 0: mini-table of 2 teams ("_dla_2"), index 1: 3 or more ("_dla_3").
  std::array<Int, 2> kryterium_roznicy_bramek_w_minitabelce = {1, 1};
  std::array<Int, 2> kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce = {0, 0};
  std::array<Int, 2> kryterium_bramek_zdobytych_w_minitabelce = {0, 0};

  // [Tabele]
  Int wynik_jako_tabela_istotna = 1;
  Int wynik_jako_tabela_standardowa = 1;
  Int wynik_jako_tabela_pelna = 1;
  Int wynik_jako_posortowana_tabela_krzyzowa = 0;
  Int zapis_wyniku_do_pliku_txt = 1;
  Int zapis_wyniku_do_pliku_csv = 1;

  // [Oznaczenia]
  std::string separator_wyniku = "-";
  std::string oznaczenie_walkowera = "*";
  std::string separator_danych_w_pliku_csv_z_danymi = ";";
  Int pomin_1_linie_w_pliku_csv_z_danymi = 0;
  Int pomin_1_kolumne_w_pliku_csv_z_danymi = 0;
  std::string kodowanie_znakow = "utf-8-sig";
  Int takie_samo_kodowanie_wynikowe = 0;

  // Not stored: start afresh at every start of the program.
  std::string liga_plik;
  std::string liga;
  std::vector<Int> wykluczeni;  // 1-based team numbers, in the order typed
  std::string kodowanie_znakow_wynikowe = "utf-8";
};

// A flag is on only when it holds exactly 1.
inline bool wlaczone(Int flaga) { return flaga == 1; }

// "utf-8-sig" + same-encoding flag -> "utf-8"; flag off -> "utf-8".
inline void WyprowadzKodowanieWynikowe(Ustawienia& u) {
  if (wlaczone(u.takie_samo_kodowanie_wynikowe)) {
    u.kodowanie_znakow_wynikowe = u.kodowanie_znakow == "utf-8-sig" ? std::string("utf-8") : u.kodowanie_znakow;
  } else {
    u.kodowanie_znakow_wynikowe = "utf-8";
  }
}

}  // namespace punktomat
