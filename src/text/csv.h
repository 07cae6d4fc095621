#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace punktomat::text {

using Rekord = std::vector<std::string>;

// Splits UTF-8 text into records at LF, CR LF or CR and into fields at the
// one-character delimiter (given as its UTF-8 text), with double-quote quoting
// as Python's csv module does it. An empty line is a record with no fields; a
// line break at the very end starts no record.
// "a;b\n\"c;d\";e" with ";" -> {{"a","b"},{"c;d","e"}}
std::vector<Rekord> parse_csv(std::string_view text, std::string_view delimiter);

// The same split without a string per field: the fields are views into the
// text itself, which the split takes over. A quoted field is unescaped in
// place (it never grows), so the text is the one allocation for characters
// and the field index the one for positions. Texts up to 4 GiB.
// PodzialCsv("a;\"b\"\"c\"\n", ";"): rekordy() == 1, pole(0, 1) == "b\"c".
class PodzialCsv {
 public:
  // `delimiter` must not be empty.
  PodzialCsv(std::string text, std::string_view delimiter);

  std::size_t rekordy() const { return poczatki_.size() - 1; }
  std::size_t pola(std::size_t rekord) const { return poczatki_[rekord + 1] - poczatki_[rekord]; }
  std::string_view pole(std::size_t rekord, std::size_t k) const {
    const Zakres z = pola_[poczatki_[rekord] + k];
    return std::string_view(tekst_).substr(z.od, z.do_ - z.od);
  }

 private:
  struct Zakres {
    std::uint32_t od, do_;
  };
  std::string tekst_;
  std::vector<Zakres> pola_;             // every field's bytes in `tekst_`, in order
  std::vector<std::uint32_t> poczatki_;  // record r holds pola_[poczatki_[r]] up to pola_[poczatki_[r + 1]]
};

// The same walk without building records: calls `pole(std::string_view)` for
// every field and `koniec_rekordu()` after every record, in order. A field's
// view is valid only during the call. Linear time; no allocation per field
// except for quoted fields, which reuse one buffer. `delimiter` must not be
// empty. Either callback may throw to stop the walk.
template <class Pole, class KoniecRekordu>
void przegladaj_csv(std::string_view text, std::string_view delimiter, Pole&& pole, KoniecRekordu&& koniec_rekordu);

namespace csv_detail {

inline bool koniec_linii(char c) { return c == '\n' || c == '\r'; }

// Index just past the line break at `i` (CR LF counts as one).
inline std::size_t za_koncem_linii(std::string_view t, std::size_t i) {
  return (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? i + 2 : i + 1;
}

inline bool ogranicznik_w(std::string_view t, std::size_t i, std::string_view d) {
  // One byte is the usual case; no library compare per delimiter.
  if (d.size() == 1) {
    return i < t.size() && t[i] == d[0];
  }
  return t.size() - i >= d.size() && t.compare(i, d.size(), d) == 0;
}

// Eight bytes of text as one word, and one byte repeated over a word.
inline std::uint64_t slowo(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
inline constexpr std::uint64_t rozlej(char c) { return 0x0101010101010101ULL * static_cast<unsigned char>(c); }

// The high bit of every byte of `w` that is zero, and no other bit. Exact:
// no carry crosses a byte, unlike the shorter test that only finds the first.
inline constexpr std::uint64_t zera(std::uint64_t w) {
  constexpr std::uint64_t niskie = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((w & niskie) + niskie) | w | niskie);
}

// Bit k set where p[k] (k < 64) is `a`, LF or CR, in plain 64-bit words: the
// zero bytes of each word compared, their high bits gathered into one byte.
// Little-endian only (the byte order of the gathering).
inline std::uint64_t maska_slowami(const char* p, char a) {
  const std::uint64_t r_a = rozlej(a), r_n = rozlej('\n'), r_r = rozlej('\r');
  std::uint64_t maska = 0;
  for (int s = 0; s < 8; ++s) {
    const std::uint64_t w = slowo(p + 8 * s);
    const std::uint64_t gorne = zera(w ^ r_a) | zera(w ^ r_n) | zera(w ^ r_r);
    maska |= (((gorne >> 7) * 0x0102040810204080ULL) >> 56) << (8 * s);
  }
  return maska;
}

// The same mask as maska_slowami, the widest way the machine has.
inline std::uint64_t maska(const char* p, char a) {
#if defined(__SSE2__)
  const __m128i w_a = _mm_set1_epi8(a), w_n = _mm_set1_epi8('\n'), w_r = _mm_set1_epi8('\r');
  std::uint64_t maska = 0;
  for (int s = 0; s < 4; ++s) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * s));
    const __m128i rowne =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, w_a), _mm_cmpeq_epi8(w, w_n)), _mm_cmpeq_epi8(w, w_r));
    maska |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(rowne))) << (16 * s);
  }
  return maska;
#else
  if constexpr (std::endian::native == std::endian::little) {
    return maska_slowami(p, a);
  } else {
    std::uint64_t maska = 0;
    for (int k = 0; k < 64; ++k) {
      maska |= static_cast<std::uint64_t>(p[k] == a || p[k] == '\n' || p[k] == '\r') << k;
    }
    return maska;
  }
#endif
}

// The bits of the 64 bytes at `p` (k < 64 for p[k]) that hold the delimiter
// `a`, and those that hold a line break (LF or CR) or a double quote: which of
// the two the first of them is tells whether a quote comes before the line end.
struct MaskiRekordu {
  std::uint64_t ogranicznik, koniec_lub_cudzyslow;
};
inline MaskiRekordu maski_rekordu(const char* p, char a) {
  MaskiRekordu m{0, 0};
#if defined(__SSE2__)
  const __m128i w_a = _mm_set1_epi8(a), w_n = _mm_set1_epi8('\n'), w_r = _mm_set1_epi8('\r'),
                w_q = _mm_set1_epi8('"');
  for (int s = 0; s < 4; ++s) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * s));
    const auto bity = [&](__m128i rowne) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(rowne))) << (16 * s);
    };
    m.ogranicznik |= bity(_mm_cmpeq_epi8(w, w_a));
    m.koniec_lub_cudzyslow |=
        bity(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, w_n), _mm_cmpeq_epi8(w, w_r)), _mm_cmpeq_epi8(w, w_q)));
  }
#else
  for (int k = 0; k < 64; ++k) {
    m.ogranicznik |= static_cast<std::uint64_t>(p[k] == a) << k;
    m.koniec_lub_cudzyslow |= static_cast<std::uint64_t>(p[k] == '\n' || p[k] == '\r' || p[k] == '"') << k;
  }
#endif
  return m;
}

// The mask of the block of 64 bytes at `baza`; a short last block is read
// from a full one of its bytes, the bits past the text dropped.
inline std::uint64_t maska_bloku(std::string_view t, std::size_t baza, char a) {
  if (t.size() - baza >= 64) {
    return maska(t.data() + baza, a);
  }
  char blok[64] = {};
  const std::size_t n = t.size() - baza;
  std::memcpy(blok, t.data() + baza, n);
  return maska(blok, a) & ((std::uint64_t{1} << n) - 1);
}

// Finds where fields end (the delimiter, LF, CR) through a bit mask of 64
// bytes of text at a time: wide compares once per block, then one bit scan
// per field whatever its length, with no branch per byte to mispredict. The
// bits of a block are used up in order, so a walk asking past each answer
// follows the chain of the mask alone and never waits for the position
// computed from the answer before (a shift by it cost most of a field).
class Skaner {
 public:
  Skaner(std::string_view t, std::string_view d) : t_(t), d_(d) {}

  // First index from `i` holding a line break or the delimiter, or t.size().
  std::size_t koniec_pola(std::size_t i) {
    if (i < od_ || i - baza_ >= 64) [[unlikely]] {
      // Another block, or back before the bits already used up.
      if (i >= t_.size()) {
        return t_.size();
      }
      baza_ = i & ~std::size_t{63};
      reszta_ = maska_bloku(t_, baza_, d_[0]) & (~std::uint64_t{0} << (i - baza_));
      od_ = i;
    }
    for (;;) {
      for (; reszta_ != 0; reszta_ &= reszta_ - 1) {
        const std::size_t k = baza_ + static_cast<std::size_t>(std::countr_zero(reszta_));
        // A delimiter of several bytes is matched whole.
        if (k >= i && (d_.size() == 1 || t_[k] != d_[0] || ogranicznik_w(t_, k, d_))) {
          reszta_ &= reszta_ - 1;
          od_ = k + 1;
          return k;
        }
      }
      if (t_.size() - baza_ <= 64) {
        od_ = t_.size();
        return t_.size();
      }
      baza_ += 64;
      reszta_ = maska_bloku(t_, baza_, d_[0]);
      od_ = baza_;
    }
  }

 private:
  std::string_view t_, d_;
  // The block of the bits in `reszta_`: the field ends of the block from `od_`
  // on, none found yet. No block yet: `od_` past every position.
  std::size_t baza_ = 0;
  std::uint64_t reszta_ = 0;
  std::size_t od_ = static_cast<std::size_t>(-1);
};

// The record from `i`, 64 readable bytes at least, when it holds no double
// quote and its line break lies within those bytes: `koniec` is the index of
// that line break and `ograniczniki` the delimiter `a` before it (bit k for
// t[i + k]). `jest` is false for any other record, which only the general
// walk reads right: a quote may start a field that holds a line break.
struct RekordBezCudzyslowu {
  bool jest = false;
  std::uint64_t ograniczniki = 0;
  std::size_t koniec = 0;
};
inline RekordBezCudzyslowu rekord_bez_cudzyslowu(std::string_view t, std::size_t i, char a) {
  RekordBezCudzyslowu r;
  const MaskiRekordu m = maski_rekordu(t.data() + i, a);
  if (m.koniec_lub_cudzyslow != 0) {
    const int e = std::countr_zero(m.koniec_lub_cudzyslow);
    if (t[i + static_cast<std::size_t>(e)] != '"') {
      r.jest = true;
      r.ograniczniki = m.ogranicznik & ((std::uint64_t{1} << e) - 1);
      r.koniec = i + static_cast<std::size_t>(e);
    }
  }
  return r;
}

// The masks of maski_rekordu for a whole text, computed a stretch of blocks
// at a time as a walk moves on, so that every byte is compared once however
// long its line is; a record's own 64 bytes overlap the next record's. The
// stretch lives in the object: no allocation, whatever the text's size.
class MaskiTekstu {
 public:
  MaskiTekstu(std::string_view t, char a) : t_(t), a_(a) { przelicz(0); }

  // The masks of the 64 bytes from t[i] on (bit k for t[i + k]), bytes past
  // the text's end matching nothing. `a` must not be '\0'.
  MaskiRekordu od(std::size_t i) {
    const std::size_t k = i / 64;
    if (k - b0_ >= bloki) [[unlikely]] {
      przelicz(k);
    }
    const std::size_t j = k - b0_;
    const unsigned s = static_cast<unsigned>(i % 64);
    // Two words joined at the shift; "<< 1 << (63 - s)" stays defined at s == 0.
    const auto okno = [&](const std::uint64_t* w) { return (w[j] >> s) | ((w[j + 1] << 1) << (63 - s)); };
    return {okno(ograniczniki_), okno(konce_)};
  }

 private:
  static constexpr std::size_t bloki = 64;  // 4 KiB of text a stretch, its masks 1 KiB

  // Blocks k to k + bloki: the last one is the one that a window in block
  // k + bloki - 1 reaches into.
  void przelicz(std::size_t k) {
    b0_ = k;
    for (std::size_t j = 0; j <= bloki; ++j) {
      const std::size_t baza = (k + j) * 64;
      MaskiRekordu m{0, 0};
      if (baza < t_.size() && t_.size() - baza >= 64) {
        m = maski_rekordu(t_.data() + baza, a_);
      } else if (baza < t_.size()) {
        char blok[64] = {};
        std::memcpy(blok, t_.data() + baza, t_.size() - baza);
        m = maski_rekordu(blok, a_);
      }
      ograniczniki_[j] = m.ogranicznik;
      konce_[j] = m.koniec_lub_cudzyslow;
    }
  }

  std::string_view t_;
  char a_;
  std::size_t b0_ = 0;  // the first block of the stretch
  std::uint64_t ograniczniki_[bloki + 1], konce_[bloki + 1];
};

// The general walk of one record at a time. With `zapis` (the same text,
// writable) a quoted field is unescaped in place from its opening quote on:
// the write position never passes the read position, so nothing unread is
// overwritten.
class Przegladacz {
 public:
  Przegladacz(std::string_view t, std::string_view d, char* zapis) : t_(t), d_(d), zapis_(zapis), skaner_(t, d) {}

  // Calls `pole` for every field of the record that starts at `i` (before
  // the end of the text, not at a line break) and returns the index past
  // its line break, or the size of the text for the last record.
  template <class Pole>
  std::size_t rekord(std::size_t i, Pole&& pole) {
    const std::string_view t = t_;
    const std::size_t n = t.size();
    // `i` is at the start of a field, or at the end of the text right after
    // a delimiter (one more empty field).
    for (;;) {
      std::size_t j;
      std::string_view wartosc;
      if (i < n && t[i] == '"') [[unlikely]] {
        // Quoted: only here is the quote special; "" stands for one quote.
        std::size_t w = i;  // write position with `zapis`
        const auto dopisz = [&](std::string_view kawalek) {
          if (zapis_ != nullptr) {
            std::memmove(zapis_ + w, kawalek.data(), kawalek.size());
            w += kawalek.size();
          } else {
            bufor_.append(kawalek);
          }
        };
        bufor_.clear();
        j = i + 1;
        while (j < n) {
          const std::size_t cudzyslow = t.find('"', j);
          if (cudzyslow == std::string_view::npos) {
            // An unterminated quoted field simply ends with the text.
            dopisz(t.substr(j));
            j = n;
            break;
          }
          if (cudzyslow + 1 < n && t[cudzyslow + 1] == '"') {
            dopisz(t.substr(j, cudzyslow + 1 - j));  // up to and with one quote
            j = cudzyslow + 2;
            continue;
          }
          dopisz(t.substr(j, cudzyslow - j));
          j = cudzyslow + 1;
          break;
        }
        // Text after the closing quote joins the field, up to the delimiter.
        const std::size_t k = skaner_.koniec_pola(j);
        dopisz(t.substr(j, k - j));
        j = k;
        wartosc = zapis_ != nullptr ? std::string_view(zapis_ + i, w - i) : std::string_view(bufor_);
      } else {
        // An empty field ends where it starts.
        j = skaner_.koniec_pola(i);
        wartosc = std::string_view(t.data() + i, j - i);
      }
      pole(wartosc);
      if (j < n && !koniec_linii(t[j])) {
        i = j + d_.size();  // past the delimiter
        continue;
      }
      return j >= n ? n : za_koncem_linii(t, j);
    }
  }

 private:
  std::string_view t_, d_;
  char* zapis_;
  std::string bufor_;  // unescaped text of the current quoted field, without `zapis_`
  Skaner skaner_;
};

// The walk of przegladaj_csv; `zapis` as for Przegladacz.
template <class Pole, class KoniecRekordu>
void przegladaj(std::string_view t, std::string_view d, char* zapis, Pole&& pole, KoniecRekordu&& koniec_rekordu) {
  Przegladacz ogolny(t, d, zapis);
  const std::size_t n = t.size();
  // A record that ends within 64 bytes and holds no quote is split from the
  // masks of those bytes alone, when the delimiter is one byte that is no
  // line break or quote.
  const bool rekordami = d.size() == 1 && !koniec_linii(d[0]) && d[0] != '"';
  std::size_t i = 0;
  while (i < n) {
    if (koniec_linii(t[i])) {
      // An empty line: a record without fields.
      i = za_koncem_linii(t, i);
      koniec_rekordu();
      continue;
    }
    if (const RekordBezCudzyslowu r =
            rekordami && n - i >= 64 ? rekord_bez_cudzyslowu(t, i, d[0]) : RekordBezCudzyslowu{};
        r.jest) {
      const std::size_t e = r.koniec;
      std::size_t od = i;
      for (std::uint64_t o = r.ograniczniki; o != 0; o &= o - 1) {
        const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(o));
        pole(std::string_view(t.data() + od, k - od));
        od = k + 1;
      }
      pole(std::string_view(t.data() + od, e - od));
      koniec_rekordu();
      i = za_koncem_linii(t, e);
      continue;
    }
    i = ogolny.rekord(i, pole);
    koniec_rekordu();
  }
}

}  // namespace csv_detail

template <class Pole, class KoniecRekordu>
void przegladaj_csv(std::string_view t, std::string_view d, Pole&& pole, KoniecRekordu&& koniec_rekordu) {
  csv_detail::przegladaj(t, d, nullptr, pole, koniec_rekordu);
}

}  // namespace punktomat::text
