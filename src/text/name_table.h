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
// add_new("B", 7, 1), add_new("A", 3, 1): znajdz("B", 1) == 7, znajdz("C", 1) == brak.
class NameNumbering {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  // The bytes compared from a name's start, readable from it on in znajdz.
  static constexpr std::size_t kInSlot = 32;
  // At least four slots a name, so that names seldom meet in a slot.
  static constexpr std::size_t kSlotsAtStart = 1024;

  // Room for a season's teams without regrowing.
  NameNumbering() {
    entries_.reserve(32);
    enlarge();
  }

  // The caller's number of a name added before, or `brak`. `dostepne`: the
  // bytes that may be read from nazwa.data() on, at least its size; with
  // kInSlot of them the name is read in place.
  [[gnu::always_inline]] std::uint32_t find(std::string_view name, std::size_t available) const {
    const std::size_t n = name.size();
    const Bytes b = load(name, available);
    // A hit or an empty slot at once; the rest of the probing out of line.
    const std::size_t i = hash_of(name, b) >> offset_;
    const std::uint32_t k = slots_[i];
    if (k == kNone) {
      return kNone;
    }
    if (n <= kInSlot && equal(entries_[k], b, n)) [[likely]] {
      return entries_[k].value;
    }
    return find_next(name, b, i);
  }

  // A name that znajdz has just not found, with the caller's number for it;
  // `dostepne` as for znajdz.
  void add_new(std::string_view name, std::uint32_t value, std::size_t available);

  std::size_t size() const { return entries_.size(); }

  // The hash whose top bits pick a name's first slot. Every byte counts:
  // names sharing their first kInSlot bytes and their length (club names with
  // a long common prefix) must still spread over the table.
  static std::uint64_t hash_of(std::string_view name) { return hash_of(name, load(name, name.size())); }

  // The name added k-th (from 0).
  std::string_view name(std::size_t k) const { return entries_[k].name; }

 private:
  // A name's first kInSlot bytes, zeros past its end: two halves of 16
  // where the machine compares 16 at once, else four words.
#if defined(__SSE2__) && defined(__x86_64__)
  struct Bytes {
    __m128i half[2];
  };
#else
  struct Bytes {
    std::array<std::uint64_t, 4> word;
  };
#endif
  struct Entry {
    Bytes bytes;
    std::size_t length;
    std::string_view name;
    std::uint32_t value;
  };

  static std::uint64_t word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  // Per length up to kInSlot: the masks that keep a name's bytes of each
  // word; aligned for the 16-byte loads of Wczytaj.
  struct alignas(16) Mask : std::array<std::uint64_t, kInSlot / 8> {};
  static constexpr std::array<Mask, kInSlot + 1> kKeep = [] {
    std::array<Mask, kInSlot + 1> m{};
    for (std::size_t n = 0; n <= kInSlot; ++n) {
      for (std::size_t k = 0; k < m[n].size(); ++k) {
        const std::size_t bytes = std::min<std::size_t>(n - std::min(n, 8 * k), 8);
        const std::uint64_t all = ~std::uint64_t{0};
        m[n][k] = bytes == 0                                   ? 0
                  : std::endian::native == std::endian::little ? all >> (64 - 8 * bytes)
                                                               : all << (64 - 8 * bytes);
      }
    }
    return m;
  }();

  // The Bajty of `nazwa`; `dostepne` as for znajdz. Whole words of the text,
  // masked, not a copy made byte by byte and read back at once.
  [[gnu::always_inline]] static Bytes load(std::string_view name, std::size_t available) {
    const char* p = name.data();
    char copy[kInSlot];
    if (available < kInSlot) [[unlikely]] {
      std::memset(copy, 0, sizeof copy);
      std::memcpy(copy, p, std::min(name.size(), kInSlot));
      p = copy;
    }
    const Mask& m = kKeep[std::min(name.size(), kInSlot)];
    Bytes b;
#if defined(__SSE2__) && defined(__x86_64__)
    for (std::size_t k = 0; k < 2; ++k) {
      b.half[k] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)),
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(m.data() + 2 * k)));
    }
#else
    for (std::size_t k = 0; k < 4; ++k) {
      b.word[k] = word(p + 8 * k) & m[k];
    }
#endif
    return b;
  }
  // Whether the entry holds the name of `n` bytes whose Bajty are `b`, as
  // far as its first kInSlot bytes go.
  [[gnu::always_inline]] static bool equal(const Entry& w, const Bytes& b, std::size_t n) {
#if defined(__SSE2__) && defined(__x86_64__)
    const __m128i r =
        _mm_and_si128(_mm_cmpeq_epi8(b.half[0], w.bytes.half[0]), _mm_cmpeq_epi8(b.half[1], w.bytes.half[1]));
    return w.length == n && _mm_movemask_epi8(r) == 0xFFFF;
#else
    return w.length == n && ((b.word[0] ^ w.bytes.word[0]) | (b.word[1] ^ w.bytes.word[1]) |
                              (b.word[2] ^ w.bytes.word[2]) | (b.word[3] ^ w.bytes.word[3])) == 0;
#endif
  }
  // Of every byte in `b` and of the length: names that differ only at their
  // end ("Klub 0001" to "Klub 0999") must not share a run of slots. The top
  // bits pick the slot; the multiply carries a difference in any bit up.
  [[gnu::always_inline]] static std::uint64_t hash(const Bytes& b, std::size_t n) {
#if defined(__SSE2__) && defined(__x86_64__)
    // The four words folded into one, the second pair turned by 32 bits.
    const __m128i x = _mm_xor_si128(b.half[0], b.half[1]);
    const auto w = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_xor_si128(x, _mm_shuffle_epi32(x, 0x1B))));
#else
    const std::uint64_t a = b.word[0] ^ b.word[2], c = b.word[1] ^ b.word[3];
    const std::uint64_t w = a ^ ((c << 32) | (c >> 32));
#endif
    return (w ^ (static_cast<std::uint64_t>(n) << 56)) * 0x9E3779B97F4A7C15ULL;
  }
  // Hasz of the first bytes, and for a longer name the standard library's
  // hash of the rest (out of the usual path: most names fit the first bytes).
  [[gnu::always_inline]] static std::uint64_t hash_of(std::string_view name, const Bytes& b) {
    const std::uint64_t h = hash(b, name.size());
    if (name.size() <= kInSlot) [[likely]] {
      return h;
    }
    return (h ^ std::hash<std::string_view>{}(name.substr(kInSlot))) * 0x9E3779B97F4A7C15ULL;
  }
  // znajdz from slot `i` on, its first probe not a hit.
  [[gnu::noinline]] std::uint32_t find_next(std::string_view name, const Bytes& b, std::size_t i) const;

  void enlarge();
  // Entry `k` into a free slot.
  void insert(std::uint32_t k);

  std::vector<Entry> entries_;           // in the order added
  std::vector<std::uint32_t> slots_;  // entry numbers, `brak` in an empty slot
  std::size_t mask_ = 0;             // sloty_.size() - 1
  int offset_ = 64;             // the top bits of a hash pick the slot
};

}  // namespace punktomat::text
