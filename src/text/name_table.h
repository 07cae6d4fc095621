#pragma once

// Names numbered in the order first added, each with a number of the
// caller's, found by open addressing over a hash of the whole name. Made for the
// lookup of every record of a long list: no allocation per name, and the
// usual probe a straight line (docs/performance.md, "Why the readers' code
// looks as it does").

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace punktomat::text {

// The names are views that the caller keeps valid.
// dodaj_nowa("B", 7, 1), dodaj_nowa("A", 3, 1): znajdz("B", 1) == 7, znajdz("C", 1) == brak.
class NumeracjaNazw {
 public:
  static constexpr std::uint32_t brak = UINT32_MAX;
  // The bytes compared from a name's start, readable from it on in znajdz.
  static constexpr std::size_t w_slocie = 32;
  // At least four slots a name, so that names seldom meet in a slot.
  static constexpr std::size_t slotow_na_poczatek = 1024;

  // Room for a season's teams without regrowing.
  NumeracjaNazw() {
    wpisy_.reserve(32);
    powieksz();
  }

  // The caller's number of a name added before, or `brak`. `dostepne`: the
  // bytes that may be read from nazwa.data() on, at least its size; with
  // w_slocie of them the name is read in place.
  [[gnu::always_inline]] std::uint32_t znajdz(std::string_view nazwa, std::size_t dostepne) const {
    const std::size_t n = nazwa.size();
    const Bajty b = Wczytaj(nazwa, dostepne);
    // A hit or an empty slot at once; the rest of the probing out of line.
    const std::size_t i = hash_of(nazwa, b) >> przesuniecie_;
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
  void dodaj_nowa(std::string_view nazwa, std::uint32_t wartosc, std::size_t dostepne);

  std::size_t rozmiar() const { return wpisy_.size(); }

  // The hash whose top bits pick a name's first slot. Every byte counts:
  // names sharing their first w_slocie bytes and their length (club names with
  // a long common prefix) must still spread over the table.
  static std::uint64_t hash_of(std::string_view nazwa) { return hash_of(nazwa, Wczytaj(nazwa, nazwa.size())); }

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

  // The Bajty of `nazwa`; `dostepne` as for znajdz. Whole words of the text,
  // masked, not a copy made byte by byte and read back at once.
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
  // Of every byte in `b` and of the length: names that differ only at their
  // end ("Klub 0001" to "Klub 0999") must not share a run of slots. The top
  // bits pick the slot; the multiply carries a difference in any bit up.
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
  // Hasz of the first bytes, and for a longer name the standard library's
  // hash of the rest (out of the usual path: most names fit the first bytes).
  [[gnu::always_inline]] static std::uint64_t hash_of(std::string_view nazwa, const Bajty& b) {
    const std::uint64_t h = Hasz(b, nazwa.size());
    if (nazwa.size() <= w_slocie) [[likely]] {
      return h;
    }
    return (h ^ std::hash<std::string_view>{}(nazwa.substr(w_slocie))) * 0x9E3779B97F4A7C15ULL;
  }
  // znajdz from slot `i` on, its first probe not a hit.
  [[gnu::noinline]] std::uint32_t znajdz_dalej(std::string_view nazwa, const Bajty& b, std::size_t i) const;

  void powieksz();
  // Entry `k` into a free slot.
  void wstaw(std::uint32_t k);

  std::vector<Wpis> wpisy_;           // in the order added
  std::vector<std::uint32_t> sloty_;  // entry numbers, `brak` in an empty slot
  std::size_t maska_ = 0;             // sloty_.size() - 1
  int przesuniecie_ = 64;             // the top bits of a hash pick the slot
};

}  // namespace punktomat::text
