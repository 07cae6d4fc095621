#pragma once

// What the web edition has in place of ICU, which it cannot load: the
// single-byte encodings, UTF-16, the Polish alphabetical order and Unicode
// normalisation (NFC). The tables are
// generated from ICU by icu_tables_generator (icu_tables_data.inc, committed)
// and compared with the system's ICU by the native tests, so a newer ICU that
// differs is caught there. The desktop build keeps ICU and uses none of this
// outside its tests.

#include <optional>
#include <string>
#include <string_view>

namespace punktomat::text::tables {

// The ICU version the tables were generated from.
std::string_view icu_version();

// The ICU converter names the tables cover: the single-byte ones and
// "UTF-16LE", "UTF-16BE".
bool covers(std::string_view converter);

// Strict conversion to UTF-8, as ICU's converter with the stop callback:
// nullopt at a byte or sequence the encoding does not define.
std::optional<std::string> to_utf8(std::string_view converter, std::string_view bytes);

// Strict conversion of well-formed UTF-8 into the encoding; nullopt when a
// character has no byte of its own there (the same answer as ICU with the
// round trip that encode() makes).
std::optional<std::string> from_utf8(std::string_view converter, std::string_view utf8);

// -1, 0 or 1 as ICU's "pl" collator orders the UTF-8 names; nullopt when a
// name has a character outside the table (then `outside`, when given, is that
// character's code point).
std::optional<int> compare_polish(std::string_view a, std::string_view b, char32_t* outside = nullptr);

// Whether NFC leaves the UTF-8 text as it is: every character is one that
// normalisation neither changes nor joins with its neighbours.
bool nfc_unchanged(std::string_view utf8);

// Unicode NFC of well-formed UTF-8, as ICU's normaliser gives it.
std::string nfc(std::string_view utf8);

}  // namespace punktomat::text::tables
