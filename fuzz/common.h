#pragma once

// Helpers shared by the fuzz harnesses: a reader of leading option bytes and
// the checks that turn a silent fault into a crash libFuzzer can report.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace punktomat::fuzz {

// Stops the run with a message; libFuzzer keeps the input as a crash.
[[noreturn]] inline void Error(const char* co, int row) {
  std::fprintf(stderr, "NARUSZENIE: %s (linia %d)\n", co, row);
  std::abort();
}

#define PUNKTOMAT_CHECK(condition)                 \
  do {                                             \
    if (!(condition)) {                              \
      ::punktomat::fuzz::Error(#condition, __LINE__); \
    }                                              \
  } while (0)

// The first bytes of an input choose options; the rest is the payload.
// Bytes past the end read as 0, so every input is usable.
class Options {
 public:
  Options(const std::uint8_t* data, std::size_t size, std::size_t option_count)
      : data_(data, size < option_count ? size : option_count),
        rest_(reinterpret_cast<const char*>(data) + data_.size(), size - data_.size()) {}

  std::uint8_t byte() { return position_ < data_.size() ? data_[position_++] : (++position_, 0); }
  template <class T, std::size_t N>
  const T& choose(const T (&array)[N]) {
    return array[byte() % N];
  }
  std::string_view rest() const { return rest_; }

 private:
  std::span<const std::uint8_t> data_;
  std::string_view rest_;
  std::size_t position_ = 0;
};

// Well-formed UTF-8: shortest forms, no surrogates, nothing above U+10FFFF.
inline bool ValidUtf8(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size()) {
    const auto c = static_cast<unsigned char>(t[i]);
    std::size_t dl = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      dl = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      dl = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      dl = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + dl > t.size()) {
      return false;
    }
    for (std::size_t k = 1; k < dl; ++k) {
      const auto d = static_cast<unsigned char>(t[i + k]);
      if ((d & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (d & 0x3F);
    }
    if ((dl == 3 && code < 0x800) || (dl == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += dl;
  }
  return true;
}

// Code points of well-formed UTF-8.
inline std::size_t Utf8Characters(std::string_view t) {
  std::size_t n = 0;
  for (const char c : t) {
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  return n;
}

}  // namespace punktomat::fuzz
