#include "output/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace punktomat::output {

namespace {

constexpr std::string_view kDash = "\u2014";

}  // namespace

std::size_t dlugosc(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) {
    // Every code point has exactly one byte that is not a continuation byte.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++n;
    }
  }
  return n;
}

std::string pad_right(std::string_view s, std::size_t w) {
  std::string out(s);
  std::size_t k = dlugosc(s);
  if (k < w) {
    out.append(w - k, ' ');
  }
  return out;
}

std::string pad_left(std::string_view s, std::size_t w) {
  std::size_t k = dlugosc(s);
  std::string out;
  if (k < w) {
    out.reserve(w - k + s.size());
    out.append(w - k, ' ');
  }
  out.append(s);
  return out;
}

std::string dash_left(std::string_view s, std::size_t w) {
  std::size_t k = dlugosc(s);
  std::string out;
  if (k < w) {
    out.reserve((w - k) * kDash.size() + s.size());
    for (std::size_t i = k; i < w; ++i) {
      out.append(kDash);
    }
  }
  out.append(s);
  return out;
}

std::string trzy_miejsca(double v) {
  // glibc's printf rounds the exact binary value (ties to even in the default
  // rounding mode), which is the rounding we promise.
  char buf[400];
  int len = std::snprintf(buf, sizeof buf, "%.3f", v);
  if (len < 0) {
    return {};
  }
  return std::string(buf, static_cast<std::size_t>(len) < sizeof buf ? static_cast<std::size_t>(len) : sizeof buf - 1);
}

std::string csv_float(double v) {
  if (std::isnan(v)) {
    return "nan";
  }
  if (std::isinf(v)) {
    return v > 0 ? "inf" : "-inf";
  }
  // Shortest round-trip digits in scientific form: "d[.ddd]e[+-]xx".
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

  std::string out;
  std::size_t pos = 0;
  if (!sci.empty() && sci[0] == '-') {
    out.push_back('-');
    pos = 1;
  }
  std::size_t e_pos = sci.find('e');
  std::string digits;
  for (std::size_t i = pos; i < e_pos; ++i) {
    if (sci[i] != '.') {
      digits.push_back(sci[i]);
    }
  }
  int exp = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());

  // Same choice of notation as Python's repr: exponent form below 1e-4 and from 1e16 on.
  if (exp < -4 || exp >= 16) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out.push_back(exp < 0 ? '-' : '+');
    int a = exp < 0 ? -exp : exp;
    if (a < 10) {
      out.push_back('0');
    }
    out.append(std::to_string(a));
    return out;
  }

  int decpt = exp + 1;  // digits before the decimal point
  int nd = static_cast<int>(digits.size());
  if (decpt <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-decpt), '0');
    out.append(digits);
  } else if (decpt < nd) {
    out.append(digits, 0, static_cast<std::size_t>(decpt));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(decpt));
  } else {
    out.append(digits);
    out.append(static_cast<std::size_t>(decpt - nd), '0');
    out.append(".0");
  }
  return out;
}

std::string z_plusem(Int v) {
  std::string s = std::to_string(v);
  if (v > 0) {
    s.insert(s.begin(), '+');
  }
  return s;
}

std::string etykieta_miejsca_tekst(std::size_t i, bool ex_aequo) {
  if (ex_aequo) {
    return "  ";
  }
  return pad_left(std::to_string(i + 1), 2);
}

std::string etykieta_miejsca_csv(std::size_t i, bool ex_aequo) {
  if (ex_aequo) {
    return "  ";
  }
  return std::to_string(i + 1);
}

std::string pole_csv(std::string_view field) {
  if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
    return std::string(field);
  }
  std::string out;
  out.reserve(field.size() + 2);
  out.push_back('"');
  for (char c : field) {
    if (c == '"') {
      out.push_back('"');
    }
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

}  // namespace punktomat::output
