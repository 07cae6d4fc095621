#include "cli/cli.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/build_info.h"
#include "app/presets.h"
#include "app/run.h"
#include "app/settings_file.h"
#include "league/league.h"
#include "league/match_list_reader.h"
#include "output/html_page.h"
#include "output/sink.h"
#include "text/atomic_file.h"
#include "text/integer_text.h"

namespace punktomat::cli {

std::vector<std::string> SrodowiskoOkna(char* const* srodowisko) {
  // The window's largest buffers (the pane's text and Qt's copy of it, tens
  // of MiB for a large league) are allocated inside Qt, where no madvise of
  // ours reaches. A fresh 4 KiB page costs a fault on first touch, and on some
  // virtual machines each fault costs tens of microseconds: with malloc's
  // blocks on huge pages a press for 2000 teams took a third less there.
  constexpr std::string_view nazwa = "GLIBC_TUNABLES=";
  constexpr std::string_view strojenie = "glibc.malloc.hugetlb=1";
  std::vector<std::string> wynik;
  bool jest = false;
  for (char* const* z = srodowisko; *z != nullptr; ++z) {
    std::string zmienna(*z);
    if (!jest && zmienna.starts_with(nazwa)) {
      jest = true;
      if (zmienna.find("glibc.malloc.hugetlb=") == std::string::npos) {
        zmienna += zmienna.size() > nazwa.size() ? ":" : "";
        zmienna += strojenie;
      }
    }
    wynik.push_back(std::move(zmienna));
  }
  if (!jest) {
    wynik.push_back(std::string(nazwa) + std::string(strojenie));
  }
  return wynik;
}

using namespace punktomat::app;

namespace {

// `zmienne` as execve and posix_spawn take them; they must outlive the result.
std::vector<char*> Wskazniki(std::vector<std::string>& zmienne) {
  std::vector<char*> w;
  for (std::string& z : zmienne) {
    w.push_back(z.data());
  }
  w.push_back(nullptr);
  return w;
}

constexpr const char* nazwa_programu_okna = "punktomat-okno";

constexpr std::string_view uzycie =
    "Użycie: punktomat [--wykluczeni TEKST] [--wyjasnij] [--do-kolejki N] [--do-dnia RRRR-MM-DD]\n"
    "                 [--html] [--json] [--pdf PLIK.pdf] [--obraz PLIK.png]\n"
    "                 [--regulamin ID] PLIK\n"
    "       punktomat --regulaminy\n"
    "\n"
    "Tworzy tabele ligi z tabeli krzyżowej lub listy meczów PLIK (CSV) bez otwierania\n"
    "okna, według ustawień z pliku punktomat.ini w bieżącym katalogu; tabele trafiają\n"
    "na standardowe wyjście i do plików w podkatalogu Tabele. Z listy meczów powstaje\n"
    "też jej tabela krzyżowa, Tabele/<liga>_tabela_krzyzowa_wejsciowa.csv.\n"
    "Bez argumentów program otwiera okno.\n"
    "\n"
    "  --wykluczeni TEKST       drużyny przesunięte na ostatnie miejsca, np. \"5,18\"\n"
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
    "  --help                   ten opis\n"
    "  --version                wersja programu\n"
    "\n"
    "Kod wyjścia: 0 tabele gotowe, 1 brak pliku lub złe argumenty,\n"
    "2 błąd odczytu pliku, 3 nie udało się zapisać pliku z tabelą,\n"
    "4 nie udało się wypisać tabel na standardowe wyjście (pliki są zapisane).\n";

// Standard output could not take everything: a full disk, a closed pipe.
constexpr int kod_bledu_wyjscia = 4;

struct Argumenty {
  std::optional<std::string> wykluczeni;
  league::GraniceListy granice;
  std::optional<std::string> pdf;
  std::optional<std::string> obraz;
  bool html = false;
  bool json = false;
  std::optional<std::string> regulamin;
  bool regulaminy = false;
  std::optional<std::string> plik;
  bool pomoc = false;
  bool wersja = false;
  bool wyjasnij = false;
};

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
      if (!a.granice.do_dnia) {
        blad = "Nieprawidłowa data (potrzebna RRRR-MM-DD): " + *wartosc;
        return std::nullopt;
      }
    } else if (!tylko_pliki && arg == "--") {
      tylko_pliki = true;
    } else if (!tylko_pliki && arg == "--help") {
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
  if (!a.pomoc && !a.wersja && !a.regulaminy && !a.plik) {
    blad = "Nie podano pliku.";
    return std::nullopt;
  }
  return a;
}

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

// The excluded teams typed on the command line. Text the window's field would
// not take excludes nobody, as there, and is named in one warning.
std::vector<Int> Wykluczeni(const std::optional<std::string>& tekst) {
  if (!tekst) {
    return {};
  }
  std::vector<Int> lista = ParsujWykluczonych(*tekst);
  if (lista.empty() && tekst->find_first_not_of(' ') != std::string::npos) {
    std::fprintf(stderr,
                 "Pominięto --wykluczeni \"%s\": to nie jest lista numerów drużyn oddzielonych przecinkami "
                 "(np. \"5,18\"); żadnej drużyny nie wykluczono.\n",
                 tekst->c_str());
  }
  return lista;
}

// The window program beside this one (or in libexec), or "" when there is none.
std::string SciezkaProgramuOkna() {
  std::error_code ec;
  const std::filesystem::path ja = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  const std::filesystem::path katalog = ja.parent_path();
  for (const std::filesystem::path& okno :
       {katalog / nazwa_programu_okna, katalog / okno_obok_programu / nazwa_programu_okna}) {
    if (::access(okno.c_str(), X_OK) == 0) {
      return okno.string();
    }
  }
  return {};
}

// A temporary file holding `tresc`; "" when it cannot be made.
std::string PlikTymczasowy(const std::string& tresc) {
  std::error_code ec;
  std::string wzor = (std::filesystem::temp_directory_path(ec) / "punktomat-XXXXXX.html").string();
  if (ec) {
    wzor = "/tmp/punktomat-XXXXXX.html";
  }
  const int fd = ::mkstemps(wzor.data(), 5);
  if (fd < 0) {
    return {};
  }
  std::size_t zapisano = 0;
  while (zapisano < tresc.size()) {
    const ssize_t k = ::write(fd, tresc.data() + zapisano, tresc.size() - zapisano);
    if (k <= 0) {
      ::close(fd);
      ::unlink(wzor.c_str());
      return {};
    }
    zapisano += static_cast<std::size_t>(k);
  }
  ::close(fd);
  return wzor;
}

// The PDF and the image are drawn by Qt, which this program never loads: the
// window program renders the run's page headless and reports as the table
// files do. Returns the exit status for the run.
int Renderuj(const Argumenty& a, const output::TableSet& tabele) {
  const std::string& nazwa_ligi = tabele.league_name;
  const std::string okno = SciezkaProgramuOkna();
  if (okno.empty()) {
    std::fputs("PDF i obraz tworzy program punktomat-okno, którego w tej wersji nie ma.\n", stderr);
    return 1;
  }
  std::vector<std::string> argumenty{okno, "--renderuj", "--liga", nazwa_ligi};
  std::vector<std::string> tymczasowe;
  const auto dodaj = [&](const char* opcja, const std::string& html, const std::string& cel) {
    const std::string plik = PlikTymczasowy(html);
    if (plik.empty()) {
      return false;
    }
    tymczasowe.push_back(plik);
    argumenty.insert(argumenty.end(), {opcja, plik, cel});
    return true;
  };
  bool ok = true;
  if (a.pdf) {
    ok = dodaj("--pdf", output::StronaHtml(tabele), *a.pdf) && ok;
  }
  if (a.obraz) {
    ok = dodaj("--obraz", output::StronaHtml(tabele, output::PageTables::main_only), *a.obraz) && ok;
  }
  int status = 3;
  if (!ok) {
    std::fputs("Nie można utworzyć pliku tymczasowego dla PDF lub obrazu.\n", stderr);
  } else {
    std::vector<char*> argv;
    for (std::string& s : argumenty) {
      argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    // Rendering needs no screen; a set platform is kept.
    const char* platforma = std::getenv("QT_QPA_PLATFORM");
    if (platforma == nullptr || *platforma == '\0') {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    std::fflush(stdout);
    pid_t pid = 0;
    int wynik = 0;
    std::vector<std::string> zmienne = SrodowiskoOkna(environ);
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), Wskazniki(zmienne).data()) == 0 &&
        ::waitpid(pid, &wynik, 0) == pid && WIFEXITED(wynik)) {
      status = WEXITSTATUS(wynik);
    } else {
      std::fputs("Nie można uruchomić programu punktomat-okno.\n", stderr);
    }
  }
  for (const std::string& plik : tymczasowe) {
    ::unlink(plik.c_str());
  }
  return status;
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
  // The presets' folder is looked for only by a run that uses them.
  std::filesystem::path katalog_regulaminow;
  std::vector<Regulamin> regulaminy;
  if (a->regulaminy || a->regulamin) {
    katalog_regulaminow = KatalogRegulaminow();
    regulaminy = WczytajRegulaminy(katalog_regulaminow);
  }
  if (a->regulaminy) {
    if (regulaminy.empty()) {
      std::fprintf(stderr, "Brak regulaminów w katalogu %s\n", katalog_regulaminow.c_str());
      return 1;
    }
    for (const Regulamin& r : regulaminy) {
      wyjscie.line(r.id);
      wyjscie.line("  " + r.nazwa + "; obowiązuje: " + r.obowiazuje);
      wyjscie.line("  źródło: " + r.zrodlo);
      wyjscie.line("  uwagi: " + r.uwagi);
    }
    return 0;
  }
  const Regulamin* regulamin = nullptr;
  if (a->regulamin) {
    regulamin = ZnajdzRegulamin(regulaminy, *a->regulamin);
    if (regulamin == nullptr) {
      std::fprintf(stderr, "Nie ma regulaminu %s. Listę podaje: punktomat --regulaminy\n", a->regulamin->c_str());
      return 1;
    }
  }

  std::error_code ec;
  const std::filesystem::path katalog = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "Nie można ustalić bieżącego katalogu: %s\n", ec.message().c_str());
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
                   regulamin->id.c_str(), klucz.c_str());
    }
  }
  // A name that is a file stays as typed; otherwise the quoted or file:// form
  // a file manager gives is read as the path it means.
  std::string plik = *a->plik;
  if (!std::filesystem::is_regular_file(plik, ec)) {
    plik = SciezkaZWpisu(plik);
  }
  if (!std::filesystem::is_regular_file(plik, ec)) {
    std::fprintf(stderr, "Nie ma takiego pliku: %s\n", a->plik->c_str());
    return 1;
  }

  Zlecenie zlecenie = Zlecenie::DlaPliku(plik, Wykluczeni(a->wykluczeni));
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
  league::Liga liga;
  const bool renderuj = a->pdf || a->obraz;
  output::TableSet tabele;
  switch (TworzTabele(zlecenie, u, liga, wyjscie, renderuj ? &tabele : nullptr)) {
    case WynikPrzebiegu::ok:
      return renderuj ? Renderuj(*a, tabele) : 0;
    case WynikPrzebiegu::blad_odczytu:
      return 2;
    case WynikPrzebiegu::blad_zapisu:
      return 3;
  }
  return 0;
}

}  // namespace

bool PoprosilOWierszPolecen(std::span<char* const> args) { return !args.empty(); }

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

int UruchomProgramOkna(char** argv) {
  if (const std::string okno = SciezkaProgramuOkna(); !okno.empty()) {
    std::vector<std::string> zmienne = SrodowiskoOkna(environ);
    ::execve(okno.c_str(), argv, Wskazniki(zmienne).data());
  }
  std::fputs("Ta wersja nie ma okna. Użycie: punktomat [--wykluczeni TEKST] [--wyjasnij] PLIK.csv\n", stderr);
  return 1;
}

}  // namespace punktomat::cli
