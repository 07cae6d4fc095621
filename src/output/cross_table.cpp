// The cross table re-sorted by final place: CSV with team names, text with
// place numbers and every column sized to its own results.
//
// A league of 2000 teams gives 4 million cells, so lines are built by
// appending into one reused buffer and the column widths come from a single
// row-major pass over the result matrices.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "output/table_model.h"
#include "output/writers.h"

namespace punktomat::output {

namespace {

// Goals and place numbers are ASCII digits, so bytes and characters agree in
// these cells.

struct Szerokosci {
  std::vector<std::size_t> wz, ws;  // home / away goals, per column team, at least 1
  std::vector<std::uint8_t> wm;     // some match of the column carries the walkover mark
};

// Characters of a goal count as written; most are one or two digits.
std::size_t cyfry(std::int32_t v) {
  if (v >= 0 && v < 100) {
    return v < 10 ? 1 : 2;
  }
  return Liczba(v).size();
}

// Widths depend on team numbers only, never on the place order.
Szerokosci szerokosci_kolumn(const Liga& liga) {
  const auto n = static_cast<std::size_t>(std::max(liga.n, 0));
  Szerokosci s{std::vector<std::size_t>(n, 1), std::vector<std::size_t>(n, 1), std::vector<std::uint8_t>(n, 0)};
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t b = 0; b < n; ++b) {
      const std::size_t i = liga.indeks_meczu(k, b);
      if (liga.walkower[i]) {
        s.wm[b] = 1;
      }
      const std::int32_t z = liga.mecze_zbramki[i];
      if (k == b || z == league::brak_meczu) {
        continue;
      }
      s.wz[b] = std::max(s.wz[b], cyfry(z));
      s.ws[b] = std::max(s.ws[b], cyfry(liga.mecze_sbramki[i]));
    }
  }
  return s;
}

// Writes a row through a pointer into a buffer that the caller sized for it:
// no capacity check per piece, which a row of thousands of cells would pay.
class Pisak {
 public:
  explicit Pisak(char* p) : p_(p) {}
  void znak(char c) { *p_++ = c; }
  void spacje(std::size_t k) {
    std::memset(p_, ' ', k);
    p_ += k;
  }
  void tekst(std::string_view s) {
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  // Goals are mostly one or two digits; the digits written, counted.
  std::size_t liczba(std::int32_t v) {
    if (v >= 0 && v < 10) {
      *p_++ = static_cast<char>('0' + v);
      return 1;
    }
    if (v >= 10 && v < 100) {
      *p_++ = static_cast<char>('0' + v / 10);
      *p_++ = static_cast<char>('0' + v % 10);
      return 2;
    }
    const Liczba l(v);
    tekst(l.tekst());
    return l.size();
  }
  // ("7", 3) -> "  7" for digits, whose bytes are characters.
  void do_prawej(std::string_view cyfry, std::size_t w) {
    if (cyfry.size() < w) {
      spacje(w - cyfry.size());
    }
    tekst(cyfry);
  }
  void liczba_do_prawej(std::int32_t v, std::size_t w) {
    if (v >= 0 && v < 10 && w >= 1) {
      spacje(w - 1);
      znak(static_cast<char>('0' + v));
      return;
    }
    do_prawej(Liczba(v).tekst(), w);
  }
  const char* koniec() const { return p_; }

 private:
  char* p_;
};

// From this many teams on, the CSV file is written beside the text table
// (see PosortujOrazWypiszTabeleKrzyzowa); below it a thread's start costs
// more than the file takes.
constexpr std::size_t druzyn_dla_watku = 200;

// Places to show; never more than the place order holds.
std::size_t liczba_miejsc(const Liga& liga) {
  return std::min(static_cast<std::size_t>(std::max(liga.n, 0)), liga.miejsce.size());
}

// A team's row of each goals matrix, copied in order: the columns are read in
// place order, all over the row, which straight from a matrix of tens of MiB
// would miss the cache at nearly every cell. The row's walkover flags are bits,
// a few hundred bytes that stay in the cache where they are. Whole rows: a
// place order shorter than the league still names any team.
class WierszMacierzy {
 public:
  explicit WierszMacierzy(const Liga& liga)
      : liga_(liga), n_(static_cast<std::size_t>(std::max(liga.n, 0))), zbramki_(n_), sbramki_(n_) {}
  void wczytaj(std::size_t a) {
    poczatek_ = liga_.indeks_meczu(a, std::size_t{0});
    const auto p = static_cast<std::ptrdiff_t>(poczatek_);
    std::copy_n(liga_.mecze_zbramki.begin() + p, n_, zbramki_.begin());
    std::copy_n(liga_.mecze_sbramki.begin() + p, n_, sbramki_.begin());
  }
  std::int32_t zbramki(std::size_t b) const { return zbramki_[b]; }
  std::int32_t sbramki(std::size_t b) const { return sbramki_[b]; }
  bool walkower(std::size_t b) const { return liga_.walkower[poczatek_ + b]; }

 private:
  const Liga& liga_;
  std::size_t n_;
  std::size_t poczatek_ = 0;
  std::vector<std::int32_t> zbramki_, sbramki_;
};

// The rows of the table in place order as cells: the place, the team, then
// one cell per column team, in place order too.
class WierszeKrzyzowej {
 public:
  explicit WierszeKrzyzowej(const Liga& liga)
      : liga_(liga), n_(liczba_miejsc(liga)), macierz_(liga), wiersz_(n_ + 2) {}
  std::size_t size() const { return n_; }
  std::span<const Cell> wiersz(std::size_t p) {
    const auto a = static_cast<std::size_t>(liga_.miejsce[p]);
    macierz_.wczytaj(a);
    wiersz_[0] = Cell::make_place(p + 1, false);
    wiersz_[1] = Cell::make_team(a);
    Cell* komorka = wiersz_.data() + 2;
    for (std::size_t q = 0; q < n_; ++q) {
      const auto b = static_cast<std::size_t>(liga_.miejsce[q]);
      const std::int32_t z = macierz_.zbramki(b);
      if (a == b) {
        komorka[q] = Cell::make_diagonal();
      } else if (z == league::brak_meczu) {
        komorka[q] = Cell();
      } else {
        komorka[q] = Cell::make_score(z, macierz_.sbramki(b), macierz_.walkower(b));
      }
    }
    return wiersz_;
  }

 private:
  const Liga& liga_;
  std::size_t n_;
  WierszMacierzy macierz_;
  std::vector<Cell> wiersz_;
};

// `wyslij(std::string_view)` takes each record in turn.
template <class Wyslij>
void zapisz_csv(const Liga& liga, const Ustawienia& u, Wyslij&& wyslij) {
  const std::size_t n = liczba_miejsc(liga);
  const std::string& separator = u.separator_wyniku;
  const std::string& znak = liga.znak_walkowera;
  // Goals are digits; only the separator or the mark can force quoting.
  const bool cytuj = pole_csv_w_cudzyslowie(separator + znak);

  std::string linia = "gospodarz\\gość";
  for (std::size_t q = 0; q < n; ++q) {
    linia += ';';
    pole_csv(linia, nazwa_druzyny(liga, static_cast<std::size_t>(liga.miejsce[q])));
  }
  wyslij(linia);

  // Every cell at its widest: two goal counts of an int32, the separator and
  // the mark, each doubled when quoted, with the quotes and the delimiter.
  const std::size_t komorka_max = 2 * (2 * 11 + separator.size() + znak.size()) + 3;
  std::string wiersz;
  std::string komorka;
  WierszeKrzyzowej wiersze(liga);
  for (std::size_t p = 0; p < n; ++p) {
    const std::span<const Cell> cells = wiersze.wiersz(p);
    linia.clear();
    pole_csv(linia, nazwa_druzyny(liga, cells[1].team));
    wiersz.resize(linia.size() + n * komorka_max);
    std::memcpy(wiersz.data(), linia.data(), linia.size());
    // Rows run to millions of cells: written through a pointer into room
    // sized above, with no capacity check or temporary string per cell.
    Pisak w(wiersz.data() + linia.size());
    for (const Cell& c : cells.subspan(2)) {
      w.znak(';');
      if (c.type != CellType::score) {
        continue;
      }
      if (!cytuj) {
        w.liczba(c.goals[0]);
        w.tekst(separator);
        w.liczba(c.goals[1]);
        if (c.walkover()) {
          w.tekst(znak);
        }
        continue;
      }
      komorka.clear();
      append_cell_csv(komorka, c, separator, znak);
      linia.clear();
      pole_csv(linia, komorka);
      w.tekst(linia);
    }
    wyslij(std::string_view(wiersz.data(), static_cast<std::size_t>(w.koniec() - wiersz.data())));
  }
}

// The table's columns: the place (not in the CSV file), the team, then one
// column per team in place order, headed by its place number in the text and
// by its name in the CSV file.
std::vector<ColumnDescriptor> kolumny_tabeli(const Liga& liga) {
  ColumnDescriptor place = place_column();
  place.in_csv = false;
  ColumnDescriptor team = team_column(0);
  team.csv_header = "gospodarz\\gość";
  std::vector<ColumnDescriptor> k{std::move(place), std::move(team)};
  const std::size_t n = liczba_miejsc(liga);
  k.reserve(n + 2);
  for (std::size_t q = 0; q < n; ++q) {
    ColumnDescriptor d;
    d.text_head = std::to_string(q + 1);
    d.abbreviation = d.text_head;
    d.csv_header = nazwa_druzyny(liga, static_cast<std::size_t>(liga.miejsce[q]));
    d.meaning = d.csv_header;
    d.type = CellType::score;
    d.separator = " ";
    k.push_back(std::move(d));
  }
  return k;
}

}  // namespace

bool PosortujOrazWypiszTabeleKrzyzowa(const Liga& liga, const Ustawienia& u, Sink& pane, TableSet* keep) {
  std::vector<PlikWynikowy*> pliki;

  std::optional<PlikWynikowy> csv;
  if (wlaczone(u.zapis_wyniku_do_pliku_csv)) {
    csv.emplace(sciezka_pliku(liga.nazwa_ligi, table_kind_name(TableKind::cross), "csv"), KodowanieWynikowe(u));
  }
  // The CSV file is complete before the text table starts, so a failure is
  // reported with the others after the table.
  const auto pisz_csv = [&] {
    zapisz_csv(liga, u, [&](std::string_view rekord) { csv->line(rekord); });
    csv->zamknij();
  };
  // A large league's CSV file is written on a second thread while the text
  // table is built: both only read the league, and the file is the only
  // thing the thread touches.
  std::exception_ptr blad_watku;
  std::jthread watek;
  if (csv && liczba_miejsc(liga) >= druzyn_dla_watku) {
    watek = std::jthread([&] {
      try {
        pisz_csv();
      } catch (...) {
        blad_watku = std::current_exception();
      }
    });
  } else if (csv) {
    pisz_csv();
  }
  if (csv) {
    pliki.push_back(&*csv);
  }
  std::optional<PlikWynikowy> txt;
  if (wlaczone(u.zapis_wyniku_do_pliku_txt)) {
    txt.emplace(sciezka_pliku(liga.nazwa_ligi, table_kind_name(TableKind::cross), "txt"), KodowanieWynikowe(u));
    pliki.push_back(&*txt);
  }
  pane.line("");

  const Szerokosci s = szerokosci_kolumn(liga);
  const std::string& separator = u.separator_wyniku;
  const std::string& znak = liga.znak_walkowera;
  const std::size_t znak_dl = text::utf8_length(znak);
  const auto wm = [&](std::size_t b) { return s.wm[b] != 0 ? znak_dl : std::size_t{0}; };

  const std::size_t n = liczba_miejsc(liga);
  std::size_t bajty = 4;
  for (std::size_t q = 0; q < n; ++q) {
    const auto b = static_cast<std::size_t>(liga.miejsce[q]);
    bajty += 2 + s.wz[b] + separator.size() + s.ws[b] + (s.wm[b] != 0 ? znak.size() : 0) + 4;
  }
  std::string linia;
  linia.reserve(bajty);
  const auto wyslij = [&]() {
    pane.line(linia);
    if (txt) {
      txt->line(linia);
    }
  };

  // Line 0: a one-digit number ends above the separator, a longer one above
  // the first character of the away goals.
  linia = "  ";
  for (std::size_t q = 0; q < n; ++q) {
    const auto b = static_cast<std::size_t>(liga.miejsce[q]);
    const Liczba numer(static_cast<Int>(q + 1));
    linia += ' ';
    if (q + 1 <= 9) {
      pad_left(linia, numer.tekst(), 1 + s.wz[b]);
      spacje(linia, s.ws[b] + wm(b));
    } else {
      pad_left(linia, numer.tekst(), 2 + s.wz[b]);
      spacje(linia, s.ws[b] - 1 + wm(b));
    }
  }
  wyslij();

  std::optional<TableModel> model;
  if (keep != nullptr) {
    model.emplace(TableKind::cross, kolumny_tabeli(liga));
  }
  // The rows: millions of cells, so each row is written through a pointer
  // into a buffer sized once for the longest row (`bajty` holds every cell
  // at its widest), with the columns' widths in place order.
  struct Kolumna {
    std::size_t wz, ws_wm;
  };
  std::vector<Kolumna> kolumny(n);
  for (std::size_t q = 0; q < n; ++q) {
    const auto b = static_cast<std::size_t>(liga.miejsce[q]);
    kolumny[q] = {s.wz[b], s.ws[b] + wm(b)};
    if (model) {
      model->columns[q + 2].width = static_cast<int>(s.wz[b] + text::utf8_length(separator) + s.ws[b] + wm(b));
    }
  }
  std::string wiersz(bajty, ' ');
  WierszeKrzyzowej wiersze(liga);
  for (std::size_t p = 0; p < n; ++p) {
    const std::span<const Cell> cells = wiersze.wiersz(p);
    if (model) {
      model->add_row(cells);
    }
    Pisak w(wiersz.data());
    w.do_prawej(Liczba(static_cast<Int>(p + 1)).tekst(), 2);
    const Cell* c = cells.data() + 2;
    for (const Kolumna& k : kolumny) {
      w.znak(' ');
      if (c->type != CellType::score) {
        // The diagonal is always a hyphen, whatever the result separator.
        w.spacje(k.wz);
        w.znak(c->type == CellType::diagonal ? '-' : ' ');
        w.spacje(k.ws_wm);
        ++c;
        continue;
      }
      w.liczba_do_prawej(c->goals[0], k.wz);
      w.tekst(separator);
      std::size_t zajete = w.liczba(c->goals[1]);
      if (c->walkover()) {
        w.tekst(znak);
        zajete += znak_dl;
      }
      if (zajete < k.ws_wm) {
        w.spacje(k.ws_wm - zajete);
      }
      ++c;
    }
    const std::string_view gotowy(wiersz.data(), w.koniec() - wiersz.data());
    pane.line(gotowy);
    if (txt) {
      txt->line(gotowy);
    }
  }
  if (model) {
    keep->tables.push_back(std::move(*model));
  }

  if (watek.joinable()) {
    watek.join();
    if (blad_watku) {
      std::rethrow_exception(blad_watku);
    }
  }
  return zamknij_pliki(pliki, pane);
}

}  // namespace punktomat::output
