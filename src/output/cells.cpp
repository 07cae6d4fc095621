#include "output/cells.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace punktomat::output {

void three_places(std::string& out, double v) {
  // glibc's printf rounds the exact binary value (ties to even in the default
  // rounding mode), which is the rounding we promise.
  char buf[400];
  const int len = std::snprintf(buf, sizeof buf, "%.3f", v);
  if (len < 0) {
    return;
  }
  out.append(buf, static_cast<std::size_t>(len) < sizeof buf ? static_cast<std::size_t>(len) : sizeof buf - 1);
}

void csv_float(std::string& out, double v) {
  if (std::isnan(v)) {
    out.append("nan");
    return;
  }
  if (std::isinf(v)) {
    out.append(v > 0 ? "inf" : "-inf");
    return;
  }
  // Shortest round-trip digits in scientific form: "d[.ddd]e[+-]xx".
  char buf[64];
#if defined(__cpp_lib_to_chars)
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
#else
  // A library without floating-point to_chars (the web edition's): the
  // fewest digits that read back as the same double, correctly rounded.
  int len = 0;
  for (int digits = 0; digits <= 16; ++digits) {
    len = std::snprintf(buf, sizeof buf, "%.*e", digits, v);
    if (std::strtod(buf, nullptr) == v) {
      break;
    }
  }
  const std::string_view sci(buf, static_cast<std::size_t>(len));
#endif

  std::size_t pos = 0;
  if (!sci.empty() && sci[0] == '-') {
    out.push_back('-');
    pos = 1;
  }
  const std::size_t e_pos = sci.find('e');
  char digit_chars[32];
  std::size_t nd = 0;
  for (std::size_t i = pos; i < e_pos; ++i) {
    if (sci[i] != '.') {
      digit_chars[nd++] = sci[i];
    }
  }
  const std::string_view digits(digit_chars, nd);
  int exp = 0;
  const std::string_view exponent = sci.substr(e_pos + 1 + (sci[e_pos + 1] == '+' ? 1 : 0));
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp);

  // Same choice of notation as Python's repr: exponent form below 1e-4 and from 1e16 on.
  if (exp < -4 || exp >= 16) {
    out.push_back(digits[0]);
    if (nd > 1) {
      out.push_back('.');
      out.append(digits.substr(1));
    }
    out.push_back('e');
    out.push_back(exp < 0 ? '-' : '+');
    const int a = exp < 0 ? -exp : exp;
    if (a < 10) {
      out.push_back('0');
    }
    out.append(Number(a).text());
    return;
  }

  const int decpt = exp + 1;  // digits before the decimal point
  const int n = static_cast<int>(nd);
  if (decpt <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-decpt), '0');
    out.append(digits);
  } else if (decpt < n) {
    out.append(digits.substr(0, static_cast<std::size_t>(decpt)));
    out.push_back('.');
    out.append(digits.substr(static_cast<std::size_t>(decpt)));
  } else {
    out.append(digits);
    out.append(static_cast<std::size_t>(decpt - n), '0');
    out.append(".0");
  }
}

void with_plus(std::string& out, Int v) {
  if (v > 0) {
    out.push_back('+');
  }
  out.append(Number(v).text());
}

void text_place_label(std::string& out, std::size_t i, bool ex_aequo) {
  if (ex_aequo) {
    out.append("  ");
    return;
  }
  pad_left(out, Number(static_cast<Int>(i + 1)).text(), 2);
}

void csv_place_label(std::string& out, std::size_t i, bool ex_aequo) {
  if (ex_aequo) {
    out.append("  ");
    return;
  }
  out.append(Number(static_cast<Int>(i + 1)).text());
}

bool quoted_csv_field(std::string_view field) {
  return field.find_first_of(";\"\r\n") != std::string_view::npos;
}

namespace {

void in_quotes(std::string& out, std::string_view field) {
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') {
      out.push_back('"');
    }
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

void csv_field(std::string& out, std::string_view field) {
  if (!quoted_csv_field(field)) {
    out.append(field);
    return;
  }
  in_quotes(out, field);
}

void csv_field_for(std::string& out, std::string_view field, std::string_view delimiter) {
  if (field.find_first_of("\"\r\n") == std::string_view::npos &&
      (delimiter.empty() || field.find(delimiter) == std::string_view::npos)) {
    out.append(field);
    return;
  }
  in_quotes(out, field);
}

}  // namespace punktomat::output
