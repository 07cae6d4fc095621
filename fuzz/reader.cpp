// The league reader from bytes: cross tables and match lists. Leading option
// bytes choose the delimiter, the encoding, the header and number-column
// options, the scoring system, the result separator, the walkover mark, the
// excluded teams and a match list's round or date limit. A list read
// successfully is written as a cross table and read back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <string_view>
#include <vector>

#include "league/settings.h"
#include "common.h"
#include "league/cross_table_reader.h"
#include "league/league.h"
#include "league/reader.h"
#include "output/input_cross_table.h"
#include "output/sink.h"

namespace {

using namespace punktomat;
using league::Liga;

constexpr const char* kOgraniczniki[] = {";", ",", "\t", "|", " ", "", ";;", "ą", ":", "\"", "\n"};
constexpr const char* kKodowania[] = {
    "utf-8-sig", "windows-1250", "iso-8859-2", "mac_latin2", "iso-8859-1", "windows-1251", "windows-1252",
    "windows-1257", "ascii", "utf-8", "utf-16", "latin2", "bogus", "UTF8", "cp1250", "", "utf-8-sig "};
constexpr const char* kSeparatory[] = {"-", ":", " : ", "", "--", "-1", "ab", "*", ";"};
constexpr const char* kWalkowery[] = {"*", "", "wo", "**", "-", "*-", " "};

void UstawSystem(Ustawienia& u, int ktory) {
  Int* systemy[] = {&u.system_polski,   &u.system_albanski, &u.system_bulgarski, &u.system_francuski,
                    &u.system_grecki,   &u.system_iracki,   &u.system_irlandzki, &u.system_radziecki};
  if (ktory < 8) {
    *systemy[ktory] = 1;
  }
}

Ustawienia UstawieniaZ(fuzz::Opcje& o, std::vector<Int>& wykluczeni, league::GraniceListy& granice) {
  Ustawienia u;
  u.separator_danych_w_pliku_csv_z_danymi = o.wybierz(kOgraniczniki);
  u.kodowanie_znakow = o.wybierz(kKodowania);
  const std::uint8_t flagi = o.bajt();
  u.pomin_1_linie_w_pliku_csv_z_danymi = flagi & 1;
  u.pomin_1_kolumne_w_pliku_csv_z_danymi = (flagi >> 1) & 1;
  UstawSystem(u, (flagi >> 2) % 10);
  u.punkty_za_zwyciestwo = (flagi & 0x40) ? 2 : 3;
  u.limit_remisow = (flagi & 0x80) ? 1 : 10;
  u.separator_wyniku = o.wybierz(kSeparatory);
  u.oznaczenie_walkowera = o.wybierz(kWalkowery);
  // Excluded numbers around the edges: below 1, up to n and beyond it. The
  // same byte's higher bits set a round or date limit for match lists.
  const std::uint8_t bajt_wykluczonych = o.bajt();
  if (bajt_wykluczonych & 4) {
    granice.do_kolejki = bajt_wykluczonych >> 4;
  }
  if (bajt_wykluczonych & 8) {
    granice.do_dnia = 20240101 + (bajt_wykluczonych >> 4);
  }
  const int ile = bajt_wykluczonych % 4;
  for (int i = 0; i < ile; ++i) {
    wykluczeni.push_back(static_cast<std::int8_t>(o.bajt()) % 8);
  }
  return u;
}

// Everything the reader fills, compared field by field.
bool TakieSameSezony(const Liga& a, const Liga& b) {
  return a.n == b.n && a.nazwa == b.nazwa && a.ranking == b.ranking && a.mecze == b.mecze && a.punkty == b.punkty &&
         a.zbramki == b.zbramki && a.sbramki == b.sbramki && a.zwyciestwa == b.zwyciestwa && a.remisy == b.remisy &&
         a.porazki == b.porazki && a.zbramki_dom == b.zbramki_dom && a.sbramki_dom == b.sbramki_dom &&
         a.zwyciestwa_dom == b.zwyciestwa_dom && a.remisy_dom == b.remisy_dom && a.porazki_dom == b.porazki_dom &&
         a.zbramki_wyjazd == b.zbramki_wyjazd && a.sbramki_wyjazd == b.sbramki_wyjazd &&
         a.zwyciestwa_wyjazd == b.zwyciestwa_wyjazd && a.remisy_wyjazd == b.remisy_wyjazd &&
         a.porazki_wyjazd == b.porazki_wyjazd && a.mecze_dom == b.mecze_dom && a.mecze_wyjazd == b.mecze_wyjazd &&
         a.mecze_zbramki == b.mecze_zbramki && a.mecze_sbramki == b.mecze_sbramki && a.walkower == b.walkower &&
         a.znak_walkowera == b.znak_walkowera;
}

void SprawdzLige(const Liga& l) {
  const auto n = static_cast<std::size_t>(l.n);
  PUNKTOMAT_SPRAWDZ(l.n >= 0);
  for (const auto* v : {&l.ranking, &l.mecze, &l.punkty, &l.zbramki, &l.sbramki, &l.zwyciestwa, &l.remisy,
                        &l.porazki, &l.zbramki_dom, &l.sbramki_dom, &l.zwyciestwa_dom, &l.remisy_dom,
                        &l.porazki_dom, &l.zbramki_wyjazd, &l.sbramki_wyjazd, &l.zwyciestwa_wyjazd,
                        &l.remisy_wyjazd, &l.porazki_wyjazd, &l.mecze_dom, &l.mecze_wyjazd}) {
    PUNKTOMAT_SPRAWDZ(v->size() == n);
  }
  PUNKTOMAT_SPRAWDZ(l.nazwa.size() == n);
  PUNKTOMAT_SPRAWDZ(l.mecze_zbramki.size() == n * n && l.mecze_sbramki.size() == n * n && l.walkower.size() == n * n);
  for (const auto& nazwa : l.nazwa) {
    PUNKTOMAT_SPRAWDZ(fuzz::PoprawneUtf8(nazwa));
  }
  for (int t = 0; t < l.n; ++t) {
    PUNKTOMAT_SPRAWDZ(!l.rozegrany(t, t));
  }
}

// The cross table written from a list reads back, with the same settings, as
// the same season.
void SprawdzZapisanaTabele(const Liga& lista, const Ustawienia& u) {
  if (!output::PowodNieczytelnychWynikow(u).empty()) {
    return;
  }
  output::MemorySink rekordy;
  output::WypiszTabeleKrzyzowaWejsciowa(lista, u, rekordy);
  std::string tekst;
  for (const auto& r : rekordy.lines) {
    tekst += r;
    tekst += '\n';
  }
  Liga z_tabeli;
  z_tabeli.wykluczeni = lista.wykluczeni;
  try {
    league::WczytajTabeleKrzyzowa(z_tabeli, u, tekst);
  } catch (const league::BladOdczytu& e) {
    std::fprintf(stderr, "%s\n%s\n", e.what(), tekst.c_str());
    PUNKTOMAT_SPRAWDZ(!"the written cross table reads back");
  }
  PUNKTOMAT_SPRAWDZ(TakieSameSezony(lista, z_tabeli));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  fuzz::Opcje o(dane, rozmiar, 8);
  std::vector<Int> wykluczeni;
  league::GraniceListy granice;
  const Ustawienia u = UstawieniaZ(o, wykluczeni, granice);
  const std::string_view bajty = o.reszta();

  Liga swieza;
  bool udane = true;
  std::optional<league::OpisListy> lista;
  try {
    lista = league::WczytajLigeZBajtow(swieza, u, bajty, wykluczeni, granice);
  } catch (const league::BladOdczytu& e) {
    udane = false;
    PUNKTOMAT_SPRAWDZ(e.wiersz == swieza.wiersz && e.kolumna == swieza.kolumna);
    PUNKTOMAT_SPRAWDZ(e.wiersz >= -1 && e.kolumna >= -1);
    if (e.w_liscie_meczow) {
      // A record of the list, the header included, or none.
      PUNKTOMAT_SPRAWDZ(e.kolumna == -1);
    } else {
      PUNKTOMAT_SPRAWDZ(swieza.n < 0 || e.wiersz < std::max(swieza.n, 1));
    }
  }
  if (udane) {
    SprawdzLige(swieza);
  }
  if (udane && lista) {
    PUNKTOMAT_SPRAWDZ(lista->druzyny == swieza.n && lista->bez_wyniku >= 0);
    Int rozegrane = 0;
    for (int h = 0; h < swieza.n; ++h) {
      for (int a = 0; a < swieza.n; ++a) {
        rozegrane += swieza.rozegrany(h, a) ? 1 : 0;
      }
    }
    PUNKTOMAT_SPRAWDZ(lista->mecze == rozegrane);
    SprawdzZapisanaTabele(swieza, u);
  }

  // A league state left by an earlier file must not leak into the next read.
  Liga uzywana;
  league::WczytajZBajtow(uzywana, Ustawienia{}, "A;;1-0*;2-2\nB;3-1;;0-0\nC;1-1;0-5;;4;1;2;3\n");
  bool udane_po = true;
  try {
    league::WczytajLigeZBajtow(uzywana, u, bajty, wykluczeni, granice);
  } catch (const league::BladOdczytu& e) {
    udane_po = false;
    PUNKTOMAT_SPRAWDZ(e.wiersz == swieza.wiersz && e.kolumna == swieza.kolumna);
  }
  PUNKTOMAT_SPRAWDZ(udane == udane_po);
  if (udane) {
    PUNKTOMAT_SPRAWDZ(TakieSameSezony(swieza, uzywana));
  }
  return 0;
}
