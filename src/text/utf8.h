#pragma once

#include <cstddef>
#include <string_view>

namespace punktomat::text {

// Code points in UTF-8 text: every code point has exactly one byte that is not
// a continuation byte. "Łódź" -> 4, "" -> 0.
inline std::size_t utf8_length(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

}  // namespace punktomat::text
