#include "text/collation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

#include "text/icu.h"

namespace punktomat::text {

namespace {

// The weight of each byte in the first comparison, 0 outside the plain
// characters: a table, since names mix the ranges in no order that a branch
// per range would predict.
constexpr std::array<std::uint8_t, 256> wagi = [] {
  std::array<std::uint8_t, 256> w{};
  w[' '] = 1;
  for (int c = '0'; c <= '9'; ++c) {
    w[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(2 + (c - '0'));
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    w[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(12 + (c - 'a'));
    w[static_cast<std::size_t>(c - 'a' + 'A')] = static_cast<std::uint8_t>(12 + (c - 'a'));
  }
  return w;
}();

int Waga(char c) { return wagi[static_cast<unsigned char>(c)]; }

bool Wielka(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool Prosta(std::string_view nazwa) {
  return std::all_of(nazwa.begin(), nazwa.end(), [](char c) { return Waga(c) != 0; });
}

int PorownajProstych(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (const int x = Waga(a[i]), y = Waga(b[i]); x != y) {
      return x < y ? -1 : 1;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (Wielka(a[i]) != Wielka(b[i])) {
      return Wielka(a[i]) ? 1 : -1;
    }
  }
  return 0;
}

std::optional<int> PorownajProste(std::string_view a, std::string_view b) {
  if (!Prosta(a) || !Prosta(b)) {
    return std::nullopt;
  }
  return PorownajProstych(a, b);
}

// The thread's collator, opened at the first pair of names that needs it and
// kept until the thread ends: opening it took longer than all the comparisons
// of a season's names, and a list is sorted at every read.
struct PolskiPorzadek::KolatorWatku {
  KolatorWatku() {
    biblioteka = icu::Biblioteka();
    if (biblioteka == nullptr) {
      blad = "biblioteka ICU niedostępna: " + std::string(icu::BladLadowania());
      return;
    }
    UErrorCode status = U_ZERO_ERROR;
    kolator = biblioteka->otworz_kolator("pl", &status);
    if (U_FAILURE(status)) {
      if (kolator != nullptr) {
        biblioteka->zamknij_kolator(kolator);
        kolator = nullptr;
      }
      blad = biblioteka->nazwa_bledu(status);
    }
  }
  ~KolatorWatku() {
    if (kolator != nullptr) {
      biblioteka->zamknij_kolator(kolator);
    }
  }
  KolatorWatku(const KolatorWatku&) = delete;
  KolatorWatku& operator=(const KolatorWatku&) = delete;

  const icu::Icu* biblioteka = nullptr;
  UCollator* kolator = nullptr;
  std::string blad;  // why there is no collator
};

UCollator* PolskiPorzadek::kolator() const {
  if (watku_ == nullptr) {
    thread_local const KolatorWatku watku;
    watku_ = &watku;
  }
  return watku_->kolator;
}

const std::string& PolskiPorzadek::blad() const {
  static const std::string bez_bledu;
  return watku_ != nullptr ? watku_->blad : bez_bledu;
}

int PolskiPorzadek::porownaj(std::string_view a, std::string_view b) const {
  if (const std::optional<int> r = PorownajProste(a, b)) {
    return *r;
  }
  return porownaj_inne(a, b);
}

int PolskiPorzadek::porownaj_inne(std::string_view a, std::string_view b) const {
  if (UCollator* k = kolator(); k != nullptr) {
    UErrorCode s = U_ZERO_ERROR;
    const UCollationResult r = watku_->biblioteka->porownaj_utf8(k, a.data(), static_cast<std::int32_t>(a.size()),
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
