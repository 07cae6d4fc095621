#pragma once

// Text encodings by the names the settings use (Python codec names), through ICU.

#include <optional>
#include <string>
#include <string_view>

namespace punktomat::league {

// Canonical name for a supported encoding name, or nullopt when unsupported.
// "UTF8" -> "utf-8", "cp1250" -> "windows-1250", "latin-2" -> nullopt.
std::optional<std::string> canonical_encoding(std::string_view name);

// Strict decoding to UTF-8; nullopt when the name is unsupported or a byte
// sequence is not valid in the encoding. "utf-8-sig" drops one leading BOM.
std::optional<std::string> decode(std::string_view bytes, std::string_view encoding);

// Strict encoding of UTF-8 text; nullopt when the name is unsupported or a
// character cannot be represented. "utf-8" writes no byte-order mark.
std::optional<std::string> encode(std::string_view utf8, std::string_view encoding);

}  // namespace punktomat::league
