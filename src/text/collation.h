#pragma once

// Polish alphabetical order of names (ICU collation "pl").

#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace punktomat::text {

namespace icu {
struct Icu;
}

// The collator of one sort; not to be shared between threads.
class PolskiPorzadek {
 public:
  PolskiPorzadek();
  ~PolskiPorzadek();
  PolskiPorzadek(const PolskiPorzadek&) = delete;
  PolskiPorzadek& operator=(const PolskiPorzadek&) = delete;

  // Empty when the collator works; otherwise why not (an ICU error name).
  const std::string& blad() const { return blad_; }
  // -1, 0 or 1 as UTF-8 `a` sorts before, with or after `b`. Without the
  // collator, the order of the bytes.
  int porownaj(std::string_view a, std::string_view b) const;

 private:
  const icu::Icu* biblioteka_ = nullptr;
  UCollator* kolator_ = nullptr;
  std::string blad_;
};

// The rank of each UTF-8 name in Polish alphabetical order, 0 for the first;
// names that collate equal share a rank. {"Łódź", "Lech", "Zagłębie"} -> {1, 0, 2}.
std::vector<int> RangiAlfabetyczne(const std::vector<std::string>& nazwy);

}  // namespace punktomat::text
