#pragma once

// Outer ASCII white space (space, tab, line breaks, vertical tab, form feed)
// cut off a view: the one trim of names, keys and values.

#include <string_view>

namespace punktomat::text {

constexpr bool BialyZnak(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr std::string_view Przytnij(std::string_view s) {
  // Every white space character is at most ' ': the usual value, with
  // neither end white, costs two compares.
  if (s.empty() || (static_cast<unsigned char>(s.front()) > ' ' && static_cast<unsigned char>(s.back()) > ' ')) {
    return s;
  }
  while (!s.empty() && BialyZnak(s.front())) {
    s.remove_prefix(1);
  }
  while (!s.empty() && BialyZnak(s.back())) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace punktomat::text
