#pragma once

// Outer ASCII white space (space, tab, line breaks, vertical tab, form feed)
// cut off a view: the one trim of names, keys and values.

#include <string_view>

namespace punktomat::text {

constexpr bool blank_character(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The loops of Przytnij, apart so that its usual case stays small enough to
// be inlined into every reader's loop.
constexpr std::string_view trim_ends(std::string_view s) {
  while (!s.empty() && blank_character(s.front())) {
    s.remove_prefix(1);
  }
  while (!s.empty() && blank_character(s.back())) {
    s.remove_suffix(1);
  }
  return s;
}

// Always inlined: it is on the path of every field of every reader.
[[gnu::always_inline]] constexpr std::string_view trim(std::string_view s) {
  // Every white space character is at most ' ': the usual value, with
  // neither end white, costs two compares.
  if (s.empty() || (static_cast<unsigned char>(s.front()) > ' ' && static_cast<unsigned char>(s.back()) > ' ')) {
    return s;
  }
  return trim_ends(s);
}

}  // namespace punktomat::text
