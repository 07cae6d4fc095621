#include "league/reader_common.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "league/match_list_layout.h"
#include "league/read_warnings.h"
#include "league/scoring.h"
#include "text/encoding.h"
#include "text/file_bytes.h"
#include "text/integer_text.h"

namespace punktomat::league {

namespace {

// The first usual encoding other than `wybrane` that reads the bytes: the
// one to suggest to a user whose file does not read in the chosen one.
std::string PodpowiedzKodowania(std::string_view bajty, const std::string& wybrane) {
  const auto wybrane_kanonicznie = text::canonical_encoding(wybrane);
  for (const char* kandydat : {"utf-8-sig", "windows-1250", "iso-8859-2"}) {
    if (text::canonical_encoding(kandydat) != wybrane_kanonicznie && text::decode(bajty, kandydat)) {
      return kandydat;
    }
  }
  return "iso-8859-2";
}

// For bytes that do not decode and whose first line names a match list: the
// record (0 for the header) of the first line that does not decode, so the
// report names the list's line. A cross table keeps its report at no cell.
// The line breaks of every encoding read here are the ASCII ones, and a
// byte-order mark is optional to each.
std::optional<Int> match_list_line_of_bad_bytes(std::string_view bytes, const std::string& encoding) {
  std::optional<std::string> header;
  Int line = 0;
  for (std::size_t start = 0; start <= bytes.size(); ++line) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::optional<std::string> decoded = text::decode(bytes.substr(start, end - start), encoding);
    if (!decoded) {
      return line > 0 && header && match_list::Rozpoznaj(*header) ? std::optional<Int>(line) : std::nullopt;
    }
    if (line == 0) {
      header = decoded;
    }
    if (end == bytes.size()) {
      break;
    }
    start = end;
  }
  return std::nullopt;
}

// The checks that need only the bytes, then the text in UTF-8. Bytes given
// as a string are given up: UTF-8 text keeps their buffer.
template <typename Bajty>
std::string Dekoduj(Liga& liga, const Ustawienia& u, Bajty&& bajty) {
  if (bajty.size() > najwiekszy_rozmiar_pliku) {
    ZglosBlad(liga, -1, -1,
              "Plik jest zbyt duży: program czyta pliki do " +
                  std::to_string(najwiekszy_rozmiar_pliku / (1024 * 1024)) +
                  " MiB, a tabela krzyżowa ligi zajmuje zwykle kilka KiB. Czy to na pewno właściwy plik?");
  }
  if (!text::canonical_encoding(u.kodowanie_znakow)) {
    ZglosBlad(liga, -1, -1,
              "Kodowanie znaków \"" + u.kodowanie_znakow +
                  "\" nie jest obsługiwane. Wybierz na karcie Ustawienia (w pliku punktomat.ini: kodowanie_znakow) "
                  "np. utf-8-sig albo windows-1250.");
  }
  if (std::string w = encoding_warning(bajty, u); !w.empty()) {
    liga.warnings.push_back(std::move(w));
  }
  std::optional<std::string> tekst = text::decode(std::forward<Bajty>(bajty), u.kodowanie_znakow);
  if (!tekst) {
    // A failed decode leaves the bytes as they were.
    const std::string_view bajty_do_podpowiedzi = bajty;
    const std::optional<Int> line = match_list_line_of_bad_bytes(bajty_do_podpowiedzi, u.kodowanie_znakow);
    ZglosBlad(liga, line.value_or(-1), -1,
              "Plik zawiera bajty, których nie da się odczytać w kodowaniu \"" + u.kodowanie_znakow +
                  "\". Spróbuj kodowania \"" + PodpowiedzKodowania(bajty_do_podpowiedzi, u.kodowanie_znakow) + "\".",
              line.has_value());
  }
  return std::move(*tekst);
}

}  // namespace

void ZglosBlad(Liga& liga, Int wiersz, Int kolumna, const std::string& powod, bool lista, FailureCause cause) {
  liga.wiersz = wiersz;
  liga.kolumna = kolumna;
  throw BladOdczytu(wiersz, kolumna, powod, lista, cause);
}

std::string TekstZBajtow(Liga& liga, const Ustawienia& u, std::string_view bajty) {
  liga.wiersz = -1;
  liga.kolumna = -1;
  liga.warnings.clear();
  return Dekoduj(liga, u, bajty);
}

std::string TekstPliku(Liga& liga, const Ustawienia& u, const std::string& sciezka) {
  liga.wiersz = -1;
  liga.kolumna = -1;
  liga.warnings.clear();
  // At most one byte past the limit, so an oversized file is refused without
  // loading it whole.
  text::BajtyPliku plik = text::CzytajPlik(sciezka, najwiekszy_rozmiar_pliku + 1);
  if (plik.blad != 0) {
    ZglosBlad(liga, -1, -1,
              (plik.otwarty ? "Nie można odczytać pliku \"" : "Nie można otworzyć pliku \"") + sciezka + "\".");
  }
  return Dekoduj(liga, u, std::move(plik.bajty));
}

bool BezZnakuWalkowera(std::string_view& wartosc, const Ustawienia& u, std::string& bufor) {
  const std::string& znak = u.oznaczenie_walkowera;
  if (znak.empty() || wartosc.find(znak) == std::string_view::npos) {
    return false;
  }
  bufor.clear();
  std::size_t od = 0;
  for (std::size_t p = wartosc.find(znak); p != std::string_view::npos; p = wartosc.find(znak, od)) {
    bufor.append(wartosc.substr(od, p - od));
    od = p + znak.size();
  }
  bufor.append(wartosc.substr(od));
  wartosc = bufor;
  return true;
}

WynikKomorki CzytajKomorkeOgolnie(std::string_view wartosc, const Ustawienia& u, std::string& bufor) {
  WynikKomorki w;
  w.walkower = BezZnakuWalkowera(wartosc, u, bufor);
  w.bez_znaku = wartosc;
  const std::string& separator = u.separator_wyniku;
  if (separator.empty()) {
    w.rodzaj = WynikKomorki::Rodzaj::pusty_separator;
    return w;
  }
  const std::size_t p = wartosc.find(separator);
  if (p == std::string_view::npos) {
    return w;  // one part: no match
  }
  const std::string_view gospodarz = wartosc.substr(0, p);
  const std::string_view gosc = wartosc.substr(p + separator.size());
  if (gosc.find(separator) != std::string_view::npos) {
    return w;  // three or more parts: no match
  }
  const std::optional<Int> g1 = text::parse_integer_text(gospodarz);
  const std::optional<Int> g2 = text::parse_integer_text(gosc);
  if (!g1 || !g2) {
    w.rodzaj = WynikKomorki::Rodzaj::nie_liczba;
    return w;
  }
  // A negative score is a typing error; -999 would even read as "no match".
  w.rodzaj = *g1 < 0 || *g2 < 0 ? WynikKomorki::Rodzaj::ujemna : WynikKomorki::Rodzaj::mecz;
  w.gospodarz = *g1;
  w.gosc = *g2;
  return w;
}

void ZliczWszystkieMecze(Liga& liga, const Ustawienia& u) {
  for (int h = 0; h < liga.n; ++h) {
    ZliczWierszMeczow(liga, u, h);
  }
}

std::optional<Int> OznaczWykluczonych(Liga& liga) {
  // Every name is looked up before the first mark changes a name.
  for (std::size_t k = 0; k < liga.excluded_names.size() && k < liga.wykluczeni.size(); ++k) {
    const std::string& name = liga.excluded_names[k];
    if (name.empty()) {
      continue;
    }
    const auto found = std::find(liga.nazwa.begin(), liga.nazwa.end(), name);
    if (found == liga.nazwa.end()) {
      ZglosBlad(liga, -1, -1,
                "Nie ma drużyny o nazwie „" + name +
                    "”: podaj numer drużyny albo jej nazwę dokładnie tak, jak w tabeli.",
                false, FailureCause::excluded_teams);
    }
    liga.wykluczeni[k] = static_cast<Int>(found - liga.nazwa.begin()) + 1;
  }
  for (const Int w : liga.wykluczeni) {
    if (w < 1 || w > liga.n) {
      return w;
    }
    liga.nazwa[static_cast<std::size_t>(w - 1)] += '*';
  }
  return std::nullopt;
}

std::string PowodWykluczonego(Int numer, int n, bool lista) {
  const std::string druzyn = n == 1                                                            ? " drużynę."
                             : (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) ? " drużyny."
                                                                                               : " drużyn.";
  return "Numer wykluczonej drużyny " + std::to_string(numer) + " jest spoza zakresu 1.." + std::to_string(n) +
         (lista ? ": to numer drużyny w kolejności alfabetycznej (nie miejsce w tabeli), a lista meczów ma "
                : ": to numer wiersza drużyny w pliku (nie miejsce w tabeli), a plik ma ") +
         std::to_string(n) + druzyn;
}

std::string PowodPustegoSeparatora() {
  return "Separator wyniku (ustawienie oznaczenia wyniku) jest pusty; wpisz np. \"-\".";
}

}  // namespace punktomat::league
