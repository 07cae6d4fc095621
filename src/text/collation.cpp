#include "text/collation.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "text/icu.h"

namespace punktomat::text {

PolskiPorzadek::PolskiPorzadek() {
  biblioteka_ = icu::Biblioteka();
  if (biblioteka_ == nullptr) {
    blad_ = "biblioteka ICU niedostępna: " + std::string(icu::BladLadowania());
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  kolator_ = biblioteka_->otworz_kolator("pl", &status);
  if (U_FAILURE(status)) {
    if (kolator_ != nullptr) {
      biblioteka_->zamknij_kolator(kolator_);
      kolator_ = nullptr;
    }
    blad_ = biblioteka_->nazwa_bledu(status);
  }
}

PolskiPorzadek::~PolskiPorzadek() {
  if (kolator_ != nullptr) {
    biblioteka_->zamknij_kolator(kolator_);
  }
}

int PolskiPorzadek::porownaj(std::string_view a, std::string_view b) const {
  if (kolator_ != nullptr) {
    UErrorCode s = U_ZERO_ERROR;
    const UCollationResult r = biblioteka_->porownaj_utf8(kolator_, a.data(), static_cast<std::int32_t>(a.size()),
                                                          b.data(), static_cast<std::int32_t>(b.size()), &s);
    if (U_SUCCESS(s)) {
      return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }
  }
  // Without the collator, code point order (that of UTF-8 bytes) still gives a stable answer.
  return a < b ? -1 : (b < a ? 1 : 0);
}

std::vector<int> RangiAlfabetyczne(const std::vector<std::string>& nazwy) {
  const PolskiPorzadek porzadek;
  const auto porownaj = [&](std::size_t a, std::size_t b) { return porzadek.porownaj(nazwy[a], nazwy[b]); };
  std::vector<std::size_t> kolejnosc(nazwy.size());
  std::iota(kolejnosc.begin(), kolejnosc.end(), std::size_t{0});
  std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                   [&](std::size_t a, std::size_t b) { return porownaj(a, b) < 0; });
  std::vector<int> rangi(nazwy.size(), 0);
  for (std::size_t i = 1; i < kolejnosc.size(); ++i) {
    rangi[kolejnosc[i]] = porownaj(kolejnosc[i - 1], kolejnosc[i]) == 0 ? rangi[kolejnosc[i - 1]] : static_cast<int>(i);
  }
  return rangi;
}

}  // namespace punktomat::text
