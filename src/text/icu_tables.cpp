#include "text/icu_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace punktomat::text::tables {

namespace {

constexpr std::uint32_t kUndefined = 0xFFFFFFFFu;
// The byte reads as the code point, but the code point is written otherwise.
constexpr std::uint32_t kNotBack = 0x80000000u;

struct SingleByteTable {
  std::string_view converter;
  std::array<std::uint32_t, 256> to_unicode;
};

struct CollatedCharacter {
  char32_t code;
  std::uint32_t first;  // its first element in kCollationElements
  std::uint32_t count;
};

struct CollationElement {
  std::uint32_t primary;
  std::uint32_t secondary;
  std::uint32_t tertiary;
};

struct CombiningClass {
  char32_t from;
  char32_t to;
  std::uint8_t value;
};

struct Decomposition {
  char32_t code;
  std::uint32_t first;  // its first part in kDecompositionParts
  std::uint32_t count;
};

struct Composition {
  char32_t first;
  char32_t second;
  char32_t composite;
};

#include "text/icu_tables_data.inc"

const SingleByteTable* single_byte(std::string_view converter) {
  for (const SingleByteTable& t : kSingleByteTables) {
    if (t.converter == converter) {
      return &t;
    }
  }
  return nullptr;
}

// The code point at `i` of well-formed UTF-8, moving `i` past it.
char32_t next_code(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t length = b < 0x80 ? 1 : (b < 0xE0 ? 2 : (b < 0xF0 ? 3 : 4));
  char32_t code = length == 1 ? b : (b & (0x7F >> length));
  for (std::size_t k = 1; k < length && i + k < s.size(); ++k) {
    code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  }
  i += length;
  return code;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::optional<std::string> utf16_to_utf8(std::string_view bytes, bool big_endian) {
  if (bytes.size() % 2 != 0) {
    return std::nullopt;  // a truncated last unit
  }
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF) {
      return std::nullopt;
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 2 >= bytes.size()) {
        return std::nullopt;
      }
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) {
        return std::nullopt;
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    append_utf8(out, c);
  }
  return out;
}

std::string utf8_to_utf16(std::string_view utf8, bool big_endian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  const auto put = [&](char32_t u) {
    const auto high = static_cast<char>(u >> 8);
    const auto low = static_cast<char>(u & 0xFF);
    out.push_back(big_endian ? high : low);
    out.push_back(big_endian ? low : high);
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code(utf8, i);
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

// Well-formed UTF-8, checked before characters are taken from it.
bool well_formed(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t further = 0;
    unsigned char from = 0x80, to = 0xBF;
    if (b < 0x80) {
      ++i;
      continue;
    }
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
    if (s.size() - i <= further) {
      return false;
    }
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < from || second > to) {
      return false;
    }
    for (std::size_t k = 2; k <= further; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += further + 1;
  }
  return true;
}

// The collation elements of a name, or nullopt with the first character the
// table lacks.
bool collation_elements(std::string_view s, std::vector<CollationElement>& out, char32_t* outside) {
  out.clear();
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = next_code(s, i);
    const auto* found = std::lower_bound(std::begin(kCollatedCharacters), std::end(kCollatedCharacters), c,
                                         [](const CollatedCharacter& k, char32_t v) { return k.code < v; });
    if (found == std::end(kCollatedCharacters) || found->code != c) {
      if (outside != nullptr) {
        *outside = c;
      }
      return false;
    }
    out.insert(out.end(), kCollationElements + found->first, kCollationElements + found->first + found->count);
  }
  return true;
}

// One level: the non-zero weights of both in turn; a name that runs out first sorts first.
template <typename Weight>
int compare_level(const std::vector<CollationElement>& a, const std::vector<CollationElement>& b, Weight weight) {
  std::size_t i = 0, k = 0;
  for (;;) {
    while (i < a.size() && weight(a[i]) == 0) {
      ++i;
    }
    while (k < b.size() && weight(b[k]) == 0) {
      ++k;
    }
    if (i == a.size() || k == b.size()) {
      return i == a.size() ? (k == b.size() ? 0 : -1) : 1;
    }
    if (weight(a[i]) != weight(b[k])) {
      return weight(a[i]) < weight(b[k]) ? -1 : 1;
    }
    ++i;
    ++k;
  }
}

// Hangul syllables decompose and compose by arithmetic, not by table.
constexpr char32_t kSyllables = 0xAC00, kLeading = 0x1100, kVowels = 0x1161, kTrailing = 0x11A7;
constexpr char32_t kVowelCount = 21, kTrailingCount = 28, kSyllableCount = 11172;

std::uint8_t combining_class(char32_t c) {
  const auto* range = std::upper_bound(std::begin(kCombiningClasses), std::end(kCombiningClasses), c,
                                       [](char32_t v, const CombiningClass& r) { return v < r.from; });
  return range != std::begin(kCombiningClasses) && c <= std::prev(range)->to ? std::prev(range)->value : 0;
}

void decompose(char32_t c, std::vector<char32_t>& out) {
  if (c >= kSyllables && c < kSyllables + kSyllableCount) {
    const char32_t s = c - kSyllables;
    out.push_back(kLeading + s / (kVowelCount * kTrailingCount));
    out.push_back(kVowels + (s % (kVowelCount * kTrailingCount)) / kTrailingCount);
    if (s % kTrailingCount != 0) {
      out.push_back(kTrailing + s % kTrailingCount);
    }
    return;
  }
  const auto* found = std::lower_bound(std::begin(kDecompositions), std::end(kDecompositions), c,
                                       [](const Decomposition& d, char32_t v) { return d.code < v; });
  if (found != std::end(kDecompositions) && found->code == c) {
    out.insert(out.end(), kDecompositionParts + found->first, kDecompositionParts + found->first + found->count);
  } else {
    out.push_back(c);
  }
}

// The primary composite of the pair, or 0.
char32_t compose(char32_t a, char32_t b) {
  if (a >= kLeading && a < kLeading + 19 && b >= kVowels && b < kVowels + kVowelCount) {
    return kSyllables + ((a - kLeading) * kVowelCount + (b - kVowels)) * kTrailingCount;
  }
  if (a >= kSyllables && a < kSyllables + kSyllableCount && (a - kSyllables) % kTrailingCount == 0 &&
      b > kTrailing && b < kTrailing + kTrailingCount) {
    return a + (b - kTrailing);
  }
  const auto* found = std::lower_bound(
      std::begin(kCompositions), std::end(kCompositions), std::make_pair(a, b),
      [](const Composition& k, const std::pair<char32_t, char32_t>& v) {
        return std::make_pair(k.first, k.second) < v;
      });
  return found != std::end(kCompositions) && found->first == a && found->second == b ? found->composite : 0;
}

}  // namespace

std::string_view icu_version() { return kGeneratedFrom; }

bool covers(std::string_view converter) {
  return converter == "UTF-16LE" || converter == "UTF-16BE" || single_byte(converter) != nullptr;
}

std::optional<std::string> to_utf8(std::string_view converter, std::string_view bytes) {
  if (converter == "UTF-16LE" || converter == "UTF-16BE") {
    return utf16_to_utf8(bytes, converter == "UTF-16BE");
  }
  const SingleByteTable* t = single_byte(converter);
  if (t == nullptr) {
    return std::nullopt;
  }
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char b : bytes) {
    const std::uint32_t code = t->to_unicode[static_cast<unsigned char>(b)];
    if (code == kUndefined) {
      return std::nullopt;
    }
    append_utf8(out, static_cast<char32_t>(code & ~kNotBack));
  }
  return out;
}

std::optional<std::string> from_utf8(std::string_view converter, std::string_view utf8) {
  if (!well_formed(utf8)) {
    return std::nullopt;
  }
  if (converter == "UTF-16LE" || converter == "UTF-16BE") {
    return utf8_to_utf16(utf8, converter == "UTF-16BE");
  }
  const SingleByteTable* t = single_byte(converter);
  if (t == nullptr) {
    return std::nullopt;
  }
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code(utf8, i);
    // ASCII is itself in every table but where a byte says otherwise.
    if (c < 0x80 && t->to_unicode[c] == c) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const auto* byte = std::find(t->to_unicode.begin(), t->to_unicode.end(), static_cast<std::uint32_t>(c));
    if (byte == t->to_unicode.end()) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(byte - t->to_unicode.begin()));
  }
  return out;
}

std::optional<int> compare_polish(std::string_view a, std::string_view b, char32_t* outside) {
  thread_local std::vector<CollationElement> x, y;
  if (!collation_elements(a, x, outside) || !collation_elements(b, y, outside)) {
    return std::nullopt;
  }
  if (const int r = compare_level(x, y, [](const CollationElement& e) { return e.primary; }); r != 0) {
    return r;
  }
  if (const int r = compare_level(x, y, [](const CollationElement& e) { return e.secondary; }); r != 0) {
    return r;
  }
  return compare_level(x, y, [](const CollationElement& e) { return e.tertiary; });
}

bool nfc_unchanged(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code(utf8, i);
    if (c < kNfcChanging[0].first) {
      continue;
    }
    const auto* range = std::upper_bound(std::begin(kNfcChanging), std::end(kNfcChanging), c,
                                         [](char32_t v, const std::pair<char32_t, char32_t>& r) { return v < r.first; });
    if (range != std::begin(kNfcChanging) && c <= std::prev(range)->second) {
      return false;
    }
  }
  return true;
}

}  // namespace punktomat::text::tables

namespace punktomat::text::tables {

std::string nfc(std::string_view utf8) {
  if (nfc_unchanged(utf8)) {
    return std::string(utf8);
  }
  // Canonical decomposition, then the marks of each run in the order of their classes.
  std::vector<char32_t> d;
  d.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    decompose(next_code(utf8, i), d);
  }
  for (std::size_t i = 1; i < d.size(); ++i) {
    for (std::size_t k = i; k > 0; --k) {
      const std::uint8_t before = combining_class(d[k - 1]);
      const std::uint8_t here = combining_class(d[k]);
      if (here == 0 || before <= here) {
        break;
      }
      std::swap(d[k - 1], d[k]);
    }
  }
  // Canonical composition: each character with the last starter, unless a
  // character between them blocks it.
  std::vector<char32_t> composed;
  composed.reserve(d.size());
  std::size_t starter = 0;
  bool have_starter = false;
  std::uint8_t last_class = 0;
  for (const char32_t c : d) {
    const std::uint8_t here = combining_class(c);
    if (have_starter) {
      const bool adjacent = starter + 1 == composed.size();
      if (adjacent || (last_class != 0 && last_class < here)) {
        if (const char32_t k = compose(composed[starter], c); k != 0) {
          composed[starter] = k;
          continue;
        }
      }
    }
    if (here == 0) {
      starter = composed.size();
      have_starter = true;
    }
    last_class = here;
    composed.push_back(c);
  }
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t c : composed) {
    append_utf8(out, c);
  }
  return out;
}

}  // namespace punktomat::text::tables
