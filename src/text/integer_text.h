#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace punktomat {

// Every number of the program: goals, points, settings. Integer text caps its
// magnitude, so sums of a season stay far from overflow.
using Int = std::int64_t;

}  // namespace punktomat

namespace punktomat::text {

// Largest magnitude accepted; anything beyond is not an integer text, so no
// later arithmetic can overflow.
inline constexpr Int kLargestNumber = 999'999'999;

// Integer text: optional ASCII white space around, optional "+" or "-", ASCII
// digits with single "_" allowed between two digits.
// " 7 " -> 7, "+3" -> 3, "1_000" -> 1000, "2.5" -> nullopt, "" -> nullopt.
std::optional<Int> parse_integer_text(std::string_view text);

}  // namespace punktomat::text
