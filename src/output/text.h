#pragma once

// Text cells: padding, number formats and the place label. Lengths are counted
// in characters (code points), never bytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "league/settings.h"

namespace punktomat::output {

// Code points in UTF-8 text. "Łódź" -> 4.
std::size_t dlugosc(std::string_view utf8);

// Never shorten: a text longer than the width comes back unchanged.
std::string pad_right(std::string_view s, std::size_t w);  // ("ab", 4) -> "ab  "
std::string pad_left(std::string_view s, std::size_t w);   // ("12", 1) -> "12"
std::string dash_left(std::string_view s, std::size_t w);  // ("5", 2) -> "—5"

// Three decimals, correctly rounded from the exact double, ties to even.
// 1/16 -> "0.062", 2/3 -> "0.667", -0.5 -> "-0.500".
std::string trzy_miejsca(double v);
// Shortest text that reads back to the same double, ".0" on integral values,
// exponent form below 1e-4 and from 1e16 on. 16/6 -> "2.6666666666666665", 2 -> "2.0".
std::string csv_float(double v);
// "+" before a positive value. 9 -> "+9", 0 -> "0", -1 -> "-1".
std::string z_plusem(Int v);

// Place label of position i (0-based): text " 1" / "100", CSV "1"; "  " for ex aequo.
std::string etykieta_miejsca_tekst(std::size_t i, bool ex_aequo);
std::string etykieta_miejsca_csv(std::size_t i, bool ex_aequo);

// A CSV field: verbatim, unless it holds ";", a double quote, CR or LF, which
// would break its record; then standard quoting.
std::string pole_csv(std::string_view field);

}  // namespace punktomat::output
