#include "text/encoding.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/huge_pages.h"
#if defined(PUNKTOMAT_WITHOUT_ICU)
#include "text/icu_tables.h"
#else
#include "text/icu.h"
#endif

namespace punktomat::text {

namespace {

// Settings hold Python codec names, so names are resolved the way Python's
// codec registry does it, never by ICU's much looser alias matching.
struct Codec {
  std::string_view module;       // Python codec module name
  std::string_view canonical;  // the name we hand back
  std::string_view icu;         // explicit ICU converter
};

enum class Kind { plain, utf8_sig, utf16, window };

constexpr std::array<Codec, 13> kCodecs = {{
    {"utf_8_sig", "utf-8-sig", "UTF-8"},
    {"cp1250", "windows-1250", "ibm-5346_P100-1998"},
    {"iso8859_2", "iso-8859-2", "ibm-912_P100-1995"},
    {"mac_latin2", "mac_latin2", "macos-29-10.2"},
    {"latin_1", "iso-8859-1", "ISO-8859-1"},
    {"cp1251", "windows-1251", "ibm-5347_P100-1998"},
    {"cp1252", "windows-1252", "ibm-5348_P100-1997"},
    {"cp1257", "windows-1257", "ibm-9449_P100-2002"},
    {"ascii", "ascii", "US-ASCII"},
    {"utf_8", "utf-8", "UTF-8"},
    {"utf_16", "utf-16", "UTF-16LE"},
    {"utf_16_le", "utf-16-le", "UTF-16LE"},
    {"utf_16_be", "utf-16-be", "UTF-16BE"},
}};

struct Alias {
  std::string_view name;
  std::string_view module;
};

// Python's alias table, restricted to the codecs above.
constexpr std::array<Alias, 53> kAliases = {{
    {"1250", "cp1250"},
    {"windows_1250", "cp1250"},
    {"csisolatin2", "iso8859_2"},
    {"iso_8859_2", "iso8859_2"},
    {"iso_8859_2_1987", "iso8859_2"},
    {"iso_ir_101", "iso8859_2"},
    {"l2", "iso8859_2"},
    {"latin2", "iso8859_2"},
    {"mac_centeuro", "mac_latin2"},
    {"maccentraleurope", "mac_latin2"},
    {"maclatin2", "mac_latin2"},
    {"8859", "latin_1"},
    {"cp819", "latin_1"},
    {"csisolatin1", "latin_1"},
    {"ibm819", "latin_1"},
    {"iso8859", "latin_1"},
    {"iso8859_1", "latin_1"},
    {"iso_8859_1", "latin_1"},
    {"iso_8859_1_1987", "latin_1"},
    {"iso_ir_100", "latin_1"},
    {"l1", "latin_1"},
    {"latin", "latin_1"},
    {"latin1", "latin_1"},
    {"1251", "cp1251"},
    {"windows_1251", "cp1251"},
    {"1252", "cp1252"},
    {"windows_1252", "cp1252"},
    {"1257", "cp1257"},
    {"windows_1257", "cp1257"},
    {"646", "ascii"},
    {"ansi_x3.4_1968", "ascii"},
    {"ansi_x3.4_1986", "ascii"},
    {"ansi_x3_4_1968", "ascii"},
    {"cp367", "ascii"},
    {"csascii", "ascii"},
    {"ibm367", "ascii"},
    {"iso646_us", "ascii"},
    {"iso_646.irv_1991", "ascii"},
    {"iso_ir_6", "ascii"},
    {"us", "ascii"},
    {"us_ascii", "ascii"},
    {"cp65001", "utf_8"},
    {"u8", "utf_8"},
    {"utf", "utf_8"},
    {"utf8", "utf_8"},
    {"utf8_ucs2", "utf_8"},
    {"utf8_ucs4", "utf_8"},
    {"u16", "utf_16"},
    {"utf16", "utf_16"},
    {"unicodelittleunmarked", "utf_16_le"},
    {"utf_16le", "utf_16_le"},
    {"unicodebigunmarked", "utf_16_be"},
    {"utf_16be", "utf_16_be"},
}};

bool letter_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Lower case; each run of characters other than ASCII letters, digits and "."
// becomes one "_"; no "_" at either end.
std::string normalise(std::string_view name) {
  std::string result;
  bool pause = false;
  for (const char c : name) {
    if (letter_or_digit(c) || c == '.') {
      if (pause && !result.empty()) {
        result += '_';
      }
      result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      pause = false;
    } else {
      pause = true;
    }
  }
  return result;
}

const Codec* find_module(std::string_view module) {
  for (const Codec& k : kCodecs) {
    if (k.module == module) {
      return &k;
    }
  }
  return nullptr;
}

const Codec* find_alias(std::string_view name) {
  for (const Alias& a : kAliases) {
    if (a.name == name) {
      return find_module(a.module);
    }
  }
  return nullptr;
}

const Codec* find(std::string_view name) {
  const std::string norm = normalise(name);
  std::string with_underscores = norm;
  for (char& c : with_underscores) {
    if (c == '.') {
      c = '_';
    }
  }
  if (const Codec* k = find_alias(norm)) {
    return k;
  }
  if (const Codec* k = find_alias(with_underscores)) {
    return k;
  }
  // A module name itself is accepted, but never one with a "." in it.
  if (norm.find('.') != std::string::npos) {
    return nullptr;
  }
  return find_module(norm);
}

Kind kind(const Codec& k) {
  if (k.module == "utf_8_sig") {
    return Kind::utf8_sig;
  }
  if (k.module == "utf_16") {
    return Kind::utf16;
  }
  if (k.module == "cp1250" || k.module == "cp1251" || k.module == "cp1252" || k.module == "cp1257") {
    return Kind::window;
  }
  return Kind::plain;
}

#if defined(PUNKTOMAT_WITHOUT_ICU)
// The web edition: the generated tables and UTF-16 by hand, byte for byte
// what ICU gives (text/icu_tables.h).
std::optional<std::string> to_utf8(std::string_view converter, std::string_view bytes) {
  return tables::to_utf8(converter, bytes);
}

std::optional<std::string> from_utf8(std::string_view converter, std::string_view utf8) {
  return tables::from_utf8(converter, utf8);
}
#else
struct Closer {
  void operator()(UConverter* c) const { icu::library()->close_converter(c); }
};
using Converter = std::unique_ptr<UConverter, Closer>;

// Stops at the first unmappable or malformed sequence instead of substituting.
Converter open_file(std::string_view name) {
  const icu::Icu* b = icu::library();
  if (b == nullptr) {
    return nullptr;
  }
  UErrorCode error = U_ZERO_ERROR;
  Converter k(b->open_converter(std::string(name).c_str(), &error));
  if (U_FAILURE(error) || !k) {
    return nullptr;
  }
  b->set_to_unicode(k.get(), b->stop_to_unicode, nullptr, nullptr, nullptr, &error);
  b->set_from_unicode(k.get(), b->stop_from_unicode, nullptr, nullptr, nullptr, &error);
  if (U_FAILURE(error)) {
    return nullptr;
  }
  return k;
}

// Converts the whole input through the UTF-16 pivot, in chunks, flushing at the
// end so a truncated last character is an error and not silently dropped.
std::optional<std::string> convert(UConverter* target_file, UConverter* source_file, std::string_view input) {
  std::string result;
  // Most text keeps its length or grows a little (Polish letters take two
  // bytes in UTF-8); reserving avoids regrowth copies of a large file.
  result.reserve(input.size() + input.size() / 8);
  large_pages(result);
  std::array<char, 1 << 16> buffer{};
  std::array<UChar, 1 << 14> pivot{};
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  const char* source = input.data();
  const char* source_end = input.data() + input.size();
  bool first = true;
  for (;;) {
    UErrorCode error = U_ZERO_ERROR;
    char* target = buffer.data();
    icu::library()->convert(target_file, source_file, &target, buffer.data() + buffer.size(), &source, source_end,
                                 pivot.data(), &pivot_source, &pivot_target, pivot.data() + pivot.size(), first, true,
                                 &error);
    first = false;
    result.append(buffer.data(), static_cast<std::size_t>(target - buffer.data()));
    if (error == U_BUFFER_OVERFLOW_ERROR) {
      continue;
    }
    if (U_FAILURE(error)) {
      return std::nullopt;
    }
    return result;
  }
}

std::optional<std::string> to_utf8(std::string_view converter, std::string_view bytes) {
  Converter source_file = open_file(converter);
  Converter target_file = open_file("UTF-8");
  if (!source_file || !target_file) {
    return std::nullopt;
  }
  return convert(target_file.get(), source_file.get(), bytes);
}

std::optional<std::string> from_utf8(std::string_view converter, std::string_view utf8) {
  Converter source_file = open_file("UTF-8");
  Converter target_file = open_file(converter);
  if (!source_file || !target_file) {
    return std::nullopt;
  }
  std::optional<std::string> result = convert(target_file.get(), source_file.get(), utf8);
  if (!result) {
    return std::nullopt;
  }
  // ICU silently drops unmappable default-ignorable characters (U+200B and
  // the like) even with the stop callback; a round trip reveals the loss.
  const std::optional<std::string> back = convert(source_file.get(), target_file.get(), *result);
  if (!back || *back != utf8) {
    return std::nullopt;
  }
  return result;
}
#endif

// U+0080..U+009F in UTF-8 is C2 80..C2 9F.
bool has_c1_character(std::string_view utf8) {
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) == 0xC2) {
      const auto next_value = static_cast<unsigned char>(utf8[i + 1]);
      if (next_value >= 0x80 && next_value <= 0x9F) {
        return true;
      }
    }
  }
  return false;
}

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";

#if defined(__SSE2__)
// Whether the 16 bytes `w`, starting at a character's start, with `m` the
// mask of their bytes that are not ASCII, are ASCII and whole two-byte
// sequences (C2..DF and a continuation byte) only, with no lead in the last byte.
bool only_two_byte(__m128i w, int m) {
  // With the top bit flipped, bytes compare as signed: continuation bytes
  // 80..BF become 0..3F, leads C2..DF become 42..5F, ASCII is negative.
  const __m128i s = _mm_xor_si128(w, _mm_set1_epi8(static_cast<char>(0x80)));
  const auto between = [&](char from, char to) {  // od <= byte <= do_
    return _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(s, _mm_set1_epi8(static_cast<char>(from - 1))),
                                           _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(to + 1)), s)));
  };
  const int further = between(0x00, 0x3F);
  const int leading = between(0x42, 0x5F);
  // Each lead followed by a continuation byte and each continuation byte by
  // a lead before it; a lead in the last byte sets bit 16, which no mask has.
  return (leading << 1) == further && (leading | further) == m;
}
#endif

// Well-formed UTF-8 as Unicode defines it (no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence): exactly what ICU's UTF-8
// converter accepts with the stop callback. UTF-8 to UTF-8 through ICU is a
// copy through a UTF-16 pivot, several times slower than this check.
bool valid_utf8_text(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* const end = p + s.size();
  while (p < end) {
    // Tables and lists are mostly ASCII: 64 bytes at a time where the
    // machine compares 16 at once, one test for a whole ASCII block, else a
    // test for each of its quarters, which may hold two-byte letters too: in
    // names such as "Atlético" they come once a line, and each would
    // otherwise end the block loop. Elsewhere 32 bytes at a time, then
    // eight. Anything else from its first byte on, byte by byte.
#if defined(__SSE2__)
    while (end - p >= 64) {
      const auto block = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)); };
      const __m128i w0 = block(0), w1 = block(1), w2 = block(2), w3 = block(3);
      if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(w0, w1), _mm_or_si128(w2, w3))) == 0) [[likely]] {
        p += 64;
        continue;
      }
      int k = 0;
      for (const __m128i w : {w0, w1, w2, w3}) {
        const int m = _mm_movemask_epi8(w);
        if (m != 0 && !only_two_byte(w, m)) {
          break;
        }
        ++k;
      }
      if (k < 4) {
        p += 16 * k;
        break;
      }
      p += 64;
    }
    // The text's last 16 to 63 bytes, and a quarter that failed, again.
    while (end - p >= 16) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const int m = _mm_movemask_epi8(w);
      if (m != 0 && !only_two_byte(w, m)) {
        p += std::countr_zero(static_cast<unsigned>(m));
        break;
      }
      p += 16;
    }
#endif
    while (end - p >= 32) {
      std::uint64_t words[4];
      std::memcpy(words, p, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0) {
        break;
      }
      p += 32;
    }
    while (end - p >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, p, sizeof eight);
      if ((eight & 0x8080808080808080ULL) != 0) {
        break;
      }
      p += 8;
    }
    if (p == end) {
      break;
    }
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    std::size_t further = 0;
    unsigned char from = 0x80, to = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      further = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      further = 2;
      from = b == 0xE0 ? 0xA0 : 0x80;
      to = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
      further = 3;
      from = b == 0xF0 ? 0x90 : 0x80;
      to = b == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) <= further || p[1] < from || p[1] > to) {
      return false;
    }
    for (std::size_t i = 2; i <= further; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        return false;
      }
    }
    p += further + 1;
  }
  return true;
}

bool is_utf8(const Codec& k) { return k.icu == "UTF-8"; }

}  // namespace

std::optional<std::string> canonical_encoding(std::string_view name) {
  const Codec* k = find(name);
  if (k == nullptr) {
    return std::nullopt;
  }
  return std::string(k->canonical);
}

std::optional<std::string> decode(std::string_view bytes, std::string_view encoding) {
  const Codec* k = find(encoding);
  if (k == nullptr) {
    return std::nullopt;
  }
  std::string_view icu = k->icu;
  switch (kind(*k)) {
    case Kind::utf8_sig:
      if (bytes.starts_with(kBomUtf8)) {
        bytes.remove_prefix(kBomUtf8.size());
      }
      break;
    case Kind::utf16:
      // Python reads a leading BOM and otherwise assumes little endian.
      if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
      } else if (bytes.starts_with("\xFE\xFF")) {
        bytes.remove_prefix(2);
        icu = "UTF-16BE";
      }
      break;
    default:
      break;
  }
  if (is_utf8(*k)) {
    return valid_utf8_text(bytes) ? std::optional<std::string>(std::in_place, bytes) : std::nullopt;
  }
  std::optional<std::string> result = to_utf8(icu, bytes);
  // ICU maps the bytes these code pages leave undefined to C1 controls.
  if (result && kind(*k) == Kind::window && has_c1_character(*result)) {
    return std::nullopt;
  }
  return result;
}

std::optional<std::string> decode(std::string&& bytes, std::string_view encoding) {
  const Codec* k = find(encoding);
  if (k == nullptr || !is_utf8(*k)) {
    return decode(std::string_view(bytes), encoding);
  }
  if (!valid_utf8_text(bytes)) {
    return std::nullopt;
  }
  if (kind(*k) == Kind::utf8_sig && std::string_view(bytes).starts_with(kBomUtf8)) {
    bytes.erase(0, kBomUtf8.size());
  }
  return std::optional<std::string>(std::move(bytes));
}

std::optional<std::string_view> utf8_file_start(std::string_view encoding) {
  const Codec* k = find(encoding);
  if (k == nullptr || !is_utf8(*k)) {
    return std::nullopt;
  }
  return kind(*k) == Kind::utf8_sig ? kBomUtf8 : std::string_view();
}

bool valid_utf8(std::string_view text) { return valid_utf8_text(text); }

std::optional<std::string> encode(std::string_view utf8, std::string_view encoding) {
  const Codec* k = find(encoding);
  if (k == nullptr) {
    return std::nullopt;
  }
  const Kind r = kind(*k);
  if (r == Kind::window && has_c1_character(utf8)) {
    return std::nullopt;
  }
  if (is_utf8(*k)) {
    if (!valid_utf8_text(utf8)) {
      return std::nullopt;
    }
    std::string result;
    result.reserve(utf8.size() + kBomUtf8.size());
    if (r == Kind::utf8_sig) {
      result = kBomUtf8;
    }
    result += utf8;
    return result;
  }
  std::optional<std::string> result = from_utf8(k->icu, utf8);
  if (!result) {
    return std::nullopt;
  }
  // As Python writes them: utf-8-sig starts with a BOM, utf-16 with a
  // little-endian BOM.
  if (r == Kind::utf8_sig) {
    result->insert(0, kBomUtf8);
  } else if (r == Kind::utf16) {
    result->insert(0, "\xFF\xFE");
  }
  return result;
}

}  // namespace punktomat::text
