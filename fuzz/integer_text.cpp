// parse_integer_text against a plain reference written from its contract.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common.h"
#include "text/integer_text.h"

namespace {

using punktomat::Int;

bool Bialy(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool Cyfra(char c) { return c >= '0' && c <= '9'; }

std::optional<Int> Wzorzec(std::string_view t) {
  std::size_t a = 0;
  std::size_t b = t.size();
  while (a < b && Bialy(t[a])) {
    ++a;
  }
  while (b > a && Bialy(t[b - 1])) {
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
  Int wartosc = 0;
  bool za_duza = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '_' && i > 0 && i + 1 < t.size() && Cyfra(t[i - 1]) && Cyfra(t[i + 1])) {
      continue;
    }
    if (!Cyfra(t[i])) {
      return std::nullopt;
    }
    if (!za_duza) {
      wartosc = wartosc * 10 + (t[i] - '0');
      za_duza = wartosc > punktomat::text::najwieksza_liczba;
    }
  }
  if (za_duza) {
    return std::nullopt;
  }
  return minus ? -wartosc : wartosc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  const std::string_view tekst(reinterpret_cast<const char*>(dane), rozmiar);
  const auto wynik = punktomat::text::parse_integer_text(tekst);
  const auto wzorzec = Wzorzec(tekst);
  PUNKTOMAT_SPRAWDZ(wynik == wzorzec);
  return 0;
}
