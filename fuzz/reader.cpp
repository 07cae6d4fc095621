// Cross-table reader from bytes. Leading option bytes choose the delimiter,
// the encoding, the header and number-column options, the scoring system,
// the result separator, the walkover mark and the excluded teams.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>
#include <vector>

#include "league/settings.h"
#include "common.h"
#include "league/cross_table_reader.h"
#include "league/league.h"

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

Ustawienia UstawieniaZ(fuzz::Opcje& o, std::vector<Int>& wykluczeni) {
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
  // Excluded numbers around the edges: below 1, up to n and beyond it.
  const int ile = o.bajt() % 4;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  fuzz::Opcje o(dane, rozmiar, 8);
  std::vector<Int> wykluczeni;
  const Ustawienia u = UstawieniaZ(o, wykluczeni);
  const std::string_view bajty = o.reszta();

  Liga swieza;
  bool udane = true;
  try {
    league::WczytajZBajtow(swieza, u, bajty, wykluczeni);
  } catch (const league::BladOdczytu& e) {
    udane = false;
    PUNKTOMAT_SPRAWDZ(e.wiersz == swieza.wiersz && e.kolumna == swieza.kolumna);
    PUNKTOMAT_SPRAWDZ(e.wiersz >= -1 && e.kolumna >= -1);
    PUNKTOMAT_SPRAWDZ(swieza.n < 0 || e.wiersz < std::max(swieza.n, 1));
  }
  if (udane) {
    SprawdzLige(swieza);
  }

  // A league state left by an earlier file must not leak into the next read.
  Liga uzywana;
  league::WczytajZBajtow(uzywana, Ustawienia{}, "A;;1-0*;2-2\nB;3-1;;0-0\nC;1-1;0-5;;4;1;2;3\n");
  bool udane_po = true;
  try {
    league::WczytajZBajtow(uzywana, u, bajty, wykluczeni);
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
