#include "cli/arguments.h"

#include "text/integer_text.h"

namespace punktomat::cli {

namespace {

// Whether args[i] is option `nazwa`, given as "--nazwa WARTOSC" or
// "--nazwa=WARTOSC"; its value in `wartosc` (moving `i` past a separate one),
// or no value and the reason in `blad`.
bool Wartosc(std::span<char* const> args, std::size_t& i, std::string_view nazwa, std::optional<std::string>& wartosc,
             std::string& blad) {
  const std::string_view arg = args[i];
  if (arg == nazwa) {
    if (i + 1 >= args.size()) {
      blad = "Brak wartości po " + std::string(nazwa) + ".";
      return true;
    }
    wartosc = args[++i];
    return true;
  }
  if (arg.starts_with(nazwa) && arg.substr(nazwa.size()).starts_with('=')) {
    wartosc = std::string(arg.substr(nazwa.size() + 1));
    return true;
  }
  return false;
}

}  // namespace

// All argument parsing lives here, so a later option is one more branch.
std::optional<Argumenty> Parsuj(std::span<char* const> args, std::string& blad) {
  Argumenty a;
  bool tylko_pliki = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::string> wartosc;
    if (!tylko_pliki && Wartosc(args, i, "--do-kolejki", wartosc, blad)) {
      if (!wartosc) {
        return std::nullopt;
      }
      a.granice.do_kolejki = text::parse_integer_text(*wartosc);
      if (!a.granice.do_kolejki || *a.granice.do_kolejki < 0) {
        blad = "Numer kolejki musi być liczbą całkowitą nieujemną: " + *wartosc;
        return std::nullopt;
      }
    } else if (!tylko_pliki && Wartosc(args, i, "--do-dnia", wartosc, blad)) {
      if (!wartosc) {
        return std::nullopt;
      }
      a.granice.do_dnia = league::parse_iso_date(*wartosc);
      a.date_text = wartosc;
      if (!a.granice.do_dnia) {
        blad = "Nieprawidłowa data (potrzebna RRRR-MM-DD): " + *wartosc;
        return std::nullopt;
      }
    } else if (!tylko_pliki && arg == "--") {
      tylko_pliki = true;
    } else if (!tylko_pliki && (arg == "--help" || arg == "-h")) {
      a.pomoc = true;
    } else if (!tylko_pliki && arg == "--version") {
      a.wersja = true;
    } else if (!tylko_pliki && arg == "--wyjasnij") {
      a.wyjasnij = true;
    } else if (!tylko_pliki && arg == "--wykluczeni") {
      if (i + 1 >= args.size()) {
        blad = "Brak wartości po --wykluczeni.";
        return std::nullopt;
      }
      a.wykluczeni = args[++i];
    } else if (!tylko_pliki && arg.starts_with("--wykluczeni=")) {
      a.wykluczeni = std::string(arg.substr(std::string_view("--wykluczeni=").size()));
    } else if (!tylko_pliki && arg == "--html") {
      a.html = true;
    } else if (!tylko_pliki && arg == "--json") {
      a.json = true;
    } else if (!tylko_pliki && (arg == "--pdf" || arg == "--obraz")) {
      if (i + 1 >= args.size()) {
        blad = "Brak nazwy pliku po " + std::string(arg) + ".";
        return std::nullopt;
      }
      (arg == "--pdf" ? a.pdf : a.obraz) = args[++i];
    } else if (!tylko_pliki && arg.starts_with("--pdf=")) {
      a.pdf = std::string(arg.substr(std::string_view("--pdf=").size()));
    } else if (!tylko_pliki && arg.starts_with("--obraz=")) {
      a.obraz = std::string(arg.substr(std::string_view("--obraz=").size()));
    } else if (!tylko_pliki && arg == "--regulamin") {
      if (i + 1 >= args.size()) {
        blad = "Brak wartości po --regulamin.";
        return std::nullopt;
      }
      a.regulamin = args[++i];
    } else if (!tylko_pliki && arg.starts_with("--regulamin=")) {
      a.regulamin = std::string(arg.substr(std::string_view("--regulamin=").size()));
    } else if (!tylko_pliki && arg == "--regulaminy") {
      a.regulaminy = true;
    } else if (!tylko_pliki && Wartosc(args, i, "--ustaw", wartosc, blad)) {
      if (!wartosc) {
        return std::nullopt;
      }
      a.settings_for_run.push_back(*wartosc);
    } else if (!tylko_pliki && arg == "--klucze") {
      a.list_keys = true;
    } else if (!tylko_pliki && arg.starts_with("-") && arg.size() > 1) {
      blad = "Nieznana opcja: " + std::string(arg);
      return std::nullopt;
    } else if (a.plik) {
      blad = "Podaj dokładnie jeden plik.";
      return std::nullopt;
    } else {
      a.plik = std::string(arg);
    }
  }
  if (!a.pomoc && !a.wersja && !a.regulaminy && !a.list_keys && !a.plik) {
    blad = "Nie podano pliku.";
    return std::nullopt;
  }
  return a;
}

}  // namespace punktomat::cli
