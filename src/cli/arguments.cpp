#include "cli/arguments.h"

#include "text/integer_text.h"

namespace punktomat::cli {

namespace {

// Whether args[i] is option `nazwa`, given as "--nazwa WARTOSC" or
// "--nazwa=WARTOSC"; its value in `wartosc` (moving `i` past a separate one),
// or no value and the reason in `blad`.
bool take_value(std::span<char* const> args, std::size_t& i, std::string_view name, std::optional<std::string>& value,
             std::string& error) {
  const std::string_view arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) {
      error = "Brak wartości po " + std::string(name) + ".";
      return true;
    }
    value = args[++i];
    return true;
  }
  if (arg.starts_with(name) && arg.substr(name.size()).starts_with('=')) {
    value = std::string(arg.substr(name.size() + 1));
    return true;
  }
  return false;
}

}  // namespace

// All argument parsing lives here, so a later option is one more branch.
std::optional<Arguments> parse(std::span<char* const> args, std::string& error) {
  Arguments a;
  bool only_files = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::string> value;
    if (!only_files && take_value(args, i, "--do-kolejki", value, error)) {
      if (!value) {
        return std::nullopt;
      }
      a.limits.to_round = text::parse_integer_text(*value);
      if (!a.limits.to_round || *a.limits.to_round < 0) {
        error = "Numer kolejki musi być liczbą całkowitą nieujemną: " + *value;
        return std::nullopt;
      }
    } else if (!only_files && take_value(args, i, "--do-dnia", value, error)) {
      if (!value) {
        return std::nullopt;
      }
      bool well_formed = false;
      a.limits.to_date = league::parse_day(*value, &well_formed);
      a.date_text = value;
      if (!a.limits.to_date) {
        error = well_formed ? "Nie ma takiego dnia: „" + *value + "”."
                            : "Nieprawidłowa data: „" + *value +
                                  "” (potrzebna data w postaci RRRR-MM-DD, DD.MM.RRRR lub DD/MM/RRRR).";
        return std::nullopt;
      }
    } else if (!only_files && arg == "--") {
      only_files = true;
    } else if (!only_files && (arg == "--help" || arg == "-h")) {
      a.help = true;
    } else if (!only_files && arg == "--version") {
      a.version = true;
    } else if (!only_files && arg == "--wyjasnij") {
      a.explain = true;
    } else if (!only_files && arg == "--wykluczeni") {
      if (i + 1 >= args.size()) {
        error = "Brak wartości po --wykluczeni.";
        return std::nullopt;
      }
      a.excluded = args[++i];
    } else if (!only_files && arg.starts_with("--wykluczeni=")) {
      a.excluded = std::string(arg.substr(std::string_view("--wykluczeni=").size()));
    } else if (!only_files && arg == "--html") {
      a.html = true;
    } else if (!only_files && arg == "--json") {
      a.json = true;
    } else if (!only_files && (arg == "--pdf" || arg == "--obraz")) {
      if (i + 1 >= args.size()) {
        error = "Brak nazwy pliku po " + std::string(arg) + ".";
        return std::nullopt;
      }
      (arg == "--pdf" ? a.pdf : a.image) = args[++i];
    } else if (!only_files && arg.starts_with("--pdf=")) {
      a.pdf = std::string(arg.substr(std::string_view("--pdf=").size()));
    } else if (!only_files && arg.starts_with("--obraz=")) {
      a.image = std::string(arg.substr(std::string_view("--obraz=").size()));
    } else if (!only_files && arg == "--regulamin") {
      if (i + 1 >= args.size()) {
        error = "Brak wartości po --regulamin.";
        return std::nullopt;
      }
      a.preset = args[++i];
    } else if (!only_files && arg.starts_with("--regulamin=")) {
      a.preset = std::string(arg.substr(std::string_view("--regulamin=").size()));
    } else if (!only_files && arg == "--regulaminy") {
      a.presets_list = true;
    } else if (!only_files && take_value(args, i, "--ustaw", value, error)) {
      if (!value) {
        return std::nullopt;
      }
      a.settings_for_run.push_back(*value);
    } else if (!only_files && arg == "--klucze") {
      a.list_keys = true;
    } else if (!only_files && arg.starts_with("-") && arg.size() > 1) {
      error = "Nieznana opcja: " + std::string(arg);
      return std::nullopt;
    } else if (a.file) {
      error = "Podaj dokładnie jeden plik.";
      return std::nullopt;
    } else {
      a.file = std::string(arg);
    }
  }
  if (!a.help && !a.version && !a.presets_list && !a.list_keys && !a.file) {
    error = "Nie podano pliku.";
    return std::nullopt;
  }
  return a;
}

}  // namespace punktomat::cli
