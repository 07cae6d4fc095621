// parse_integer_text against a plain reference written from its contract.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common.h"
#include "text/integer_text.h"

namespace {

using punktomat::Int;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::optional<Int> Pattern(std::string_view t) {
  std::size_t a = 0;
  std::size_t b = t.size();
  while (a < b && Blank(t[a])) {
    ++a;
  }
  while (b > a && Blank(t[b - 1])) {
    --b;
  }
  t = t.substr(a, b - a);
  bool minus = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    minus = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) {
    return std::nullopt;
  }
  Int value = 0;
  bool too_large = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '_' && i > 0 && i + 1 < t.size() && digit(t[i - 1]) && digit(t[i + 1])) {
      continue;
    }
    if (!digit(t[i])) {
      return std::nullopt;
    }
    if (!too_large) {
      value = value * 10 + (t[i] - '0');
      too_large = value > punktomat::text::kLargestNumber;
    }
  }
  if (too_large) {
    return std::nullopt;
  }
  return minus ? -value : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = punktomat::text::parse_integer_text(text);
  const auto pattern = Pattern(text);
  PUNKTOMAT_CHECK(result == pattern);
  return 0;
}
