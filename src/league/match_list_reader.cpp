#include "league/match_list_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "league/cross_table_reader.h"
#include "league/match_list_internal.h"
#include "league/match_list_layout.h"
#include "text/collation.h"
#include "text/integer_text.h"
#include "text/shown_name.h"
#include "text/trim.h"

namespace punktomat::league {

namespace match_list {

namespace {

using text::Przytnij;

// Digits only, between `od` and `do_` of them. "08" -> 8.
std::optional<Int> Cyfry(std::string_view s, std::size_t od, std::size_t do_) {
  if (s.size() < od || s.size() > do_) {
    return std::nullopt;
  }
  Int w = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    w = w * 10 + (c - '0');
  }
  return w;
}

std::optional<Int> Data(std::optional<Int> r, std::optional<Int> m, std::optional<Int> d) {
  if (!r || !m || !d || *m < 1 || *m > 12 || *d < 1) {
    return std::nullopt;
  }
  const bool przestepny = (*r % 4 == 0 && *r % 100 != 0) || *r % 400 == 0;
  constexpr Int dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*d > dni[*m - 1] + (*m == 2 && przestepny ? 1 : 0)) {
    return std::nullopt;
  }
  return *r * 10000 + *m * 100 + *d;
}

// The three parts of "a<z>b<z>c", or nothing when the separator is not there twice.
std::optional<std::array<std::string_view, 3>> Trzy(std::string_view s, char z) {
  const std::size_t p1 = s.find(z);
  const std::size_t p2 = p1 == std::string_view::npos ? p1 : s.find(z, p1 + 1);
  if (p2 == std::string_view::npos || s.find(z, p2 + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::array<std::string_view, 3>{s.substr(0, p1), s.substr(p1 + 1, p2 - p1 - 1), s.substr(p2 + 1)};
}

std::optional<Int> DataIso(std::string_view s) {
  const auto c = Trzy(s, '-');
  return c ? Data(Cyfry((*c)[0], 4, 4), Cyfry((*c)[1], 1, 2), Cyfry((*c)[2], 1, 2)) : std::nullopt;
}

// Any of the forms the layouts use, told apart by their separator:
// RRRR-MM-DD, DD.MM.RRRR and DD/MM/RR or DD/MM/RRRR (RR 69..99 -> 19RR, else 20RR).
std::optional<Int> DataListy(std::string_view s) {
  s = Przytnij(s);
  if (const auto iso = DataIso(s)) {
    return iso;
  }
  if (const auto c = Trzy(s, '.')) {
    return Data(Cyfry((*c)[2], 4, 4), Cyfry((*c)[1], 1, 2), Cyfry((*c)[0], 1, 2));
  }
  if (const auto c = Trzy(s, '/')) {
    std::optional<Int> r = Cyfry((*c)[2], 2, 4);
    if (r && (*c)[2].size() == 2) {
      *r += *r >= 69 ? 1900 : 2000;
    } else if ((*c)[2].size() != 4) {
      r.reset();
    }
    return Data(r, Cyfry((*c)[1], 1, 2), Cyfry((*c)[0], 1, 2));
  }
  return std::nullopt;
}

std::string TekstDaty(Int d) {
  std::string s = std::to_string(d);
  s.insert(0, s.size() < 8 ? 8 - s.size() : 0, '0');
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
}

std::string Cytat(std::string_view s) {
  std::string w;
  w.reserve(s.size() + 2);
  w += '"';
  w += s;
  w += '"';
  return w;
}

}  // namespace

void CzytnikListy::przygotuj(std::string_view tekst) {
  liga_.wiersz = 0;
  liga_.kolumna = -1;
  sprawdz_naglowek();
  // A record takes some 40 bytes or more: room for the matches of a list
  // this long, so that the per-record tables rarely grow and copy.
  const std::size_t rekordy = tekst.size() / 40 + 16;
  mecze_.reserve(rekordy);
  // Only the columns up to the last one that this read needs are kept.
  for (std::size_t r = 0; r < liczba_rol; ++r) {
    if (potrzebna(static_cast<Rola>(r))) {
      kolumny_ = std::max(kolumny_, static_cast<std::size_t>(n_.kolumna[r]) + 1);
    }
  }
  pola_.resize(kolumny_);
  for (std::size_t r = 0; r < liczba_rol; ++r) {
    kolumna_[r] = potrzebna(static_cast<Rola>(r)) ? static_cast<std::size_t>(n_.kolumna[r]) : 0;
  }
  // Goals of one or two digits are read on the spot unless the walkover
  // mark could hide among them.
  cyfry_wprost_ = n_.uklad->uklad != UkladListy::gospodarz_gosc || u_.oznaczenie_walkowera.empty() ||
                  !Cyfra(u_.oznaczenie_walkowera[0]);
  tekst_ = tekst;
}

bool CzytnikListy::potrzebna(Rola r) const {
  switch (r) {
    case gospodarz:
    case gosc:
      return true;
    case wynik:
      return n_.kolumna[wynik] >= 0;
    case bramki_gospodarza:
    case bramki_goscia:
      return n_.kolumna[wynik] < 0;
    case kolejka:
      return g_.do_kolejki.has_value();
    case data:
      return g_.do_dnia.has_value();
    case liczba_rol:
      break;
  }
  return false;
}

void CzytnikListy::blad(const std::string& powod) { ZglosBlad(liga_, rekord_, -1, powod, true); }

void CzytnikListy::sprawdz_naglowek() {
  if (!n_.z_wynikiem) {
    blad(n_.uklad->uklad == UkladListy::gospodarz_gosc
             ? "Lista meczów nie ma kolumny Wynik ani kolumn Bramki gospodarza i Bramki gościa."
             : "Lista meczów nie ma kolumn z liczbą bramek gospodarzy i gości.");
  }
  if (g_.do_kolejki && n_.kolumna[kolejka] < 0) {
    ZglosBlad(liga_, rekord_, -1,
              "Lista meczów nie ma kolumny Kolejka, więc nie da się zbudować tabeli po kolejce " +
                  std::to_string(*g_.do_kolejki) + ".",
              true, FailureCause::round_limit);
  }
  if (g_.do_dnia && n_.kolumna[data] < 0) {
    ZglosBlad(liga_, rekord_, -1,
              "Lista meczów nie ma kolumny z datą, więc nie da się zbudować tabeli na dzień " +
                  TekstDaty(*g_.do_dnia) + ".",
              true, FailureCause::date_limit);
  }
}

// Inlined, so that the lookups of a record's two teams overlap.
[[gnu::always_inline]] inline int CzytnikListy::numer_druzyny(std::string_view pole, const char* brak) {
  const std::string_view pisownia = Przytnij(pole);
  if (pisownia.empty()) {
    blad(brak);
  }
  // Most records repeat a spelling already seen; only a new one is turned
  // into its shown name.
  const std::uint32_t d = pisownie_.znajdz(pisownia, dostepne(pisownia));
  if (d != text::NumeracjaNazw::brak) [[likely]] {
    return static_cast<int>(d);
  }
  return nowa_pisownia_druzyny(pisownia, brak);
}

// `pisownia`: not found among the spellings. Out of line: a season has
// only some twenty.
[[gnu::noinline]] int CzytnikListy::nowa_pisownia_druzyny(std::string_view pisownia, const char* brak) {
  // A team is its name as every table shows it: "Orzeł\tII" is "Orzeł II".
  std::string_view nazwa = pisownia;
  if (!text::PokazywanaBezZmian(pisownia)) {
    nazwa = Przytnij(pokazane_.emplace_back(text::NazwaDoPokazania(pisownia)));
    if (nazwa.empty()) {
      blad(brak);
    }
  }
  // A shown name that is its spelling is read in the text, where whole
  // words follow it; another is copied first.
  const std::size_t w_tekscie = nazwa.data() == pisownia.data() ? dostepne(pisownia) : nazwa.size();
  std::uint32_t numer = druzyny_.znajdz(nazwa, w_tekscie);
  if (numer == text::NumeracjaNazw::brak) {
    numer = static_cast<std::uint32_t>(druzyny_.rozmiar());
    if (numer >= static_cast<std::uint32_t>(najwiecej_druzyn)) {
      blad("Zbyt wiele drużyn (więcej niż " + std::to_string(najwiecej_druzyn) + ").");
    }
    druzyny_.dodaj_nowa(nazwa, numer, w_tekscie);
    pary_.zmiesc(numer + 1);  // every team's pairs have room from its first record on
  }
  pisownie_.dodaj_nowa(pisownia, numer, dostepne(pisownia));
  return static_cast<int>(numer);
}

// `w`: the trimmed goals field, not empty.
Int CzytnikListy::bramki(std::string_view w, bool& walkower, std::string& bufor) {
  if (std::int32_t g; cyfry_wprost_ && Bramki(w, g)) [[likely]] {
    return g;
  }
  // Only our own layout marks walkovers, in either goals column.
  if (n_.uklad->uklad == UkladListy::gospodarz_gosc && BezZnakuWalkowera(w, u_, bufor)) {
    walkower = true;
  }
  const std::optional<Int> g = text::parse_integer_text(w);
  if (!g) {
    blad("Nieprawidłowa liczba bramek: " + Cytat(w) + ".");
  }
  if (*g < 0) {
    blad("Ujemna liczba bramek: " + Cytat(w) + ".");
  }
  return *g;
}

// The score of the record; false for a match without one yet.
bool CzytnikListy::wynik_meczu(Mecz& m) {
  if (n_.kolumna[wynik] >= 0) {
    const std::string_view w = Przytnij(pole(wynik));
    if (w.empty()) {
      return false;
    }
    // The usual cell is read on the spot; the general reading decides the rest.
    const WynikKomorki k = zwykle_.przeczytaj(w, u_, bufor_);
    switch (k.rodzaj) {
      case WynikKomorki::Rodzaj::mecz:
        break;
      case WynikKomorki::Rodzaj::pusty_separator:
        blad(PowodPustegoSeparatora());
      case WynikKomorki::Rodzaj::ujemna:
        blad("Ujemna liczba bramek w wyniku: " + Cytat(w) + ".");
      case WynikKomorki::Rodzaj::bez_meczu:
      case WynikKomorki::Rodzaj::nie_liczba:
        blad("Nieprawidłowy wynik: " + Cytat(w) + " (potrzebne są dwie liczby bramek rozdzielone separatorem " +
             Cytat(u_.separator_wyniku) + ").");
    }
    m.zbramki = static_cast<std::int32_t>(k.gospodarz);
    m.sbramki = static_cast<std::int32_t>(k.gosc);
    m.walkower = k.walkower ? 1 : 0;
    return true;
  }
  const std::string_view zbramki = Przytnij(pole(bramki_gospodarza));
  const std::string_view sbramki = Przytnij(pole(bramki_goscia));
  if (zbramki.empty() && sbramki.empty()) {
    return false;
  }
  if (zbramki.empty() || sbramki.empty()) {
    blad(zbramki.empty() ? "Brak liczby bramek gospodarza." : "Brak liczby bramek gościa.");
  }
  bool walkower = false;
  m.zbramki = static_cast<std::int32_t>(bramki(zbramki, walkower, bufor_));
  m.sbramki = static_cast<std::int32_t>(bramki(sbramki, walkower, bufor2_));
  m.walkower = walkower ? 1 : 0;
  return true;
}

// Within the round and date limits, when they are set; `rozegrany`: the
// record has a score.
bool CzytnikListy::w_granicach(bool rozegrany) {
  bool w = true;
  if (g_.do_kolejki) {
    const std::string_view k = pole(kolejka);
    const std::optional<Int> numer = text::parse_integer_text(k);
    if (!numer) {
      blad("Nieprawidłowy numer kolejki: " + Cytat(Przytnij(k)) + ".");
    }
    w = *numer <= *g_.do_kolejki;
  }
  if (g_.do_dnia) {
    const std::string_view d = pole(data);
    if (!rozegrany && Przytnij(d).empty()) {
      return false;  // a fixture not yet played needs no date: it is after any day
    }
    const std::optional<Int> dzien = DataListy(d);
    if (!dzien) {
      blad("Nieprawidłowa data: " + Cytat(Przytnij(d)) +
           " (potrzebna jest data RRRR-MM-DD, DD.MM.RRRR lub DD/MM/RR).");
    }
    w = w && *dzien <= *g_.do_dnia;
  }
  return w;
}

// The current record, not blank.
void CzytnikListy::rekord() {
  Mecz m{};
  m.gospodarz = numer_druzyny(pole(gospodarz), "Brak nazwy gospodarza.");
  m.gosc = numer_druzyny(pole(gosc), "Brak nazwy gościa.");
  m.rekord = static_cast<std::int32_t>(rekord_);
  if (m.gospodarz == m.gosc) {
    blad("Drużyna " + Cytat(nazwa(m.gospodarz)) + " gra sama ze sobą.");
  }
  if (pary_.dodaj(static_cast<std::uint32_t>(m.gospodarz), static_cast<std::uint32_t>(m.gosc))) [[unlikely]] {
    const auto wczesniej = std::find_if(
        mecze_.begin(), mecze_.end(), [&](const Mecz& w) { return w.gospodarz == m.gospodarz && w.gosc == m.gosc; });
    blad("Mecz " + Cytat(nazwa(m.gospodarz)) + " – " + Cytat(nazwa(m.gosc)) + " występuje dwa razy: w wierszach " +
         std::to_string(wczesniej->rekord + 1) + " i " + std::to_string(rekord_ + 1) +
         " listy meczów (tabela krzyżowa ma na ten mecz jedną komórkę).");
  }
  const bool rozegrany = wynik_meczu(m);
  if (!w_granicach(rozegrany)) {
    m.zbramki = -1;
  } else if (rozegrany) {
    ++opis_.mecze;
  } else {
    m.zbramki = -1;
    ++opis_.bez_wyniku;
  }
  // Every record is kept: a pair given twice names the line that gave it first.
  mecze_.push_back(m);
}

// Team numbers in Polish alphabetical order (names that collate equal in
// the order of their bytes), then the matrices and the tally.
OpisListy CzytnikListy::zbuduj() {
  const text::PolskiPorzadek porzadek_polski;
  const std::size_t druzyn = druzyny_.rozmiar();
  std::vector<int> porzadek(druzyn);
  std::iota(porzadek.begin(), porzadek.end(), 0);
  // Plain names, most lists' names, are told once, not at every comparison;
  // only a pair with another name needs the collator.
  std::vector<char> prosta(druzyn);
  for (std::size_t d = 0; d < druzyn; ++d) {
    prosta[d] = text::Prosta(druzyny_.nazwa(d)) ? 1 : 0;
  }
  std::sort(porzadek.begin(), porzadek.end(), [&](int a, int b) {
    const std::string_view x = nazwa(a);
    const std::string_view y = nazwa(b);
    const int r = prosta[static_cast<std::size_t>(a)] != 0 && prosta[static_cast<std::size_t>(b)] != 0
                      ? text::PorownajProstych(x, y)
                      : porzadek_polski.porownaj_inne(x, y);
    return r != 0 ? r < 0 : x < y;
  });
  // Only names that needed the collator could have met its failure.
  if (!porzadek_polski.blad().empty()) {
    ZglosBlad(liga_, -1, -1,
              "Nie można przygotować polskiego porządku alfabetycznego (ICU: " + porzadek_polski.blad() + ").", true);
  }
  std::vector<int> numer(druzyn);
  for (std::size_t i = 0; i < porzadek.size(); ++i) {
    numer[static_cast<std::size_t>(porzadek[i])] = static_cast<int>(i);
  }

  const int n = static_cast<int>(druzyn);
  PrzygotujLige(liga_, n, u_);
  for (std::size_t t = 0; t < druzyn; ++t) {
    liga_.nazwa[static_cast<std::size_t>(numer[t])] = druzyny_.nazwa(t);
  }
  // The matrices by plain pointers, which a store of a goal cannot change.
  std::int32_t* const zbramki = liga_.mecze_zbramki.data();
  std::int32_t* const sbramki = liga_.mecze_sbramki.data();
  const int* const nr = numer.data();
  for (const Mecz& m : mecze_) {
    if (m.zbramki < 0) {
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(nr[m.gospodarz]) * druzyn + static_cast<std::size_t>(nr[m.gosc]);
    zbramki[i] = m.zbramki;
    sbramki[i] = m.sbramki;
    if (m.walkower != 0) {
      liga_.walkower[i] = true;
    }
  }
  // Tallied as the cross table written from the list will be.
  ZliczWszystkieMecze(liga_, u_);
  if (const std::optional<Int> w = OznaczWykluczonych(liga_)) {
    ZglosBlad(liga_, -1, -1, PowodWykluczonego(*w, n, true), true, FailureCause::excluded_teams);
  }
  opis_.uklad = n_.uklad->uklad;
  opis_.druzyny = n;
  return opis_;
}

}  // namespace match_list

std::optional<OpisListy> WczytajListeMeczow(Liga& liga, const Ustawienia& u, std::string& tekst,
                                            const GraniceListy& granice) {
  const std::optional<match_list::Naglowek> naglowek = match_list::Rozpoznaj(tekst);
  if (!naglowek) {
    return std::nullopt;
  }
  match_list::CzytnikListy czytnik(liga, u, granice, *naglowek);
  try {
    return czytnik.czytaj(tekst);
  } catch (const BladOdczytu&) {
    throw;
  } catch (const std::bad_alloc&) {
    ZglosBlad(liga, liga.wiersz, -1, "Za mało pamięci, by wczytać listę meczów.", true);
  } catch (const std::exception& e) {
    ZglosBlad(liga, liga.wiersz, -1, std::string("Nieoczekiwany błąd przy odczycie listy meczów: ") + e.what(), true);
  }
}

std::optional<Int> parse_iso_date(std::string_view tekst) { return match_list::DataIso(tekst); }

}  // namespace punktomat::league
