#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace punktomat::text {

using Rekord = std::vector<std::string>;

// Splits UTF-8 text into records at LF, CR LF or CR and into fields at the
// one-character delimiter (given as its UTF-8 text), with double-quote quoting
// as Python's csv module does it. An empty line is a record with no fields; a
// line break at the very end starts no record.
// "a;b\n\"c;d\";e" with ";" -> {{"a","b"},{"c;d","e"}}
std::vector<Rekord> parse_csv(std::string_view text, std::string_view delimiter);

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

// First index from `i` holding a line break or the delimiter, or t.size().
inline std::size_t koniec_pola(std::string_view t, std::size_t i, std::string_view d) {
  const char pierwszy = d.front();
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\n' || c == '\r' || (c == pierwszy && ogranicznik_w(t, i, d))) {
      return i;
    }
  }
  return i;
}

}  // namespace csv_detail

template <class Pole, class KoniecRekordu>
void przegladaj_csv(std::string_view t, std::string_view d, Pole&& pole, KoniecRekordu&& koniec_rekordu) {
  using namespace csv_detail;
  std::string bufor;  // unescaped text of the current quoted field
  std::size_t i = 0;
  while (i < t.size()) {
    if (koniec_linii(t[i])) {
      // An empty line: a record without fields.
      i = za_koncem_linii(t, i);
      koniec_rekordu();
      continue;
    }
    // Fields of one record; `i` is at the start of a field.
    for (;;) {
      if (i >= t.size()) {
        // The text ends right after a delimiter: one more empty field.
        pole(std::string_view());
        koniec_rekordu();
        return;
      }
      std::string_view wartosc;
      std::size_t j = i;
      if (t[i] == '"') {
        // Quoted: only here is the quote special; "" stands for one quote.
        bufor.clear();
        j = i + 1;
        bool zamkniete = false;
        while (j < t.size()) {
          const std::size_t cudzyslow = t.find('"', j);
          if (cudzyslow == std::string_view::npos) {
            bufor.append(t.substr(j));
            j = t.size();
            break;
          }
          bufor.append(t.substr(j, cudzyslow - j));
          if (cudzyslow + 1 < t.size() && t[cudzyslow + 1] == '"') {
            bufor += '"';
            j = cudzyslow + 2;
            continue;
          }
          j = cudzyslow + 1;
          zamkniete = true;
          break;
        }
        if (zamkniete && j < t.size() && !koniec_linii(t[j]) && !ogranicznik_w(t, j, d)) {
          // Text after the closing quote joins the field, up to the delimiter.
          const std::size_t k = koniec_pola(t, j, d);
          bufor.append(t.substr(j, k - j));
          j = k;
        }
        // An unterminated quoted field simply ends with the text.
        wartosc = bufor;
      } else if (koniec_linii(t[i]) || ogranicznik_w(t, i, d)) {
        wartosc = std::string_view();
      } else {
        j = koniec_pola(t, i, d);
        wartosc = t.substr(i, j - i);
      }
      pole(wartosc);
      if (j >= t.size()) {
        koniec_rekordu();
        return;
      }
      if (koniec_linii(t[j])) {
        i = za_koncem_linii(t, j);
        koniec_rekordu();
        break;
      }
      i = j + d.size();  // past the delimiter
    }
  }
}

}  // namespace punktomat::text
