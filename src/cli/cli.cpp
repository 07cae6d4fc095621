#include "cli/cli.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/build_info.h"
#include "app/presets.h"
#include "app/run.h"
#include "app/settings_file.h"
#include "cli/arguments.h"
#include "cli/window_process.h"
#include "league/league.h"
#include "output/html_page.h"
#include "output/sink.h"
#include "text/atomic_file.h"
#include "text/shown_name.h"

namespace punktomat::cli {

using namespace punktomat::app;

namespace {

// Standard output could not take everything: a full disk, a closed pipe.
constexpr int kod_bledu_wyjscia = 4;

// Pane lines to standard output; reasons of failures to standard error. After
// the first failed write nothing more is tried: the run goes on for its files.
class StdoutSink : public output::Sink {
 public:
  // stdio's own fixed buffer batches the writes; no buffer of ours grows with
  // the table.
  void line(std::string_view text) override {
    if (blad_ != 0) {
      return;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fputc('\n', stdout) == EOF) {
      blad_ = errno;
    }
  }
  void detail(std::string_view text) override {
    oproznij();
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  // Everything out; errno of the first failure, 0 when all was written.
  int oproznij() {
    if (blad_ == 0 && std::fflush(stdout) != 0) {
      blad_ = errno;
    }
    return blad_;
  }

 private:
  int blad_ = 0;
};

// Exit status of an option value that does not fit (an excluded team the file
// lacks, a setting's value), as for a read failure: nothing is built.
constexpr int kBadValueStatus = 2;

// A wrong option value, after its reason (when there is one), named with the
// value as typed and the way to the help.
int BadValue(std::string_view option, std::string_view value, std::string_view reason = {}) {
  if (!reason.empty()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(reason.size()), reason.data());
  }
  std::fprintf(stderr, "Zła wartość opcji %.*s: „%.*s”. Opis opcji: punktomat --help\n",
               static_cast<int>(option.size()), option.data(), static_cast<int>(value.size()), value.data());
  return kBadValueStatus;
}

// Every stored setting, section by section as the file holds them: the key
// with its default as a file line, then what it accepts and what it does.
void ListKeys(output::Sink& out) {
  std::string_view section;
  for (const OpisUstawienia& o : TabelaUstawien()) {
    if (o.sekcja != section) {
      section = o.sekcja;
      out.line((section == sekcje_ustawien.front() ? "[" : "\n[") + std::string(section) + "]");
    }
    out.line(std::string(o.klucz) + " = " + std::string(o.domyslna));
    out.line("    " + std::string(o.meaning));
    out.line("    wartości: " + std::string(o.allowed));
  }
}

// One --ustaw KLUCZ=WARTOŚĆ: the setting and its value, or the exit status
// of the refusal, said on standard error.
struct SettingForRun {
  const OpisUstawienia* setting = nullptr;
  std::string value;
};
std::optional<SettingForRun> ParseSettingForRun(const std::string& typed, int& status) {
  status = kBadValueStatus;
  const auto equals = typed.find('=');
  if (equals == std::string::npos) {
    BadValue("--ustaw", typed, "Podaj klucz i wartość, np. --ustaw separator_wyniku=:");
    return std::nullopt;
  }
  const std::string key = typed.substr(0, equals);
  SettingForRun s{ZnajdzUstawienie(key), typed.substr(equals + 1)};
  if (s.setting == nullptr) {
    BadValue("--ustaw", typed, "Nie ma klucza „" + key + "”. Listę kluczy podaje: punktomat --klucze");
    return std::nullopt;
  }
  Ustawienia probe;
  if (!set_for_run(probe, *s.setting, s.value)) {
    BadValue("--ustaw", typed,
             "Klucz " + std::string(s.setting->klucz) + " przyjmuje: " + std::string(s.setting->allowed) + ".");
    return std::nullopt;
  }
  return s;
}

int Uruchom(std::span<char* const> args, StdoutSink& wyjscie) {
  std::string blad;
  const auto a = Parsuj(args, blad);
  if (!a) {
    std::fprintf(stderr, "%s\n\n%.*s", blad.c_str(), static_cast<int>(uzycie.size()), uzycie.data());
    return 1;
  }
  if (a->pomoc) {
    wyjscie.line(uzycie.substr(0, uzycie.size() - 1));
    return 0;
  }
  if (a->wersja) {
    wyjscie.line("punktomat " + std::string(wersja));
    return 0;
  }
  if (a->list_keys) {
    ListKeys(wyjscie);
    return 0;
  }
  // Checked before anything is read, so a mistyped key costs no run.
  std::vector<SettingForRun> for_run;
  for (const std::string& typed : a->settings_for_run) {
    int status = 0;
    std::optional<SettingForRun> s = ParseSettingForRun(typed, status);
    if (!s) {
      return status;
    }
    for_run.push_back(std::move(*s));
  }
  // The presets' folder is looked for only by a run that uses them.
  std::filesystem::path katalog_regulaminow;
  std::vector<Regulamin> regulaminy;
  if (a->regulaminy || a->regulamin) {
    katalog_regulaminow = KatalogRegulaminow();
    PresetsRead odczyt = ReadPresets(katalog_regulaminow);
    regulaminy = std::move(odczyt.presets);
    for (const std::string& problem : odczyt.problems) {
      std::fprintf(stderr, "%s\n", problem.c_str());
    }
  }
  // Ids and values from preset files and the command line, shown as team names are.
  const auto shown = [](std::string_view s) { return text::NazwaDoPokazania(s); };
  if (a->regulaminy) {
    if (regulaminy.empty()) {
      std::fprintf(stderr, "Brak regulaminów w katalogu %s\n", shown(katalog_regulaminow.string()).c_str());
      return 1;
    }
    for (const Regulamin& r : regulaminy) {
      wyjscie.line(shown(r.id));
      wyjscie.line("  " + shown(r.nazwa) + "; obowiązuje: " + shown(r.obowiazuje));
      wyjscie.line("  źródło: " + shown(r.zrodlo));
      wyjscie.line("  uwagi: " + shown(r.uwagi));
    }
    return 0;
  }
  const Regulamin* regulamin = nullptr;
  if (a->regulamin) {
    regulamin = ZnajdzRegulamin(regulaminy, *a->regulamin);
    if (regulamin == nullptr) {
      std::fprintf(stderr, "Nie ma regulaminu %s. Listę podaje: punktomat --regulaminy\n", shown(*a->regulamin).c_str());
      return 1;
    }
  }

  std::error_code ec;
  const std::filesystem::path katalog = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "Nie można ustalić bieżącego katalogu: %s\n", text::OpisBledu(ec.value()).c_str());
    return 1;
  }
  // The command line reads the settings but never saves them, so only the
  // record outlives start-up; the document's memory is free for the league.
  Ustawienia u = [&] {
    StanUstawien stan = UruchomUstawienia(katalog, ZapisUstawien::nigdy);
    if (!stan.problem.empty()) {
      std::fprintf(stderr, "%s\n", stan.problem.c_str());
    }
    return std::move(stan.rekord);
  }();
  if (regulamin != nullptr) {
    for (const std::string& klucz : ZastosujRegulamin(*regulamin, u)) {
      std::fprintf(stderr, "Regulamin %s ma nieczytelną wartość %s: przyjęto wartość domyślną.\n",
                   shown(regulamin->id).c_str(), shown(klucz).c_str());
    }
  }
  // After the preset: what is typed for this run is what counts.
  for (const SettingForRun& s : for_run) {
    set_for_run(u, *s.setting, s.value);
  }
  // A name that is a file stays as typed; otherwise the quoted or file:// form
  // a file manager gives is read as the path it means.
  std::string plik = *a->plik;
  if (!std::filesystem::is_regular_file(plik, ec)) {
    plik = SciezkaZWpisu(plik);
  }
  if (std::filesystem::is_directory(plik, ec)) {
    std::fprintf(stderr, "„%s” jest folderem, nie plikiem; podaj plik CSV z ligą.\n", a->plik->c_str());
    return 1;
  }
  if (!std::filesystem::is_regular_file(plik, ec)) {
    std::fprintf(stderr, "Nie ma takiego pliku: %s\n", a->plik->c_str());
    return 1;
  }

  std::optional<ExcludedTeams> excluded;
  if (a->wykluczeni) {
    excluded = parse_excluded_teams(*a->wykluczeni);
    if (!excluded) {
      return BadValue("--wykluczeni", *a->wykluczeni,
                      "Pusta pozycja między przecinkami: podaj numery lub nazwy drużyn oddzielone przecinkami, "
                      "np. \"5,18\".");
    }
  }
  Zlecenie zlecenie = Zlecenie::DlaPliku(plik, excluded ? excluded->numbers : std::vector<Int>{});
  if (excluded) {
    zlecenie.excluded_names = excluded->names;
  }
  zlecenie.granice = a->granice;
  if (a->wyjasnij) {
    u.wynik_jako_wyjasnienie = 1;
  }

  if (a->html) {
    u.zapis_wyniku_do_pliku_html = 1;
  }
  if (a->json) {
    u.zapis_wyniku_do_pliku_json = 1;
  }
  // A PDF or image target that will be refused is refused before any file
  // is written.
  for (const std::optional<std::string>* target : {&a->pdf, &a->obraz}) {
    if (!*target) {
      continue;
    }
    if (const std::string refusal = text::export_target_refusal(**target); !refusal.empty()) {
      wyjscie.line("Nie można zapisać pliku " + **target + ".");
      wyjscie.detail(**target + ": " + refusal);
      return 3;
    }
  }
  league::Liga liga;
  const bool renderuj = a->pdf || a->obraz;
  output::TableSet tabele;
  switch (TworzTabele(zlecenie, u, liga, wyjscie, renderuj ? &tabele : nullptr)) {
    case WynikPrzebiegu::ok:
      return renderuj ? Renderuj(a->pdf, a->obraz, tabele) : 0;
    case WynikPrzebiegu::blad_odczytu:
      return 2;
    case WynikPrzebiegu::blad_zapisu:
      return 3;
    case WynikPrzebiegu::bad_excluded_teams:
      return BadValue("--wykluczeni", *a->wykluczeni);
    case WynikPrzebiegu::bad_round_limit:
      return BadValue("--do-kolejki", std::to_string(*a->granice.do_kolejki));
    case WynikPrzebiegu::bad_date_limit:
      return BadValue("--do-dnia", *a->date_text);
  }
  return 0;
}

}  // namespace

bool PoprosilOWierszPolecen(std::span<char* const> args) {
  return !args.empty() && std::string_view(args[0]) != kWindowOption;
}

int UruchomWierszPolecen(std::span<char* const> args) {
  // A reader that goes away (`| head`) must not end the run before its files
  // are written; the failed write is reported like any other.
  std::signal(SIGPIPE, SIG_IGN);
  // The tables of a large league run to tens of MiB on standard output: into
  // a file or a pipe they go in large pieces, not stdio's 4 KiB; a terminal
  // keeps its line buffering.
  if (::isatty(STDOUT_FILENO) == 0) {
    static char bufor[std::size_t{1} << 16];
    std::setvbuf(stdout, bufor, _IOFBF, sizeof bufor);
  }
  StdoutSink wyjscie;
  const int kod = Uruchom(args, wyjscie);
  if (const int blad = wyjscie.oproznij(); blad != 0) {
    std::fprintf(stderr, "Nie udało się wypisać tabel na standardowe wyjście (%s).\n", text::OpisBledu(blad).c_str());
    // A failed read or table file keeps its own status, reported on standard error too.
    return kod == 0 ? kod_bledu_wyjscia : kod;
  }
  return kod;
}

}  // namespace punktomat::cli
