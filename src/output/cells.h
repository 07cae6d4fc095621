#pragma once

// The cell kit of every table writer: each piece appends to a line that the
// writer reuses, so long tables are built without a temporary string per
// cell. Widths count characters (code points), never bytes; no piece ever
// shortens a text: one longer than its width is written whole.

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "league/settings.h"
#include "text/utf8.h"

namespace punktomat::output {

inline constexpr std::string_view kDash = "\u2014";

// Decimal text of an integer without a heap allocation.
class Number {
 public:
  explicit Number(Int v) : len_(static_cast<std::size_t>(std::to_chars(buf_, buf_ + sizeof buf_, v).ptr - buf_)) {}
  std::string_view text() const { return {buf_, len_}; }
  std::size_t size() const { return len_; }

 private:
  char buf_[24];
  std::size_t len_;
};

// A width from a width field; a negative one is no width.
inline std::size_t width_value(int w) { return w > 0 ? static_cast<std::size_t>(w) : 0; }

inline void spaces(std::string& out, std::size_t k) { out.append(k, ' '); }

// ("ab", 4) -> "ab  "
inline void pad_right(std::string& out, std::string_view s, std::size_t w) {
  out.append(s);
  const std::size_t k = text::utf8_length(s);
  if (k < w) {
    spaces(out, w - k);
  }
}

// ("7", 3) -> "  7", ("12", 1) -> "12"
inline void pad_left(std::string& out, std::string_view s, std::size_t w) {
  const std::size_t k = text::utf8_length(s);
  if (k < w) {
    spaces(out, w - k);
  }
  out.append(s);
}

// ("5", 2) -> "—5"
inline void dash_left(std::string& out, std::string_view s, std::size_t w) {
  for (std::size_t k = text::utf8_length(s); k < w; ++k) {
    out.append(kDash);
  }
  out.append(s);
}

inline void number_right_aligned(std::string& out, Int v, std::size_t w) { pad_left(out, Number(v).text(), w); }

// Three decimals, correctly rounded from the exact double, ties to even.
// 1/16 -> "0.062", 2/3 -> "0.667", -0.5 -> "-0.500".
void three_places(std::string& out, double v);
// Shortest text that reads back to the same double, ".0" on integral values,
// exponent form below 1e-4 and from 1e16 on. 16/6 -> "2.6666666666666665", 2 -> "2.0".
void csv_float(std::string& out, double v);
// "+" before a positive value. 9 -> "+9", 0 -> "0", -1 -> "-1".
void with_plus(std::string& out, Int v);

// Place label of position i (0-based): text " 1" / "100", CSV "1"; "  " for ex aequo.
void text_place_label(std::string& out, std::size_t i, bool ex_aequo);
void csv_place_label(std::string& out, std::size_t i, bool ex_aequo);

// A CSV field: verbatim, unless it holds ";", a double quote, CR or LF, which
// would break its record; then standard quoting.
void csv_field(std::string& out, std::string_view field);
bool quoted_csv_field(std::string_view field);
// The same for a file with another delimiter. ("a,b", ",") -> "\"a,b\"", ("a;b", ",") -> "a;b".
void csv_field_for(std::string& out, std::string_view field, std::string_view delimiter);

// ";" + decimal value.
inline void field(std::string& out, Int v) {
  out.push_back(';');
  out.append(Number(v).text());
}

}  // namespace punktomat::output
