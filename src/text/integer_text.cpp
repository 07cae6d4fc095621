#include "text/integer_text.h"

namespace punktomat::text {

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<Int> parse_integer_text(std::string_view t) {
  // The usual case, a goal count of a few plain digits, without the general
  // walk below; nine digits cannot pass the limit.
  if (!t.empty() && t.size() <= 9) {
    Int value = 0;
    std::size_t i = 0;
    for (; i < t.size() && digit(t[i]); ++i) {
      value = value * 10 + (t[i] - '0');
    }
    if (i == t.size()) {
      return value;
    }
  }
  while (!t.empty() && blank(t.front())) {
    t.remove_prefix(1);
  }
  while (!t.empty() && blank(t.back())) {
    t.remove_suffix(1);
  }
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty() || !digit(t.front()) || !digit(t.back())) {
    return std::nullopt;
  }
  Int value = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '_') {
      // Only a single "_" between two digits.
      if (!digit(t[i - 1]) || !digit(t[i + 1])) {
        return std::nullopt;
      }
      continue;
    }
    if (!digit(c)) {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    if (value > kLargestNumber) {
      return std::nullopt;
    }
  }
  return negative ? -value : value;
}

}  // namespace punktomat::text
