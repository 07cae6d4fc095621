#include "text/shown_name.h"

namespace punktomat::text {

namespace {

// Bytes of the replaced or dropped characters, so the usual name is one scan.
bool moze_zaczynac(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xC2 || b == 0xE2; }

}  // namespace

bool PokazywanaBezZmian(std::string_view utf8) {
  for (const char c : utf8) {
    if (moze_zaczynac(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

std::string NazwaDoPokazania(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size() && !moze_zaczynac(static_cast<unsigned char>(utf8[i]))) {
    ++i;
  }
  std::string wynik(utf8.substr(0, i));
  if (i == utf8.size()) {
    return wynik;
  }
  wynik.reserve(utf8.size());
  for (; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (!moze_zaczynac(b)) {
      wynik.push_back(utf8[i]);
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      wynik.push_back(' ');
      continue;
    }
    const auto nastepny = [&](std::size_t k) { return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0; };
    if (b == 0xC2 && nastepny(1) >= 0x80 && nastepny(1) <= 0x9F) {
      // U+0080-U+009F
      wynik.push_back(' ');
      ++i;
      continue;
    }
    if (b == 0xE2 && ((nastepny(1) == 0x80 && nastepny(2) >= 0xAA && nastepny(2) <= 0xAE) ||
                      (nastepny(1) == 0x81 && nastepny(2) >= 0xA6 && nastepny(2) <= 0xA9))) {
      // U+202A-U+202E, U+2066-U+2069
      i += 2;
      continue;
    }
    wynik.push_back(utf8[i]);
  }
  return wynik;
}

}  // namespace punktomat::text
