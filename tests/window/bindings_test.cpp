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

class Wiazania : public OknoTest {};

TEST(WiazaniaTabel, EveryRowResolvesToASettingOfItsKindOnce) {
  std::set<std::string_view> elementy;
  std::set<const OpisUstawienia*> opisy;
  auto sprawdz = [&](std::string_view element, bool tekstowe) {
    SCOPED_TRACE(std::string(element));
    const OpisUstawienia* o = OpisElementu(element);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tekst != nullptr, tekstowe);
    EXPECT_EQ(o->liczba != nullptr, !tekstowe);
    EXPECT_TRUE(elementy.insert(element).second) << "element bound twice";
    EXPECT_TRUE(opisy.insert(o).second) << "setting bound twice";
  };
  for (std::span<const CriterionBox> tabela :
       {std::span<const CriterionBox>(&kHeadToHeadBox, 1), std::span<const CriterionBox>(kCriterionBoxes),
        std::span<const CriterionBox>(kMinitabelka2), std::span<const CriterionBox>(kMinitabelka3)}) {
    for (const CriterionBox& b : tabela) {
      sprawdz(b.element, false);
    }
  }
  for (std::span<const Kontrolka> tabela :
       {std::span<const Kontrolka>(kRadiaPodstawowe), std::span<const Kontrolka>(kHeadToHeadOptions),
        std::span<const Kontrolka>(kPreferowaneTabele), std::span<const Kontrolka>(kZapisDoPliku),
        std::span<const Kontrolka>(kUkladPliku), std::span<const Kontrolka>(&kKodowanieWynikowe, 1)}) {
    for (const Kontrolka& k : tabela) {
      sprawdz(k.element, false);
    }
  }
  for (const Kontrolka& k : kPolaTekstowe) {
    sprawdz(k.element, true);
  }
  sprawdz(kLimitRemisow, false);
  for (const RadioPunktacji& r : kRadiaPunktacji) {
    if (r.ma_flage) {
      sprawdz(r.element, false);
    } else {
      EXPECT_EQ(OpisElementu(r.element), nullptr) << r.element;
    }
  }
  // And the other way round: every setting the window shows has a control.
  for (const window::Element& e : kElements) {
    EXPECT_TRUE(elementy.count(e.element)) << e.element;
  }
  // Every setting but the points per win (the scoring radios set it), the
  // encoding (its own radios), the two orders (their dialog) and the preset has an element.
  EXPECT_EQ(opisy.size() + 5, TabelaUstawien().size());
}

TEST(WiazaniaTabel, AMisspeltElementOrKeyStopsTheProgram) {
  EXPECT_EQ(OpisElementu("-LOSOWANE-"), nullptr);
  EXPECT_EQ(OpisElementu(""), nullptr);
  EXPECT_DEATH(UstawienieElementu("-LOSOWANE-"), "no setting for element \"-LOSOWANE-\"");
  EXPECT_DEATH(UstawienieKlucza("kryterium_losowanie"), "no setting for key \"kryterium_losowanie\"");
  EXPECT_EQ(&UstawienieKlucza("kryterium_losowania"), &UstawienieElementu("-LOSOWANIE-"));
}

TEST_F(Wiazania, EverySettingWithAnElementHasItsControlInTheWindow) {
  Zbuduj();
  std::vector<std::string_view> elementy;
  for (const window::Element& e : kElements) {
    elementy.push_back(e.element);
  }
  elementy.push_back(kHeadToHeadBox.element);
  for (const CriterionBox& b : kCriterionBoxes) {
    elementy.push_back(b.element);
  }
  for (std::string_view element : elementy) {
    const OpisUstawienia& o = UstawienieElementu(element);
    SCOPED_TRACE(std::string(o.klucz));
    const auto nazwa = QString::fromUtf8(element.data(), static_cast<qsizetype>(element.size()));
    const auto znalezione = okno_->findChildren<QWidget*>(nazwa);
    ASSERT_EQ(znalezione.size(), 1);
    QWidget* w = znalezione.front();
    if (o.tekst != nullptr) {
      EXPECT_NE(qobject_cast<QLineEdit*>(w), nullptr);
    } else {
      EXPECT_TRUE(qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QLineEdit*>(w));
    }
  }
}

}  // namespace
}  // namespace punktomat::window
