#include "league/cross_table_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "text/csv.h"
#include "text/encoding.h"
#include "text/file_bytes.h"
#include "text/integer_text.h"
#include "text/utf8.h"
#include "text/shown_name.h"
#include "league/scoring.h"

namespace punktomat::league {

namespace {

// Fields n+1 .. n+18 of a team record, in file order.
constexpr std::array<std::vector<Int> Liga::*, 18> pola_startowe = {
    &Liga::ranking,           &Liga::mecze,         &Liga::punkty,         &Liga::zbramki,        &Liga::sbramki,
    &Liga::zwyciestwa,        &Liga::remisy,        &Liga::porazki,        &Liga::zbramki_dom,    &Liga::sbramki_dom,
    &Liga::zwyciestwa_dom,    &Liga::remisy_dom,    &Liga::porazki_dom,    &Liga::zbramki_wyjazd, &Liga::sbramki_wyjazd,
    &Liga::zwyciestwa_wyjazd, &Liga::remisy_wyjazd, &Liga::porazki_wyjazd,
};

[[noreturn]] void blad(Liga& liga, Int wiersz, Int kolumna, const std::string& powod) {
  liga.wiersz = wiersz;
  liga.kolumna = kolumna;
  throw BladOdczytu(wiersz, kolumna, powod);
}

// A cell as the error report names it.
std::string Komorka(Int wiersz, Int kolumna) { return NazwaKolumny(kolumna) + std::to_string(wiersz + 1); }

// Exactly one character (code point) of valid UTF-8.
bool jeden_znak(std::string_view tekst) {
  if (tekst.empty() || !text::decode(tekst, "utf-8")) {
    return false;
  }
  return text::utf8_length(tekst) == 1;
}

// Walks the records of the text with the field numbers of the file format:
// the header record (when skipped) is passed as record -1, and with the
// number-column option the first field gets the number -1.
template <class Pole, class Koniec>
void przegladaj_rekordy(std::string_view tekst, std::string_view ogranicznik, bool z_naglowkiem, bool z_kolumna_numerow,
                        Pole&& pole, Koniec&& koniec) {
  Int rekord = z_naglowkiem ? -1 : 0;
  Int numer_pola = z_kolumna_numerow ? -1 : 0;
  const Int pierwsze_pole = numer_pola;
  text::przegladaj_csv(
      tekst, ogranicznik,
      [&](std::string_view wartosc) {
        if (rekord >= 0) {
          pole(rekord, numer_pola, wartosc);
        }
        ++numer_pola;
      },
      [&] {
        if (rekord >= 0) {
          koniec(rekord, numer_pola);  // numer_pola = fields left after removing the number column
        }
        ++rekord;
        numer_pola = pierwsze_pole;
      });
}

class Wyniki {
 public:
  Wyniki(Liga& liga, const Ustawienia& u) : liga_(liga), u_(u) {}

  // Field `pole` of team record `t` in the results pass.
  void pole(int t, Int numer, std::string_view wartosc) {
    const int n = liga_.n;
    if (numer < 0 || numer > n) {
      return;
    }
    liga_.wiersz = t;
    if (numer == 0) {
      liga_.nazwa[static_cast<std::size_t>(t)] = text::NazwaDoPokazania(wartosc);
      return;
    }
    const int c = static_cast<int>(numer) - 1;
    liga_.kolumna = c;
    if (c != t) {
      komorka(t, c, wartosc);
    }
  }

  // End of team record `t`, which held `pola` fields.
  void koniec(int t, Int pola) {
    const int n = liga_.n;
    liga_.wiersz = t;
    if (pola == 0) {
      // No name: the location is whatever column the reader last reached.
      blad(liga_, t, liga_.kolumna, "Wiersz " + std::to_string(t + 1) + " nie zawiera nazwy drużyny.");
    }
    // Fields 1 .. pola-1 were present; the first required one missing is column pola-1,
    // unless that is the team's own (optional) cell.
    Int c = pola - 1;
    if (c == t) {
      ++c;
    }
    if (c < n) {
      blad(liga_, t, c, "Wiersz " + std::to_string(t + 1) + " ma za mało komórek z wynikami.");
    }
    liga_.kolumna = n - 1;
  }

  // Every stored match in the reading order (rows top to bottom, columns left
  // to right), once all starting values are in: the Soviet draw limit counts
  // them together with the draws tallied before.
  void zlicz_wszystkie() {
    const auto n = static_cast<std::size_t>(liga_.n);
    for (std::size_t h = 0; h < n; ++h) {
      for (std::size_t a = 0; a < n; ++a) {
        const std::size_t i = liga_.indeks_meczu(h, a);
        if (a != h && liga_.mecze_zbramki[i] != brak_meczu) {
          ZliczMecz(liga_, u_, static_cast<int>(h), static_cast<int>(a), liga_.mecze_zbramki[i], liga_.mecze_sbramki[i],
                    liga_.walkower[i] != 0);
        }
      }
    }
  }

 private:
  void komorka(int t, int c, std::string_view wartosc) {
    const std::string& znak = u_.oznaczenie_walkowera;
    // An empty mark would be found in every cell; it means that no match is a walkover.
    if (!znak.empty() && wartosc.find(znak) != std::string_view::npos) {
      liga_.walkower[liga_.indeks_meczu(t, c)] = 1;
      bez_znaku_.clear();
      std::size_t od = 0;
      for (std::size_t p = wartosc.find(znak); p != std::string_view::npos; p = wartosc.find(znak, od)) {
        bez_znaku_.append(wartosc.substr(od, p - od));
        od = p + znak.size();
      }
      bez_znaku_.append(wartosc.substr(od));
      wartosc = bez_znaku_;
    }
    const std::string& separator = u_.separator_wyniku;
    if (separator.empty()) {
      blad(liga_, t, c, "Separator wyniku (ustawienie oznaczenia wyniku) jest pusty; wpisz np. \"-\".");
    }
    const std::size_t p = wartosc.find(separator);
    if (p == std::string_view::npos) {
      return;  // one part: no match
    }
    const std::string_view gospodarz = wartosc.substr(0, p);
    const std::string_view gosc = wartosc.substr(p + separator.size());
    if (gosc.find(separator) != std::string_view::npos) {
      return;  // three or more parts: no match
    }
    const std::optional<Int> g1 = text::parse_integer_text(gospodarz);
    const std::optional<Int> g2 = text::parse_integer_text(gosc);
    if (!g1 || !g2) {
      blad(liga_, t, c,
           "Nie można odczytać wyniku \"" + std::string(wartosc) + "\" w komórce " + Komorka(t, c) +
               ": wynik to dwie liczby bramek oddzielone znakiem \"" + separator + "\", np. 2" + separator + "1.");
    }
    // A negative score is a typing error; -999 would even read as "no match".
    if (*g1 < 0 || *g2 < 0) {
      blad(liga_, t, c,
           "Ujemna liczba bramek w wyniku \"" + std::string(wartosc) + "\" w komórce " + Komorka(t, c) + ".");
    }
    liga_.mecze_zbramki[liga_.indeks_meczu(t, c)] = static_cast<std::int32_t>(*g1);
    liga_.mecze_sbramki[liga_.indeks_meczu(t, c)] = static_cast<std::int32_t>(*g2);
  }

  Liga& liga_;
  const Ustawienia& u_;
  std::string bez_znaku_;  // the cell without its walkover marks
};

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

// The checks that need only the bytes, then the text in UTF-8. Bytes given
// as a string are given up: UTF-8 text keeps their buffer.
template <typename Bajty>
std::string Dekoduj(Liga& liga, const Ustawienia& u, Bajty&& bajty) {
  if (bajty.size() > najwiekszy_rozmiar_pliku) {
    blad(liga, -1, -1,
         "Plik jest zbyt duży: program czyta pliki do " + std::to_string(najwiekszy_rozmiar_pliku / (1024 * 1024)) +
             " MiB, a tabela krzyżowa ligi zajmuje zwykle kilka KiB. Czy to na pewno właściwy plik?");
  }
  if (!text::canonical_encoding(u.kodowanie_znakow)) {
    blad(liga, -1, -1,
         "Kodowanie znaków \"" + u.kodowanie_znakow +
             "\" nie jest obsługiwane. Wybierz na karcie Ustawienia (w pliku punktomat.ini: kodowanie_znakow) "
             "np. utf-8-sig albo windows-1250.");
  }
  std::optional<std::string> tekst = text::decode(std::forward<Bajty>(bajty), u.kodowanie_znakow);
  if (!tekst) {
    // A failed decode leaves the bytes as they were.
    const std::string_view bajty_do_podpowiedzi = bajty;
    blad(liga, -1, -1,
         "Plik zawiera bajty, których nie da się odczytać w kodowaniu \"" + u.kodowanie_znakow +
             "\". Spróbuj kodowania \"" + PodpowiedzKodowania(bajty_do_podpowiedzi, u.kodowanie_znakow) + "\".");
  }
  return std::move(*tekst);
}

void WczytajTekst(Liga& liga, const Ustawienia& u, std::string_view tekst) {
  const std::string& ogranicznik = u.separator_danych_w_pliku_csv_z_danymi;
  if (!jeden_znak(ogranicznik)) {
    blad(liga, -1, -1,
         "Separator danych \"" + ogranicznik +
             "\" nie jest jednym znakiem; pola w pliku CSV oddziela jeden znak, zwykle \";\" albo \",\".");
  }
  const bool z_naglowkiem = wlaczone(u.pomin_1_linie_w_pliku_csv_z_danymi);
  const bool z_kolumna_numerow = wlaczone(u.pomin_1_kolumne_w_pliku_csv_z_danymi);

  // First pass: count the team records; with the number column every one of
  // them needs a field to remove.
  Int rekordy = 0;
  bool pusty_rekord = false;
  przegladaj_rekordy(
      tekst, ogranicznik, z_naglowkiem, false, [](Int, Int, std::string_view) {},
      [&](Int, Int pola) {
        ++rekordy;
        pusty_rekord = pusty_rekord || pola == 0;
      });
  if (rekordy > najwiecej_druzyn) {
    blad(liga, -1, -1, "Zbyt wiele drużyn (więcej niż " + std::to_string(najwiecej_druzyn) + ").");
  }
  if (z_kolumna_numerow && pusty_rekord) {
    blad(liga, -1, -1, "Pusty wiersz w pliku z kolumną numerów.");
  }
  const int n = static_cast<int>(rekordy);
  PrzygotujLige(liga, n, u);

  // One walk for the starting values (fields n+1 .. n+18, which overwrite the
  // zeros and never fail) and the results, row by row in file order; the first
  // failure stops the read. The location is where a separate starting-value
  // pass would have left it. The tally waits until every starting value is in.
  if (n > 0) {
    liga.wiersz = n - 1;
    liga.kolumna = n + 18;
  }
  Wyniki wyniki(liga, u);
  przegladaj_rekordy(
      tekst, ogranicznik, z_naglowkiem, z_kolumna_numerow,
      [&](Int t, Int numer, std::string_view wartosc) {
        const Int k = numer - (n + 1);
        if (k >= 0) {
          if (k < static_cast<Int>(pola_startowe.size())) {
            (liga.*pola_startowe[static_cast<std::size_t>(k)])[static_cast<std::size_t>(t)] =
                text::parse_integer_text(wartosc).value_or(0);
          }
          return;
        }
        wyniki.pole(static_cast<int>(t), numer, wartosc);
      },
      [&](Int t, Int pola) { wyniki.koniec(static_cast<int>(t), pola); });
  wyniki.zlicz_wszystkie();

  // Excluded teams, 1-based, in the order entered; one "*" per listing.
  for (const Int w : liga.wykluczeni) {
    if (w < 1 || w > n) {
      blad(liga, n > 0 ? n - 1 : -1, n > 0 ? n - 1 : -1,
           "Numer wykluczonej drużyny " + std::to_string(w) + " jest spoza zakresu 1.." + std::to_string(n) +
               ": to numer wiersza drużyny w pliku (nie miejsce w tabeli), a plik ma " + std::to_string(n) +
               (n == 1 ? " drużynę." : (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) ? " drużyny." : " drużyn."));
    }
    liga.nazwa[static_cast<std::size_t>(w - 1)] += '*';
  }
}

}  // namespace

std::string NazwaKolumny(Int kolumna) {
  if (kolumna < 0) {
    return "@";
  }
  // Base 26 without a zero digit: A..Z, AA..ZZ, AAA...
  std::string nazwa;
  Int k = kolumna + 1;
  while (k > 0) {
    const Int reszta = (k - 1) % 26;
    nazwa.insert(nazwa.begin(), static_cast<char>('A' + reszta));
    k = (k - 1) / 26;
  }
  return nazwa;
}

void PrzygotujLige(Liga& liga, int n, const Ustawienia& u) {
  const auto rozmiar = static_cast<std::size_t>(n);
  liga.n = n;
  liga.nazwa.assign(rozmiar, std::string());
  for (auto pole : pola_startowe) {
    (liga.*pole).assign(rozmiar, 0);
  }
  liga.mecze_dom.assign(rozmiar, 0);
  liga.mecze_wyjazd.assign(rozmiar, 0);
  liga.mecze_zbramki.assign(rozmiar * rozmiar, brak_meczu);
  liga.mecze_sbramki.assign(rozmiar * rozmiar, brak_meczu);
  liga.walkower.assign(rozmiar * rozmiar, 0);
  liga.znak_walkowera = u.oznaczenie_walkowera;
  // The standings part belongs to the previous file; nothing may read it now.
  liga.miejsce.clear();
  liga.ex_aequo.clear();
  liga.czy_ex_aequo.clear();
  liga.losowanie.clear();
  liga.poziomy.clear();
  liga.liczba_powtorzen_kryterium_meczow_bezposrednich = 0;
}

void WczytajZBajtow(Liga& liga, const Ustawienia& u, std::string_view bajty, std::span<const Int> wykluczeni) {
  liga.wykluczeni.assign(wykluczeni.begin(), wykluczeni.end());
  liga.wiersz = -1;
  liga.kolumna = -1;
  const std::string tekst = Dekoduj(liga, u, bajty);
  WczytajTekst(liga, u, tekst);
}

void WczytajDaneOrazPoliczPunktyIBramki(Liga& liga, const Ustawienia& u, const std::string& sciezka,
                                        std::span<const Int> wykluczeni) {
  liga.wykluczeni.assign(wykluczeni.begin(), wykluczeni.end());
  liga.wiersz = -1;
  liga.kolumna = -1;
  // At most one byte past the limit, so an oversized file is refused without
  // loading it whole.
  text::BajtyPliku plik = text::CzytajPlik(sciezka, najwiekszy_rozmiar_pliku + 1);
  if (plik.blad != 0) {
    blad(liga, -1, -1,
         (plik.otwarty ? "Nie można odczytać pliku \"" : "Nie można otworzyć pliku \"") + sciezka + "\".");
  }
  std::string& bajty = plik.bajty;
  // The bytes go before the league's matrices are made, so the two never
  // take memory at the same time; UTF-8 text is the bytes themselves.
  const std::string tekst = Dekoduj(liga, u, std::move(bajty));
  std::string().swap(bajty);
  WczytajTekst(liga, u, tekst);
}

}  // namespace punktomat::league
