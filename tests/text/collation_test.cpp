// Polish alphabetical order: the plain names ordered without ICU exactly as
// ICU's "pl" collator orders them, and every other name through ICU.

#include "text/collation.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "text/icu.h"

namespace punktomat::text {
namespace {

// ICU's own answer, -1, 0 or 1.
class IcuCollator {
 public:
  IcuCollator() {
    b_ = icu::library();
    if (b_ != nullptr) {
      UErrorCode s = U_ZERO_ERROR;
      k_ = b_->open_collator("pl", &s);
    }
  }
  ~IcuCollator() {
    if (k_ != nullptr) {
      b_->close_collator(k_);
    }
  }
  bool ready_value() const { return k_ != nullptr; }
  int compare(const std::string& a, const std::string& b) const {
    UErrorCode s = U_ZERO_ERROR;
    const UCollationResult r = b_->compare_utf8(k_, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                                 static_cast<std::int32_t>(b.size()), &s);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
  }

 private:
  const icu::Icu* b_ = nullptr;
  UCollator* k_ = nullptr;
};

// Random plain names, many of them alike but for case, spaces or length, so
// that every level of the comparison decides some pairs.
TEST(PolishOrderTest, PlainNamesOrderedAsIcuOrdersThem) {
  const IcuCollator icu;
  ASSERT_TRUE(icu.ready_value());
  const std::string all = " 0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string similar = " 09aAbBzZ";
  std::mt19937 lot(20261214);
  for (int t = 0; t < 200000; ++t) {
    const std::string& characters = t % 2 == 0 ? all : similar;
    std::uniform_int_distribution<std::size_t> character(0, characters.size() - 1);
    std::uniform_int_distribution<int> length(0, t % 7 == 0 ? 24 : 6);
    std::string a, b;
    for (int i = length(lot); i > 0; --i) {
      a += characters[character(lot)];
    }
    if (t % 3 == 0) {
      // The same name with some letters in the other case.
      b = a;
      for (char& c : b) {
        if (lot() % 3 == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
          c = static_cast<char>(c ^ 0x20);
        }
      }
    } else {
      for (int i = length(lot); i > 0; --i) {
        b += characters[character(lot)];
      }
    }
    const std::optional<int> r = compare_simple(a, b);
    ASSERT_TRUE(r.has_value()) << a << " | " << b;
    ASSERT_EQ(*r, icu.compare(a, b)) << "\"" << a << "\" \"" << b << "\"";
  }
}

TEST(PolishOrderTest, OtherNamesAreLeftToIcu) {
  for (const char* other_one : {"Orzeł", "Górnik", "A-B", "St. Pauli", "Brighton & Hove", "Olé", "a\tb", "O'Neill"}) {
    EXPECT_FALSE(compare_simple(other_one, "Arsenal").has_value()) << other_one;
    EXPECT_FALSE(compare_simple("Arsenal", other_one).has_value()) << other_one;
    EXPECT_FALSE(simple(other_one)) << other_one;
  }
  EXPECT_EQ(compare_simple("", ""), 0);
}

// Plain and Polish names in one sort: one order, ICU's, with names that
// collate equal sharing a rank.
TEST(PolishOrderTest, MixedNamesRankedAsIcuRanksThem) {
  const IcuCollator icu;
  ASSERT_TRUE(icu.ready_value());
  const std::vector<std::string> names = {"Lech", "Łódź", "lech", "Zagłębie", "LKS", "Legia 2", "Legia 10",
                                          "Ząbki", "Zabki", "Sokół", "Sokol", "A 1", "A1", "a1", "Lech"};
  const std::vector<int> ranks = alphabetical_ranks(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < names.size(); ++j) {
      const int expected = icu.compare(names[i], names[j]);
      const int r = ranks[i] < ranks[j] ? -1 : (ranks[i] > ranks[j] ? 1 : 0);
      EXPECT_EQ(r, expected) << names[i] << " | " << names[j];
    }
  }
  EXPECT_EQ(alphabetical_ranks({"Łódź", "Lech", "Zagłębie"}), (std::vector<int>{1, 0, 2}));
}

// The collator is the thread's own and outlives each sort: sorts in turn, and
// on threads that end while others go on, give the same order.
TEST(PolishOrderTest, SortsInTurnAndOnOtherThreadsAgree) {
  const std::vector<std::string> names = {"Zagłębie", "Łódź", "Lech", "Ząbki", "Sokół", "Sokol", "Olé", "Ole"};
  const std::vector<int> expected = {6, 1, 0, 7, 5, 4, 3, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(alphabetical_ranks(names), expected) << i;
  }
  std::vector<std::vector<int>> from_threads(4);
  {
    std::vector<std::jthread> threads;
    for (std::size_t w = 0; w < from_threads.size(); ++w) {
      threads.emplace_back([&, w] {
        for (int i = 0; i < 1 + static_cast<int>(w) * 20; ++i) {
          from_threads[w] = alphabetical_ranks(names);
        }
      });
    }
  }
  for (const std::vector<int>& r : from_threads) {
    EXPECT_EQ(r, expected);
  }
  EXPECT_EQ(alphabetical_ranks(names), expected);
}

}  // namespace
}  // namespace punktomat::text
