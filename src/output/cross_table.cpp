// The cross table re-sorted by final place: CSV with team names, text with
// place numbers and every column sized to its own results.
//
// A league of 2000 teams gives 4 million cells, so lines are built by
// appending into one reused buffer and the column widths come from a single
// row-major pass over the result matrices.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/files.h"
#include "output/text.h"
#include "output/writers.h"

namespace punktomat::output {

namespace {

// Decimal text of a goal count without a heap allocation.
struct Liczba {
  char buf[16];
  std::size_t len;
  explicit Liczba(std::int64_t v) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    len = static_cast<std::size_t>(r.ptr - buf);
  }
  std::string_view tekst() const { return {buf, len}; }
};

// Digits are ASCII, so bytes and characters agree for these cells.
void spacje(std::string& s, std::size_t k) { s.append(k, ' '); }
void do_prawej(std::string& s, std::string_view liczba, std::size_t w) {
  if (liczba.size() < w) {
    spacje(s, w - liczba.size());
  }
  s += liczba;
}

struct Szerokosci {
  std::vector<std::size_t> wz, ws;  // home / away goals, per column team, at least 1
  std::vector<std::uint8_t> wm;     // some match of the column carries the walkover mark
};

// Widths depend on team numbers only, never on the place order.
Szerokosci szerokosci_kolumn(const Liga& liga) {
  const auto n = static_cast<std::size_t>(std::max(liga.n, 0));
  Szerokosci s{std::vector<std::size_t>(n, 1), std::vector<std::size_t>(n, 1), std::vector<std::uint8_t>(n, 0)};
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t wiersz = k * n;
    for (std::size_t b = 0; b < n; ++b) {
      if (liga.walkower[wiersz + b] != 0) {
        s.wm[b] = 1;
      }
      const std::int32_t z = liga.mecze_zbramki[wiersz + b];
      if (k == b || z == league::brak_meczu) {
        continue;
      }
      s.wz[b] = std::max(s.wz[b], Liczba(z).len);
      s.ws[b] = std::max(s.ws[b], Liczba(liga.mecze_sbramki[wiersz + b]).len);
    }
  }
  return s;
}

// Places to show; never more than the place order holds.
std::size_t liczba_miejsc(const Liga& liga) {
  return std::min(static_cast<std::size_t>(std::max(liga.n, 0)), liga.miejsce.size());
}

void zapisz_csv(const Liga& liga, const Ustawienia& u, PlikWynikowy& csv) {
  const std::size_t n = liczba_miejsc(liga);
  const auto stride = static_cast<std::size_t>(liga.n);
  const std::string& separator = u.separator_wyniku;
  const std::string& znak = liga.znak_walkowera;
  // Goals are digits; only the separator or the mark can force quoting.
  const bool cytuj = pole_csv(separator + znak) != separator + znak;

  std::string linia = "gospodarz\\gość";
  for (std::size_t q = 0; q < n; ++q) {
    linia += ';';
    linia += pole_csv(liga.nazwa[static_cast<std::size_t>(liga.miejsce[q])]);
  }
  csv.line(linia);

  std::string komorka;
  for (std::size_t p = 0; p < n; ++p) {
    const auto a = static_cast<std::size_t>(liga.miejsce[p]);
    linia.clear();
    linia += pole_csv(liga.nazwa[a]);
    for (std::size_t q = 0; q < n; ++q) {
      const auto b = static_cast<std::size_t>(liga.miejsce[q]);
      linia += ';';
      const std::int32_t z = liga.mecze_zbramki[a * stride + b];
      if (a == b || z == league::brak_meczu) {
        continue;
      }
      komorka.clear();
      komorka += Liczba(z).tekst();
      komorka += separator;
      komorka += Liczba(liga.mecze_sbramki[a * stride + b]).tekst();
      if (liga.walkower[a * stride + b] != 0) {
        komorka += znak;
      }
      if (cytuj) {
        linia += pole_csv(komorka);
      } else {
        linia += komorka;
      }
    }
    csv.line(linia);
  }
}

}  // namespace

bool PosortujOrazWypiszTabeleKrzyzowa(const Liga& liga, const Ustawienia& u, Sink& pane) {
  std::vector<PlikWynikowy*> pliki;

  // The CSV file is complete before the text table starts.
  std::optional<PlikWynikowy> csv;
  if (wlaczone(u.zapis_wyniku_do_pliku_csv)) {
    csv.emplace(sciezka_pliku(liga.nazwa_ligi, "krzyżowa", "csv"), KodowanieWynikowe(u));
    zapisz_csv(liga, u, *csv);
    // Written now; a failure is reported with the others after the table.
    csv->zamknij();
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
  const std::size_t znak_dl = dlugosc(znak);
  const auto wm = [&](std::size_t b) { return s.wm[b] != 0 ? znak_dl : std::size_t{0}; };

  const std::size_t n = liczba_miejsc(liga);
  const auto stride = static_cast<std::size_t>(liga.n);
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
    const Liczba numer(static_cast<std::int64_t>(q + 1));
    linia += ' ';
    if (q + 1 <= 9) {
      do_prawej(linia, numer.tekst(), 1 + s.wz[b]);
      spacje(linia, s.ws[b] + wm(b));
    } else {
      do_prawej(linia, numer.tekst(), 2 + s.wz[b]);
      spacje(linia, s.ws[b] - 1 + wm(b));
    }
  }
  wyslij();

  for (std::size_t p = 0; p < n; ++p) {
    const auto a = static_cast<std::size_t>(liga.miejsce[p]);
    linia.clear();
    do_prawej(linia, Liczba(static_cast<std::int64_t>(p + 1)).tekst(), 2);
    for (std::size_t q = 0; q < n; ++q) {
      const auto b = static_cast<std::size_t>(liga.miejsce[q]);
      const std::int32_t z = liga.mecze_zbramki[a * stride + b];
      linia += ' ';
      if (a == b || z == league::brak_meczu) {
        // The diagonal is always a hyphen, whatever the result separator.
        spacje(linia, s.wz[b]);
        linia += a == b ? '-' : ' ';
        spacje(linia, s.ws[b] + wm(b));
        continue;
      }
      do_prawej(linia, Liczba(z).tekst(), s.wz[b]);
      linia += separator;
      const Liczba gosc(liga.mecze_sbramki[a * stride + b]);
      linia += gosc.tekst();
      std::size_t zajete = gosc.len;
      if (liga.walkower[a * stride + b] != 0) {
        linia += znak;
        zajete += znak_dl;
      }
      const std::size_t w = s.ws[b] + wm(b);
      if (zajete < w) {
        spacje(linia, w - zajete);
      }
    }
    wyslij();
  }

  return zamknij_pliki(pliki, pane);
}

}  // namespace punktomat::output
