// The walk of a match list's records: the usual record, a line of plain
// fields within its first 64 bytes, is read straight from the masks of the
// text; any other goes to the general reading with every check and message.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "league/match_list_internal.h"
#include "text/trim.h"

namespace punktomat::league::match_list {

using text::Przytnij;

// The line break that ends a line from `i` longer than 64 bytes when no quote
// comes before it and it lies within bloki_dlugiej_linii blocks of 64 bytes;
// SIZE_MAX for any other line, which only the general walk reads right: a
// quote may start a field that holds a line break. Exports with dozens of
// columns have lines of hundreds of bytes, the columns read among their first.
std::size_t CzytnikListy::koniec_dlugiej_linii(text::csv_detail::MaskiTekstu& maski, const char* t, std::size_t n,
                                               std::size_t i) {
  for (std::size_t b = 1; b < bloki_dlugiej_linii && i + 64 * b < n; ++b) {
    if (const std::uint64_t k = maski.od(i + 64 * b).koniec_lub_cudzyslow; k != 0) {
      const std::size_t e = i + 64 * b + static_cast<std::size_t>(std::countr_zero(k));
      return t[e] == '"' ? SIZE_MAX : e;
    }
  }
  return SIZE_MAX;
}

CzytnikListy::UkladZwyklych CzytnikListy::uklad_zwyklych() const {
  return {kolumna_[gospodarz],     kolumna_[gosc],         kolumna_[wynik], kolumna_[bramki_gospodarza],
          kolumna_[bramki_goscia], n_.kolumna[wynik] >= 0, cyfry_wprost_};
}

// The usual record read on the spot: two teams seen before, one digit a side
// or goal columns of one or two digits, a new pair (for a read without round
// or date limits). False, with nothing changed, for any other record, which
// rekord() then reads with every check and message; so this path decides
// nothing that rekord() would not decide the same way. `linia`: the line,
// `granice`: where its fields end in it (see czytaj), `wiersz`: its record's
// number.
[[gnu::always_inline]] inline bool CzytnikListy::rekord_zwykly(const char* linia, const Granice& granice, Int wiersz,
                                                               const UkladZwyklych& u) {
  const auto pole_linii = [&](std::size_t c) { return PoleLinii(linia, granice, c); };
  const std::string_view g = Przytnij(pole_linii(u.gospodarz)), s = Przytnij(pole_linii(u.gosc));
  if (g.empty() || s.empty()) {
    return false;
  }
  // Each name starts within the line's 64 bytes, which w_slocie more follow.
  const std::uint32_t pg = pisownie_.znajdz(g, text::NumeracjaNazw::w_slocie),
                      ps = pisownie_.znajdz(s, text::NumeracjaNazw::w_slocie);
  if (pg == text::NumeracjaNazw::brak || ps == text::NumeracjaNazw::brak) {
    return false;
  }
  const auto gd = static_cast<std::int32_t>(pg), gs = static_cast<std::int32_t>(ps);
  if (gd == gs) {
    return false;
  }
  std::int32_t zb, sb;
  if (u.z_wynikiem) {
    if (!zwykle_.po_cyfrze(pole_linii(u.wynik), zb, sb)) {
      return false;
    }
  } else {
    const std::string_view a = pole_linii(u.bramki_gospodarza), b = pole_linii(u.bramki_goscia);
    if (!u.cyfry_wprost || !Bramki(a, zb) || !Bramki(b, sb)) {
      return false;
    }
  }
  // The matches' room grows only in the general reading, which names the
  // record if it runs out of memory.
  if (mecze_.size() == mecze_.capacity()) [[unlikely]] {
    return false;
  }
  // Last, as the one change: a pair seen before is the general reading's error.
  if (pary_.dodaj(static_cast<std::uint32_t>(gd), static_cast<std::uint32_t>(gs))) {
    return false;
  }
  // Stored field by field where it stays, not assembled and copied.
  Mecz& m = mecze_.emplace_back();
  m.gospodarz = gd;
  m.gosc = gs;
  m.zbramki = zb;
  m.sbramki = sb;
  m.rekord = static_cast<std::int32_t>(wiersz);
  return true;
}

OpisListy CzytnikListy::czytaj(std::string& tekst) {
  przygotuj(tekst);
  // Locals for the walk, not members (docs/performance.md, "Why the readers'
  // code looks as it does").
  std::string_view* const pola = pola_.data();
  const std::size_t kolumny = kolumny_;
  Granice granice;  // see the loop
  granice[0] = -1;
  const bool bez_granic = !g_.do_kolejki && !g_.do_dnia;
  const char ogranicznik = n_.ogranicznik[0];  // every layout's delimiter is one byte
  text::csv_detail::Przegladacz ogolny(tekst, n_.ogranicznik, tekst.data());
  text::csv_detail::MaskiTekstu maski(tekst, ogranicznik);
  const std::size_t n = tekst.size();
  const char* const t = tekst.data();
  // Records that start before this are read on the spot when they can be:
  // with their line, the bytes a name lookup reads past its first 64 follow.
  const std::size_t na_miejscu_do =
      bez_granic && kolumny <= najwiecej_kolumn_na_miejscu && n >= 64 + text::NumeracjaNazw::w_slocie
          ? n - 64 - text::NumeracjaNazw::w_slocie + 1
          : 0;
  // The header, record 0, names the columns: it is passed over.
  std::size_t i = text::csv_detail::koniec_linii(t[0]) ? text::csv_detail::za_koncem_linii(tekst, 0)
                                                       : ogolny.rekord(0, [](std::string_view) {});
  // The record's number, the last one not blank and the matches read on the spot.
  Int wiersz = 1;
  Int ostatni = 0;
  Int na_miejscu = 0;
  const UkladZwyklych uklad = uklad_zwyklych();
  for (; i < n; ++wiersz) {
    if (i < na_miejscu_do) {
      // granice[c + 1]: where field c ends from the line's start, so that
      // it starts at granice[c] + 1; 64 for a field past the line's end or
      // past its first 64 bytes.
      const text::csv_detail::MaskiRekordu m = maski.od(i);
      std::uint64_t o = m.ogranicznik;
      std::size_t koniec;
      if (m.koniec_lub_cudzyslow != 0) [[likely]] {
        const int e = std::countr_zero(m.koniec_lub_cudzyslow);
        koniec = t[i + e] == '"' ? SIZE_MAX : i + static_cast<std::size_t>(e);
        o = (o & ((std::uint64_t{1} << e) - 1)) | (std::uint64_t{1} << e);
      } else {
        koniec = koniec_dlugiej_linii(maski, t, n, i);
      }
      if (koniec != SIZE_MAX) {
        // All the ends at once, so that the loop unrolls.
        for (std::size_t c = 1; c <= najwiecej_kolumn_na_miejscu; ++c) {
          granice[c] = static_cast<std::int32_t>(std::countr_zero(o));
          o &= o - 1;
        }
        if (granice[kolumny] < 64 && rekord_zwykly(t + i, granice, wiersz, uklad)) {
          ostatni = wiersz;
          ++na_miejscu;
          i = text::csv_detail::za_koncem_linii(tekst, koniec);
          continue;
        }
      }
    }
    if (text::csv_detail::koniec_linii(t[i])) {
      // An empty line: a blank record.
      i = text::csv_detail::za_koncem_linii(tekst, i);
      continue;
    }
    std::size_t k = 0;      // fields of the record kept
    bool niepusty = false;  // one of its fields is not blank
    i = ogolny.rekord(i, [&](std::string_view pole) {
      if (k < kolumny) {
        pola[k++] = pole;
      }
      niepusty = niepusty || !std::all_of(pole.begin(), pole.end(), text::BialyZnak);
    });
    if (niepusty) {
      // The columns a short record lacks are empty.
      for (; k < kolumny; ++k) {
        pola[k] = std::string_view();
      }
      rekord_ = wiersz;
      ostatni = wiersz;
      liga_.wiersz = wiersz;
      rekord();
    }
  }
  if (ostatni == 0) {
    // A header alone is a cut download more likely than an empty season:
    // reading it as one would replace good tables with empty ones.
    ZglosBlad(liga_, 1, -1, "Lista nie zawiera meczów: poza nagłówkiem nie ma w niej żadnego wiersza.", true);
  }
  liga_.wiersz = ostatni;
  opis_.mecze += na_miejscu;
  return zbuduj();
}

}  // namespace punktomat::league::match_list
