#include "text/shown_name.h"

#include <gtest/gtest.h>

#include <string>

namespace punktomat::text {
namespace {

TEST(ShownNameTest, ControlAsSpacesDirectionalRemoved) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      // Ordinary names and Polish letters stay as they are.
      {"Orzeł Łódź", "Orzeł Łódź"},
      {"", ""},
      // Look-alikes become one name: NFC, then the spaces that look like one
      // a space and the invisible ones gone; the joiners stay.
      {"L\xC3\xB3" "d\xC5\xBA", "Lódź"},
      {"\xC5\x81o\xCC\x81" "dz\xCC\x81", "Łódź"},
      {"Śląsk\xC2\xA0II", "Śląsk II"},
      {"A\xE2\x80\x87" "B\xE2\x80\xAF" "C", "A B C"},
      {"Wis\xE2\x80\x8B\xC5\x82" "a", "Wisła"},
      {"\xEF\xBB\xBF" "A\xE2\x81\xA0" "B", "AB"},
      {"A\xE2\x80\x8C" "B\xE2\x80\x8D" "C", "A\xE2\x80\x8C" "B\xE2\x80\x8D" "C"},
      {"A\xE2\x80\x8B" "B\xE2\x80\xA9" "C", "AB\xE2\x80\xA9" "C"},
      // The order is fixed: NFC first, so a mark after a dropped space stays apart.
      {"e\xE2\x80\x8B\xCC\x81", "e\xCC\x81"},
      // Other scripts, already NFC, stay.
      {"Спартак Москва", "Спартак Москва"},
      // C0 controls, DEL and C1 controls: one space each.
      {std::string("A\0B", 3), "A B"},
      {"A\tB\rC\nD\r\nE", "A B C D  E"},
      {"\x1b[2J\x1b]0;x\x07", " [2J ]0;x "},
      {"\x1f\x7f", "  "},
      {"A\xC2\x80" "B\xC2\x85" "C\xC2\x9B" "D\xC2\x9F", "A B C D "},
      // Bidirectional embedding, override and isolate controls are dropped.
      {"\xE2\x80\xAA" "A\xE2\x80\xAB" "B\xE2\x80\xAC" "C\xE2\x80\xAD" "D\xE2\x80\xAE" "E", "ABCDE"},
      {"\xE2\x81\xA6" "A\xE2\x81\xA7" "B\xE2\x81\xA8" "C\xE2\x81\xA9", "ABC"},
      // Their neighbours are ordinary characters.
      {"\xE2\x80\xA9\xE2\x81\xA5\xE2\x81\xAA", "\xE2\x80\xA9\xE2\x81\xA5\xE2\x81\xAA"},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(shown_name(p.name), p.shown);
    if (shown_unchanged(p.name)) {
      EXPECT_EQ(p.shown, p.name);
    }
  }
  EXPECT_TRUE(shown_unchanged("Orzeł Łódź"));
  EXPECT_FALSE(shown_unchanged("Legia\xC2\xA0Warszawa"));
  EXPECT_FALSE(shown_unchanged("Lo\xCC\x81""dz"));
  EXPECT_FALSE(shown_unchanged("Orzeł\tII"));
}

// Names people would read as the same give one key; others keep theirs.
TEST(LooseNameKeyTest, SpacingCaseAndAccentsFold) {
  const struct {
    const char* name;
    const char* key;
  } cases[] = {
      {"Orzeł  Łośice", "orzel losice"},
      {" ORZEŁ\tŁOŚICE ", "orzel losice"},
      {"Żółć Ćma", "zolc cma"},
      {"Müller Öster", "muller oster"},
      {"Straße",
       "stra\xC3\x9F"
       "e"},
      {"Орёл", "Орёл"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::loose_name_key(c.name), c.key) << c.name;
  }
}

}  // namespace
}  // namespace punktomat::text
