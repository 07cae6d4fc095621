#include "text/integer_text.h"

namespace punktomat::text {

namespace {
bool bialy(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool cyfra(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<Int> parse_integer_text(std::string_view t) {
  // The usual case, a goal count of a few plain digits, without the general
  // walk below; nine digits cannot pass the limit.
  if (!t.empty() && t.size() <= 9) {
    Int wartosc = 0;
    std::size_t i = 0;
    for (; i < t.size() && cyfra(t[i]); ++i) {
      wartosc = wartosc * 10 + (t[i] - '0');
    }
    if (i == t.size()) {
      return wartosc;
    }
  }
  while (!t.empty() && bialy(t.front())) {
    t.remove_prefix(1);
  }
  while (!t.empty() && bialy(t.back())) {
    t.remove_suffix(1);
  }
  bool ujemna = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    ujemna = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty() || !cyfra(t.front()) || !cyfra(t.back())) {
    return std::nullopt;
  }
  Int wartosc = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '_') {
      // Only a single "_" between two digits.
      if (!cyfra(t[i - 1]) || !cyfra(t[i + 1])) {
        return std::nullopt;
      }
      continue;
    }
    if (!cyfra(c)) {
      return std::nullopt;
    }
    wartosc = wartosc * 10 + (c - '0');
    if (wartosc > najwieksza_liczba) {
      return std::nullopt;
    }
  }
  return ujemna ? -wartosc : wartosc;
}

}  // namespace punktomat::text
