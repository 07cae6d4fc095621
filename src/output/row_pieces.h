#pragma once

// Cell pieces shared by the standard and full tables, appended in place so
// that long tables are built without a temporary string per cell.

#include <charconv>
#include <string>
#include <string_view>

#include "league/settings.h"
#include "league/league.h"
#include "output/text.h"
#include "output/widths.h"

namespace punktomat::output::kawalki {

inline constexpr std::string_view kreska = "\u2014";

inline std::string_view liczba(Int v, char (&buf)[24]) {
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
}

inline void spacje(std::string& out, std::size_t k) { out.append(k, ' '); }

inline std::size_t szer(int w) { return w > 0 ? static_cast<std::size_t>(w) : 0; }

inline void do_prawej(std::string& out, std::string_view s, int w, std::string_view wypelnienie = " ") {
  std::size_t k = dlugosc(s);
  for (std::size_t i = k; i < szer(w); ++i) {
    out.append(wypelnienie);
  }
  out.append(s);
}

inline void do_lewej(std::string& out, std::string_view s, int w) {
  out.append(s);
  std::size_t k = dlugosc(s);
  if (k < szer(w)) {
    spacje(out, szer(w) - k);
  }
}

inline void liczba_do_prawej(std::string& out, Int v, int w, std::string_view wypelnienie = " ") {
  char buf[24];
  do_prawej(out, liczba(v, buf), w, wypelnienie);
}

// "BZ:BS" or "12: 3": goals scored and conceded, right-aligned in spaces.
inline void bramki(std::string& out, std::string_view zb, int wz, std::string_view sb, int ws) {
  do_prawej(out, zb, wz);
  out.push_back(':');
  do_prawej(out, sb, ws);
}

// "Z—R—P" or "12——5—13": wins padded with spaces, draws and losses with dashes.
inline void wyniki(std::string& out, std::string_view z, int wz, std::string_view r, int wr, std::string_view p,
                   int wp) {
  do_prawej(out, z, wz);
  out.append(kreska);
  do_prawej(out, r, wr, kreska);
  out.append(kreska);
  do_prawej(out, p, wp, kreska);
}

inline void bramki(std::string& out, Int zb, int wz, Int sb, int ws) {
  char a[24];
  char b[24];
  bramki(out, liczba(zb, a), wz, liczba(sb, b), ws);
}

inline void wyniki(std::string& out, Int z, int wz, Int r, int wr, Int p, int wp) {
  char a[24];
  char b[24];
  char c[24];
  wyniki(out, liczba(z, a), wz, liczba(r, b), wr, liczba(p, c), wp);
}

// ";" + decimal value.
inline void pole(std::string& out, Int v) {
  char buf[24];
  out.push_back(';');
  out.append(liczba(v, buf));
}

// CSV header fields of the total block, common to the standard and full tables.
inline constexpr std::string_view naglowek_csv_bloku_calosci =
    "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki";

// Head of the total block, common to the standard and full tables:
// the leading spaces, then "M P BZ:BS Z—R—P" in the columns' widths.
inline void glowa_bloku_calosci(std::string& linia, const SzerokosciKolumn& s) {
  spacje(linia, 3 + szer(s.ile_znakow_nazwa));
  linia.push_back(' ');
  do_prawej(linia, "M", s.ile_cyfr_mecze);
  linia.push_back(' ');
  do_prawej(linia, "P", s.ile_cyfr_punkty);
  linia.push_back(' ');
  bramki(linia, "BZ", s.ile_cyfr_zbramki, "BS", s.ile_cyfr_sbramki);
  linia.push_back(' ');
  wyniki(linia, "Z", s.ile_cyfr_zwyciestwa, "R", s.ile_cyfr_remisy, "P", s.ile_cyfr_porazki);
}

// The total block of the row at position i (team t): place, name, matches,
// points, goals and results, as the standard table shows them.
inline void wiersz_bloku_calosci(std::string& linia, const league::Liga& liga, std::size_t i, std::size_t t,
                                 bool ex_aequo, const SzerokosciKolumn& s) {
  linia.append(etykieta_miejsca_tekst(i, ex_aequo));
  linia.push_back(' ');
  do_lewej(linia, liga.nazwa[t], s.ile_znakow_nazwa);
  linia.push_back(' ');
  liczba_do_prawej(linia, liga.mecze[t], s.ile_cyfr_mecze);
  linia.push_back(' ');
  liczba_do_prawej(linia, liga.punkty[t], s.ile_cyfr_punkty);
  linia.push_back(' ');
  bramki(linia, liga.zbramki[t], s.ile_cyfr_zbramki, liga.sbramki[t], s.ile_cyfr_sbramki);
  linia.push_back(' ');
  wyniki(linia, liga.zwyciestwa[t], s.ile_cyfr_zwyciestwa, liga.remisy[t], s.ile_cyfr_remisy, liga.porazki[t],
         s.ile_cyfr_porazki);
}

// The CSV fields of the total block: place, name, matches ... losses.
inline void rekord_bloku_calosci(std::string& rekord, const league::Liga& liga, std::size_t i, std::size_t t,
                                 bool ex_aequo) {
  rekord.append(etykieta_miejsca_csv(i, ex_aequo));
  rekord.push_back(';');
  rekord.append(pole_csv(liga.nazwa[t]));
  for (const auto* kolumna :
       {&liga.mecze, &liga.punkty, &liga.zbramki, &liga.sbramki, &liga.zwyciestwa, &liga.remisy, &liga.porazki}) {
    pole(rekord, (*kolumna)[t]);
  }
}

}  // namespace punktomat::output::kawalki
