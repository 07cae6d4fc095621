#pragma once

// A name as every table, pane line and file shows it.

#include <string>
#include <string_view>

namespace punktomat::text {

// The UTF-8 name as a team is known, in this order, so that other tools can
// reproduce it: Unicode NFC; U+00A0, U+2007 and U+202F become a space;
// U+200B, U+2060 and U+FEFF are dropped (the joiners U+200C and U+200D stay:
// emoji need them); then each control character (U+0000-U+001F, DEL U+007F,
// U+0080-U+009F) is replaced by one space and the bidirectional embedding,
// override and isolate controls (U+202A-U+202E, U+2066-U+2069) dropped, so a
// name can neither drive the terminal, reverse the text after it nor break a
// row. Names written alike are thus one team ("Łódź" composed or decomposed,
// "Legia" with a no-break space). Every reader of team names calls this once,
// and widths are measured on its result. "Orzeł\tII" -> "Orzeł II",
// "\xE2\x80\xAEabc" -> "abc", "Wis\xE2\x80\x8B\xC5\x82a" -> "Wisła"; ICU's
// normaliser is loaded only for a name beyond printable ASCII and U+00A1-U+017F.
std::string shown_name(std::string_view utf8);

// True for a name that shown_name surely gives back unchanged: printable
// ASCII and U+00A1-U+017F only (false may still come back unchanged). A reader that
// meets many names can skip making a copy of each.
bool shown_unchanged(std::string_view utf8);

// A name as people would still read it as the same: white space runs as one
// space, none at the ends, letters in lower case and without accents (Latin
// letters up to U+017F); anything else as it is. Two different names with the
// same key are worth a warning, never merged.
// "Orzeł  Łośice" -> "orzel losice", " ORZEL Losice " -> "orzel losice".
std::string loose_name_key(std::string_view utf8);

}  // namespace punktomat::text
