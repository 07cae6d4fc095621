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
#include "text/icu.h"

namespace punktomat::text {

namespace {

// Settings hold Python codec names, so names are resolved the way Python's
// codec registry does it, never by ICU's much looser alias matching.
struct Kodek {
  std::string_view modul;       // Python codec module name
  std::string_view kanoniczna;  // the name we hand back
  std::string_view icu;         // explicit ICU converter
};

enum class Rodzaj { zwykly, utf8_sig, utf16, okno };

constexpr std::array<Kodek, 13> kodeki = {{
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
  std::string_view nazwa;
  std::string_view modul;
};

// Python's alias table, restricted to the codecs above.
constexpr std::array<Alias, 53> aliasy = {{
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

bool litera_lub_cyfra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Lower case; each run of characters other than ASCII letters, digits and "."
// becomes one "_"; no "_" at either end.
std::string normalizuj(std::string_view nazwa) {
  std::string wynik;
  bool przerwa = false;
  for (const char c : nazwa) {
    if (litera_lub_cyfra(c) || c == '.') {
      if (przerwa && !wynik.empty()) {
        wynik += '_';
      }
      wynik += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      przerwa = false;
    } else {
      przerwa = true;
    }
  }
  return wynik;
}

const Kodek* znajdz_modul(std::string_view modul) {
  for (const Kodek& k : kodeki) {
    if (k.modul == modul) {
      return &k;
    }
  }
  return nullptr;
}

const Kodek* znajdz_alias(std::string_view nazwa) {
  for (const Alias& a : aliasy) {
    if (a.nazwa == nazwa) {
      return znajdz_modul(a.modul);
    }
  }
  return nullptr;
}

const Kodek* znajdz(std::string_view nazwa) {
  const std::string norm = normalizuj(nazwa);
  std::string z_podkresleniami = norm;
  for (char& c : z_podkresleniami) {
    if (c == '.') {
      c = '_';
    }
  }
  if (const Kodek* k = znajdz_alias(norm)) {
    return k;
  }
  if (const Kodek* k = znajdz_alias(z_podkresleniami)) {
    return k;
  }
  // A module name itself is accepted, but never one with a "." in it.
  if (norm.find('.') != std::string::npos) {
    return nullptr;
  }
  return znajdz_modul(norm);
}

Rodzaj rodzaj(const Kodek& k) {
  if (k.modul == "utf_8_sig") {
    return Rodzaj::utf8_sig;
  }
  if (k.modul == "utf_16") {
    return Rodzaj::utf16;
  }
  if (k.modul == "cp1250" || k.modul == "cp1251" || k.modul == "cp1252" || k.modul == "cp1257") {
    return Rodzaj::okno;
  }
  return Rodzaj::zwykly;
}

struct Zamykacz {
  void operator()(UConverter* c) const { icu::Biblioteka()->zamknij_konwerter(c); }
};
using Konwerter = std::unique_ptr<UConverter, Zamykacz>;

// Stops at the first unmappable or malformed sequence instead of substituting.
Konwerter otworz(std::string_view nazwa) {
  const icu::Icu* b = icu::Biblioteka();
  if (b == nullptr) {
    return nullptr;
  }
  UErrorCode blad = U_ZERO_ERROR;
  Konwerter k(b->otworz_konwerter(std::string(nazwa).c_str(), &blad));
  if (U_FAILURE(blad) || !k) {
    return nullptr;
  }
  b->ustaw_do_unicode(k.get(), b->zatrzymaj_do_unicode, nullptr, nullptr, nullptr, &blad);
  b->ustaw_z_unicode(k.get(), b->zatrzymaj_z_unicode, nullptr, nullptr, nullptr, &blad);
  if (U_FAILURE(blad)) {
    return nullptr;
  }
  return k;
}

// Converts the whole input through the UTF-16 pivot, in chunks, flushing at the
// end so a truncated last character is an error and not silently dropped.
std::optional<std::string> konwertuj(UConverter* docelowy, UConverter* zrodlowy, std::string_view wejscie) {
  std::string wynik;
  // Most text keeps its length or grows a little (Polish letters take two
  // bytes in UTF-8); reserving avoids regrowth copies of a large file.
  wynik.reserve(wejscie.size() + wejscie.size() / 8);
  DuzeStrony(wynik);
  std::array<char, 1 << 16> bufor{};
  std::array<UChar, 1 << 14> pivot{};
  UChar* pivot_zrodlo = pivot.data();
  UChar* pivot_cel = pivot.data();
  const char* zrodlo = wejscie.data();
  const char* koniec_zrodla = wejscie.data() + wejscie.size();
  bool pierwszy = true;
  for (;;) {
    UErrorCode blad = U_ZERO_ERROR;
    char* cel = bufor.data();
    icu::Biblioteka()->konwertuj(docelowy, zrodlowy, &cel, bufor.data() + bufor.size(), &zrodlo, koniec_zrodla,
                                 pivot.data(), &pivot_zrodlo, &pivot_cel, pivot.data() + pivot.size(), pierwszy, true,
                                 &blad);
    pierwszy = false;
    wynik.append(bufor.data(), static_cast<std::size_t>(cel - bufor.data()));
    if (blad == U_BUFFER_OVERFLOW_ERROR) {
      continue;
    }
    if (U_FAILURE(blad)) {
      return std::nullopt;
    }
    return wynik;
  }
}

// U+0080..U+009F in UTF-8 is C2 80..C2 9F.
bool ma_znak_c1(std::string_view utf8) {
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) == 0xC2) {
      const auto nastepny = static_cast<unsigned char>(utf8[i + 1]);
      if (nastepny >= 0x80 && nastepny <= 0x9F) {
        return true;
      }
    }
  }
  return false;
}

constexpr std::string_view bom_utf8 = "\xEF\xBB\xBF";

#if defined(__SSE2__)
// Whether the 16 bytes `w`, starting at a character's start, with `m` the
// mask of their bytes that are not ASCII, are ASCII and whole two-byte
// sequences (C2..DF and a continuation byte) only, with no lead in the last byte.
bool tylko_dwubajtowe(__m128i w, int m) {
  // With the top bit flipped, bytes compare as signed: continuation bytes
  // 80..BF become 0..3F, leads C2..DF become 42..5F, ASCII is negative.
  const __m128i s = _mm_xor_si128(w, _mm_set1_epi8(static_cast<char>(0x80)));
  const auto miedzy = [&](char od, char do_) {  // od <= byte <= do_
    return _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(s, _mm_set1_epi8(static_cast<char>(od - 1))),
                                           _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(do_ + 1)), s)));
  };
  const int dalsze = miedzy(0x00, 0x3F);
  const int wiodace = miedzy(0x42, 0x5F);
  // Each lead followed by a continuation byte and each continuation byte by
  // a lead before it; a lead in the last byte sets bit 16, which no mask has.
  return (wiodace << 1) == dalsze && (wiodace | dalsze) == m;
}
#endif

// Well-formed UTF-8 as Unicode defines it (no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence): exactly what ICU's UTF-8
// converter accepts with the stop callback. UTF-8 to UTF-8 through ICU is a
// copy through a UTF-16 pivot, several times slower than this check.
bool poprawny_utf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* const koniec = p + s.size();
  while (p < koniec) {
    // Tables and lists are mostly ASCII: 64 bytes at a time where the
    // machine compares 16 at once, one test for a whole ASCII block, else a
    // test for each of its quarters, which may hold two-byte letters too: in
    // names such as "Atlético" they come once a line, and each would
    // otherwise end the block loop. Elsewhere 32 bytes at a time, then
    // eight. Anything else from its first byte on, byte by byte.
#if defined(__SSE2__)
    while (koniec - p >= 64) {
      const auto blok = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)); };
      const __m128i w0 = blok(0), w1 = blok(1), w2 = blok(2), w3 = blok(3);
      if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(w0, w1), _mm_or_si128(w2, w3))) == 0) [[likely]] {
        p += 64;
        continue;
      }
      int k = 0;
      for (const __m128i w : {w0, w1, w2, w3}) {
        const int m = _mm_movemask_epi8(w);
        if (m != 0 && !tylko_dwubajtowe(w, m)) {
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
    while (koniec - p >= 16) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const int m = _mm_movemask_epi8(w);
      if (m != 0 && !tylko_dwubajtowe(w, m)) {
        p += std::countr_zero(static_cast<unsigned>(m));
        break;
      }
      p += 16;
    }
#endif
    while (koniec - p >= 32) {
      std::uint64_t slowa[4];
      std::memcpy(slowa, p, sizeof slowa);
      if (((slowa[0] | slowa[1] | slowa[2] | slowa[3]) & 0x8080808080808080ULL) != 0) {
        break;
      }
      p += 32;
    }
    while (koniec - p >= 8) {
      std::uint64_t osiem;
      std::memcpy(&osiem, p, sizeof osiem);
      if ((osiem & 0x8080808080808080ULL) != 0) {
        break;
      }
      p += 8;
    }
    if (p == koniec) {
      break;
    }
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    std::size_t dalsze = 0;
    unsigned char od = 0x80, do_ = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      dalsze = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      dalsze = 2;
      od = b == 0xE0 ? 0xA0 : 0x80;
      do_ = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
      dalsze = 3;
      od = b == 0xF0 ? 0x90 : 0x80;
      do_ = b == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(koniec - p) <= dalsze || p[1] < od || p[1] > do_) {
      return false;
    }
    for (std::size_t i = 2; i <= dalsze; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        return false;
      }
    }
    p += dalsze + 1;
  }
  return true;
}

bool jest_utf8(const Kodek& k) { return k.icu == "UTF-8"; }

}  // namespace

std::optional<std::string> canonical_encoding(std::string_view name) {
  const Kodek* k = znajdz(name);
  if (k == nullptr) {
    return std::nullopt;
  }
  return std::string(k->kanoniczna);
}

std::optional<std::string> decode(std::string_view bytes, std::string_view encoding) {
  const Kodek* k = znajdz(encoding);
  if (k == nullptr) {
    return std::nullopt;
  }
  std::string_view icu = k->icu;
  switch (rodzaj(*k)) {
    case Rodzaj::utf8_sig:
      if (bytes.starts_with(bom_utf8)) {
        bytes.remove_prefix(bom_utf8.size());
      }
      break;
    case Rodzaj::utf16:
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
  if (jest_utf8(*k)) {
    return poprawny_utf8(bytes) ? std::optional<std::string>(std::in_place, bytes) : std::nullopt;
  }
  Konwerter zrodlowy = otworz(icu);
  Konwerter docelowy = otworz("UTF-8");
  if (!zrodlowy || !docelowy) {
    return std::nullopt;
  }
  std::optional<std::string> wynik = konwertuj(docelowy.get(), zrodlowy.get(), bytes);
  // ICU maps the bytes these code pages leave undefined to C1 controls.
  if (wynik && rodzaj(*k) == Rodzaj::okno && ma_znak_c1(*wynik)) {
    return std::nullopt;
  }
  return wynik;
}

std::optional<std::string> decode(std::string&& bytes, std::string_view encoding) {
  const Kodek* k = znajdz(encoding);
  if (k == nullptr || !jest_utf8(*k)) {
    return decode(std::string_view(bytes), encoding);
  }
  if (!poprawny_utf8(bytes)) {
    return std::nullopt;
  }
  if (rodzaj(*k) == Rodzaj::utf8_sig && std::string_view(bytes).starts_with(bom_utf8)) {
    bytes.erase(0, bom_utf8.size());
  }
  return std::optional<std::string>(std::move(bytes));
}

std::optional<std::string_view> utf8_file_start(std::string_view encoding) {
  const Kodek* k = znajdz(encoding);
  if (k == nullptr || !jest_utf8(*k)) {
    return std::nullopt;
  }
  return rodzaj(*k) == Rodzaj::utf8_sig ? bom_utf8 : std::string_view();
}

bool valid_utf8(std::string_view text) { return poprawny_utf8(text); }

std::optional<std::string> encode(std::string_view utf8, std::string_view encoding) {
  const Kodek* k = znajdz(encoding);
  if (k == nullptr) {
    return std::nullopt;
  }
  const Rodzaj r = rodzaj(*k);
  if (r == Rodzaj::okno && ma_znak_c1(utf8)) {
    return std::nullopt;
  }
  if (jest_utf8(*k)) {
    if (!poprawny_utf8(utf8)) {
      return std::nullopt;
    }
    std::string wynik;
    wynik.reserve(utf8.size() + bom_utf8.size());
    if (r == Rodzaj::utf8_sig) {
      wynik = bom_utf8;
    }
    wynik += utf8;
    return wynik;
  }
  Konwerter zrodlowy = otworz("UTF-8");
  Konwerter docelowy = otworz(k->icu);
  if (!zrodlowy || !docelowy) {
    return std::nullopt;
  }
  std::optional<std::string> wynik = konwertuj(docelowy.get(), zrodlowy.get(), utf8);
  if (!wynik) {
    return std::nullopt;
  }
  // ICU silently drops unmappable default-ignorable characters (U+200B and
  // the like) even with the stop callback; a round trip reveals the loss.
  const std::optional<std::string> z_powrotem = konwertuj(zrodlowy.get(), docelowy.get(), *wynik);
  if (!z_powrotem || *z_powrotem != utf8) {
    return std::nullopt;
  }
  // As Python writes them: utf-8-sig starts with a BOM, utf-16 with a
  // little-endian BOM.
  if (r == Rodzaj::utf8_sig) {
    wynik->insert(0, bom_utf8);
  } else if (r == Rodzaj::utf16) {
    wynik->insert(0, "\xFF\xFE");
  }
  return wynik;
}

}  // namespace punktomat::text
