// The settings file: start-up on any punktomat.ini, save, start again. What a
// save writes must read back to the same record and the same document, and a
// save that fails must leave the file as it was. Also the document parser on
// its own: parse, write, parse again is a fixed point, also on large inputs
// of many distinct keys or sections built from the input.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "league/settings.h"
#include "app/settings_file.h"
#include "common.h"

namespace {

namespace fs = std::filesystem;
using namespace punktomat;

std::string Czytaj(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Zapisz(const fs::path& p, std::string_view tresc) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(tresc.data(), static_cast<std::streamsize>(tresc.size()));
}

// One scratch working directory per fuzzing process, emptied at every input.
const fs::path& Katalog() {
  static const fs::path katalog = [] {
    std::string wzor = (fs::temp_directory_path() / "punktomat-fuzz-XXXXXX").string();
    if (::mkdtemp(wzor.data()) == nullptr) {
      std::abort();
    }
    return fs::path(wzor);
  }();
  return katalog;
}

// By value: the accessors of the settings table hand out mutable references.
bool TenSamRekord(Ustawienia a, Ustawienia b) {
  for (const auto& opis : TabelaUstawien()) {
    if (opis.liczba ? opis.liczba(a) != opis.liczba(b) : opis.tekst(a) != opis.tekst(b)) {
      std::fprintf(stderr, "inna wartość: %.*s\n", static_cast<int>(opis.klucz.size()), opis.klucz.data());
      return false;
    }
  }
  return KodowanieWynikowe(a) == KodowanieWynikowe(b);
}

constexpr std::string_view kKluczeTekstowe[] = {"separator_wyniku", "oznaczenie_walkowera",
                                                 "separator_danych_w_pliku_csv_z_danymi", "kodowanie_znakow"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  fuzz::Opcje o(dane, rozmiar, 2);
  const std::uint8_t tryb = o.bajt();
  const std::uint8_t klucz = o.bajt();
  const std::string_view tresc = o.reszta();

  // The parser alone.
  {
    const auto pierwszy = app::CzytajDokument(tresc);
    const std::string tekst = pierwszy.dokument.tekst();
    const auto drugi = app::CzytajDokument(tekst);
    PUNKTOMAT_SPRAWDZ(drugi.dokument.tekst() == tekst);
  }

  // Many distinct keys (or sections), each value taken from the input, each key a
  // number of its own: every one is kept, found and written back once.
  if ((tryb & 6) == 6) {
    // Printable ASCII of the input's start: a line that always reads.
    std::string wiersz;
    for (const char c : tresc.substr(0, 32)) {
      if (c >= ' ' && c <= '~') {
        wiersz.push_back(c);
      }
    }
    const bool sekcje = (klucz & 1) != 0;
    constexpr int ile = 20000;
    std::string duzy = sekcje ? "" : "[S]\n";
    for (int i = 0; i < ile; ++i) {
      const std::string numer = std::to_string(i);
      duzy += sekcje ? "[s" + numer + "]\nk = " + std::string(wiersz) + "\n" : "k" + numer + " = " + std::string(wiersz) + "\n";
    }
    const auto odczyt = app::CzytajDokument(duzy);
    PUNKTOMAT_SPRAWDZ(odczyt.bledne_wiersze.empty());
    const auto& s = odczyt.dokument.sekcje();
    PUNKTOMAT_SPRAWDZ(sekcje ? s.size() == ile : s.size() == 1 && s[0].klucze.size() == ile);
    PUNKTOMAT_SPRAWDZ(sekcje ? odczyt.dokument.ma_klucz("s" + std::to_string(ile - 1), "K")
                             : odczyt.dokument.ma_klucz("S", "K" + std::to_string(ile - 1)));
    PUNKTOMAT_SPRAWDZ(app::CzytajDokument(odczyt.dokument.tekst()).dokument.tekst() == odczyt.dokument.tekst());
  }

  const fs::path& katalog = Katalog();
  std::error_code ec;
  fs::remove(katalog / "punktomat.ini.bak", ec);
  const fs::path ini = katalog / "punktomat.ini";
  std::string wartosc_okna;
  if (tryb & 1) {
    // A value typed in the window, on a file that start-up created.
    fs::remove(ini, ec);
    wartosc_okna = std::string(tresc.substr(0, 64));
  } else {
    Zapisz(ini, tresc);
  }

  app::StanUstawien stan = app::UruchomUstawienia(katalog);
  if (tryb & 1) {
    app::UstawTekst(stan, kKluczeTekstowe[klucz % 4], wartosc_okna);
  }
  const std::string przed = Czytaj(ini);
  if (const auto blad = app::ZapiszUstawienia(stan)) {
    PUNKTOMAT_SPRAWDZ(!blad->empty());
    PUNKTOMAT_SPRAWDZ(Czytaj(ini) == przed);
    return 0;
  }
  const std::string zapisany = Czytaj(ini);
  PUNKTOMAT_SPRAWDZ(zapisany == stan.dokument.tekst());

  app::StanUstawien znowu = app::UruchomUstawienia(katalog);
  PUNKTOMAT_SPRAWDZ(znowu.problem.empty());
  PUNKTOMAT_SPRAWDZ(Czytaj(ini) == zapisany);
  // A typed value with white space at an end or a line break cannot survive a
  // restart: the file drops the white space around values.
  const auto bialy = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  const bool przetrwa = wartosc_okna.find_first_of("\r\n") == std::string::npos &&
                        (wartosc_okna.empty() || (!bialy(wartosc_okna.front()) && !bialy(wartosc_okna.back())));
  if (przetrwa) {
    PUNKTOMAT_SPRAWDZ(znowu.dokument.tekst() == zapisany);
    PUNKTOMAT_SPRAWDZ(TenSamRekord(stan.rekord, znowu.rekord));
  }
  return 0;
}
