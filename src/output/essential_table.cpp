// The essential table: only the columns that decided the order, with one
// head-to-head block per level that the standings used.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "league/criteria.h"
#include "league/scoring.h"
#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "output/writers.h"

namespace punktomat::output {

namespace {

using league::MiniWartosci;
using league::PoziomMini;
using league::Szeroka;

// The season columns in their order, each shown when its setting is on.
struct KolumnaIstotnej {
  const KolumnaSezonu* kolumna;
  Int Ustawienia::*pokaz;  // null: always
};
// The matches, the points and the primary average or ratio, then each
// criterion's own column from the catalogue, in its fixed order: fewer matches
// and the alphabet have none, as "M" and the name are always shown. A
// criterion's column is the season column with its abbreviation and header.
const std::vector<KolumnaIstotnej>& kolumny_sezonu() {
  static const std::vector<KolumnaIstotnej> lista = [] {
    std::vector<KolumnaIstotnej> l = {
        {&kolumny::mecze, nullptr},
        {&kolumny::punkty, nullptr},
        {&kolumny::srednia_punktow, &Ustawienia::srednia_punktow},
        {&kolumny::iloraz_punktow, &Ustawienia::iloraz_punktow},
    };
    for (std::size_t i = 0; i < league::kOrderableCount; ++i) {
      const league::CriterionRow& r = league::criteria()[i];
      if (r.essential.abbreviation.empty()) {
        continue;
      }
      const auto* k = std::find_if(kolumny::sezonu.begin(), kolumny::sezonu.end(), [&](const KolumnaSezonu* c) {
        return c->glowka == r.essential.abbreviation && c->naglowek_csv == r.essential.csv_header;
      });
      if (k == kolumny::sezonu.end()) {
        std::abort();  // a catalogue row names a column that does not exist: caught by every test
      }
      l.push_back({*k, r.on});
    }
    return l;
  }();
  return lista;
}

// The head-to-head columns after "m" and "p"; a block's goal columns follow
// the criteria as set for either size of tie.
struct KolumnaMiniIstotnej {
  const KolumnaMini* kolumna;
  Int Ustawienia::*pokaz = nullptr;
  std::array<Int, 2> Ustawienia::*pokaz_ktorykolwiek = nullptr;
};
constexpr std::array<KolumnaMiniIstotnej, 7> kKolumnyMini = {{
    {&kolumny::mini_mecze},
    {&kolumny::mini_punkty},
    {&kolumny::mini_srednia_punktow, &Ustawienia::srednia_punktow},
    {&kolumny::mini_iloraz_punktow, &Ustawienia::iloraz_punktow},
    {&kolumny::mini_roznica_bramek, nullptr, &Ustawienia::kryterium_roznicy_bramek_w_minitabelce},
    {&kolumny::mini_zbramki_wyjazd, nullptr, &Ustawienia::kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce},
    {&kolumny::mini_zbramki, nullptr, &Ustawienia::kryterium_bramek_zdobytych_w_minitabelce},
}};

bool pokazana(const Ustawienia& u, Int Ustawienia::*pokaz, std::array<Int, 2> Ustawienia::*ktorykolwiek = nullptr) {
  if (ktorykolwiek != nullptr) {
    return wlaczone((u.*ktorykolwiek)[0]) || wlaczone((u.*ktorykolwiek)[1]);
  }
  return pokaz == nullptr || wlaczone(u.*pokaz);
}

// The heads of quotient columns end one character before their column's
// right edge, so the piece is as wide as the cells below it.
bool glowka_z_odstepem(Rodzaj r) {
  return r == Rodzaj::srednia || r == Rodzaj::iloraz_punktow || r == Rodzaj::iloraz_bramek;
}

// A team without matches has nothing to divide by; the same holds for a
// maximum of 0, which only a hand-edited points per win can give.
Szeroka maks_punktow(const Ustawienia& u, Int mecze, Int mecze_dom, Int mecze_wyjazd) {
  return mecze == 0 ? 0 : league::MaksymalnePunkty(u, mecze, mecze_dom, mecze_wyjazd);
}

// The head-to-head block of level p: "m", then the rest when the level's
// group was applied. "m" is two spaces from what precedes it.
// The three goal columns follow the mini-table's order as set.
template <class Komorka>
void blok_mini(const Ustawienia& u, bool zastosowano, Komorka&& komorka) {
  constexpr std::size_t first_goal_column = 4;
  for (std::size_t i = 0; i < kKolumnyMini.size(); ++i) {
    std::size_t j = i;
    if (i >= first_goal_column) {
      const league::Criterion c = u.head_to_head_order.full()[i - first_goal_column];
      j = first_goal_column + static_cast<std::size_t>(std::find(league::kHeadToHeadOrder.begin(),
                                                                  league::kHeadToHeadOrder.end(), c) -
                                                        league::kHeadToHeadOrder.begin());
    }
    const KolumnaMiniIstotnej& k = kKolumnyMini[j];
    if (j == 1 && !zastosowano) {
      return;
    }
    if (pokazana(u, k.pokaz, k.pokaz_ktorykolwiek)) {
      komorka(*k.kolumna, j == 0 ? 2 : 1);
    }
  }
}

// The table's columns and its rows of cells, one row at a time.
class TabelaIstotna {
 public:
  TabelaIstotna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s)
      : liga_(liga),
        u_(u),
        // Levels exist only with the head-to-head criterion on; never read
        // past the levels the standings created.
        liczba_poziomow_(wlaczone(u.kryterium_meczow_bezposrednich)
                             ? std::min(liga.liczba_powtorzen_kryterium_meczow_bezposrednich,
                                        static_cast<int>(liga.poziomy.size()))
                             : 0) {
    columns_ = {place_column(), team_column(s.ile_znakow_nazwa)};
    for (const KolumnaIstotnej& k : kolumny_sezonu()) {
      if (pokazana(u_, k.pokaz)) {
        dodaj(*k.kolumna, Szerokosc(s, *k.kolumna), " ", {}, {});
      }
    }
    for (int p = 0; p < liczba_poziomow_; ++p) {
      const auto up = static_cast<std::size_t>(p);
      std::string numer;
      if (liczba_poziomow_ > 1) {
        numer = ' ';
        numer += std::to_string(p + 1);
      }
      blok_mini(u_, !liga_.poziomy[up].lista_zastosowano.empty(), [&](const KolumnaMini& c, int odstep) {
        dodaj(c, Szerokosc(s, c, up), odstep == 2 ? "  " : " ", numer, "mecze bezpośrednie" + numer);
      });
    }
    row_.reserve(columns_.size());
  }

  std::vector<ColumnDescriptor> oddaj_kolumny() { return std::move(columns_); }

  const std::vector<Cell>& wiersz(std::size_t i) {
    const auto t = static_cast<std::size_t>(liga_.miejsce[i]);
    row_.clear();
    row_.push_back(Cell::make_place(i + 1, wartosc(liga_.czy_ex_aequo, t) != 0));
    row_.push_back(Cell::make_team(t));

    const Szeroka maks = maks_punktow(u_, wartosc(liga_.mecze, t), wartosc(liga_.mecze_dom, t),
                                      wartosc(liga_.mecze_wyjazd, t));
    for (const KolumnaIstotnej& k : kolumny_sezonu()) {
      if (pokazana(u_, k.pokaz)) {
        const KolumnaSezonu& c = *k.kolumna;
        row_.push_back(make_cell(c.rodzaj, wartosc(liga_.*c.a, t), c.b ? wartosc(liga_.*c.b, t) : 0, maks));
      }
    }

    for (int p = 0; p < liczba_poziomow_; ++p) {
      const auto up = static_cast<std::size_t>(p);
      const PoziomMini& poziom = liga_.poziomy[up];
      // Only the levels at which the team was tied; there only "m" unless its
      // group was applied. A deeper tie always lies inside an applied group, so
      // the row stays a leading part of the head.
      if (wartosc(poziom.w_remisujacych, t) == 0) {
        continue;
      }
      const MiniWartosci m = poziom.wartosci(static_cast<int>(t));
      const Szeroka maks_mini = maks_punktow(u_, m.mecze, m.mecze_dom, m.mecze_wyjazd);
      blok_mini(u_, wartosc(poziom.w_zastosowano, t) != 0, [&](const KolumnaMini& c, int) {
        row_.push_back(make_cell(c.rodzaj, m.*c.a, c.b ? m.*c.b : 0, maks_mini));
      });
    }
    return row_;
  }

 private:
  template <class Pole>
  void dodaj(const Kolumna<Pole>& k, int width, std::string_view separator, std::string_view numer,
             std::string group) {
    ColumnDescriptor d = column_descriptor(k, width, separator);
    d.csv_header += numer;
    d.head_gap = glowka_z_odstepem(k.rodzaj);
    d.group = std::move(group);
    columns_.push_back(std::move(d));
  }

  const Liga& liga_;
  const Ustawienia& u_;
  const int liczba_poziomow_;
  std::vector<ColumnDescriptor> columns_;
  std::vector<Cell> row_;
};

}  // namespace

bool WypiszTabeleIstotna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane,
                         TableSet* keep) {
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, table_kind_name(TableKind::essential), pane);
  TabelaIstotna tabela(liga, u, s);
  TableModel model(TableKind::essential, tabela.oddaj_kolumny());
  LineRenderer render(model, liga.nazwa);
  wyjscie.tekst(render.head_line());
  wyjscie.csv(render.head_record());
  const std::size_t n = std::min(szer(liga.n), liga.miejsce.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::vector<Cell>& row = tabela.wiersz(i);
    wyjscie.tekst(render.text_line(row));
    wyjscie.csv(render.csv_record(row));
    if (keep != nullptr) {
      model.add_row(row);
    }
  }
  if (keep != nullptr) {
    keep->tables.push_back(std::move(model));
  }
  return wyjscie.zamknij();
}

}  // namespace punktomat::output
