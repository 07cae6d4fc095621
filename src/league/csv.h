#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace punktomat::league {

using Rekord = std::vector<std::string>;

// Splits UTF-8 text into records at LF, CR LF or CR and into fields at the
// one-character delimiter (given as its UTF-8 text), with double-quote quoting
// as Python's csv module does it. An empty line is a record with no fields; a
// line break at the very end starts no record.
// "a;b\n\"c;d\";e" with ";" -> {{"a","b"},{"c;d","e"}}
std::vector<Rekord> parse_csv(std::string_view text, std::string_view delimiter);

}  // namespace punktomat::league
