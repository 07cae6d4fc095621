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
class NameStore {
 public:
  std::string_view add(const std::string& name) {
    const std::string& s = buffers_.emplace_back(name + std::string(NameNumbering::kInSlot, '#'));
    return std::string_view(s).substr(0, name.size());
  }
  static std::size_t available(std::string_view name) { return name.size() + NameNumbering::kInSlot; }

 private:
  std::deque<std::string> buffers_;
};

// Names a league's own make: alike except at their end, or alike over the
// compared 32 bytes and apart only beyond them or by their length.
std::vector<std::string> hard_names() {
  std::vector<std::string> w;
  for (int i = 1; i <= 999; ++i) {
    std::string number = std::to_string(i);
    w.push_back("Klub Sportowy " + std::string(4 - number.size(), '0') + number);
  }
  const std::string long_value(NameNumbering::kInSlot, 'x');
  for (const char* end : {"", "a", "b", "ab", "ba"}) {
    w.push_back(long_value + end);
  }
  w.push_back(std::string(NameNumbering::kInSlot - 1, 'x'));
  w.push_back(std::string("ab", 2));
  w.push_back(std::string("ab\0", 3));  // a zero byte is no end: a name of its own
  w.push_back("Orzeł");
  w.push_back("Orzel");
  return w;
}

TEST(NameNumbering, EveryNameFindsItsOwnNumberAmongNamesAlike) {
  NameStore names;
  NameNumbering t;
  const std::vector<std::string> all = hard_names();
  for (std::size_t k = 0; k < all.size(); ++k) {
    const std::string_view n = names.add(all[k]);
    ASSERT_EQ(t.find(n, NameStore::available(n)), NameNumbering::kNone) << all[k];
    t.add_new(n, static_cast<std::uint32_t>(1000 + k), NameStore::available(n));
  }
  ASSERT_EQ(t.size(), all.size());
  for (std::size_t k = 0; k < all.size(); ++k) {
    SCOPED_TRACE(all[k]);
    // In place in a longer text, and from a copy with nothing after it.
    const std::string_view in_text = names.add(all[k]);
    EXPECT_EQ(t.find(in_text, NameStore::available(in_text)), 1000 + k);
    const std::string alone = all[k];
    EXPECT_EQ(t.find(alone, alone.size()), 1000 + k);
    EXPECT_EQ(t.name(k), all[k]);
  }
  // Near misses stay unknown.
  for (const std::string& stranger : {std::string("Klub Sportowy 0000"), std::string("Klub Sportowy 1000"),
                                  std::string("Klub Sportowy 001"), std::string(NameNumbering::kInSlot, 'x') + "c",
                                  std::string("a"), std::string("ab\0\0", 4), std::string("")}) {
    EXPECT_EQ(t.find(stranger, stranger.size()), NameNumbering::kNone) << stranger;
  }
}

TEST(NameNumbering, GrowsPastItsFirstSlotsKeepingEveryNameAndItsOrder) {
  // Four slots a name: 1024 slots hold 256 names; 20 000 take several growths.
  constexpr std::size_t count = 20000;
  NameStore names;
  NameNumbering t;
  std::vector<std::string_view> added;
  for (std::size_t k = 0; k < count; ++k) {
    // Some names beyond the compared bytes, so that long ones move too.
    const std::string_view n = names.add((k % 7 == 0 ? std::string(40, 'L') : std::string("T")) + std::to_string(k));
    t.add_new(n, static_cast<std::uint32_t>(count - k), NameStore::available(n));
    added.push_back(n);
    // A name added before the table grows is found after it.
    if (k == 255 || k == 256 || k == 257) {
      ASSERT_EQ(t.find(added[0], NameStore::available(added[0])), count) << k;
    }
  }
  for (std::size_t k = 0; k < count; ++k) {
    ASSERT_EQ(t.find(added[k], NameStore::available(added[k])), count - k) << added[k];
    ASSERT_EQ(t.name(k), added[k]);
  }
  EXPECT_EQ(t.find("T" + std::to_string(count), 10), NameNumbering::kNone);
}

TEST(NameNumbering, NamesAlikeOverTheirFirstBytesAndLengthSpreadOverTheSlots) {
  // 5000 teams "<the same 32 bytes> 0001" ... once fell into one chain: every
  // lookup walked them all, a list of such teams took minutes.
  const std::string wspolny(NameNumbering::kInSlot, 'K');
  std::set<std::uint64_t> slot_bits;
  constexpr int count = 5000;
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    // The top 20 bits: the slot of a table of a million slots.
    slot_bits.insert(NameNumbering::hash_of(wspolny + std::string(4 - number.size(), '0') + number) >> 44);
  }
  EXPECT_GT(slot_bits.size(), count * 99 / 100);
}

}  // namespace
}  // namespace punktomat::text
