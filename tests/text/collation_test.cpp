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
class KolatorIcu {
 public:
  KolatorIcu() {
    b_ = icu::Biblioteka();
    if (b_ != nullptr) {
      UErrorCode s = U_ZERO_ERROR;
      k_ = b_->otworz_kolator("pl", &s);
    }
  }
  ~KolatorIcu() {
    if (k_ != nullptr) {
      b_->zamknij_kolator(k_);
    }
  }
  bool gotowy() const { return k_ != nullptr; }
  int porownaj(const std::string& a, const std::string& b) const {
    UErrorCode s = U_ZERO_ERROR;
    const UCollationResult r = b_->porownaj_utf8(k_, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                                 static_cast<std::int32_t>(b.size()), &s);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
  }

 private:
  const icu::Icu* b_ = nullptr;
  UCollator* k_ = nullptr;
};

// Random plain names, many of them alike but for case, spaces or length, so
// that every level of the comparison decides some pairs.
TEST(PolskiPorzadekTest, PlainNamesOrderedAsIcuOrdersThem) {
  const KolatorIcu icu;
  ASSERT_TRUE(icu.gotowy());
  const std::string wszystkie = " 0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string podobne = " 09aAbBzZ";
  std::mt19937 los(20261214);
  for (int t = 0; t < 200000; ++t) {
    const std::string& znaki = t % 2 == 0 ? wszystkie : podobne;
    std::uniform_int_distribution<std::size_t> znak(0, znaki.size() - 1);
    std::uniform_int_distribution<int> dlugosc(0, t % 7 == 0 ? 24 : 6);
    std::string a, b;
    for (int i = dlugosc(los); i > 0; --i) {
      a += znaki[znak(los)];
    }
    if (t % 3 == 0) {
      // The same name with some letters in the other case.
      b = a;
      for (char& c : b) {
        if (los() % 3 == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
          c = static_cast<char>(c ^ 0x20);
        }
      }
    } else {
      for (int i = dlugosc(los); i > 0; --i) {
        b += znaki[znak(los)];
      }
    }
    const std::optional<int> r = PorownajProste(a, b);
    ASSERT_TRUE(r.has_value()) << a << " | " << b;
    ASSERT_EQ(*r, icu.porownaj(a, b)) << "\"" << a << "\" \"" << b << "\"";
  }
}

TEST(PolskiPorzadekTest, OtherNamesAreLeftToIcu) {
  for (const char* inna : {"Orzeł", "Górnik", "A-B", "St. Pauli", "Brighton & Hove", "Olé", "a\tb", "O'Neill"}) {
    EXPECT_FALSE(PorownajProste(inna, "Arsenal").has_value()) << inna;
    EXPECT_FALSE(PorownajProste("Arsenal", inna).has_value()) << inna;
    EXPECT_FALSE(Prosta(inna)) << inna;
  }
  EXPECT_EQ(PorownajProste("", ""), 0);
}

// Plain and Polish names in one sort: one order, ICU's, with names that
// collate equal sharing a rank.
TEST(PolskiPorzadekTest, MixedNamesRankedAsIcuRanksThem) {
  const KolatorIcu icu;
  ASSERT_TRUE(icu.gotowy());
  const std::vector<std::string> nazwy = {"Lech", "Łódź", "lech", "Zagłębie", "LKS", "Legia 2", "Legia 10",
                                          "Ząbki", "Zabki", "Sokół", "Sokol", "A 1", "A1", "a1", "Lech"};
  const std::vector<int> rangi = RangiAlfabetyczne(nazwy);
  for (std::size_t i = 0; i < nazwy.size(); ++i) {
    for (std::size_t j = 0; j < nazwy.size(); ++j) {
      const int oczekiwane = icu.porownaj(nazwy[i], nazwy[j]);
      const int r = rangi[i] < rangi[j] ? -1 : (rangi[i] > rangi[j] ? 1 : 0);
      EXPECT_EQ(r, oczekiwane) << nazwy[i] << " | " << nazwy[j];
    }
  }
  EXPECT_EQ(RangiAlfabetyczne({"Łódź", "Lech", "Zagłębie"}), (std::vector<int>{1, 0, 2}));
}

// The collator is the thread's own and outlives each sort: sorts in turn, and
// on threads that end while others go on, give the same order.
TEST(PolskiPorzadekTest, SortsInTurnAndOnOtherThreadsAgree) {
  const std::vector<std::string> nazwy = {"Zagłębie", "Łódź", "Lech", "Ząbki", "Sokół", "Sokol", "Olé", "Ole"};
  const std::vector<int> oczekiwane = {6, 1, 0, 7, 5, 4, 3, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(RangiAlfabetyczne(nazwy), oczekiwane) << i;
  }
  std::vector<std::vector<int>> z_watkow(4);
  {
    std::vector<std::jthread> watki;
    for (std::size_t w = 0; w < z_watkow.size(); ++w) {
      watki.emplace_back([&, w] {
        for (int i = 0; i < 1 + static_cast<int>(w) * 20; ++i) {
          z_watkow[w] = RangiAlfabetyczne(nazwy);
        }
      });
    }
  }
  for (const std::vector<int>& r : z_watkow) {
    EXPECT_EQ(r, oczekiwane);
  }
  EXPECT_EQ(RangiAlfabetyczne(nazwy), oczekiwane);
}

}  // namespace
}  // namespace punktomat::text
