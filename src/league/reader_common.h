#pragma once

// What the cross-table reader and the match-list reader share: the one
// failure, the size limits, the file's text, one result cell, the tally of the
// stored matches and the marking of the excluded teams.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "league/league.h"
#include "league/settings.h"

namespace punktomat::league {

// Bounds that keep memory in check: the result matrices grow with n*n.
inline constexpr std::size_t najwiekszy_rozmiar_pliku = 64u * 1024u * 1024u;  // bytes
inline constexpr int najwiecej_druzyn = 5000;

// What a failure is about: the file itself, or a part of the request that
// does not fit the file (an excluded team it does not have, a round or date
// limit it has no column for). The command line reports the latter as a
// wrong option value, not as a fault of the file.
enum class FailureCause { file, excluded_teams, round_limit, date_limit };

// The one failure of the reader; the location is also left in the league state.
// In a cross table it is a cell (row, column of the results grid); in a match
// list `wiersz` is the 0-based record of the list (the header is 0, -1 for
// none) and `kolumna` is -1.
class BladOdczytu : public std::runtime_error {
 public:
  BladOdczytu(Int w, Int k, const std::string& powod, bool lista = false, FailureCause why = FailureCause::file)
      : std::runtime_error(powod), wiersz(w), kolumna(k), w_liscie_meczow(lista), cause(why) {}
  Int wiersz;
  Int kolumna;
  bool w_liscie_meczow;
  FailureCause cause;
};

// Leaves the location in `liga` and throws it with the reason.
[[noreturn]] void ZglosBlad(Liga& liga, Int wiersz, Int kolumna, const std::string& powod, bool lista = false,
                            FailureCause cause = FailureCause::file);

// The file at `sciezka` as UTF-8 text: at most the size limit, decoded
// strictly in `u.kodowanie_znakow`. Throws BladOdczytu at (-1, -1).
std::string TekstPliku(Liga& liga, const Ustawienia& u, const std::string& sciezka);

// The same for bytes already in memory.
std::string TekstZBajtow(Liga& liga, const Ustawienia& u, std::string_view bajty);

// One result cell in the cross table's form, with the separator and walkover
// mark of the settings. "3-1" -> mecz 3:1; "3-0*" -> mecz 3:0, walkower;
// "3:1", "3-1-0", "" -> bez_meczu; "a-b" -> nie_liczba; "-1:2" with the
// separator ":" -> ujemna.
struct WynikKomorki {
  enum class Rodzaj { mecz, bez_meczu, nie_liczba, ujemna, pusty_separator };
  Rodzaj rodzaj = Rodzaj::bez_meczu;
  bool walkower = false;  // the mark occurred in the cell (also when it is no match)
  Int gospodarz = 0;
  Int gosc = 0;
  std::string_view bez_znaku;  // the cell without its walkover marks, for messages
};

// Drops every occurrence of the walkover mark of `u` from `wartosc`, whose
// view then points into `bufor`; true when there was one. An empty mark is
// found nowhere: it means that no match is a walkover. "3-0*" -> "3-0", true.
bool BezZnakuWalkowera(std::string_view& wartosc, const Ustawienia& u, std::string& bufor);

// The general reading of a cell, without the shortcut of ZwykleKomorki:
// `bufor` holds the cell without its marks when it had any; `bez_znaku` may
// point into it, so it must outlive the use of the result.
WynikKomorki CzytajKomorkeOgolnie(std::string_view wartosc, const Ustawienia& u, std::string& bufor);

// The usual cell read in one pass, with no search and no general integer
// text: "2-1" (up to nine digits a side), maybe with the walkover mark right
// after. Only for a one-byte separator that is no digit and a mark that starts
// with neither a digit nor that separator (`dziala`), so the mark cannot hide
// among the goals. A reader builds one and then reads cell after cell; any
// other cell goes to the general reading.
class ZwykleKomorki {
 public:
  explicit ZwykleKomorki(const Ustawienia& u)
      : separator_(u.separator_wyniku.size() == 1 ? u.separator_wyniku[0] : '\0'), znak_(u.oznaczenie_walkowera) {
    dziala_ = u.separator_wyniku.size() == 1 && !cyfra(separator_) &&
              (znak_.empty() || (!cyfra(znak_[0]) && znak_[0] != separator_));
  }

  // One digit a side and nothing else ("2-1"), most cells of a season, read
  // with no loop; false for any other cell.
  bool po_cyfrze(std::string_view w, std::int32_t& gospodarz, std::int32_t& gosc) const {
    if (w.size() != 3 || !dziala_ || !cyfra(w[0]) || w[1] != separator_ || !cyfra(w[2])) {
      return false;
    }
    gospodarz = w[0] - '0';
    gosc = w[2] - '0';
    return true;
  }

  // Any cell: the usual form here, anything else by the general reading.
  WynikKomorki przeczytaj(std::string_view wartosc, const Ustawienia& u, std::string& bufor) const {
    WynikKomorki w;
    if (std::int32_t g, s; po_cyfrze(wartosc, g, s)) {
      w.rodzaj = WynikKomorki::Rodzaj::mecz;
      w.gospodarz = g;
      w.gosc = s;
      w.bez_znaku = wartosc;
      return w;
    }
    if (dziala_ && czytaj(wartosc, w)) {
      return w;
    }
    return CzytajKomorkeOgolnie(wartosc, u, bufor);
  }

 private:
  // True with `w` filled when the cell has the usual form (an empty one is
  // no match); false for anything else, which the general reading decides.
  // Needs `dziala_`.
  bool czytaj(std::string_view wartosc, WynikKomorki& w) const {
    if (wartosc.empty()) {
      w.rodzaj = WynikKomorki::Rodzaj::bez_meczu;
      w.bez_znaku = wartosc;
      return true;
    }
    std::size_t i = 0;
    Int gospodarz = 0;
    Int gosc = 0;
    if (!liczba(wartosc, i, gospodarz) || i == wartosc.size() || wartosc[i] != separator_) {
      return false;
    }
    ++i;
    if (!liczba(wartosc, i, gosc)) {
      return false;
    }
    if (i != wartosc.size()) {
      if (znak_.empty() || wartosc.substr(i) != znak_) {
        return false;
      }
      w.walkower = true;
    }
    w.rodzaj = WynikKomorki::Rodzaj::mecz;
    w.gospodarz = gospodarz;
    w.gosc = gosc;
    w.bez_znaku = wartosc.substr(0, i);
    return true;
  }

  static bool cyfra(char z) { return static_cast<unsigned char>(z - '0') < 10; }
  // Digits from `i` on; longer numbers than nine digits are the general
  // reading's, with its limit.
  static bool liczba(std::string_view s, std::size_t& i, Int& v) {
    const std::size_t od = i;
    for (; i < s.size() && cyfra(s[i]); ++i) {
      v = v * 10 + (s[i] - '0');
      if (i - od == 8 && i + 1 < s.size() && cyfra(s[i + 1])) {
        return false;
      }
    }
    return i > od;
  }

  char separator_;
  std::string_view znak_;
  bool dziala_ = false;
};

// Tallies and scores every stored match of the result matrices in the reading
// order of a cross table (rows top to bottom, columns left to right), the order
// in which the Soviet draw limit counts draws.
void ZliczWszystkieMecze(Liga& liga, const Ustawienia& u);

// Marks the excluded teams of `liga.wykluczeni` (1-based, as typed) with one
// "*" per listing. Returns the first number outside 1..n, whose failure is the
// caller's to locate (the names before it are already marked), or nullopt.
// An entry given by name (`liga.excluded_names`, non-empty at its position) is
// first turned into its team's number; a name no team has exactly throws.
// wykluczeni {0, 2}, excluded_names {"Sokół"} -> Sokół's number, then 2.
std::optional<Int> OznaczWykluczonych(Liga& liga);

// Why an excluded number fails, with what it counts in a cross table or a
// match list: "Numer wykluczonej drużyny 4 jest spoza zakresu 1..3: to numer
// wiersza drużyny w pliku (nie miejsce w tabeli), a plik ma 3 drużyny."
std::string PowodWykluczonego(Int numer, int n, bool lista);

// Why a result cannot be read with an empty result separator.
std::string PowodPustegoSeparatora();

}  // namespace punktomat::league
