// The window's control tables against the settings descriptor table: every
// row names a setting that exists, of the right kind, once; every element
// has its control in the built window.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "window/bindings.h"
#include "window/window_fixture.h"

namespace punktomat::window {

using namespace punktomat::testing;

namespace {

class Bindings : public WindowTest {};

TEST(TableBindings, EveryRowResolvesToASettingOfItsKindOnce) {
  std::set<std::string_view> elements;
  std::set<const SettingDescriptor*> descriptions;
  auto check = [&](std::string_view element, bool textual) {
    SCOPED_TRACE(std::string(element));
    const SettingDescriptor* o = element_descriptor(element);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->text != nullptr, textual);
    EXPECT_EQ(o->number != nullptr, !textual);
    EXPECT_TRUE(elements.insert(element).second) << "element bound twice";
    EXPECT_TRUE(descriptions.insert(o).second) << "setting bound twice";
  };
  for (std::span<const CriterionBox> table :
       {std::span<const CriterionBox>(&kHeadToHeadBox, 1), std::span<const CriterionBox>(kCriterionBoxes),
        std::span<const CriterionBox>(kHeadToHead2), std::span<const CriterionBox>(kHeadToHead3)}) {
    for (const CriterionBox& b : table) {
      check(b.element, false);
    }
  }
  for (std::span<const Control> table :
       {std::span<const Control>(kPrimaryRadios), std::span<const Control>(kHeadToHeadOptions),
        std::span<const Control>(kPreferredTables), std::span<const Control>(kSaveToFile),
        std::span<const Control>(kFileLayout), std::span<const Control>(&kOutputEncoding, 1)}) {
    for (const Control& k : table) {
      check(k.element, false);
    }
  }
  for (const Control& k : kTextFields) {
    check(k.element, true);
  }
  check(kCompetitionTitle.element, true);
  check(kDrawLimit, false);
  for (const ScoringRadio& r : kScoringRadios) {
    if (r.has_flag) {
      check(r.element, false);
    } else {
      EXPECT_EQ(element_descriptor(r.element), nullptr) << r.element;
    }
  }
  // And the other way round: every setting the window shows has a control.
  for (const window::Element& e : kElements) {
    EXPECT_TRUE(elements.count(e.element)) << e.element;
  }
  // Every setting but the points per win (the scoring radios set it), the
  // encoding (its own radios), the two orders (their dialog) and the preset has an element.
  EXPECT_EQ(descriptions.size() + 5, settings_table().size());
}

TEST(TableBindings, AMisspeltElementOrKeyStopsTheProgram) {
  EXPECT_EQ(element_descriptor("-LOSOWANE-"), nullptr);
  EXPECT_EQ(element_descriptor(""), nullptr);
  EXPECT_DEATH(element_setting("-LOSOWANE-"), "no setting for element \"-LOSOWANE-\"");
  EXPECT_DEATH(key_setting("kryterium_losowanie"), "no setting for key \"kryterium_losowanie\"");
  EXPECT_EQ(&key_setting("kryterium_losowania"), &element_setting("-LOSOWANIE-"));
}

TEST_F(Bindings, EverySettingWithAnElementHasItsControlInTheWindow) {
  build();
  std::vector<std::string_view> elements;
  for (const window::Element& e : kElements) {
    elements.push_back(e.element);
  }
  elements.push_back(kHeadToHeadBox.element);
  for (const CriterionBox& b : kCriterionBoxes) {
    elements.push_back(b.element);
  }
  for (std::string_view element : elements) {
    const SettingDescriptor& o = element_setting(element);
    SCOPED_TRACE(std::string(o.key));
    const auto name = QString::fromUtf8(element.data(), static_cast<qsizetype>(element.size()));
    const auto found = window_->findChildren<QWidget*>(name);
    ASSERT_EQ(found.size(), 1);
    QWidget* w = found.front();
    if (o.text != nullptr) {
      EXPECT_NE(qobject_cast<QLineEdit*>(w), nullptr);
    } else {
      EXPECT_TRUE(qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QLineEdit*>(w));
    }
  }
}

}  // namespace
}  // namespace punktomat::window
