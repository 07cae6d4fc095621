#pragma once

// The columns of the standard, full and essential tables, each written once:
// its head, CSV header, width rule and cell. The width step and the writers
// both read these descriptors.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/scoring.h"
#include "league/settings.h"
#include "output/table_model.h"
#include "output/widths.h"

namespace punktomat::output {

// How a column turns its figures a (and b) into a cell, and so what widens it.
enum class Rodzaj : std::uint8_t {
  liczba,          // a
  roznica,         // a - b, plus-signed in the text
  iloraz_bramek,   // a / b; "1.000" for 0:0, "+inf" for a:0
  srednia,         // a / b; widens only under the Polish system
  iloraz_punktow,  // a / maximum attainable points; widens as the average does
};

// A column of a team's season figures (Liga) or of its head-to-head figures at
// one level (MiniWartosci).
template <class Pole>
struct Kolumna {
  std::string_view glowka;
  std::string_view naglowek_csv;
  // Its meaning as the web page's <abbr title> gives it; a column without one
  // is headed there by its CSV header.
  std::string_view znaczenie;
  Rodzaj rodzaj = Rodzaj::liczba;
  Pole a = nullptr;
  Pole b = nullptr;
  int najmniejsza = 0;  // least width
  // The width field; head-to-head columns have either one field shared by all
  // levels or one entry per level.
  int SzerokosciKolumn::*szerokosc = nullptr;
  std::vector<int> SzerokosciKolumn::*szerokosc_poziomu = nullptr;
  // The width is computed only with this setting on (null: always).
  Int Ustawienia::*warunek = nullptr;
};

using KolumnaSezonu = Kolumna<std::vector<Int> Liga::*>;
using KolumnaMini = Kolumna<Int league::MiniWartosci::*>;
// Season columns. "stracome" in the home header is the file format's own
// spelling; readers of these files expect it.
namespace kolumny {
using S = SzerokosciKolumn;
using R = Rodzaj;
inline constexpr KolumnaSezonu mecze{"M", "mecze", "mecze", R::liczba, &Liga::mecze, nullptr, 0, &S::ile_cyfr_mecze};
inline constexpr KolumnaSezonu punkty{"P", "punkty", "punkty", R::liczba, &Liga::punkty, nullptr, 0, &S::ile_cyfr_punkty};
inline constexpr KolumnaSezonu srednia_punktow{
    "ŚP", "średnia punktów", "średnia punktów", R::srednia, &Liga::punkty, &Liga::mecze, 5, &S::ile_cyfr_srednia_punktow, nullptr,
    &Ustawienia::srednia_punktow};
inline constexpr KolumnaSezonu iloraz_punktow{
    "IP", "iloraz punktów", "iloraz punktów", R::iloraz_punktow, &Liga::punkty, &Liga::mecze, 5, &S::ile_cyfr_iloraz_punktow, nullptr,
    &Ustawienia::iloraz_punktow};
inline constexpr KolumnaSezonu iloraz_bramek{
    "IB", "iloraz bramek", "iloraz bramek", R::iloraz_bramek, &Liga::zbramki, &Liga::sbramki, 2, &S::ile_cyfr_iloraz_bramek, nullptr,
    &Ustawienia::kryterium_ilorazu_bramek};
inline constexpr KolumnaSezonu roznica_bramek{
    "RB", "różnica bramek", "różnica bramek", R::roznica, &Liga::zbramki, &Liga::sbramki, 2, &S::ile_cyfr_roznica_bramek, nullptr,
    &Ustawienia::kryterium_roznicy_bramek};
inline constexpr KolumnaSezonu zbramki{"BZ", "bramki zdobyte", "bramki zdobyte", R::liczba, &Liga::zbramki, nullptr, 2,
                                       &S::ile_cyfr_zbramki};
inline constexpr KolumnaSezonu sbramki{"BS", "bramki stracone", "bramki stracone", R::liczba, &Liga::sbramki, nullptr, 2,
                                       &S::ile_cyfr_sbramki};
inline constexpr KolumnaSezonu zwyciestwa{"Z", "zwycięstwa", "zwycięstwa", R::liczba, &Liga::zwyciestwa, nullptr, 0,
                                          &S::ile_cyfr_zwyciestwa};
inline constexpr KolumnaSezonu remisy{"R", "remisy", "remisy", R::liczba, &Liga::remisy, nullptr, 0, &S::ile_cyfr_remisy};
inline constexpr KolumnaSezonu porazki{"P", "porażki", "porażki", R::liczba, &Liga::porazki, nullptr, 0, &S::ile_cyfr_porazki};
inline constexpr KolumnaSezonu zbramki_dom{"BZ", "bramki zdobyte dom", "bramki zdobyte u siebie", R::liczba, &Liga::zbramki_dom, nullptr, 2,
                                           &S::ile_cyfr_zbramki_dom};
inline constexpr KolumnaSezonu sbramki_dom{"BS", "bramki stracome dom", "bramki stracone u siebie", R::liczba, &Liga::sbramki_dom, nullptr, 2,
                                           &S::ile_cyfr_sbramki_dom};
inline constexpr KolumnaSezonu zwyciestwa_dom{"Z", "zwycięstwa dom", "zwycięstwa u siebie", R::liczba, &Liga::zwyciestwa_dom, nullptr, 0,
                                              &S::ile_cyfr_zwyciestwa_dom};
inline constexpr KolumnaSezonu remisy_dom{"R", "remisy dom", "remisy u siebie", R::liczba, &Liga::remisy_dom, nullptr, 0,
                                          &S::ile_cyfr_remisy_dom};
inline constexpr KolumnaSezonu porazki_dom{"P", "porażki dom", "porażki u siebie", R::liczba, &Liga::porazki_dom, nullptr, 0,
                                           &S::ile_cyfr_porazki_dom};
inline constexpr KolumnaSezonu zbramki_wyjazd{"BZ", "bramki zdobyte wyjazd", "bramki zdobyte na wyjeździe", R::liczba, &Liga::zbramki_wyjazd,
                                              nullptr, 2, &S::ile_cyfr_zbramki_wyjazd};
inline constexpr KolumnaSezonu sbramki_wyjazd{"BS", "bramki stracone wyjazd", "bramki stracone na wyjeździe", R::liczba, &Liga::sbramki_wyjazd,
                                              nullptr, 2, &S::ile_cyfr_sbramki_wyjazd};
inline constexpr KolumnaSezonu zwyciestwa_wyjazd{"Z", "zwycięstwa wyjazd", "zwycięstwa na wyjeździe", R::liczba, &Liga::zwyciestwa_wyjazd,
                                                 nullptr, 0, &S::ile_cyfr_zwyciestwa_wyjazd};
inline constexpr KolumnaSezonu remisy_wyjazd{"R", "remisy wyjazd", "remisy na wyjeździe", R::liczba, &Liga::remisy_wyjazd, nullptr, 0,
                                             &S::ile_cyfr_remisy_wyjazd};
inline constexpr KolumnaSezonu porazki_wyjazd{"P", "porażki wyjazd", "porażki na wyjeździe", R::liczba, &Liga::porazki_wyjazd, nullptr, 0,
                                              &S::ile_cyfr_porazki_wyjazd};
// The away wins as the essential table shows them: at least as wide as "ZW".
inline constexpr KolumnaSezonu zwyciestwa_wyjazd_istotna{
    "ZW", "zwycięstwa wyjazd", "zwycięstwa na wyjeździe", R::liczba, &Liga::zwyciestwa_wyjazd, nullptr, 2,
    &S::ile_cyfr_zwyciestwa_wyjazd_do_istotnej};
// The away goals as the essential table shows them: at least as wide as "BZW".
// Its page head has always been its CSV header, without a meaning.
inline constexpr KolumnaSezonu zbramki_wyjazd_istotna{
    "BZW", "bramki zdobyte wyjazd", "", R::liczba, &Liga::zbramki_wyjazd, nullptr, 3,
    &S::ile_cyfr_zbramki_wyjazd_do_istotnej, nullptr, &Ustawienia::kryterium_bramek_wyjazdowych};
inline constexpr KolumnaSezonu ranking{"R", "ranking", "ranking", R::liczba, &Liga::ranking, nullptr, 0, &S::ile_cyfr_ranking,
                                       nullptr, &Ustawienia::kryterium_rankingu};
inline constexpr KolumnaSezonu losowanie{"L", "losowanie", "losowanie", R::liczba, &Liga::losowanie, nullptr, 0,
                                         &S::ile_cyfr_losowanie, nullptr, &Ustawienia::kryterium_losowania};

inline constexpr std::array<const KolumnaSezonu*, 25> sezonu = {
    &mecze,          &punkty,         &srednia_punktow,   &iloraz_punktow,
    &iloraz_bramek,  &roznica_bramek, &zbramki,           &sbramki,
    &zwyciestwa,     &remisy,         &porazki,           &zbramki_dom,
    &sbramki_dom,    &zwyciestwa_dom, &remisy_dom,        &porazki_dom,
    &zbramki_wyjazd, &sbramki_wyjazd, &zwyciestwa_wyjazd, &zwyciestwa_wyjazd_istotna,
    &remisy_wyjazd,  &porazki_wyjazd, &ranking,           &losowanie,
    &zbramki_wyjazd_istotna};

// Head-to-head columns of one level; the CSV headers get the level number when
// there are several levels.
using M = league::MiniWartosci;
inline constexpr KolumnaMini mini_mecze{"m", "mb mecze", "mecze w meczach bezpośrednich", R::liczba, &M::mecze, nullptr, 0, nullptr,
                                        &S::ile_cyfr_mini_mecze};
inline constexpr KolumnaMini mini_punkty{"p", "mb punkty", "punkty w meczach bezpośrednich", R::liczba, &M::punkty, nullptr, 0, nullptr,
                                         &S::ile_cyfr_mini_punkty};
inline constexpr KolumnaMini mini_srednia_punktow{
    "śp", "mb średnia punktów", "średnia punktów w meczach bezpośrednich", R::srednia, &M::punkty, &M::mecze, 5, &S::ile_cyfr_mini_srednia_punktow, nullptr,
    &Ustawienia::srednia_punktow};
inline constexpr KolumnaMini mini_iloraz_punktow{
    "ip", "mb iloraz punktów", "iloraz punktów w meczach bezpośrednich", R::iloraz_punktow, &M::punkty, &M::mecze, 5, &S::ile_cyfr_mini_iloraz_punktow, nullptr,
    &Ustawienia::iloraz_punktow};
inline constexpr KolumnaMini mini_roznica_bramek{"rb", "mb różnica bramek", "różnica bramek w meczach bezpośrednich", R::roznica, &M::zbramki, &M::sbramki, 2,
                                                 nullptr, &S::ile_cyfr_mini_roznica_bramek};
inline constexpr KolumnaMini mini_zbramki_wyjazd{"bzw", "mb bramki zdobyte wyjazd", "bramki zdobyte na wyjeździe w meczach bezpośrednich", R::liczba, &M::zbramki_wyjazd,
                                                 nullptr, 3, nullptr, &S::ile_cyfr_mini_zbramki_wyjazd};
inline constexpr KolumnaMini mini_zbramki{"bz", "mb bramki zdobyte", "bramki zdobyte w meczach bezpośrednich", R::liczba, &M::zbramki, nullptr, 2, nullptr,
                                          &S::ile_cyfr_mini_zbramki};

inline constexpr std::array<const KolumnaMini*, 7> mini = {
    &mini_mecze,          &mini_punkty,         &mini_srednia_punktow, &mini_iloraz_punktow,
    &mini_roznica_bramek, &mini_zbramki_wyjazd, &mini_zbramki};
}  // namespace kolumny

// Reads that stay in range even if a vector is shorter than the league: no
// writer may read past an array, whatever the standings left.
template <typename T>
T wartosc(const std::vector<T>& v, std::size_t i) {
  return i < v.size() ? v[i] : T{};
}

inline std::string_view nazwa_druzyny(const Liga& liga, std::size_t t) {
  return t < liga.nazwa.size() ? std::string_view(liga.nazwa[t]) : std::string_view();
}

inline int Szerokosc(const SzerokosciKolumn& s, const KolumnaSezonu& k) { return s.*k.szerokosc; }
inline int Szerokosc(const SzerokosciKolumn& s, const KolumnaMini& k, std::size_t poziom) {
  if (k.szerokosc != nullptr) {
    return s.*k.szerokosc;
  }
  return wartosc(s.*k.szerokosc_poziomu, poziom);
}

// The width rule of a column over teams 0..n-1 with figures a and b.
int SzerokoscKolumny(const Liga& liga, const Ustawienia& u, Rodzaj rodzaj, int najmniejsza, const std::vector<Int>& a,
                     const std::vector<Int>& b);

// The cell of figures a and b; `maks` is the maximum attainable points of
// the row, read only by the points ratio.
Cell make_cell(Rodzaj rodzaj, Int a, Int b, league::Szeroka maks);
// The cell as the text table shows it.
void KomorkaTekstu(std::string& out, Rodzaj rodzaj, Int a, Int b, league::Szeroka maks);

CellType cell_type(Rodzaj rodzaj);

// The model's descriptor of a column: its heads, meaning and cell type, at
// `width` characters after `separator` in the text table.
template <class Pole>
ColumnDescriptor column_descriptor(const Kolumna<Pole>& k, int width, std::string_view separator) {
  ColumnDescriptor d;
  d.text_head = k.glowka;
  d.csv_header = k.naglowek_csv;
  d.abbreviation = k.znaczenie.empty() ? k.naglowek_csv : k.glowka;
  d.meaning = k.znaczenie;
  d.type = cell_type(k.rodzaj);
  d.width = width;
  d.separator = separator;
  return d;
}
// The place and team columns that open the standard, full and essential tables.
ColumnDescriptor place_column();
ColumnDescriptor team_column(int width);

// A run of season columns in a text line: each after its separator, the
// dashed ones filled with dashes ("Z—R—P", "12——5—13").
struct KomorkaBloku {
  const KolumnaSezonu* kolumna;
  std::string_view przed;
  bool kreski = false;
};

// The standard table's columns after the name; the full table's home and away blocks.
extern const std::array<KomorkaBloku, 7> kBlokCalosci;
extern const std::array<KomorkaBloku, 5> kBlokDomowy;
extern const std::array<KomorkaBloku, 5> kBlokWyjazdowy;

}  // namespace punktomat::output
