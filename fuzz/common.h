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
[[noreturn]] inline void Blad(const char* co, int wiersz) {
  std::fprintf(stderr, "NARUSZENIE: %s (linia %d)\n", co, wiersz);
  std::abort();
}

#define PUNKTOMAT_SPRAWDZ(warunek)                 \
  do {                                             \
    if (!(warunek)) {                              \
      ::punktomat::fuzz::Blad(#warunek, __LINE__); \
    }                                              \
  } while (0)

// The first bytes of an input choose options; the rest is the payload.
// Bytes past the end read as 0, so every input is usable.
class Opcje {
 public:
  Opcje(const std::uint8_t* dane, std::size_t rozmiar, std::size_t ile_opcji)
      : dane_(dane, rozmiar < ile_opcji ? rozmiar : ile_opcji),
        reszta_(reinterpret_cast<const char*>(dane) + dane_.size(), rozmiar - dane_.size()) {}

  std::uint8_t bajt() { return pozycja_ < dane_.size() ? dane_[pozycja_++] : (++pozycja_, 0); }
  template <class T, std::size_t N>
  const T& wybierz(const T (&tablica)[N]) {
    return tablica[bajt() % N];
  }
  std::string_view reszta() const { return reszta_; }

 private:
  std::span<const std::uint8_t> dane_;
  std::string_view reszta_;
  std::size_t pozycja_ = 0;
};

// Well-formed UTF-8: shortest forms, no surrogates, nothing above U+10FFFF.
inline bool PoprawneUtf8(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size()) {
    const auto c = static_cast<unsigned char>(t[i]);
    std::size_t dl = 0;
    std::uint32_t kod = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      dl = 2;
      kod = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      dl = 3;
      kod = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      dl = 4;
      kod = c & 0x07;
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
      kod = (kod << 6) | (d & 0x3F);
    }
    if ((dl == 3 && kod < 0x800) || (dl == 4 && (kod < 0x10000 || kod > 0x10FFFF)) ||
        (kod >= 0xD800 && kod <= 0xDFFF)) {
      return false;
    }
    i += dl;
  }
  return true;
}

// Code points of well-formed UTF-8.
inline std::size_t ZnakiUtf8(std::string_view t) {
  std::size_t n = 0;
  for (const char c : t) {
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  return n;
}

}  // namespace punktomat::fuzz
