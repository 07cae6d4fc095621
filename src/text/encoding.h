#pragma once

// Text encodings by the names the settings use (Python codec names), through ICU.

#include <optional>
#include <string>
#include <string_view>

namespace punktomat::text {

// Canonical name for a supported encoding name, or nullopt when unsupported.
// "UTF8" -> "utf-8", "cp1250" -> "windows-1250", "latin-2" -> nullopt.
std::optional<std::string> canonical_encoding(std::string_view name);

// Strict decoding to UTF-8; nullopt when the name is unsupported or a byte
// sequence is not valid in the encoding. "utf-8-sig" drops one leading BOM.
std::optional<std::string> decode(std::string_view bytes, std::string_view encoding);

// The same for bytes the caller gives up: UTF-8 input is checked and handed
// back in its own buffer instead of copied. Any other encoding leaves `bytes`
// as it was.
std::optional<std::string> decode(std::string&& bytes, std::string_view encoding);

// Strict encoding of UTF-8 text; nullopt when the name is unsupported or a
// character cannot be represented. "utf-8" writes no byte-order mark.
std::optional<std::string> encode(std::string_view utf8, std::string_view encoding);

// The UTF-8 encodings write valid text as it is: for them, the bytes that
// start a file ("" or the byte-order mark); nullopt for any other encoding.
std::optional<std::string_view> utf8_file_start(std::string_view encoding);

// Well-formed UTF-8, as the UTF-8 encodings require of text and of bytes.
bool valid_utf8(std::string_view text);

}  // namespace punktomat::text
