#include "league/match_list_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <list>
#include <new>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "league/cross_table_reader.h"
#include "text/collation.h"
#include "text/csv.h"
#include "text/integer_text.h"
#include "text/shown_name.h"
#include "text/trim.h"

namespace punktomat::league {

namespace {

enum Rola : std::size_t { gospodarz, gosc, wynik, bramki_gospodarza, bramki_goscia, kolejka, data, liczba_rol };

struct OpisUkladu {
  UkladListy uklad;
  // Header names of each role as compared (see Zwin), the accepted ones
  // between "|" in order of preference; "" where the layout has no such column.
  std::array<std::string_view, liczba_rol> kolumny;
};

// In the order tried: a header naming two layouts is read as the first.
constexpr OpisUkladu uklady[] = {
    {UkladListy::gospodarz_gosc,
     {"gospodarz|gospodarze|dom", "gosc|goscie|wyjazd", "wynik", "bramki gospodarza", "bramki goscia", "kolejka",
      "data"}},
    {UkladListy::football_data, {"hometeam|home", "awayteam|away", "", "fthg|hg", "ftag|ag", "", "date"}},
    {UkladListy::home_visitor, {"home", "visitor", "", "hgoal", "vgoal", "", "date"}},
};

constexpr std::string_view ograniczniki[] = {";", ",", "\t"};

// No header name is longer; a longer field is not compared at all.
constexpr std::size_t najdluzsza_nazwa_kolumny = 32;

// ASCII white space, as integer text allows around a number.
using text::Przytnij;

// A header name as compared: outer white space and a byte-order mark gone,
// letters in lower case, Polish letters without their marks. " Gość " -> "gosc".
void Zwin(std::string_view s, std::string& wynik) {
  static constexpr struct {
    std::string_view litera;
    char zamiast;
  } polskie[] = {{"ą", 'a'}, {"Ą", 'a'}, {"ć", 'c'}, {"Ć", 'c'}, {"ę", 'e'}, {"Ę", 'e'},
                 {"ł", 'l'}, {"Ł", 'l'}, {"ń", 'n'}, {"Ń", 'n'}, {"ó", 'o'}, {"Ó", 'o'},
                 {"ś", 's'}, {"Ś", 's'}, {"ź", 'z'}, {"Ź", 'z'}, {"ż", 'z'}, {"Ż", 'z'}};
  s = Przytnij(s);
  if (s.starts_with("\xEF\xBB\xBF")) {
    s = Przytnij(s.substr(3));
  }
  wynik.clear();
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c >= 'A' && c <= 'Z') {
      wynik += static_cast<char>(c - 'A' + 'a');
      ++i;
      continue;
    }
    const auto polska = std::find_if(std::begin(polskie), std::end(polskie),
                                     [&](const auto& p) { return s.substr(i).starts_with(p.litera); });
    if (polska != std::end(polskie)) {
      wynik += polska->zamiast;
      i += polska->litera.size();
    } else {
      wynik += c;
      ++i;
    }
  }
}

// One accepted header name: of which layout and role, and its preference
// (0 first).
struct NazwaKolumny {
  std::string_view nazwa;
  std::size_t uklad;
  std::size_t rola;
  int ktora;
};

// Every name of `uklady` in one list, so a header field is compared with
// each name once instead of splitting the lists again for every field.
const std::vector<NazwaKolumny>& NazwyKolumn() {
  static const std::vector<NazwaKolumny> nazwy = [] {
    std::vector<NazwaKolumny> w;
    for (std::size_t l = 0; l < std::size(uklady); ++l) {
      for (std::size_t r = 0; r < liczba_rol; ++r) {
        const std::string_view lista = uklady[l].kolumny[r];
        int ktora = 0;
        for (std::size_t od = 0; !lista.empty() && od <= lista.size(); ++ktora) {
          const std::size_t do_ = std::min(lista.find('|', od), lista.size());
          w.push_back({lista.substr(od, do_ - od), l, r, ktora});
          od = do_ + 1;
        }
      }
    }
    return w;
  }();
  return nazwy;
}

struct Naglowek {
  const OpisUkladu* uklad = nullptr;
  std::string_view ogranicznik;
  std::array<Int, liczba_rol> kolumna{};  // -1: no such column
  bool z_wynikiem = false;                // some score column is there
};

// The layout that the first line names with this delimiter, if any. Only the
// line is walked: every cross table passes here first.
std::optional<Naglowek> Rozpoznaj(std::string_view tekst, std::string_view ogranicznik) {
  tekst = tekst.substr(0, tekst.find_first_of("\r\n"));
  constexpr std::size_t ile_ukladow = std::size(uklady);
  // Per layout and role: the preference and the column of the best name seen.
  std::array<std::array<std::pair<int, Int>, liczba_rol>, ile_ukladow> znalezione;
  for (auto& u : znalezione) {
    u.fill({INT_MAX, -1});
  }
  Int k = 0;
  std::string zwiniete;
  text::przegladaj_csv(
      tekst, ogranicznik,
      [&](std::string_view pole) {
        // Column names start with a letter; a result cell or a number is none.
        const std::string_view p = Przytnij(pole);
        if (!p.empty() && (p[0] < '0' || p[0] > '9') && p.size() <= najdluzsza_nazwa_kolumny) {
          Zwin(pole, zwiniete);
          for (const NazwaKolumny& n : NazwyKolumn()) {
            if (n.nazwa == zwiniete && n.ktora < znalezione[n.uklad][n.rola].first) {
              znalezione[n.uklad][n.rola] = {n.ktora, k};
            }
          }
        }
        ++k;
      },
      [] {});
  // A full layout first; one that names both teams but no score is still a
  // match list, whose read then fails at its header.
  std::optional<Naglowek> niepelny;
  for (std::size_t l = 0; l < ile_ukladow; ++l) {
    Naglowek n;
    n.uklad = &uklady[l];
    n.ogranicznik = ogranicznik;
    for (std::size_t r = 0; r < liczba_rol; ++r) {
      n.kolumna[r] = znalezione[l][r].second;
    }
    if (n.kolumna[gospodarz] < 0 || n.kolumna[gosc] < 0) {
      continue;
    }
    n.z_wynikiem = n.kolumna[wynik] >= 0 || (n.kolumna[bramki_gospodarza] >= 0 && n.kolumna[bramki_goscia] >= 0);
    if (n.z_wynikiem) {
      return n;
    }
    if (!niepelny) {
      niepelny = n;
    }
  }
  return niepelny;
}

// Digits only, between `od` and `do_` of them. "08" -> 8.
std::optional<Int> Cyfry(std::string_view s, std::size_t od, std::size_t do_) {
  if (s.size() < od || s.size() > do_) {
    return std::nullopt;
  }
  Int w = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    w = w * 10 + (c - '0');
  }
  return w;
}

std::optional<Int> Data(std::optional<Int> r, std::optional<Int> m, std::optional<Int> d) {
  if (!r || !m || !d || *m < 1 || *m > 12 || *d < 1) {
    return std::nullopt;
  }
  const bool przestepny = (*r % 4 == 0 && *r % 100 != 0) || *r % 400 == 0;
  constexpr Int dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*d > dni[*m - 1] + (*m == 2 && przestepny ? 1 : 0)) {
    return std::nullopt;
  }
  return *r * 10000 + *m * 100 + *d;
}

// The three parts of "a<z>b<z>c", or nothing when the separator is not there twice.
std::optional<std::array<std::string_view, 3>> Trzy(std::string_view s, char z) {
  const std::size_t p1 = s.find(z);
  const std::size_t p2 = p1 == std::string_view::npos ? p1 : s.find(z, p1 + 1);
  if (p2 == std::string_view::npos || s.find(z, p2 + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::array<std::string_view, 3>{s.substr(0, p1), s.substr(p1 + 1, p2 - p1 - 1), s.substr(p2 + 1)};
}

std::optional<Int> DataIso(std::string_view s) {
  const auto c = Trzy(s, '-');
  return c ? Data(Cyfry((*c)[0], 4, 4), Cyfry((*c)[1], 1, 2), Cyfry((*c)[2], 1, 2)) : std::nullopt;
}

// Any of the forms the layouts use, told apart by their separator:
// RRRR-MM-DD, DD.MM.RRRR and DD/MM/RR or DD/MM/RRRR (RR 69..99 -> 19RR, else 20RR).
std::optional<Int> DataListy(std::string_view s) {
  s = Przytnij(s);
  if (const auto iso = DataIso(s)) {
    return iso;
  }
  if (const auto c = Trzy(s, '.')) {
    return Data(Cyfry((*c)[2], 4, 4), Cyfry((*c)[1], 1, 2), Cyfry((*c)[0], 1, 2));
  }
  if (const auto c = Trzy(s, '/')) {
    std::optional<Int> r = Cyfry((*c)[2], 2, 4);
    if (r && (*c)[2].size() == 2) {
      *r += *r >= 69 ? 1900 : 2000;
    } else if ((*c)[2].size() != 4) {
      r.reset();
    }
    return Data(r, Cyfry((*c)[1], 1, 2), Cyfry((*c)[0], 1, 2));
  }
  return std::nullopt;
}

std::string TekstDaty(Int d) {
  std::string s = std::to_string(d);
  s.insert(0, s.size() < 8 ? 8 - s.size() : 0, '0');
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
}

std::string Cytat(std::string_view s) {
  std::string w;
  w.reserve(s.size() + 2);
  w += '"';
  w += s;
  w += '"';
  return w;
}

// Names numbered in the order first added, each with a number of the
// caller's, found by open addressing: no allocation per name, which a list of
// thousands of matches would pay with a node-based map. Per name, its length
// and its first 32 bytes, zeros past its end, so that a probe tells names of
// up to 32 bytes (nearly every team's) apart in two halves of 16, with no
// branch on the length, which no prediction follows in a list. The hash
// takes all those bytes: names that differ only at their end, "Klub
// Sportowy 0001" to "0999", are a league's usual lot, and a hash of their
// start alone put them all in one run of slots. The slots hold only
// numbers, 1024 to start with, and at least four for each name: a read's
// empty table is 4 KiB to clear, and names seldom meet in a slot, where one
// of them would take the longer probe in every record that names it. The
// names themselves are views that the caller keeps valid.
// dodaj_nowa("B", 7, 0), dodaj_nowa("A", 3, 0): znajdz("B", 1) == 7, znajdz("C", 1) == brak.
class NumeracjaNazw {
 public:
  static constexpr std::uint32_t brak = UINT32_MAX;
  // The bytes compared from a name's start, readable from it on in znajdz.
  static constexpr std::size_t w_slocie = 32;

  static constexpr std::size_t slotow_na_poczatek = 1024;

  // Room for a season's teams without regrowing.
  NumeracjaNazw() {
    wpisy_.reserve(32);
    powieksz();
  }

  // The caller's number of a name added before, or `brak`. `dostepne`: the
  // bytes that may be read from nazwa.data() on, at least its size; with
  // w_slocie of them the name is read in place. Inlined: it is on the path of
  // every record.
  [[gnu::always_inline]] std::uint32_t znajdz(std::string_view nazwa, std::size_t dostepne) const {
    const std::size_t n = nazwa.size();
    const Bajty b = Wczytaj(nazwa, dostepne);
    // The usual probe, a hit or an empty slot at once, in a straight line;
    // the rest of the probing out of it, so that it holds no registers here.
    const std::size_t i = Hasz(b, n) >> przesuniecie_;
    const std::uint32_t k = sloty_[i];
    if (k == brak) {
      return brak;
    }
    if (n <= w_slocie && Rowne(wpisy_[k], b, n)) [[likely]] {
      return wpisy_[k].wartosc;
    }
    return znajdz_dalej(nazwa, b, i);
  }

  // A name that znajdz has just not found, with the caller's number for it;
  // `dostepne` as for znajdz.
  void dodaj_nowa(std::string_view nazwa, std::uint32_t wartosc, std::size_t dostepne) {
    if ((wpisy_.size() + 1) * 4 > sloty_.size()) {
      powieksz();
    }
    Wpis& w = wpisy_.emplace_back();
    w.bajty = Wczytaj(nazwa, dostepne);
    w.dlugosc = nazwa.size();
    w.nazwa = nazwa;
    w.wartosc = wartosc;
    wstaw(static_cast<std::uint32_t>(wpisy_.size() - 1));
  }
  std::size_t rozmiar() const { return wpisy_.size(); }
  // The name added k-th (from 0).
  std::string_view nazwa(std::size_t k) const { return wpisy_[k].nazwa; }

 private:
  // A name's first w_slocie bytes, zeros past its end: two halves of 16
  // where the machine compares 16 at once, else four words.
#if defined(__SSE2__) && defined(__x86_64__)
  struct Bajty {
    __m128i polowa[2];
  };
#else
  struct Bajty {
    std::array<std::uint64_t, 4> slowo;
  };
#endif
  struct Wpis {
    Bajty bajty;
    std::size_t dlugosc;
    std::string_view nazwa;
    std::uint32_t wartosc;
  };

  static std::uint64_t Slowo(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  // Per length up to w_slocie: the masks that keep a name's bytes of each
  // word; aligned for the 16-byte loads of Wczytaj.
  struct alignas(16) Maska : std::array<std::uint64_t, w_slocie / 8> {};
  static constexpr std::array<Maska, w_slocie + 1> zostaw = [] {
    std::array<Maska, w_slocie + 1> m{};
    for (std::size_t n = 0; n <= w_slocie; ++n) {
      for (std::size_t k = 0; k < m[n].size(); ++k) {
        const std::size_t bajty = std::min<std::size_t>(n - std::min(n, 8 * k), 8);
        const std::uint64_t wszystkie = ~std::uint64_t{0};
        m[n][k] = bajty == 0                                   ? 0
                  : std::endian::native == std::endian::little ? wszystkie >> (64 - 8 * bajty)
                                                               : wszystkie << (64 - 8 * bajty);
      }
    }
    return m;
  }();

  // The Bajty of `nazwa`; `dostepne` as for znajdz. Whole words of the
  // text, masked: words read back from a copy just made byte by byte wait
  // for its stores to drain.
  [[gnu::always_inline]] static Bajty Wczytaj(std::string_view nazwa, std::size_t dostepne) {
    const char* p = nazwa.data();
    char kopia[w_slocie];
    if (dostepne < w_slocie) [[unlikely]] {
      std::memset(kopia, 0, sizeof kopia);
      std::memcpy(kopia, p, std::min(nazwa.size(), w_slocie));
      p = kopia;
    }
    const Maska& m = zostaw[std::min(nazwa.size(), w_slocie)];
    Bajty b;
#if defined(__SSE2__) && defined(__x86_64__)
    for (std::size_t k = 0; k < 2; ++k) {
      b.polowa[k] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)),
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(m.data() + 2 * k)));
    }
#else
    for (std::size_t k = 0; k < 4; ++k) {
      b.slowo[k] = Slowo(p + 8 * k) & m[k];
    }
#endif
    return b;
  }
  // Whether the entry holds the name of `n` bytes whose Bajty are `b`, as
  // far as its first w_slocie bytes go.
  [[gnu::always_inline]] static bool Rowne(const Wpis& w, const Bajty& b, std::size_t n) {
#if defined(__SSE2__) && defined(__x86_64__)
    const __m128i r =
        _mm_and_si128(_mm_cmpeq_epi8(b.polowa[0], w.bajty.polowa[0]), _mm_cmpeq_epi8(b.polowa[1], w.bajty.polowa[1]));
    return w.dlugosc == n && _mm_movemask_epi8(r) == 0xFFFF;
#else
    return w.dlugosc == n && ((b.slowo[0] ^ w.bajty.slowo[0]) | (b.slowo[1] ^ w.bajty.slowo[1]) |
                              (b.slowo[2] ^ w.bajty.slowo[2]) | (b.slowo[3] ^ w.bajty.slowo[3])) == 0;
#endif
  }
  // Of every byte in `b` and of the length, in few steps: it is on the path
  // of every record. The top bits pick the slot; the multiply carries a
  // difference in any bit of the word up into them.
  [[gnu::always_inline]] static std::uint64_t Hasz(const Bajty& b, std::size_t n) {
#if defined(__SSE2__) && defined(__x86_64__)
    // The four words folded into one, the second pair turned by 32 bits.
    const __m128i x = _mm_xor_si128(b.polowa[0], b.polowa[1]);
    const auto w = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_xor_si128(x, _mm_shuffle_epi32(x, 0x1B))));
#else
    const std::uint64_t a = b.slowo[0] ^ b.slowo[2], c = b.slowo[1] ^ b.slowo[3];
    const std::uint64_t w = a ^ ((c << 32) | (c >> 32));
#endif
    return (w ^ (static_cast<std::uint64_t>(n) << 56)) * 0x9E3779B97F4A7C15ULL;
  }
  // znajdz from slot `i` on, its first probe not a hit.
  [[gnu::noinline]] std::uint32_t znajdz_dalej(std::string_view nazwa, const Bajty& b, std::size_t i) const {
    for (;; i = (i + 1) & maska_) {
      const std::uint32_t k = sloty_[i];
      if (k == brak) {
        return brak;
      }
      if (Rowne(wpisy_[k], b, nazwa.size()) && (nazwa.size() <= w_slocie || wpisy_[k].nazwa == nazwa)) {
        return wpisy_[k].wartosc;
      }
    }
  }

  void powieksz() {
    const std::size_t rozmiar = std::max<std::size_t>(slotow_na_poczatek, sloty_.size() * 2);
    sloty_.assign(rozmiar, brak);
    maska_ = rozmiar - 1;
    przesuniecie_ = 64 - std::countr_zero(rozmiar);
    for (std::size_t k = 0; k < wpisy_.size(); ++k) {
      wstaw(static_cast<std::uint32_t>(k));
    }
  }
  // Entry `k` into a free slot.
  void wstaw(std::uint32_t k) {
    std::size_t i = Hasz(wpisy_[k].bajty, wpisy_[k].dlugosc) >> przesuniecie_;
    while (sloty_[i] != brak) {
      i = (i + 1) & maska_;
    }
    sloty_[i] = k;
  }

  std::vector<Wpis> wpisy_;           // in the order added
  std::vector<std::uint32_t> sloty_;  // entry numbers, `brak` in an empty slot
  std::size_t maska_ = 0;             // sloty_.size() - 1
  int przesuniecie_ = 64;             // the top bits of a hash pick the slot
};

// Home–away pairs seen so far: a bit per ordered pair of team numbers, in a
// square whose side grows with the teams. A probe is one shift and one word,
// with none of the misses of a hash table. 20 teams take 128 bytes; the most
// teams a league may have, 8 MiB, less than the league's own match tables.
class Pary {
 public:
  // Room for the pairs of `druzyn` teams.
  void zmiesc(std::uint32_t druzyn) {
    if (druzyn > bok_) {
      powieksz(druzyn);
    }
  }
  // Whether the pair of teams that zmiesc has made room for was seen
  // before; it is noted either way.
  bool dodaj(std::uint32_t gospodarz, std::uint32_t gosc) {
    const std::size_t b = (static_cast<std::size_t>(gospodarz) << przesuniecie_) | gosc;
    std::uint64_t& slowo = bity_[b / 64];
    const std::uint64_t bit = std::uint64_t{1} << (b % 64);
    const bool byla = (slowo & bit) != 0;
    slowo |= bit;
    return byla;
  }

 private:
  void powieksz(std::uint32_t druzyn) {
    const std::uint32_t bok = std::bit_ceil(std::max<std::uint32_t>(druzyn, 32));
    const int przesuniecie = std::countr_zero(bok);
    std::vector<std::uint64_t> bity(static_cast<std::size_t>(bok) * bok / 64);
    if (bok_ >= 64) {
      // Rows of whole words: each copied as it is to the start of its new row.
      const std::size_t slow = bok_ / 64;
      for (std::size_t g = 0; g < bok_; ++g) {
        std::copy_n(bity_.begin() + static_cast<std::ptrdiff_t>(g * slow), slow,
                    bity.begin() + static_cast<std::ptrdiff_t>(g * (bok / 64)));
      }
    } else {
      for (std::uint32_t g = 0; g < bok_; ++g) {
        for (std::uint32_t s = 0; s < bok_; ++s) {
          const std::size_t b = (static_cast<std::size_t>(g) << przesuniecie_) | s;
          if ((bity_[b / 64] >> (b % 64)) & 1) {
            const std::size_t c = (static_cast<std::size_t>(g) << przesuniecie) | s;
            bity[c / 64] |= std::uint64_t{1} << (c % 64);
          }
        }
      }
    }
    bity_.swap(bity);
    bok_ = bok;
    przesuniecie_ = przesuniecie;
  }

  std::vector<std::uint64_t> bity_;
  std::uint32_t bok_ = 0;  // a power of two, at least 32 once there are pairs
  int przesuniecie_ = 0;   // log2 of bok_
};

// A record's match. Words only: a bool and its padding made the copy into the
// vector store a byte and load a word, which the store cannot forward.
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
  OpisListy czytaj(std::string& tekst) {
    liga_.wiersz = 0;
    liga_.kolumna = -1;
    sprawdz_naglowek();
    // A record takes some 40 bytes or more: room for the matches of a list
    // this long, so that the per-record tables rarely grow and copy.
    const std::size_t rekordy = tekst.size() / 40 + 16;
    mecze_.reserve(rekordy);
    // Only the columns up to the last one that this read needs are kept.
    for (std::size_t r = 0; r < liczba_rol; ++r) {
      if (potrzebna(static_cast<Rola>(r))) {
        kolumny_ = std::max(kolumny_, static_cast<std::size_t>(n_.kolumna[r]) + 1);
      }
    }
    pola_.resize(kolumny_);
    for (std::size_t r = 0; r < liczba_rol; ++r) {
      kolumna_[r] = potrzebna(static_cast<Rola>(r)) ? static_cast<std::size_t>(n_.kolumna[r]) : 0;
    }
    // Goals of one or two digits are read on the spot unless the walkover
    // mark could hide among them.
    cyfry_wprost_ = n_.uklad->uklad != UkladListy::gospodarz_gosc || u_.oznaczenie_walkowera.empty() ||
                    !Cyfra(u_.oznaczenie_walkowera[0]);
    tekst_ = tekst;
    // Locals for the walk: members would be read again after every store
    // of a field, which might change them as far as the compiler knows.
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
        bez_granic && kolumny <= najwiecej_kolumn_na_miejscu && n >= 64 + NumeracjaNazw::w_slocie
            ? n - 64 - NumeracjaNazw::w_slocie + 1
            : 0;
    // The header, record 0, names the columns: it is passed over.
    std::size_t i = text::csv_detail::koniec_linii(t[0]) ? text::csv_detail::za_koncem_linii(tekst, 0)
                                                         : ogolny.rekord(0, [](std::string_view) {});
    // The record's number, the last one not blank and the matches read on
    // the spot, in locals: as members they were stored and loaded again for
    // every record.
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
    liga_.wiersz = ostatni;
    opis_.mecze += na_miejscu;
    return zbuduj();
  }

 private:
  static bool Cyfra(char c) { return c >= '0' && c <= '9'; }

  // Bytes readable from the start of `pole`, a view into the text, on.
  std::size_t dostepne(std::string_view pole) const {
    return tekst_.size() - static_cast<std::size_t>(pole.data() - tekst_.data());
  }
  // The line break that ends a line from `i` longer than 64 bytes when no
  // quote comes before it and it lies within bloki_dlugiej_linii blocks of 64
  // bytes; SIZE_MAX for any other line, which only the general walk reads
  // right: a quote may start a field that holds a line break. Exports with
  // dozens of columns have lines of hundreds of bytes, the columns read among
  // their first.
  static std::size_t koniec_dlugiej_linii(text::csv_detail::MaskiTekstu& maski, const char* t, std::size_t n,
                                          std::size_t i) {
    for (std::size_t b = 1; b < bloki_dlugiej_linii && i + 64 * b < n; ++b) {
      if (const std::uint64_t k = maski.od(i + 64 * b).koniec_lub_cudzyslow; k != 0) {
        const std::size_t e = i + 64 * b + static_cast<std::size_t>(std::countr_zero(k));
        return t[e] == '"' ? SIZE_MAX : e;
      }
    }
    return SIZE_MAX;
  }
  // More kept fields than this and no record is read on the spot.
  static constexpr std::size_t najwiecej_kolumn_na_miejscu = 8;
  // Where the fields of a line end (see czytaj). Words: a byte store might
  // change any member as far as the compiler knows, and the loop would load
  // them all again after it.
  using Granice = std::array<std::int32_t, najwiecej_kolumn_na_miejscu + 1>;
  // Lines longer than this many blocks of 64 bytes are read by the general walk.
  static constexpr std::size_t bloki_dlugiej_linii = 32;

  bool potrzebna(Rola r) const {
    switch (r) {
      case gospodarz:
      case gosc:
        return true;
      case wynik:
        return n_.kolumna[wynik] >= 0;
      case bramki_gospodarza:
      case bramki_goscia:
        return n_.kolumna[wynik] < 0;
      case kolejka:
        return g_.do_kolejki.has_value();
      case data:
        return g_.do_dnia.has_value();
      case liczba_rol:
        break;
    }
    return false;
  }

  // The field of role `r` in the current record (a role that this read needs).
  std::string_view pole(Rola r) const { return pola_[kolumna_[r]]; }

  [[noreturn]] void blad(const std::string& powod) { ZglosBlad(liga_, rekord_, -1, powod, true); }

  void sprawdz_naglowek() {
    if (!n_.z_wynikiem) {
      blad(n_.uklad->uklad == UkladListy::gospodarz_gosc
               ? "Lista meczów nie ma kolumny Wynik ani kolumn Bramki gospodarza i Bramki gościa."
               : "Lista meczów nie ma kolumn z liczbą bramek gospodarzy i gości.");
    }
    if (g_.do_kolejki && n_.kolumna[kolejka] < 0) {
      blad("Lista meczów nie ma kolumny Kolejka, więc nie da się zbudować tabeli po kolejce " +
           std::to_string(*g_.do_kolejki) + ".");
    }
    if (g_.do_dnia && n_.kolumna[data] < 0) {
      blad("Lista meczów nie ma kolumny z datą, więc nie da się zbudować tabeli na dzień " + TekstDaty(*g_.do_dnia) +
           ".");
    }
  }

  // Inlined, so that the lookups of a record's two teams overlap.
  [[gnu::always_inline]] int numer_druzyny(std::string_view pole, const char* brak) {
    const std::string_view pisownia = Przytnij(pole);
    if (pisownia.empty()) {
      blad(brak);
    }
    // Most records repeat a spelling already seen; only a new one is turned
    // into its shown name.
    const std::uint32_t d = pisownie_.znajdz(pisownia, dostepne(pisownia));
    if (d != NumeracjaNazw::brak) [[likely]] {
      return static_cast<int>(d);
    }
    return nowa_pisownia_druzyny(pisownia, brak);
  }

  // `pisownia`: not found among the spellings. Out of line: a season has
  // only some twenty.
  [[gnu::noinline]] int nowa_pisownia_druzyny(std::string_view pisownia, const char* brak) {
    // A team is its name as every table shows it: "Orzeł\tII" is "Orzeł II".
    std::string_view nazwa = pisownia;
    if (!text::PokazywanaBezZmian(pisownia)) {
      nazwa = Przytnij(pokazane_.emplace_back(text::NazwaDoPokazania(pisownia)));
      if (nazwa.empty()) {
        blad(brak);
      }
    }
    // A shown name that is its spelling is read in the text, where whole
    // words follow it; another is copied first.
    const std::size_t w_tekscie = nazwa.data() == pisownia.data() ? dostepne(pisownia) : nazwa.size();
    std::uint32_t numer = druzyny_.znajdz(nazwa, w_tekscie);
    if (numer == NumeracjaNazw::brak) {
      numer = static_cast<std::uint32_t>(druzyny_.rozmiar());
      if (numer >= static_cast<std::uint32_t>(najwiecej_druzyn)) {
        blad("Zbyt wiele drużyn (więcej niż " + std::to_string(najwiecej_druzyn) + ").");
      }
      druzyny_.dodaj_nowa(nazwa, numer, w_tekscie);
      pary_.zmiesc(numer + 1);  // every team's pairs have room from its first record on
    }
    pisownie_.dodaj_nowa(pisownia, numer, dostepne(pisownia));
    return static_cast<int>(numer);
  }

  std::string_view nazwa(int druzyna) const { return druzyny_.nazwa(static_cast<std::size_t>(druzyna)); }

  // `w`: the trimmed goals field, not empty.
  Int bramki(std::string_view w, bool& walkower, std::string& bufor) {
    if (std::int32_t g; cyfry_wprost_ && Bramki(w, g)) [[likely]] {
      return g;
    }
    // Only our own layout marks walkovers, in either goals column.
    if (n_.uklad->uklad == UkladListy::gospodarz_gosc && BezZnakuWalkowera(w, u_, bufor)) {
      walkower = true;
    }
    const std::optional<Int> g = text::parse_integer_text(w);
    if (!g) {
      blad("Nieprawidłowa liczba bramek: " + Cytat(w) + ".");
    }
    if (*g < 0) {
      blad("Ujemna liczba bramek: " + Cytat(w) + ".");
    }
    return *g;
  }

  // The score of the record; false for a match without one yet.
  bool wynik_meczu(Mecz& m) {
    if (n_.kolumna[wynik] >= 0) {
      const std::string_view w = Przytnij(pole(wynik));
      if (w.empty()) {
        return false;
      }
      // The usual cell is read on the spot; the general reading decides the rest.
      const WynikKomorki k = zwykle_.przeczytaj(w, u_, bufor_);
      switch (k.rodzaj) {
        case WynikKomorki::Rodzaj::mecz:
          break;
        case WynikKomorki::Rodzaj::pusty_separator:
          blad(PowodPustegoSeparatora());
        case WynikKomorki::Rodzaj::ujemna:
          blad("Ujemna liczba bramek w wyniku: " + Cytat(w) + ".");
        case WynikKomorki::Rodzaj::bez_meczu:
        case WynikKomorki::Rodzaj::nie_liczba:
          blad("Nieprawidłowy wynik: " + Cytat(w) + " (potrzebne są dwie liczby bramek rozdzielone separatorem " +
               Cytat(u_.separator_wyniku) + ").");
      }
      m.zbramki = static_cast<std::int32_t>(k.gospodarz);
      m.sbramki = static_cast<std::int32_t>(k.gosc);
      m.walkower = k.walkower ? 1 : 0;
      return true;
    }
    const std::string_view zbramki = Przytnij(pole(bramki_gospodarza));
    const std::string_view sbramki = Przytnij(pole(bramki_goscia));
    if (zbramki.empty() && sbramki.empty()) {
      return false;
    }
    if (zbramki.empty() || sbramki.empty()) {
      blad(zbramki.empty() ? "Brak liczby bramek gospodarza." : "Brak liczby bramek gościa.");
    }
    bool walkower = false;
    m.zbramki = static_cast<std::int32_t>(bramki(zbramki, walkower, bufor_));
    m.sbramki = static_cast<std::int32_t>(bramki(sbramki, walkower, bufor2_));
    m.walkower = walkower ? 1 : 0;
    return true;
  }

  // Within the round and date limits, when they are set.
  bool w_granicach() {
    bool w = true;
    if (g_.do_kolejki) {
      const std::string_view k = pole(kolejka);
      const std::optional<Int> numer = text::parse_integer_text(k);
      if (!numer) {
        blad("Nieprawidłowy numer kolejki: " + Cytat(Przytnij(k)) + ".");
      }
      w = *numer <= *g_.do_kolejki;
    }
    if (g_.do_dnia) {
      const std::string_view d = pole(data);
      const std::optional<Int> dzien = DataListy(d);
      if (!dzien) {
        blad("Nieprawidłowa data: " + Cytat(Przytnij(d)) +
             " (potrzebna jest data RRRR-MM-DD, DD.MM.RRRR lub DD/MM/RR).");
      }
      w = w && *dzien <= *g_.do_dnia;
    }
    return w;
  }

  // What rekord_zwykly needs of the layout, in a local of the loop: members
  // are loaded again after every store that might change them.
  struct UkladZwyklych {
    std::size_t gospodarz, gosc, wynik, bramki_gospodarza, bramki_goscia;  // columns
    bool z_wynikiem;                                                       // a score column; else two goal columns
    bool cyfry_wprost;
  };
  UkladZwyklych uklad_zwyklych() const {
    return {kolumna_[gospodarz],     kolumna_[gosc],         kolumna_[wynik], kolumna_[bramki_gospodarza],
            kolumna_[bramki_goscia], n_.kolumna[wynik] >= 0, cyfry_wprost_};
  }

  // The usual record read on the spot: two teams seen before, one digit a
  // side or goal columns of one or two digits, a new pair (for a read without
  // round or date limits). False, with nothing changed, for any other record,
  // which rekord() then reads with every check and message; so this path
  // decides nothing that rekord() would not decide the same way.
  // `linia`: the line, `granice`: where its fields end in it (see czytaj),
  // `wiersz`: its record's number.
  [[gnu::always_inline]] bool rekord_zwykly(const char* linia, const Granice& granice, Int wiersz,
                                            const UkladZwyklych& u) {
    const auto pole_linii = [&](std::size_t c) { return PoleLinii(linia, granice, c); };
    const std::string_view g = Przytnij(pole_linii(u.gospodarz)), s = Przytnij(pole_linii(u.gosc));
    if (g.empty() || s.empty()) {
      return false;
    }
    // Each name starts within the line's 64 bytes, which w_slocie more follow.
    const std::uint32_t pg = pisownie_.znajdz(g, NumeracjaNazw::w_slocie),
                        ps = pisownie_.znajdz(s, NumeracjaNazw::w_slocie);
    if (pg == NumeracjaNazw::brak || ps == NumeracjaNazw::brak) {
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
    // Stored field by field where it stays: a match assembled on the stack
    // and copied was read back in words that spanned several of its stores,
    // which the processor cannot forward.
    Mecz& m = mecze_.emplace_back();
    m.gospodarz = gd;
    m.gosc = gs;
    m.zbramki = zb;
    m.sbramki = sb;
    m.rekord = static_cast<std::int32_t>(wiersz);
    return true;
  }
  // Field `c` of a line split as in czytaj.
  static std::string_view PoleLinii(const char* rekord, const Granice& granice, std::size_t c) {
    return std::string_view(rekord + granice[c] + 1, static_cast<std::size_t>(granice[c + 1] - granice[c] - 1));
  }
  // Goals of one or two digits and nothing else.
  static bool Bramki(std::string_view w, std::int32_t& g) {
    if (w.empty() || w.size() > 2 || !Cyfra(w[0]) || !Cyfra(w.back())) {
      return false;
    }
    g = w.size() == 1 ? w[0] - '0' : (w[0] - '0') * 10 + (w[1] - '0');
    return true;
  }

  // The current record, not blank.
  void rekord() {
    Mecz m{};
    m.gospodarz = numer_druzyny(pole(gospodarz), "Brak nazwy gospodarza.");
    m.gosc = numer_druzyny(pole(gosc), "Brak nazwy gościa.");
    m.rekord = static_cast<std::int32_t>(rekord_);
    if (m.gospodarz == m.gosc) {
      blad("Drużyna " + Cytat(nazwa(m.gospodarz)) + " gra sama ze sobą.");
    }
    if (pary_.dodaj(static_cast<std::uint32_t>(m.gospodarz), static_cast<std::uint32_t>(m.gosc))) [[unlikely]] {
      const auto wczesniej = std::find_if(
          mecze_.begin(), mecze_.end(), [&](const Mecz& w) { return w.gospodarz == m.gospodarz && w.gosc == m.gosc; });
      blad("Mecz " + Cytat(nazwa(m.gospodarz)) + " – " + Cytat(nazwa(m.gosc)) + " występuje dwa razy: w wierszach " +
           std::to_string(wczesniej->rekord + 1) + " i " + std::to_string(rekord_ + 1) +
           " listy meczów (tabela krzyżowa ma na ten mecz jedną komórkę).");
    }
    const bool rozegrany = wynik_meczu(m);
    if (!w_granicach()) {
      m.zbramki = -1;
    } else if (rozegrany) {
      ++opis_.mecze;
    } else {
      m.zbramki = -1;
      ++opis_.bez_wyniku;
    }
    // Every record is kept: a pair given twice names the line that gave it first.
    mecze_.push_back(m);
  }

  // Team numbers in Polish alphabetical order (names that collate equal in
  // the order of their bytes), then the matrices and the tally.
  OpisListy zbuduj() {
    const text::PolskiPorzadek porzadek_polski;
    const std::size_t druzyn = druzyny_.rozmiar();
    std::vector<int> porzadek(druzyn);
    std::iota(porzadek.begin(), porzadek.end(), 0);
    // Plain names, most lists' names, are told once, not at every comparison;
    // only a pair with another name needs the collator.
    std::vector<char> prosta(druzyn);
    for (std::size_t d = 0; d < druzyn; ++d) {
      prosta[d] = text::Prosta(druzyny_.nazwa(d)) ? 1 : 0;
    }
    std::sort(porzadek.begin(), porzadek.end(), [&](int a, int b) {
      const std::string_view x = nazwa(a);
      const std::string_view y = nazwa(b);
      const int r = prosta[static_cast<std::size_t>(a)] != 0 && prosta[static_cast<std::size_t>(b)] != 0
                        ? text::PorownajProstych(x, y)
                        : porzadek_polski.porownaj_inne(x, y);
      return r != 0 ? r < 0 : x < y;
    });
    // Only names that needed the collator could have met its failure.
    if (!porzadek_polski.blad().empty()) {
      ZglosBlad(liga_, -1, -1,
                "Nie można przygotować polskiego porządku alfabetycznego (ICU: " + porzadek_polski.blad() + ").", true);
    }
    std::vector<int> numer(druzyn);
    for (std::size_t i = 0; i < porzadek.size(); ++i) {
      numer[static_cast<std::size_t>(porzadek[i])] = static_cast<int>(i);
    }

    const int n = static_cast<int>(druzyn);
    PrzygotujLige(liga_, n, u_);
    for (std::size_t t = 0; t < druzyn; ++t) {
      liga_.nazwa[static_cast<std::size_t>(numer[t])] = druzyny_.nazwa(t);
    }
    // The matrices by plain pointers: the league's own would be loaded again
    // after each store of a goal, which might change them as far as the
    // compiler knows.
    std::int32_t* const zbramki = liga_.mecze_zbramki.data();
    std::int32_t* const sbramki = liga_.mecze_sbramki.data();
    const int* const nr = numer.data();
    for (const Mecz& m : mecze_) {
      if (m.zbramki < 0) {
        continue;
      }
      const std::size_t i = static_cast<std::size_t>(nr[m.gospodarz]) * druzyn + static_cast<std::size_t>(nr[m.gosc]);
      zbramki[i] = m.zbramki;
      sbramki[i] = m.sbramki;
      if (m.walkower != 0) {
        liga_.walkower[i] = true;
      }
    }
    // Tallied as the cross table written from the list will be.
    ZliczWszystkieMecze(liga_, u_);
    if (const std::optional<Int> w = OznaczWykluczonych(liga_)) {
      ZglosBlad(liga_, -1, -1, PowodWykluczonego(*w, n, true), true);
    }
    opis_.uklad = n_.uklad->uklad;
    opis_.druzyny = n;
    return opis_;
  }

  Liga& liga_;
  const Ustawienia& u_;
  const GraniceListy& g_;
  const Naglowek& n_;
  const ZwykleKomorki zwykle_;
  std::size_t kolumny_ = 0;            // columns kept from a record: up to the last one needed
  std::vector<std::string_view> pola_;  // the current record's fields up to there
  std::array<std::size_t, liczba_rol> kolumna_{};  // per role that this read needs, its column
  bool cyfry_wprost_ = false;           // see czytaj
  Int rekord_ = 0;                      // 0 is the header
  std::string bufor_, bufor2_;
  std::string_view tekst_;            // the list being read
  NumeracjaNazw pisownie_;            // team names as written, trimmed (views into the list): their teams
  NumeracjaNazw druzyny_;             // shown names, numbered in the order of appearance
  std::list<std::string> pokazane_;   // shown names that differ from their spelling
  Pary pary_;
  std::vector<Mecz> mecze_;  // of every record but the blank ones
  OpisListy opis_;
};

}  // namespace

std::string_view NazwaUkladu(UkladListy uklad) {
  switch (uklad) {
    case UkladListy::gospodarz_gosc:
      return "Gospodarz/Gość";
    case UkladListy::football_data:
      return "football-data";
    case UkladListy::home_visitor:
      return "home/visitor";
  }
  return "";
}

std::optional<OpisListy> WczytajListeMeczow(Liga& liga, const Ustawienia& u, std::string& tekst,
                                            const GraniceListy& granice) {
  std::optional<Naglowek> naglowek;
  for (const std::string_view o : ograniczniki) {
    if ((naglowek = Rozpoznaj(tekst, o))) {
      break;
    }
  }
  if (!naglowek) {
    return std::nullopt;
  }
  CzytnikListy czytnik(liga, u, granice, *naglowek);
  try {
    return czytnik.czytaj(tekst);
  } catch (const BladOdczytu&) {
    throw;
  } catch (const std::bad_alloc&) {
    ZglosBlad(liga, liga.wiersz, -1, "Za mało pamięci, by wczytać listę meczów.", true);
  } catch (const std::exception& e) {
    ZglosBlad(liga, liga.wiersz, -1, std::string("Nieoczekiwany błąd przy odczycie listy meczów: ") + e.what(), true);
  }
}

std::optional<Int> parse_iso_date(std::string_view tekst) { return DataIso(tekst); }

}  // namespace punktomat::league
