#pragma once

// The command line's arguments: the usage text and their parsing.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "league/match_list_reader.h"

namespace punktomat::cli {

inline constexpr std::string_view kUsage =
    "Użycie: punktomat [--wykluczeni TEKST] [--wyjasnij] [--do-kolejki N] [--do-dnia RRRR-MM-DD]\n"
    "                 [--html] [--json] [--pdf PLIK.pdf] [--obraz PLIK.png]\n"
    "                 [--regulamin ID] [--ustaw KLUCZ=WARTOŚĆ]... PLIK\n"
    "       punktomat --regulaminy\n"
    "       punktomat --klucze\n"
    "       punktomat --okno [PLIK]\n"
    "\n"
    "Tworzy tabele ligi z tabeli krzyżowej lub listy meczów PLIK (CSV) bez otwierania\n"
    "okna, według ustawień z pliku punktomat.ini w bieżącym katalogu; tabele trafiają\n"
    "na standardowe wyjście i do plików w podkatalogu Tabele. Z listy meczów powstaje\n"
    "też jej tabela krzyżowa, Tabele/<liga>_tabela_krzyzowa_wejsciowa.csv.\n"
    "Bez argumentów program otwiera okno.\n"
    "\n"
    "  --wykluczeni TEKST       drużyny przesunięte na ostatnie miejsca: numery wierszy\n"
    "                           lub nazwy jak w tabeli, oddzielone przecinkami, np. \"5,18\"\n"
    "  --wyjasnij               po tabelach także wyjaśnienie kolejności (tylko w tym\n"
    "                           uruchomieniu; plik ustawień się nie zmienia)\n"
    "  --do-kolejki N           tabela po kolejce N (lista meczów z kolumną Kolejka)\n"
    "  --do-dnia RRRR-MM-DD     tabela z meczów rozegranych do tego dnia włącznie\n"
    "                           (lista meczów z kolumną daty)\n"
    "  --html                   także strona WWW Tabele/<liga>.html (bez zmiany punktomat.ini)\n"
    "  --json                   także dane tabel Tabele/<liga>.json (bez zmiany punktomat.ini)\n"
    "  --pdf PLIK.pdf           tabele jako PDF (A4) do wydrukowania\n"
    "  --obraz PLIK.png         tabela standardowa jako obraz PNG, np. do mediów społecznościowych\n"
    "  --regulamin ID           punktacja i kryteria według regulaminu ID na ten jeden\n"
    "                           przebieg; plik punktomat.ini się nie zmienia\n"
    "  --regulaminy             lista regulaminów: id, nazwa, okres obowiązywania, uwagi\n"
    "  --ustaw KLUCZ=WARTOŚĆ    ustawienie z pliku punktomat.ini tylko na ten przebieg (plik\n"
    "                           się nie zmienia); można powtarzać, np. --ustaw separator_wyniku=:\n"
    "  --klucze                 lista kluczy ustawień: sekcja, wartość domyślna, dozwolone\n"
    "                           wartości i znaczenie\n"
    "  --okno [PLIK]            otwiera okno z wybranym plikiem PLIK (tak otwiera plik\n"
    "                           menedżer plików); bez argumentów okno otwiera się i tak\n"
    "  -h, --help               ten opis\n"
    "  --version                wersja programu\n"
    "\n"
    "Kod wyjścia: 0 tabele gotowe, 1 brak pliku lub złe argumenty,\n"
    "2 błąd odczytu pliku albo wartość opcji, która nie pasuje do pliku lub ustawienia\n"
    "(--wykluczeni, --do-kolejki, --do-dnia, --ustaw), 3 nie udało się zapisać pliku z tabelą,\n"
    "4 nie udało się wypisać tabel na standardowe wyjście (pliki są zapisane).\n";

// As the first argument: the window rather than the command line.
inline constexpr std::string_view kWindowOption = "--okno";

struct Arguments {
  std::optional<std::string> excluded;
  league::MatchListLimits limits;
  std::optional<std::string> date_text;  // --do-dnia as typed, for messages
  std::optional<std::string> pdf;
  std::optional<std::string> image;
  bool html = false;
  bool json = false;
  std::optional<std::string> preset;
  bool presets_list = false;
  std::vector<std::string> settings_for_run;  // --ustaw KLUCZ=WARTOŚĆ, in the order typed
  bool list_keys = false;                     // --klucze
  std::optional<std::string> file;
  bool help = false;
  bool version = false;
  bool explain = false;
};

// The arguments after the program's name; nullopt with the reason in `blad`
// for a mistake to report with the usage text.
// {"--do-kolejki", "5", "liga.csv"} -> granice.to_round 5, plik "liga.csv".
std::optional<Arguments> parse(std::span<char* const> args, std::string& error);

}  // namespace punktomat::cli
