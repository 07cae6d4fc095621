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

using Record = std::vector<std::string>;

// Splits UTF-8 text into records at LF, CR LF or CR and into fields at the
// one-character delimiter (given as its UTF-8 text), with double-quote quoting
// as Python's csv module does it. An empty line is a record with no fields; a
// line break at the very end starts no record.
// "a;b\n\"c;d\";e" with ";" -> {{"a","b"},{"c;d","e"}}
std::vector<Record> parse_csv(std::string_view text, std::string_view delimiter);

// The same split without a string per field: the fields are views into the
// text itself, which the split takes over. A quoted field is unescaped in
// place (it never grows), so the text is the one allocation for characters
// and the field index the one for positions. Texts up to 4 GiB.
// CsvSplit("a;\"b\"\"c\"\n", ";"): rekordy() == 1, pole(0, 1) == "b\"c".
class CsvSplit {
 public:
  // `delimiter` must not be empty.
  CsvSplit(std::string text, std::string_view delimiter);

  std::size_t records() const { return starts_.size() - 1; }
  std::size_t fields(std::size_t record) const { return starts_[record + 1] - starts_[record]; }
  std::string_view field(std::size_t record, std::size_t k) const {
    const Range z = fields_[starts_[record] + k];
    return std::string_view(text_).substr(z.from, z.to - z.from);
  }

 private:
  struct Range {
    std::uint32_t from, to;
  };
  std::string text_;
  std::vector<Range> fields_;             // every field's bytes in `tekst_`, in order
  std::vector<std::uint32_t> starts_;  // record r holds pola_[poczatki_[r]] up to pola_[poczatki_[r + 1]]
};

// The same walk without building records: calls `pole(std::string_view)` for
// every field and `record_end()` after every record, in order. A field's
// view is valid only during the call. Linear time; no allocation per field
// except for quoted fields, which reuse one buffer. `delimiter` must not be
// empty. Either callback may throw to stop the walk.
template <class Field, class RecordEnd>
void browse_csv(std::string_view text, std::string_view delimiter, Field&& field, RecordEnd&& record_end);

namespace csv_detail {

inline bool line_end(char c) { return c == '\n' || c == '\r'; }

// Index just past the line break at `i` (CR LF counts as one).
inline std::size_t past_line_end(std::string_view t, std::size_t i) {
  return (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? i + 2 : i + 1;
}

inline bool delimiter_in(std::string_view t, std::size_t i, std::string_view d) {
  // One byte is the usual case; no library compare per delimiter.
  if (d.size() == 1) {
    return i < t.size() && t[i] == d[0];
  }
  return t.size() - i >= d.size() && t.compare(i, d.size(), d) == 0;
}

// Eight bytes of text as one word, and one byte repeated over a word.
inline std::uint64_t word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
inline constexpr std::uint64_t broadcast(char c) { return 0x0101010101010101ULL * static_cast<unsigned char>(c); }

// The high bit of every byte of `w` that is zero, and no other bit. Exact:
// no carry crosses a byte, unlike the shorter test that only finds the first.
inline constexpr std::uint64_t zeros(std::uint64_t w) {
  constexpr std::uint64_t low = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((w & low) + low) | w | low);
}

// Bit k set where p[k] (k < 64) is `a`, LF or CR, in plain 64-bit words: the
// zero bytes of each word compared, their high bits gathered into one byte.
// Little-endian only (the byte order of the gathering).
inline std::uint64_t mask_by_words(const char* p, char a) {
  const std::uint64_t r_a = broadcast(a), r_n = broadcast('\n'), r_r = broadcast('\r');
  std::uint64_t mask = 0;
  for (int s = 0; s < 8; ++s) {
    const std::uint64_t w = word(p + 8 * s);
    const std::uint64_t upper = zeros(w ^ r_a) | zeros(w ^ r_n) | zeros(w ^ r_r);
    mask |= (((upper >> 7) * 0x0102040810204080ULL) >> 56) << (8 * s);
  }
  return mask;
}

// The same mask as mask_by_words, the widest way the machine has.
inline std::uint64_t mask(const char* p, char a) {
#if defined(__SSE2__)
  const __m128i w_a = _mm_set1_epi8(a), w_n = _mm_set1_epi8('\n'), w_r = _mm_set1_epi8('\r');
  std::uint64_t mask = 0;
  for (int s = 0; s < 4; ++s) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * s));
    const __m128i equal =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, w_a), _mm_cmpeq_epi8(w, w_n)), _mm_cmpeq_epi8(w, w_r));
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal))) << (16 * s);
  }
  return mask;
#else
  if constexpr (std::endian::native == std::endian::little) {
    return mask_by_words(p, a);
  } else {
    std::uint64_t mask = 0;
    for (int k = 0; k < 64; ++k) {
      mask |= static_cast<std::uint64_t>(p[k] == a || p[k] == '\n' || p[k] == '\r') << k;
    }
    return mask;
  }
#endif
}

// The bits of the 64 bytes at `p` (k < 64 for p[k]) that hold the delimiter
// `a`, and those that hold a line break (LF or CR) or a double quote: which of
// the two the first of them is tells whether a quote comes before the line end.
struct RecordMasks {
  std::uint64_t delimiter, end_or_quote;
};
inline RecordMasks record_masks(const char* p, char a) {
  RecordMasks m{0, 0};
#if defined(__SSE2__)
  const __m128i w_a = _mm_set1_epi8(a), w_n = _mm_set1_epi8('\n'), w_r = _mm_set1_epi8('\r'),
                w_q = _mm_set1_epi8('"');
  for (int s = 0; s < 4; ++s) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * s));
    const auto bits = [&](__m128i equal) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal))) << (16 * s);
    };
    m.delimiter |= bits(_mm_cmpeq_epi8(w, w_a));
    m.end_or_quote |=
        bits(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, w_n), _mm_cmpeq_epi8(w, w_r)), _mm_cmpeq_epi8(w, w_q)));
  }
#else
  for (int k = 0; k < 64; ++k) {
    m.delimiter |= static_cast<std::uint64_t>(p[k] == a) << k;
    m.end_or_quote |= static_cast<std::uint64_t>(p[k] == '\n' || p[k] == '\r' || p[k] == '"') << k;
  }
#endif
  return m;
}

// The mask of the block of 64 bytes at `baza`; a short last block is read
// from a full one of its bytes, the bits past the text dropped.
inline std::uint64_t block_mask(std::string_view t, std::size_t base, char a) {
  if (t.size() - base >= 64) {
    return mask(t.data() + base, a);
  }
  char block[64] = {};
  const std::size_t n = t.size() - base;
  std::memcpy(block, t.data() + base, n);
  return mask(block, a) & ((std::uint64_t{1} << n) - 1);
}

// Finds where fields end (the delimiter, LF, CR) through a bit mask of 64
// bytes of text at a time: wide compares once per block, then one bit scan
// per field whatever its length, with no branch per byte to mispredict. The
// bits of a block are used up in order, so a walk asking past each answer
// follows the chain of the mask alone and never waits for the position
// computed from the answer before (a shift by it cost most of a field).
class Scanner {
 public:
  Scanner(std::string_view t, std::string_view d) : t_(t), d_(d) {}

  // First index from `i` holding a line break or the delimiter, or t.size().
  std::size_t field_end(std::size_t i) {
    if (i < from_ || i - base_ >= 64) [[unlikely]] {
      // Another block, or back before the bits already used up.
      if (i >= t_.size()) {
        return t_.size();
      }
      base_ = i & ~std::size_t{63};
      rest_ = block_mask(t_, base_, d_[0]) & (~std::uint64_t{0} << (i - base_));
      from_ = i;
    }
    for (;;) {
      for (; rest_ != 0; rest_ &= rest_ - 1) {
        const std::size_t k = base_ + static_cast<std::size_t>(std::countr_zero(rest_));
        // A delimiter of several bytes is matched whole.
        if (k >= i && (d_.size() == 1 || t_[k] != d_[0] || delimiter_in(t_, k, d_))) {
          rest_ &= rest_ - 1;
          from_ = k + 1;
          return k;
        }
      }
      if (t_.size() - base_ <= 64) {
        from_ = t_.size();
        return t_.size();
      }
      base_ += 64;
      rest_ = block_mask(t_, base_, d_[0]);
      from_ = base_;
    }
  }

 private:
  std::string_view t_, d_;
  // The block of the bits in `reszta_`: the field ends of the block from `od_`
  // on, none found yet. No block yet: `od_` past every position.
  std::size_t base_ = 0;
  std::uint64_t rest_ = 0;
  std::size_t from_ = static_cast<std::size_t>(-1);
};

// The record from `i`, 64 readable bytes at least, when it holds no double
// quote and its line break lies within those bytes: `koniec` is the index of
// that line break and `ograniczniki` the delimiter `a` before it (bit k for
// t[i + k]). `jest` is false for any other record, which only the general
// walk reads right: a quote may start a field that holds a line break.
struct UnquotedRecord {
  bool present_flag = false;
  std::uint64_t delimiters = 0;
  std::size_t end = 0;
};
inline UnquotedRecord unquoted_record(std::string_view t, std::size_t i, char a) {
  UnquotedRecord r;
  const RecordMasks m = record_masks(t.data() + i, a);
  if (m.end_or_quote != 0) {
    const int e = std::countr_zero(m.end_or_quote);
    if (t[i + static_cast<std::size_t>(e)] != '"') {
      r.present_flag = true;
      r.delimiters = m.delimiter & ((std::uint64_t{1} << e) - 1);
      r.end = i + static_cast<std::size_t>(e);
    }
  }
  return r;
}

// The masks of record_masks for a whole text, computed a stretch of blocks
// at a time as a walk moves on, so that every byte is compared once however
// long its line is; a record's own 64 bytes overlap the next record's. The
// stretch lives in the object: no allocation, whatever the text's size.
class TextMasks {
 public:
  TextMasks(std::string_view t, char a) : t_(t), a_(a) { recount(0); }

  // The masks of the 64 bytes from t[i] on (bit k for t[i + k]), bytes past
  // the text's end matching nothing. `a` must not be '\0'.
  RecordMasks from(std::size_t i) {
    const std::size_t k = i / 64;
    if (k - b0_ >= kBlocks) [[unlikely]] {
      recount(k);
    }
    const std::size_t j = k - b0_;
    const unsigned s = static_cast<unsigned>(i % 64);
    // Two words joined at the shift; "<< 1 << (63 - s)" stays defined at s == 0.
    const auto window = [&](const std::uint64_t* w) { return (w[j] >> s) | ((w[j + 1] << 1) << (63 - s)); };
    return {window(delimiters_), window(ends_)};
  }

 private:
  static constexpr std::size_t kBlocks = 64;  // 4 KiB of text a stretch, its masks 1 KiB

  // Blocks k to k + bloki: the last one is the one that a window in block
  // k + bloki - 1 reaches into.
  void recount(std::size_t k) {
    b0_ = k;
    for (std::size_t j = 0; j <= kBlocks; ++j) {
      const std::size_t base = (k + j) * 64;
      RecordMasks m{0, 0};
      if (base < t_.size() && t_.size() - base >= 64) {
        m = record_masks(t_.data() + base, a_);
      } else if (base < t_.size()) {
        char block[64] = {};
        std::memcpy(block, t_.data() + base, t_.size() - base);
        m = record_masks(block, a_);
      }
      delimiters_[j] = m.delimiter;
      ends_[j] = m.end_or_quote;
    }
  }

  std::string_view t_;
  char a_;
  std::size_t b0_ = 0;  // the first block of the stretch
  std::uint64_t delimiters_[kBlocks + 1], ends_[kBlocks + 1];
};

// The general walk of one record at a time. With `zapis` (the same text,
// writable) a quoted field is unescaped in place from its opening quote on:
// the write position never passes the read position, so nothing unread is
// overwritten.
class Browser {
 public:
  Browser(std::string_view t, std::string_view d, char* save) : t_(t), d_(d), save_(save), scanner_(t, d) {}

  // Calls `pole` for every field of the record that starts at `i` (before
  // the end of the text, not at a line break) and returns the index past
  // its line break, or the size of the text for the last record.
  template <class Field>
  std::size_t record(std::size_t i, Field&& field) {
    const std::string_view t = t_;
    const std::size_t n = t.size();
    // `i` is at the start of a field, or at the end of the text right after
    // a delimiter (one more empty field).
    for (;;) {
      std::size_t j;
      std::string_view value;
      if (i < n && t[i] == '"') [[unlikely]] {
        // Quoted: only here is the quote special; "" stands for one quote.
        std::size_t w = i;  // write position with `zapis`
        const auto append = [&](std::string_view piece) {
          if (save_ != nullptr) {
            std::memmove(save_ + w, piece.data(), piece.size());
            w += piece.size();
          } else {
            buffer_.append(piece);
          }
        };
        buffer_.clear();
        j = i + 1;
        while (j < n) {
          const std::size_t quote = t.find('"', j);
          if (quote == std::string_view::npos) {
            // An unterminated quoted field simply ends with the text.
            append(t.substr(j));
            j = n;
            break;
          }
          if (quote + 1 < n && t[quote + 1] == '"') {
            append(t.substr(j, quote + 1 - j));  // up to and with one quote
            j = quote + 2;
            continue;
          }
          append(t.substr(j, quote - j));
          j = quote + 1;
          break;
        }
        // Text after the closing quote joins the field, up to the delimiter.
        const std::size_t k = scanner_.field_end(j);
        append(t.substr(j, k - j));
        j = k;
        value = save_ != nullptr ? std::string_view(save_ + i, w - i) : std::string_view(buffer_);
      } else {
        // An empty field ends where it starts.
        j = scanner_.field_end(i);
        value = std::string_view(t.data() + i, j - i);
      }
      field(value);
      if (j < n && !line_end(t[j])) {
        i = j + d_.size();  // past the delimiter
        continue;
      }
      return j >= n ? n : past_line_end(t, j);
    }
  }

 private:
  std::string_view t_, d_;
  char* save_;
  std::string buffer_;  // unescaped text of the current quoted field, without `zapis_`
  Scanner scanner_;
};

// The walk of browse_csv; `zapis` as for Przegladacz.
template <class Field, class RecordEnd>
void browse(std::string_view t, std::string_view d, char* save, Field&& field, RecordEnd&& record_end) {
  Browser general(t, d, save);
  const std::size_t n = t.size();
  // A record that ends within 64 bytes and holds no quote is split from the
  // masks of those bytes alone, when the delimiter is one byte that is no
  // line break or quote.
  const bool records_in = d.size() == 1 && !line_end(d[0]) && d[0] != '"';
  std::size_t i = 0;
  while (i < n) {
    if (line_end(t[i])) {
      // An empty line: a record without fields.
      i = past_line_end(t, i);
      record_end();
      continue;
    }
    if (const UnquotedRecord r =
            records_in && n - i >= 64 ? unquoted_record(t, i, d[0]) : UnquotedRecord{};
        r.present_flag) {
      const std::size_t e = r.end;
      std::size_t from = i;
      for (std::uint64_t o = r.delimiters; o != 0; o &= o - 1) {
        const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(o));
        field(std::string_view(t.data() + from, k - from));
        from = k + 1;
      }
      field(std::string_view(t.data() + from, e - from));
      record_end();
      i = past_line_end(t, e);
      continue;
    }
    i = general.record(i, field);
    record_end();
  }
}

}  // namespace csv_detail

template <class Field, class RecordEnd>
void browse_csv(std::string_view t, std::string_view d, Field&& field, RecordEnd&& record_end) {
  csv_detail::browse(t, d, nullptr, field, record_end);
}

}  // namespace punktomat::text
