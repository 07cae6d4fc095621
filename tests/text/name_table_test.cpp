#include "text/name_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace punktomat::text {
namespace {

// Names kept where the table's views stay valid, each followed by bytes that
// are not zero, as a name inside a list is followed by the rest of its line.
class Nazwy {
 public:
  std::string_view dodaj(const std::string& nazwa) {
    const std::string& s = bufory_.emplace_back(nazwa + std::string(NumeracjaNazw::w_slocie, '#'));
    return std::string_view(s).substr(0, nazwa.size());
  }
  static std::size_t dostepne(std::string_view nazwa) { return nazwa.size() + NumeracjaNazw::w_slocie; }

 private:
  std::deque<std::string> bufory_;
};

// Names a league's own make: alike except at their end, or alike over the
// compared 32 bytes and apart only beyond them or by their length.
std::vector<std::string> NazwyTrudne() {
  std::vector<std::string> w;
  for (int i = 1; i <= 999; ++i) {
    std::string numer = std::to_string(i);
    w.push_back("Klub Sportowy " + std::string(4 - numer.size(), '0') + numer);
  }
  const std::string dlugi(NumeracjaNazw::w_slocie, 'x');
  for (const char* koniec : {"", "a", "b", "ab", "ba"}) {
    w.push_back(dlugi + koniec);
  }
  w.push_back(std::string(NumeracjaNazw::w_slocie - 1, 'x'));
  w.push_back(std::string("ab", 2));
  w.push_back(std::string("ab\0", 3));  // a zero byte is no end: a name of its own
  w.push_back("Orzeł");
  w.push_back("Orzel");
  return w;
}

TEST(NumeracjaNazw, EveryNameFindsItsOwnNumberAmongNamesAlike) {
  Nazwy nazwy;
  NumeracjaNazw t;
  const std::vector<std::string> wszystkie = NazwyTrudne();
  for (std::size_t k = 0; k < wszystkie.size(); ++k) {
    const std::string_view n = nazwy.dodaj(wszystkie[k]);
    ASSERT_EQ(t.znajdz(n, Nazwy::dostepne(n)), NumeracjaNazw::brak) << wszystkie[k];
    t.dodaj_nowa(n, static_cast<std::uint32_t>(1000 + k), Nazwy::dostepne(n));
  }
  ASSERT_EQ(t.rozmiar(), wszystkie.size());
  for (std::size_t k = 0; k < wszystkie.size(); ++k) {
    SCOPED_TRACE(wszystkie[k]);
    // In place in a longer text, and from a copy with nothing after it.
    const std::string_view w_tekscie = nazwy.dodaj(wszystkie[k]);
    EXPECT_EQ(t.znajdz(w_tekscie, Nazwy::dostepne(w_tekscie)), 1000 + k);
    const std::string sama = wszystkie[k];
    EXPECT_EQ(t.znajdz(sama, sama.size()), 1000 + k);
    EXPECT_EQ(t.nazwa(k), wszystkie[k]);
  }
  // Near misses stay unknown.
  for (const std::string& obca : {std::string("Klub Sportowy 0000"), std::string("Klub Sportowy 1000"),
                                  std::string("Klub Sportowy 001"), std::string(NumeracjaNazw::w_slocie, 'x') + "c",
                                  std::string("a"), std::string("ab\0\0", 4), std::string("")}) {
    EXPECT_EQ(t.znajdz(obca, obca.size()), NumeracjaNazw::brak) << obca;
  }
}

TEST(NumeracjaNazw, GrowsPastItsFirstSlotsKeepingEveryNameAndItsOrder) {
  // Four slots a name: 1024 slots hold 256 names; 20 000 take several growths.
  constexpr std::size_t ile = 20000;
  Nazwy nazwy;
  NumeracjaNazw t;
  std::vector<std::string_view> dodane;
  for (std::size_t k = 0; k < ile; ++k) {
    // Some names beyond the compared bytes, so that long ones move too.
    const std::string_view n = nazwy.dodaj((k % 7 == 0 ? std::string(40, 'L') : std::string("T")) + std::to_string(k));
    t.dodaj_nowa(n, static_cast<std::uint32_t>(ile - k), Nazwy::dostepne(n));
    dodane.push_back(n);
    // A name added before the table grows is found after it.
    if (k == 255 || k == 256 || k == 257) {
      ASSERT_EQ(t.znajdz(dodane[0], Nazwy::dostepne(dodane[0])), ile) << k;
    }
  }
  for (std::size_t k = 0; k < ile; ++k) {
    ASSERT_EQ(t.znajdz(dodane[k], Nazwy::dostepne(dodane[k])), ile - k) << dodane[k];
    ASSERT_EQ(t.nazwa(k), dodane[k]);
  }
  EXPECT_EQ(t.znajdz("T" + std::to_string(ile), 10), NumeracjaNazw::brak);
}

TEST(NumeracjaNazw, NamesAlikeOverTheirFirstBytesAndLengthSpreadOverTheSlots) {
  // 5000 teams "<the same 32 bytes> 0001" ... once fell into one chain: every
  // lookup walked them all, a list of such teams took minutes.
  const std::string wspolny(NumeracjaNazw::w_slocie, 'K');
  std::set<std::uint64_t> slot_bits;
  constexpr int ile = 5000;
  for (int i = 0; i < ile; ++i) {
    const std::string numer = std::to_string(i);
    // The top 20 bits: the slot of a table of a million slots.
    slot_bits.insert(NumeracjaNazw::hash_of(wspolny + std::string(4 - numer.size(), '0') + numer) >> 44);
  }
  EXPECT_GT(slot_bits.size(), ile * 99 / 100);
}

}  // namespace
}  // namespace punktomat::text
