#include "text/shown_name.h"

#include <cstdint>
#include <utility>
#include <vector>

#if defined(PUNKTOMAT_WITHOUT_ICU)
#include "text/icu_tables.h"
#else
#include "text/icu.h"
#endif

namespace punktomat::text {

namespace {

// Bytes of the replaced or dropped control characters.
bool may_start(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xC2 || b == 0xE2; }

// The control-character rule alone (see shown_name).
std::string replace_controls(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size() && !may_start(static_cast<unsigned char>(utf8[i]))) {
    ++i;
  }
  std::string result(utf8.substr(0, i));
  if (i == utf8.size()) {
    return result;
  }
  result.reserve(utf8.size());
  for (; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (!may_start(b)) {
      result.push_back(utf8[i]);
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      result.push_back(' ');
      continue;
    }
    const auto next_value = [&](std::size_t k) {
      return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
    };
    if (b == 0xC2 && next_value(1) >= 0x80 && next_value(1) <= 0x9F) {
      // U+0080-U+009F
      result.push_back(' ');
      ++i;
      continue;
    }
    if (b == 0xE2 && ((next_value(1) == 0x80 && next_value(2) >= 0xAA && next_value(2) <= 0xAE) ||
                      (next_value(1) == 0x81 && next_value(2) >= 0xA6 && next_value(2) <= 0xA9))) {
      // U+202A-U+202E, U+2066-U+2069
      i += 2;
      continue;
    }
    result.push_back(utf8[i]);
  }
  return result;
}

#if defined(PUNKTOMAT_WITHOUT_ICU)
// The web edition normalises by the tables generated from ICU.
std::string nfc(std::string_view utf8) { return tables::nfc(utf8); }
#else
// Unicode NFC by ICU; the text as it is when ICU cannot be loaded or the
// text is not valid UTF-8 (a reader's text always is).
std::string nfc(std::string_view utf8) {
  const icu::Icu* lib = icu::library();
  if (lib == nullptr || utf8.size() > static_cast<std::size_t>(INT32_MAX / 4)) {
    return std::string(utf8);
  }
  UErrorCode e = U_ZERO_ERROR;
  const UNormalizer2* normalizer = lib->nfc_instance(&e);
  // UTF-16 takes at most one unit a byte, NFC at most three units a unit.
  const auto n = static_cast<std::int32_t>(utf8.size());
  std::vector<UChar> source(static_cast<std::size_t>(n) + 1);
  std::int32_t source_size = 0;
  lib->from_utf8(source.data(), n + 1, &source_size, utf8.data(), n, &e);
  std::vector<UChar> normal(static_cast<std::size_t>(source_size) * 3 + 1);
  const std::int32_t normal_size =
      U_SUCCESS(e) ? lib->normalize(normalizer, source.data(), source_size, normal.data(),
                                    static_cast<std::int32_t>(normal.size()), &e)
                   : 0;
  std::string result(static_cast<std::size_t>(normal_size) * 3 + 1, '\0');
  std::int32_t result_size = 0;
  if (U_SUCCESS(e)) {
    lib->to_utf8(result.data(), static_cast<std::int32_t>(result.size()), &result_size, normal.data(), normal_size, &e);
  }
  if (U_FAILURE(e)) {
    return std::string(utf8);
  }
  result.resize(static_cast<std::size_t>(result_size));
  return result;
}

#endif

// The spaces that look like a space become one; the invisible ones go.
// U+00A0, U+2007, U+202F -> " "; U+200B, U+2060, U+FEFF -> "".
std::string unify_spaces(std::string_view utf8) {
  static constexpr std::pair<std::string_view, std::string_view> kMapped[] = {
      {"\xC2\xA0", " "},  {"\xE2\x80\x87", " "}, {"\xE2\x80\xAF", " "},
      {"\xE2\x80\x8B", ""}, {"\xE2\x81\xA0", ""},  {"\xEF\xBB\xBF", ""}};
  std::string result;
  result.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    bool mapped = false;
    for (const auto& [from, to] : kMapped) {
      if (utf8.substr(i).starts_with(from)) {
        result += to;
        i += from.size();
        mapped = true;
        break;
      }
    }
    if (!mapped) {
      result.push_back(utf8[i++]);
    }
  }
  return result;
}

}  // namespace

bool shown_unchanged(std::string_view utf8) {
  // Printable ASCII, and the letters of U+00A1-U+017F (Polish among them),
  // each already NFC and none of them a space to unify or a control.
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F) {
        return false;
      }
      continue;
    }
    const auto c = i + 1 < n ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if ((b == 0xC2 && c >= 0xA1 && c <= 0xBF) || (b >= 0xC3 && b <= 0xC5 && c >= 0x80 && c <= 0xBF)) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

std::string shown_name(std::string_view utf8) {
  if (shown_unchanged(utf8)) {
    return std::string(utf8);
  }
  return replace_controls(unify_spaces(nfc(utf8)));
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
