#pragma once

// The settings record and the one table that describes every stored setting:
// its section, key, default as the file writes it and the record field behind
// it. The record's defaults, the settings file's reading and writing and the
// window's bindings (by key) all come from this table.

#include <array>
#include <string>
#include <string_view>

#include "league/criterion.h"
#include "text/integer_text.h"

namespace punktomat {

inline constexpr std::string_view nazwa_pliku_ustawien = "punktomat.ini";

// The encodings offered as radio buttons, in their order.
inline constexpr std::array<std::string_view, 9> lista_kodowan_domyslnych = {
    "utf-8-sig",  "windows-1250", "iso-8859-2",   "mac_latin2", "iso-8859-1",
    "windows-1251", "windows-1252", "windows-1257", "ascii"};

// The sections, in the order a new file holds them.
inline constexpr std::array<std::string_view, 4> sekcje_ustawien = {"System punktacji", "Kryteria", "Tabele",
                                                                    "Oznaczenia"};

// Every field starts at its default from the table (see the constructor).
struct Ustawienia {
  Ustawienia();

  // [System punktacji]
  Int punkty_za_zwyciestwo;
  Int system_polski;
  Int system_albanski;
  Int system_bulgarski;
  Int system_francuski;
  Int system_grecki;
  Int system_iracki;
  Int system_irlandzki;
  Int system_radziecki;
  Int limit_remisow;

  // [Kryteria]
  Int liczba_punktow;
  Int srednia_punktow;
  Int iloraz_punktow;
  Int kryterium_meczow_bezposrednich;
  Int kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie;
  Int powtarzaj_kryterium_meczow_bezposrednich;
  Int kryterium_ilorazu_bramek;
  Int kryterium_roznicy_bramek;
  Int kryterium_bramek_zdobytych;
  Int kryterium_liczby_zwyciestw;
  Int kryterium_liczby_zwyciestw_na_wyjezdzie;
  Int kryterium_rankingu;
  Int kryterium_losowania;
  // Index 0: mini-table of 2 teams ("_dla_2"), index 1: 3 or more ("_dla_3").
  std::array<Int, 2> kryterium_roznicy_bramek_w_minitabelce;
  std::array<Int, 2> kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce;
  std::array<Int, 2> kryterium_bramek_zdobytych_w_minitabelce;
  Int kryterium_bramek_wyjazdowych;
  Int kryterium_mniej_bramek_straconych;
  Int kryterium_mniej_meczow;
  Int kryterium_alfabetyczne;
  // Comma-separated criterion names (league/criteria.h); empty: the fixed order.
  league::CriteriaOrder kolejnosc_kryteriow;
  // `kolejnosc_minitabeli`: the mini-table's compared values, in the same form;
  // empty: goal difference, away goals, goals scored.
  league::HeadToHeadOrder head_to_head_order;
  // The id of the preset the criteria were last set from; empty: none.
  std::string regulamin;

  // [Tabele]
  Int wynik_jako_tabela_istotna;
  Int wynik_jako_tabela_standardowa;
  Int wynik_jako_tabela_pelna;
  Int wynik_jako_posortowana_tabela_krzyzowa;
  Int wynik_jako_wyjasnienie;  // the explanation of the order
  Int zapis_wyniku_do_pliku_txt;
  Int zapis_wyniku_do_pliku_csv;
  Int zapis_wyniku_do_pliku_html;
  Int zapis_wyniku_do_pliku_json;  // the tables as data, for other programs

  // [Oznaczenia]
  std::string separator_wyniku;
  std::string oznaczenie_walkowera;
  std::string separator_danych_w_pliku_csv_z_danymi;
  Int pomin_1_linie_w_pliku_csv_z_danymi;
  Int pomin_1_kolumne_w_pliku_csv_z_danymi;
  std::string kodowanie_znakow;
  Int takie_samo_kodowanie_wynikowe;
};

// One stored setting (either `liczba` or `tekst` with `set_text` is set).
struct OpisUstawienia {
  std::string_view sekcja;
  std::string_view klucz;
  std::string_view domyslna;                     // the default as the file writes it
  Int& (*liczba)(Ustawienia&) = nullptr;         // integer and flag settings
  const std::string& (*tekst)(const Ustawienia&) = nullptr;  // text settings
  void (*set_text)(Ustawienia&, std::string_view) = nullptr;
  // A text setting whose value may be unreadable: false sends it back to its default.
  bool (*czytelna)(std::string_view) = nullptr;
  // For people (punktomat --klucze, the manual): the values a run accepts
  // and one line of what the setting does, both in Polish.
  std::string_view allowed;
  std::string_view meaning;
  // Whether a value typed for one run (punktomat --ustaw) is one of `allowed`.
  // Stricter than reading the file, which keeps any integer of a flag.
  bool (*accepts)(std::string_view) = nullptr;
};

// All stored settings in reading order (the order missing keys are added in).
const std::array<OpisUstawienia, 52>& TabelaUstawien();
// The setting stored under `klucz` (any case), or nullptr for a key no part uses.
const OpisUstawienia* ZnajdzUstawienie(std::string_view klucz);

// The value typed for one run, checked and set in the record: false, with the
// record unchanged, when the setting does not accept it.
// ("kodowanie_znakow", "windows-1250") -> true; ("limit_remisow", "dużo") -> false.
bool set_for_run(Ustawienia& u, const OpisUstawienia& o, std::string_view value);

// Keys are matched without regard to case and kept in lower case; only ASCII
// letters change, as every key is ASCII. "Limit_Remisow" -> "limit_remisow".
std::string KluczUstawienia(std::string_view klucz);

// A flag is on only when it holds exactly 1.
inline bool wlaczone(Int flaga) { return flaga == 1; }

// The encoding of the table files: the input's when the same-encoding flag is
// on ("utf-8-sig" -> "utf-8", so no file starts with a BOM), else "utf-8".
std::string KodowanieWynikowe(const Ustawienia& u);

}  // namespace punktomat
