#pragma once

// Polish alphabetical order of names (ICU collation "pl").

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace punktomat::text {

// -1, 0 or 1 as `a` sorts before, with or after `b` in Polish order, for
// two names made only of the letters A-Z and a-z, digits and spaces; nothing
// for any other name. On these characters ICU's Polish order is its root
// order: space, digits, then letters without regard to case, and only
// between names equal so far a lower-case letter before its capital.
std::optional<int> compare_simple(std::string_view a, std::string_view b);

// Whether compare_simple orders the name: only A-Z, a-z, digits and spaces.
bool simple(std::string_view name);

// compare_simple of two names known to be plain (Prosta), which a sort checks
// once per name instead of once per comparison.
int compare_simple_ones(std::string_view a, std::string_view b);

// A name the web edition cannot order the way the desktop does: its message
// is the whole reason, for the user as it is.
class UnorderedName : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The collator of one sort; not to be shared between threads. ICU is opened
// only for a pair of names that compare_simple cannot order, so a league of
// plain names (most English ones) never loads it; the collator is then the
// thread's own, kept for its next sorts.
class PolishOrder {
 public:
  PolishOrder() = default;
  PolishOrder(const PolishOrder&) = delete;
  PolishOrder& operator=(const PolishOrder&) = delete;

  // Empty unless the collator was needed and could not be opened; then why
  // (an ICU error name).
  const std::string& error() const;
  // -1, 0 or 1 as UTF-8 `a` sorts before, with or after `b`. Without the
  // collator, the order of the bytes.
  int compare(std::string_view a, std::string_view b) const;
  // porownaj of a pair that compare_simple leaves to the collator (one of
  // the names not Prosta), without checking the names again.
  int compare_other(std::string_view a, std::string_view b) const;

 private:
  struct ThreadCollator;
  UCollator* collator() const;

  // The thread's collator once a pair needed it; not closed here.
  mutable const ThreadCollator* thread_ = nullptr;
};

// The rank of each UTF-8 name in Polish alphabetical order, 0 for the first;
// names that collate equal share a rank. {"Łódź", "Lech", "Zagłębie"} -> {1, 0, 2}.
std::vector<int> alphabetical_ranks(const std::vector<std::string>& names);

}  // namespace punktomat::text
