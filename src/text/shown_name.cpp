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
    const auto nastepny = [&](std::size_t k) {
      return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
    };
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

namespace {

// The base letter of U+00C0 .. U+017F in lower case; '?' where there is none
// to fold to (ß, æ, the signs × and ÷), which stay as they are.
constexpr std::string_view kLatinBases =
    "aaaaaa?ceeeeiiiidnooooo?ouuuuy??aaaaaa?ceeeeiiiidnooooo?ouuuuy?yaaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiii"
    "ii??jjkk?llllllllllnnnnnn???oooooo??rrrrrrsssssssstttt??uuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(kLatinBases.size() == 0x180 - 0xC0);

}  // namespace

std::string loose_name_key(std::string_view utf8) {
  std::string key;
  key.reserve(utf8.size());
  bool space = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      space = !key.empty();
      continue;
    }
    if (space) {
      key += ' ';
      space = false;
    }
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if ((c == 0xC3 || c == 0xC4 || c == 0xC5) && i + 1 < utf8.size()) {
      // Two-byte sequences of U+00C0 .. U+017F.
      const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      const char base = code >= 0xC0 && code < 0x180 ? kLatinBases[code - 0xC0] : '?';
      if (base == '?') {
        key.append(utf8.substr(i, 2));
      } else {
        key += base;
      }
      ++i;
    } else {
      key += static_cast<char>(c);
    }
  }
  return key;
}

}  // namespace punktomat::text
