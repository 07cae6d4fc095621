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
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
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
  WierszMacierzy m(liga);
  for (std::size_t p = 0; p < n; ++p) {
    const auto a = static_cast<std::size_t>(liga.miejsce[p]);
    m.wczytaj(a);
    linia.clear();
    pole_csv(linia, nazwa_druzyny(liga, a));
    wiersz.resize(linia.size() + n * komorka_max);
    std::memcpy(wiersz.data(), linia.data(), linia.size());
    // Rows run to millions of cells: written through a pointer into room
    // sized above, with no capacity check or temporary string per cell.
    Pisak w(wiersz.data() + linia.size());
    for (std::size_t q = 0; q < n; ++q) {
      const auto b = static_cast<std::size_t>(liga.miejsce[q]);
      w.znak(';');
      const std::int32_t z = m.zbramki(b);
      if (a == b || z == league::brak_meczu) {
        continue;
      }
      if (!cytuj) {
        w.liczba(z);
        w.tekst(separator);
        w.liczba(m.sbramki(b));
        if (m.walkower(b)) {
          w.tekst(znak);
        }
        continue;
      }
      komorka.clear();
      komorka += Liczba(z).tekst();
      komorka += separator;
      komorka += Liczba(m.sbramki(b)).tekst();
      if (m.walkower(b)) {
        komorka += znak;
      }
      linia.clear();
      pole_csv(linia, komorka);
      w.tekst(linia);
    }
    wyslij(std::string_view(wiersz.data(), static_cast<std::size_t>(w.koniec() - wiersz.data())));
  }
}

}  // namespace

bool PosortujOrazWypiszTabeleKrzyzowa(const Liga& liga, const Ustawienia& u, Sink& pane) {
  std::vector<PlikWynikowy*> pliki;

  std::optional<PlikWynikowy> csv;
  if (wlaczone(u.zapis_wyniku_do_pliku_csv)) {
    csv.emplace(sciezka_pliku(liga.nazwa_ligi, "krzyżowa", "csv"), KodowanieWynikowe(u));
  }
  // The records to the pane when it collects them and the lines to the CSV
  // file, which is then complete; a failure is reported with the others
  // after the table.
  const bool rekordy = pane.zbiera_rekordy();
  const auto pisz_csv = [&] {
    zapisz_csv(liga, u, [&](std::string_view rekord) {
      if (rekordy) {
        pane.rekord("krzyżowa", rekord);
      }
      if (csv) {
        csv->line(rekord);
      }
    });
    if (csv) {
      csv->zamknij();
    }
  };
  // A large league's CSV file is written on a second thread while the text
  // table is built: both only read the league, and the file is the only
  // thing the thread touches. Records for the pane stay on this thread, in
  // order with its lines, and the file is then complete before the text
  // table starts.
  std::exception_ptr blad_watku;
  std::jthread watek;
  if (csv && !rekordy && liczba_miejsc(liga) >= druzyn_dla_watku) {
    watek = std::jthread([&] {
      try {
        pisz_csv();
      } catch (...) {
        blad_watku = std::current_exception();
      }
    });
  } else if (csv || rekordy) {
    pisz_csv();
  }
  if (csv) {
    pliki.push_back(&*csv);
  }
  std::optional<PlikWynikowy> txt;
  if (wlaczone(u.zapis_wyniku_do_pliku_txt)) {
    txt.emplace(sciezka_pliku(liga.nazwa_ligi, "krzyżowa", "txt"), KodowanieWynikowe(u));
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

  // The rows: millions of cells, so each row is written through a pointer
  // into a buffer sized once for the longest row (`bajty` holds every cell
  // at its widest), with the columns' teams and widths in place order.
  struct Kolumna {
    std::size_t b, wz, ws_wm;
  };
  std::vector<Kolumna> kolumny(n);
  for (std::size_t q = 0; q < n; ++q) {
    const auto b = static_cast<std::size_t>(liga.miejsce[q]);
    kolumny[q] = {b, s.wz[b], s.ws[b] + wm(b)};
  }
  std::string wiersz(bajty, ' ');
  WierszMacierzy m(liga);
  for (std::size_t p = 0; p < n; ++p) {
    const auto a = static_cast<std::size_t>(liga.miejsce[p]);
    m.wczytaj(a);
    Pisak w(wiersz.data());
    w.do_prawej(Liczba(static_cast<Int>(p + 1)).tekst(), 2);
    for (const Kolumna& k : kolumny) {
      const std::int32_t z = m.zbramki(k.b);
      w.znak(' ');
      if (a == k.b || z == league::brak_meczu) {
        // The diagonal is always a hyphen, whatever the result separator.
        w.spacje(k.wz);
        w.znak(a == k.b ? '-' : ' ');
        w.spacje(k.ws_wm);
        continue;
      }
      w.liczba_do_prawej(z, k.wz);
      w.tekst(separator);
      std::size_t zajete = w.liczba(m.sbramki(k.b));
      if (m.walkower(k.b)) {
        w.tekst(znak);
        zajete += znak_dl;
      }
      if (zajete < k.ws_wm) {
        w.spacje(k.ws_wm - zajete);
      }
    }
    const std::string_view gotowy(wiersz.data(), w.koniec() - wiersz.data());
    pane.line(gotowy);
    if (txt) {
      txt->line(gotowy);
    }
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
