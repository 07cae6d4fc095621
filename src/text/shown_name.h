#pragma once

// A name as every table, pane line and file shows it.

#include <string>
#include <string_view>

namespace punktomat::text {

// The UTF-8 name with each control character (U+0000-U+001F, DEL U+007F,
// U+0080-U+009F) replaced by one space and the bidirectional embedding,
// override and isolate controls (U+202A-U+202E, U+2066-U+2069) dropped, so a
// name can neither drive the terminal, reverse the text after it nor break a
// row. Every reader of team names calls this once, and widths are measured on
// its result. "Orzeł\tII" -> "Orzeł II", "\xE2\x80\xAEabc" -> "abc"; a name
// without such characters comes back unchanged.
std::string NazwaDoPokazania(std::string_view utf8);

// True only for a name that NazwaDoPokazania gives back unchanged: one with
// none of the bytes that start what it replaces or drops. A reader that
// meets many names can skip making a copy of each.
bool PokazywanaBezZmian(std::string_view utf8);

// A name as people would still read it as the same: white space runs as one
// space, none at the ends, letters in lower case and without accents (Latin
// letters up to U+017F); anything else as it is. Two different names with the
// same key are worth a warning, never merged.
// "Orzeł  Łośice" -> "orzel losice", " ORZEL Losice " -> "orzel losice".
std::string loose_name_key(std::string_view utf8);

}  // namespace punktomat::text
