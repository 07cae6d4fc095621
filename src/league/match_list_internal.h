#pragma once

// The match-list reader's state, shared by its walk of the records with the
// usual record read on the spot (match_list_fast_path.cpp) and its general
// reading of any other record, with every check and message
// (match_list_reader.cpp). Internal to the reader.

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/match_list_layout.h"
#include "league/match_list_reader.h"
#include "league/reader_common.h"
#include "league/settings.h"
#include "text/csv.h"
#include "text/name_table.h"
#include "text/pair_square.h"

namespace punktomat::league::match_list {

// A record's match. Words only, for the store-forwarding of its copy
// (docs/performance.md, "Why the readers' code looks as it does").
struct Mecz {
  std::int32_t gospodarz;
  std::int32_t gosc;
  std::int32_t zbramki;  // -1: not counted (no score yet, or past the limits)
  std::int32_t sbramki;
  std::int32_t walkower;  // 0 or 1
  std::int32_t rekord;    // the record of the list that gave it
};

class CzytnikListy {
 public:
  CzytnikListy(Liga& liga, const Ustawienia& u, const GraniceListy& g, const Naglowek& n)
      : liga_(liga), u_(u), g_(g), n_(n), zwykle_(u) {}

  // Quoted fields are unescaped in place: every field stays a view into the text.
  OpisListy czytaj(std::string& tekst);

 private:
  static bool Cyfra(char c) { return c >= '0' && c <= '9'; }
  // Goals of one or two digits and nothing else.
  static bool Bramki(std::string_view w, std::int32_t& g) {
    if (w.empty() || w.size() > 2 || !Cyfra(w[0]) || !Cyfra(w.back())) {
      return false;
    }
    g = w.size() == 1 ? w[0] - '0' : (w[0] - '0') * 10 + (w[1] - '0');
    return true;
  }

  // Bytes readable from the start of `pole`, a view into the text, on.
  std::size_t dostepne(std::string_view pole) const {
    return tekst_.size() - static_cast<std::size_t>(pole.data() - tekst_.data());
  }

  // The general reading (match_list_reader.cpp).

  // The header's checks and what the walk keeps of each record.
  void przygotuj(std::string_view tekst);
  bool potrzebna(Rola r) const;
  // The field of role `r` in the current record (a role that this read needs).
  std::string_view pole(Rola r) const { return pola_[kolumna_[r]]; }
  [[noreturn]] void blad(const std::string& powod);
  void sprawdz_naglowek();
  inline int numer_druzyny(std::string_view pole, const char* brak);
  int nowa_pisownia_druzyny(std::string_view pisownia, const char* brak);
  std::string_view nazwa(int druzyna) const { return druzyny_.nazwa(static_cast<std::size_t>(druzyna)); }
  Int bramki(std::string_view w, bool& walkower, std::string& bufor);
  bool wynik_meczu(Mecz& m);
  bool w_granicach(bool rozegrany);
  // The current record, not blank.
  void rekord();
  OpisListy zbuduj();

  // The fast path (match_list_fast_path.cpp).

  // More kept fields than this and no record is read on the spot.
  static constexpr std::size_t najwiecej_kolumn_na_miejscu = 8;
  // Lines longer than this many blocks of 64 bytes are read by the general walk.
  static constexpr std::size_t bloki_dlugiej_linii = 32;
  // Where the fields of a line end (see czytaj); words, not bytes, so that
  // their stores alias nothing.
  using Granice = std::array<std::int32_t, najwiecej_kolumn_na_miejscu + 1>;
  // What rekord_zwykly needs of the layout, a local of the loop.
  struct UkladZwyklych {
    std::size_t gospodarz, gosc, wynik, bramki_gospodarza, bramki_goscia;  // columns
    bool z_wynikiem;                                                       // a score column; else two goal columns
    bool cyfry_wprost;
  };
  UkladZwyklych uklad_zwyklych() const;
  static std::size_t koniec_dlugiej_linii(text::csv_detail::MaskiTekstu& maski, const char* t, std::size_t n,
                                          std::size_t i);
  inline bool rekord_zwykly(const char* linia, const Granice& granice, Int wiersz, const UkladZwyklych& u);
  // Field `c` of a line split as in czytaj.
  static std::string_view PoleLinii(const char* rekord, const Granice& granice, std::size_t c) {
    return std::string_view(rekord + granice[c] + 1, static_cast<std::size_t>(granice[c + 1] - granice[c] - 1));
  }

  Liga& liga_;
  const Ustawienia& u_;
  const GraniceListy& g_;
  const Naglowek& n_;
  const ZwykleKomorki zwykle_;
  std::size_t kolumny_ = 0;            // columns kept from a record: up to the last one needed
  std::vector<std::string_view> pola_;  // the current record's fields up to there
  std::array<std::size_t, liczba_rol> kolumna_{};  // per role that this read needs, its column
  bool cyfry_wprost_ = false;           // see przygotuj
  Int rekord_ = 0;                      // 0 is the header
  std::string bufor_, bufor2_;
  std::string_view tekst_;           // the list being read
  text::NumeracjaNazw pisownie_;     // team names as written, trimmed (views into the list): their teams
  text::NumeracjaNazw druzyny_;      // shown names, numbered in the order of appearance
  std::list<std::string> pokazane_;  // shown names that differ from their spelling
  text::Pary pary_;
  std::vector<Mecz> mecze_;  // of every record but the blank ones
  OpisListy opis_;
};

}  // namespace punktomat::league::match_list
