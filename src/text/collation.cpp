#include "text/collation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

#if defined(PUNKTOMAT_WITHOUT_ICU)
#include <cstdio>
#include <stdexcept>

#include "text/icu_tables.h"
#else
#include "text/icu.h"
#endif

namespace punktomat::text {

namespace {

// The weight of each byte in the first comparison, 0 outside the plain
// characters: a table, since names mix the ranges in no order that a branch
// per range would predict.
constexpr std::array<std::uint8_t, 256> kWeights = [] {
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

int weight(char c) { return kWeights[static_cast<unsigned char>(c)]; }

bool large(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool simple(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return weight(c) != 0; });
}

int compare_simple_ones(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (const int x = weight(a[i]), y = weight(b[i]); x != y) {
      return x < y ? -1 : 1;
    }
  }
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (large(a[i]) != large(b[i])) {
      return large(a[i]) ? 1 : -1;
    }
  }
  return 0;
}

std::optional<int> compare_simple(std::string_view a, std::string_view b) {
  if (!simple(a) || !simple(b)) {
    return std::nullopt;
  }
  return compare_simple_ones(a, b);
}

int PolishOrder::compare(std::string_view a, std::string_view b) const {
  if (const std::optional<int> r = compare_simple(a, b)) {
    return *r;
  }
  return compare_other(a, b);
}

#if defined(PUNKTOMAT_WITHOUT_ICU)
// The web edition orders by the table generated from ICU's "pl" collator; a
// name it cannot order the way the desktop does is refused, never ordered
// differently.
const std::string& PolishOrder::error() const {
  static const std::string kWithoutError;
  return kWithoutError;
}

int PolishOrder::compare_other(std::string_view a, std::string_view b) const {
  char32_t outside = 0;
  if (const std::optional<int> r = tables::compare_polish(a, b, &outside)) {
    return *r;
  }
  const std::string_view name = tables::compare_polish(a, a) ? b : a;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(outside));
  throw UnorderedName("Nazwy „" + std::string(name) + "” nie da się ułożyć alfabetycznie w wersji przeglądarkowej: znak " +
                           code + " jest spoza jej tabeli polskiego porządku. Program na komputerze ułoży ją.");
}

#else
// The thread's collator, opened at the first pair of names that needs it and
// kept until the thread ends: opening it took longer than all the comparisons
// of a season's names, and a list is sorted at every read.
struct PolishOrder::ThreadCollator {
  ThreadCollator() {
    library = icu::library();
    if (library == nullptr) {
      error = "biblioteka ICU niedostępna: " + std::string(icu::load_error());
      return;
    }
    UErrorCode status = U_ZERO_ERROR;
    collator = library->open_collator("pl", &status);
    if (U_FAILURE(status)) {
      if (collator != nullptr) {
        library->close_collator(collator);
        collator = nullptr;
      }
      error = library->error_name(status);
    }
  }
  ~ThreadCollator() {
    if (collator != nullptr) {
      library->close_collator(collator);
    }
  }
  ThreadCollator(const ThreadCollator&) = delete;
  ThreadCollator& operator=(const ThreadCollator&) = delete;

  const icu::Icu* library = nullptr;
  UCollator* collator = nullptr;
  std::string error;  // why there is no collator
};

UCollator* PolishOrder::collator() const {
  if (thread_ == nullptr) {
    thread_local const ThreadCollator kThreadOf;
    thread_ = &kThreadOf;
  }
  return thread_->collator;
}

const std::string& PolishOrder::error() const {
  static const std::string kWithoutError;
  return thread_ != nullptr ? thread_->error : kWithoutError;
}

int PolishOrder::compare_other(std::string_view a, std::string_view b) const {
  if (UCollator* k = collator(); k != nullptr) {
    UErrorCode s = U_ZERO_ERROR;
    const UCollationResult r = thread_->library->compare_utf8(k, a.data(), static_cast<std::int32_t>(a.size()),
                                                                 b.data(), static_cast<std::int32_t>(b.size()), &s);
    if (U_SUCCESS(s)) {
      return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }
  }
  // Without the collator, code point order (that of UTF-8 bytes) still gives a stable answer.
  return a < b ? -1 : (b < a ? 1 : 0);
}

#endif

std::vector<int> alphabetical_ranks(const std::vector<std::string>& names) {
  const PolishOrder order_list;
  const auto compare = [&](std::size_t a, std::size_t b) { return order_list.compare(names[a], names[b]); };
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
  std::vector<int> ranks(names.size(), 0);
  for (std::size_t i = 1; i < order.size(); ++i) {
    ranks[order[i]] = compare(order[i - 1], order[i]) == 0 ? ranks[order[i - 1]] : static_cast<int>(i);
  }
  return ranks;
}

}  // namespace punktomat::text
