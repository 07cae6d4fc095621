#include "output/input_cross_table.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "output/cells.h"
#include "output/files.h"
#include "text/encoding.h"
#include "text/utf8.h"

namespace punktomat::output {

namespace {

bool z_cyfra(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file's lines go through the table file's sink.
class DoPliku : public Sink {
 public:
  explicit DoPliku(PlikWynikowy& plik) : plik_(plik) {}
  void line(std::string_view text) override { plik_.line(text); }

 private:
  PlikWynikowy& plik_;
};

}  // namespace

std::string PowodNieczytelnychWynikow(const Ustawienia& u) {
  const std::string& ogranicznik = u.separator_danych_w_pliku_csv_z_danymi;
  const std::string& separator = u.separator_wyniku;
  const std::string& znak = u.oznaczenie_walkowera;
  // One character, and not one that quoting or the line ends already use.
  if (!text::valid_utf8(ogranicznik) || text::utf8_length(ogranicznik) != 1 ||
      ogranicznik.find_first_of("\"\r\n") != std::string::npos) {
    return "separator danych \"" + ogranicznik + "\" nie jest jednym znakiem, którym da się rozdzielić pola";
  }
  if (separator.empty()) {
    return "separator wyniku jest pusty";
  }
  // Goals are digits: a digit in the separator or the mark, or a mark found in
  // the separator, would make the reader split or strip a result elsewhere.
  if (z_cyfra(separator)) {
    return "separator wyniku \"" + separator + "\" zawiera cyfrę";
  }
  if (z_cyfra(znak)) {
    return "oznaczenie walkowera \"" + znak + "\" zawiera cyfrę";
  }
  if (!znak.empty() && separator.find(znak) != std::string::npos) {
    return "oznaczenie walkowera \"" + znak + "\" występuje w separatorze wyniku \"" + separator + "\"";
  }
  return "";
}

void WypiszTabeleKrzyzowaWejsciowa(const Liga& liga, const Ustawienia& u, Sink& rekordy) {
  const std::string& ogranicznik = u.separator_danych_w_pliku_csv_z_danymi;
  const bool z_numerami = wlaczone(u.pomin_1_kolumne_w_pliku_csv_z_danymi);
  const auto n = static_cast<std::size_t>(std::max(liga.n, 0));
  // The reader drops the first record whatever it holds; a single field
  // cannot look like the header of a match list.
  std::string linia;
  if (wlaczone(u.pomin_1_linie_w_pliku_csv_z_danymi)) {
    pole_csv_dla(linia, "gospodarz\\gość", ogranicznik);
    rekordy.line(linia);
  }
  std::string komorka;
  for (std::size_t t = 0; t < n; ++t) {
    linia.clear();
    if (z_numerami) {
      pole_csv_dla(linia, Liczba(static_cast<Int>(t + 1)).tekst(), ogranicznik);
      linia += ogranicznik;
    }
    // The reader appended one "*" for every listing of the team among the excluded.
    std::string_view nazwa = liga.nazwa[t];
    const auto listy = std::count(liga.wykluczeni.begin(), liga.wykluczeni.end(), static_cast<Int>(t + 1));
    for (auto k = listy; k > 0 && nazwa.ends_with('*'); --k) {
      nazwa.remove_suffix(1);
    }
    pole_csv_dla(linia, nazwa, ogranicznik);
    for (std::size_t c = 0; c < n; ++c) {
      linia += ogranicznik;
      const auto h = static_cast<int>(t);
      const auto a = static_cast<int>(c);
      if (h == a || !liga.rozegrany(h, a)) {
        continue;
      }
      komorka.clear();
      komorka += Liczba(liga.zbramki_meczu(h, a)).tekst();
      komorka += u.separator_wyniku;
      komorka += Liczba(liga.sbramki_meczu(h, a)).tekst();
      if (liga.walkower_meczu(h, a)) {
        komorka += u.oznaczenie_walkowera;
      }
      pole_csv_dla(linia, komorka, ogranicznik);
    }
    rekordy.line(linia);
  }
}

bool ZapiszTabeleKrzyzowaWejsciowa(const Liga& liga, const Ustawienia& u, Sink& pane) {
  PlikWynikowy plik(sciezka_pliku(liga.nazwa_ligi, "tabela_krzyzowa_wejsciowa", "csv"), u.kodowanie_znakow);
  if (const std::string powod = PowodNieczytelnychWynikow(u); !powod.empty()) {
    pane.line("Nie można zapisać pliku " + plik.sciezka() + ".");
    pane.detail(plik.sciezka() + ": " + powod);
    return false;
  }
  DoPliku rekordy(plik);
  WypiszTabeleKrzyzowaWejsciowa(liga, u, rekordy);
  return zamknij_pliki({&plik}, pane);
}

}  // namespace punktomat::output
