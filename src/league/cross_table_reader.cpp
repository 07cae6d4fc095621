#include "league/cross_table_reader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "league/read_warnings.h"
#include "text/csv.h"
#include "text/encoding.h"
#include "text/huge_pages.h"
#include "text/integer_text.h"
#include "text/shown_name.h"
#include "text/utf8.h"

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
  ZglosBlad(liga, wiersz, kolumna, powod);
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
  Wyniki(Liga& liga, const Ustawienia& u) : liga_(liga), u_(u), zwykle_(u), uncounted_(u) {}

  const UncountedCells& uncounted() const { return uncounted_; }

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

 private:
  void komorka(int t, int c, std::string_view wartosc) {
    // Nearly every cell of a league has the usual form, read without a call.
    const WynikKomorki w = zwykle_.przeczytaj(wartosc, u_, bez_znaku_);
    if (w.walkower) {
      liga_.walkower[liga_.indeks_meczu(t, c)] = true;
    }
    const std::string& separator = u_.separator_wyniku;
    switch (w.rodzaj) {
      case WynikKomorki::Rodzaj::bez_meczu:
        // An empty cell is the usual unplayed match; one with a digit was meant as a result.
        if (!wartosc.empty() && looks_like_result(wartosc)) {
          uncounted_.not_counted(t, c, wartosc);
        }
        return;
      case WynikKomorki::Rodzaj::pusty_separator:
        blad(liga_, t, c, PowodPustegoSeparatora());
      case WynikKomorki::Rodzaj::nie_liczba:
        blad(liga_, t, c,
             "Nie można odczytać wyniku \"" + std::string(w.bez_znaku) + "\" w komórce " + Komorka(t, c) +
                 ": wynik to dwie liczby bramek oddzielone znakiem \"" + separator + "\", np. 2" + separator + "1.");
      case WynikKomorki::Rodzaj::ujemna:
        blad(liga_, t, c,
             "Ujemna liczba bramek w wyniku \"" + std::string(w.bez_znaku) + "\" w komórce " + Komorka(t, c) + ".");
      case WynikKomorki::Rodzaj::mecz:
        uncounted_.counted();
        break;
    }
    liga_.mecze_zbramki[liga_.indeks_meczu(t, c)] = static_cast<std::int32_t>(w.gospodarz);
    liga_.mecze_sbramki[liga_.indeks_meczu(t, c)] = static_cast<std::int32_t>(w.gosc);
  }

  Liga& liga_;
  const Ustawienia& u_;
  ZwykleKomorki zwykle_;
  std::string bez_znaku_;  // the cell without its walkover marks
  UncountedCells uncounted_;
};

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
  if (tekst.find('"') == std::string_view::npos) {
    // Without quotes a record is a line: the line ends alone are found, a
    // few bits per 64 bytes, instead of every field.
    text::csv_detail::Skaner konce_linii(tekst, "\n");
    bool naglowek = z_naglowkiem;
    for (std::size_t i = 0; i < tekst.size();) {
      const std::size_t j = konce_linii.koniec_pola(i);
      if (!naglowek) {
        ++rekordy;
        pusty_rekord = pusty_rekord || j == i;
      }
      naglowek = false;
      if (j >= tekst.size()) {
        break;
      }
      i = text::csv_detail::za_koncem_linii(tekst, j);
    }
  } else {
    przegladaj_rekordy(
        tekst, ogranicznik, z_naglowkiem, false, [](Int, Int, std::string_view) {},
        [&](Int, Int pola) {
          ++rekordy;
          pusty_rekord = pusty_rekord || pola == 0;
        });
  }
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
  try {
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
  } catch (const BladOdczytu& e) {
    // A header row read as a team is the likeliest cause of a failure in a
    // well-made table: said after the reason.
    if (const std::string hint = header_row_hint(tekst, u); !hint.empty()) {
      throw BladOdczytu(e.wiersz, e.kolumna, std::string(e.what()) + " " + hint, e.w_liscie_meczow, e.cause);
    }
    throw;
  }
  if (wyniki.uncounted().report(liga.warnings)) {
    if (std::string hint = header_row_hint(tekst, u); !hint.empty()) {
      liga.warnings.push_back(std::move(hint));
    }
  }
  // Every starting value is in before the tally: the Soviet draw limit counts
  // them together with the draws tallied before.
  ZliczWszystkieMecze(liga, u);

  if (const std::optional<Int> w = OznaczWykluczonych(liga)) {
    ZglosBlad(liga, n > 0 ? n - 1 : -1, n > 0 ? n - 1 : -1, PowodWykluczonego(*w, n, false), false,
              FailureCause::excluded_teams);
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
  // The matrices are most of the memory of a large league: on huge pages
  // before they are first filled (see text::DuzeStrony).
  const auto macierz = [rozmiar](auto& m, auto wartosc) {
    m.clear();
    m.reserve(rozmiar * rozmiar);
    text::DuzeStrony(m);
    m.assign(rozmiar * rozmiar, wartosc);
  };
  macierz(liga.mecze_zbramki, brak_meczu);
  macierz(liga.mecze_sbramki, brak_meczu);
  liga.walkower.assign(rozmiar * rozmiar, false);
  liga.znak_walkowera = u.oznaczenie_walkowera;
  // The standings part belongs to the previous file; nothing may read it now.
  liga.miejsce.clear();
  liga.ex_aequo.clear();
  liga.czy_ex_aequo.clear();
  liga.losowanie.clear();
  liga.poziomy.clear();
  liga.liczba_powtorzen_kryterium_meczow_bezposrednich = 0;
}

void WczytajTabeleKrzyzowa(Liga& liga, const Ustawienia& u, std::string_view tekst) { WczytajTekst(liga, u, tekst); }

void WczytajZBajtow(Liga& liga, const Ustawienia& u, std::string_view bajty, std::span<const Int> wykluczeni) {
  liga.wykluczeni.assign(wykluczeni.begin(), wykluczeni.end());
  WczytajTekst(liga, u, TekstZBajtow(liga, u, bajty));
}

void WczytajDaneOrazPoliczPunktyIBramki(Liga& liga, const Ustawienia& u, const std::string& sciezka,
                                        std::span<const Int> wykluczeni) {
  liga.wykluczeni.assign(wykluczeni.begin(), wykluczeni.end());
  // The bytes go before the league's matrices are made, so the two never
  // take memory at the same time; UTF-8 text is the bytes themselves.
  WczytajTekst(liga, u, TekstPliku(liga, u, sciezka));
}

}  // namespace punktomat::league
