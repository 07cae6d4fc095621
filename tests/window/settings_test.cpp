// The window's elements against the settings record and document: how they
// start from a hand-written punktomat.ini and what each change writes.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/build_info.h"
#include "text/collation.h"
#include "window/layout.h"
#include "window/start.h"
#include "window/window_fixture.h"

namespace punktomat::window {

using namespace punktomat::testing;

using namespace punktomat::app;
namespace {

// Checks the settings window against the in-memory record (state_.record) and the settings
// document (in_document). Each test first calls build with ini text, or with nothing for the
// default, which makes a fresh window and state. It then clicks, types or answers dialogs through
// the hooks in dialogs_ (order, file_to_choose, warnings, addresses) and reads back what was
// stored. Saving only happens through save_after_close after window_->close(), and start_settings
// reads the file back the way the next start would. kScoringRadios lists the scoring radios in
// layout order, and the scoring tests index their own expected tables in step with it.
const std::array<const char*, 10> kScoringRadios = {
    "-PUNKTACJA_3-",         "-PUNKTACJA_2-",        "-PUNKTACJA_ALBANSKA-", "-PUNKTACJA_BULGARSKA-",
    "-PUNKTACJA_FRANCUSKA-", "-PUNKTACJA_GRECKA-",   "-PUNKTACJA_IRACKA-",   "-PUNKTACJA_IRLANDZKA-",
    "-PUNKTACJA_POLSKA-",    "-PUNKTACJA_RADZIECKA-"};

// The one checked radio among `klucze`, or "" when none is.
template <typename Test>
std::string checked(Test& t, const std::vector<const char*>& keys) {
  // Stays empty when no radio in the group is checked, which is how callers detect an unchecked
  // group.
  std::string result;
  for (const char* k : keys) {
    // The `template` keyword is required because Test is a dependent type and element is a member
    // template.
    if (t.template element<QRadioButton>(k)->isChecked()) {
      // This is an expectation, not an assertion, so a second checked radio is reported and the
      // loop goes on; the later key then wins.
      EXPECT_EQ(result, "") << "two checked: " << result << " and " << k;
      result = k;
    }
  }
  return result;
}

// Makes element public, so the free helper checked can call it through the fixture.
class SettingsWindow : public WindowTest {
 public:
  using WindowTest::element;
};

// Pairs the ini text given to build with the scoring radio expected checked right after start-up.
struct ScoringStart {
  const char* ini;
  const char* radio;
};

TEST_F(SettingsWindow, ScoringRadioStartsFromFlagsAndPointsPerWin) {
  // A points-per-win of 5, neither 3 nor 2, still shows the 2-point radio. When two system flags
  // are set, the one later in kScoringRadios wins, and a flag value of 2 counts as set.
  const std::vector<ScoringStart> cases = {
      {"[System punktacji]\npunkty_za_zwyciestwo = 3\n", "-PUNKTACJA_3-"},
      {"[System punktacji]\npunkty_za_zwyciestwo = 2\n", "-PUNKTACJA_2-"},
      {"[System punktacji]\npunkty_za_zwyciestwo = 5\n", "-PUNKTACJA_2-"},
      {"[System punktacji]\npunkty_za_zwyciestwo = 2\nsystem_grecki = 1\n", "-PUNKTACJA_GRECKA-"},
      // Polish comes first in the file but after Greek in the layout.
      {"[System punktacji]\nsystem_polski = 1\nsystem_grecki = 1\n", "-PUNKTACJA_POLSKA-"},
      {"[System punktacji]\nsystem_albanski = 1\nsystem_radziecki = 2\n", "-PUNKTACJA_RADZIECKA-"},
  };
  for (const auto& p : cases) {
    // Adds the ini text to every failure message raised inside this iteration.
    SCOPED_TRACE(p.ini);
    build(p.ini);
    // The array's range is copied into a vector because checked takes a vector of keys.
    EXPECT_EQ(checked(*this, {kScoringRadios.begin(), kScoringRadios.end()}), p.radio);
  }
  // Showing one radio does not touch the flags: scoring follows both until a click.
  build("[System punktacji]\nsystem_polski = 1\nsystem_grecki = 1\n");
  // Both flags stay 1 in the record even though only the Polish radio is shown, so start-up
  // rewrites nothing here.
  EXPECT_EQ(state_.record.polish_system, 1);
  EXPECT_EQ(state_.record.greek_system, 1);
}

TEST_F(SettingsWindow, PrimaryAndEncodingRadiosStartFromTheFile) {
  const std::vector<const char*> primary = {"-LICZBA_PUNKTOW-", "-SREDNIA_PUNKTOW-", "-ILORAZ_PUNKTOW-"};
  // With only the average flag on, that radio is checked.
  build("[Kryteria]\nliczba_punktow = 0\nsrednia_punktow = 1\n");
  EXPECT_EQ(checked(*this, primary), "-SREDNIA_PUNKTOW-");
  // Two flags on: the ratio radio, which comes later in the group, is the one shown.
  build("[Kryteria]\nliczba_punktow = 1\niloraz_punktow = 1\n");
  EXPECT_EQ(checked(*this, primary), "-ILORAZ_PUNKTOW-");
  // All three flags off gives no checked radio at all, so checked returns "".
  build("[Kryteria]\nliczba_punktow = 0\n");
  EXPECT_EQ(checked(*this, primary), "");

  // "-INNY-KOD-" is the "other" radio and "-INNY_KOD-WARTOSC-" is its text field; the two keys
  // differ in one character.
  const std::vector<const char*> encodings = {
      "KOD-utf-8-sig",    "KOD-windows-1250", "KOD-mac_latin2", "KOD-iso-8859-2", "KOD-windows-1251",
      "KOD-windows-1252", "KOD-windows-1257", "KOD-iso-8859-1", "KOD-ascii",      "-INNY-KOD-"};
  // An empty ini starts on the utf-8-sig radio with the other-encoding field empty.
  build("");
  EXPECT_EQ(checked(*this, encodings), "KOD-utf-8-sig");
  EXPECT_EQ(element<QLineEdit>("-INNY_KOD-WARTOSC-")->text(), "");
  // A name that exactly matches a radio selects that radio and leaves the other field empty.
  build("[Oznaczenia]\nkodowanie_znakow = mac_latin2\n");
  EXPECT_EQ(checked(*this, encodings), "KOD-mac_latin2");
  EXPECT_EQ(element<QLineEdit>("-INNY_KOD-WARTOSC-")->text(), "");
  // Only an exact name selects a named radio.
  build("[Oznaczenia]\nkodowanie_znakow = UTF-8-SIG\n");
  // The upper-case spelling matches no radio, so it lands on "other" and is shown exactly as
  // written.
  EXPECT_EQ(checked(*this, encodings), "-INNY-KOD-");
  EXPECT_EQ(element<QLineEdit>("-INNY_KOD-WARTOSC-")->text(), "UTF-8-SIG");
}

TEST_F(SettingsWindow, FieldsStartFromTheFileAndFileFieldsStartEmpty) {
  // oznaczenie_walkowera is given with nothing after "=", which must give an empty field.
  build(
      "[System punktacji]\nlimit_remisow = 7\n[Oznaczenia]\nseparator_wyniku = :\noznaczenie_walkowera =\n"
      "separator_danych_w_pliku_csv_z_danymi = ,\n");
  EXPECT_EQ(element<QLineEdit>("-LIMIT_REMISOW-")->text(), "7");
  EXPECT_EQ(element<QLineEdit>("-SEPARATOR_WYNIKU-")->text(), ":");
  EXPECT_EQ(element<QLineEdit>("-OZNACZENIE_WALKOWERA-")->text(), "");
  EXPECT_EQ(element<QLineEdit>("-SEPARATOR_DANYCH-")->text(), ",");
  // The CSV file and excluded-teams fields are not read from the ini, so they start empty whatever
  // the file holds.
  EXPECT_EQ(element<QLineEdit>("-WYBOR_PLIKU_CSV-")->text(), "");
  EXPECT_EQ(element<QLineEdit>("-WYKLUCZENI-")->text(), "");
  EXPECT_EQ(window_->windowTitle(), "Punktomat");
  const QTabWidget* tabs = element<QTabWidget>("-TABGROUP-");
  // ASSERT stops the test here, so tabText is never called with an index that does not exist.
  ASSERT_EQ(tabs->count(), 3);
  // The "&" only underlines the letter of the Alt shortcut.
  EXPECT_EQ(tabs->tabText(0), "&Kryteria");
  EXPECT_EQ(tabs->tabText(1), "&Tabele");
  EXPECT_EQ(tabs->tabText(2), "&Ustawienia");
}

// Every check box, the setting behind it and the section it is stored in.
struct Field {
  const char* key;
  const char* section;
  const char* setting;
};
// The entry count must equal the number of check boxes in the window (asserted below), so every
// new box needs a row here.
const std::vector<Field> kFields = {
    {"-MECZE_BEZPOSREDNIE-", "Kryteria", "kryterium_meczow_bezposrednich"},
    {"-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-", "Kryteria",
     "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie"},
    {"-POWTARZAJ_MECZE_BEZPOSREDNIE-", "Kryteria", "powtarzaj_kryterium_meczow_bezposrednich"},
    {"-ILORAZ_BRAMEK-", "Kryteria", "kryterium_ilorazu_bramek"},
    {"-ROZNICA_BRAMEK-", "Kryteria", "kryterium_roznicy_bramek"},
    {"-BRAMKI_ZDOBYTE-", "Kryteria", "kryterium_bramek_zdobytych"},
    {"-ZWYCIESTWA-", "Kryteria", "kryterium_liczby_zwyciestw"},
    {"-ZWYCIESTWA_WYJAZD-", "Kryteria", "kryterium_liczby_zwyciestw_na_wyjezdzie"},
    {"-BRAMKI_WYJAZDOWE-", "Kryteria", "kryterium_bramek_wyjazdowych"},
    {"-MNIEJ_BRAMEK_STRACONYCH-", "Kryteria", "kryterium_mniej_bramek_straconych"},
    {"-MNIEJ_MECZOW-", "Kryteria", "kryterium_mniej_meczow"},
    {"-ALFABETYCZNIE-", "Kryteria", "kryterium_alfabetyczne"},
    {"-RANKING-", "Kryteria", "kryterium_rankingu"},
    {"-LOSOWANIE-", "Kryteria", "kryterium_losowania"},
    {"-MINI_2_ROZNICA_BRAMEK-", "Kryteria", "kryterium_roznicy_bramek_w_minitabelce_dla_2"},
    {"-MINI_2_BRAMKI_WYJAZD-", "Kryteria", "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_2"},
    {"-MINI_2_BRAMKI_ZDOBYTE-", "Kryteria", "kryterium_bramek_zdobytych_w_minitabelce_dla_2"},
    {"-MINI_3_ROZNICA_BRAMEK-", "Kryteria", "kryterium_roznicy_bramek_w_minitabelce_dla_3"},
    {"-MINI_3_BRAMKI_WYJAZD-", "Kryteria", "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3"},
    {"-MINI_3_BRAMKI_ZDOBYTE-", "Kryteria", "kryterium_bramek_zdobytych_w_minitabelce_dla_3"},
    {"-TABELA_ISTOTNA-", "Tabele", "wynik_jako_tabela_istotna"},
    {"-TABELA_STANDARDOWA-", "Tabele", "wynik_jako_tabela_standardowa"},
    {"-TABELA_PELNA-", "Tabele", "wynik_jako_tabela_pelna"},
    {"-POSORTOWANA_TABELA_KRZYZOWA-", "Tabele", "wynik_jako_posortowana_tabela_krzyzowa"},
    {"-WYJASNIENIE_KOLEJNOSCI-", "Tabele", "wynik_jako_wyjasnienie"},
    {"-ZAPIS_DO_PLIKU_TXT-", "Tabele", "zapis_wyniku_do_pliku_txt"},
    {"-ZAPIS_DO_PLIKU_CSV-", "Tabele", "zapis_wyniku_do_pliku_csv"},
    {"-ZAPIS_DO_PLIKU_HTML-", "Tabele", "zapis_wyniku_do_pliku_html"},
    {"-ZAPIS_DO_PLIKU_JSON-", "Tabele", "zapis_wyniku_do_pliku_json"},
    {"-PIERWSZA_LINIA-", "Oznaczenia", "pomin_1_linie_w_pliku_csv_z_danymi"},
    {"-PIERWSZA_KOLUMNA-", "Oznaczenia", "pomin_1_kolumne_w_pliku_csv_z_danymi"},
    {"-WYNIKOWE_KODOWANIE-", "Oznaczenia", "takie_samo_kodowanie_wynikowe"},
};

TEST_F(SettingsWindow, EveryCheckBoxWritesItsOwnSettingAtOnce) {
  build();
  // findChildren returns a QList sized in qsizetype, so the vector size is cast to match the
  // comparison type.
  ASSERT_EQ(window_->findChildren<QCheckBox*>().size(), static_cast<qsizetype>(kFields.size()));
  for (const Field& p : kFields) {
    SCOPED_TRACE(p.key);
    QCheckBox* field = element<QCheckBox>(p.key);
    ASSERT_NE(field, nullptr);
    // The starting state is read from the box itself, so the test holds whatever the default ini
    // sets.
    const bool was_set = field->isChecked();
    EXPECT_EQ(in_document(p.section, p.setting), was_set ? "1" : "0");
    // Each click writes to the document at once, not at close; two clicks bring back the original
    // text.
    field->click();
    EXPECT_EQ(in_document(p.section, p.setting), was_set ? "0" : "1");
    field->click();
    EXPECT_EQ(in_document(p.section, p.setting), was_set ? "1" : "0");
  }
  // And the record, for the boxes that raise no event of their own elsewhere.
  element<QCheckBox>("-RANKING-")->click();
  EXPECT_EQ(state_.record.ranking_criterion, 1);
  element<QCheckBox>("-MINI_3_BRAMKI_ZDOBYTE-")->click();
  // Index 1 of the goals-for array belongs to the three-team mini-table and index 0 to the
  // two-team one, as these two clicks show.
  EXPECT_EQ(state_.record.head_to_head_goals_for_criterion[1], 1);
  element<QCheckBox>("-MINI_2_BRAMKI_ZDOBYTE-")->click();
  EXPECT_EQ(state_.record.head_to_head_goals_for_criterion[0], 1);
}

TEST_F(SettingsWindow, APresetSetsTheControlsAndAChangeLeavesIt) {
  build();
  auto* choice = element<QComboBox>("-REGULAMIN-");
  ASSERT_NE(choice, nullptr);
  // Item 0 is the "own settings" entry, selected whenever no preset applies.
  EXPECT_EQ(choice->currentText(), "własne ustawienia");
  const int index = choice->findData(QStringLiteral("premier-league"));
  // Greater than 0 means the preset was found and is not the own-settings item.
  ASSERT_GT(index, 0);
  choice->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt only sends on user interaction, so the
  // signal is emitted by hand to act like a user's choice.
  emit choice->activated(index);
  EXPECT_FALSE(element<QCheckBox>("-ZWYCIESTWA-")->isChecked());
  EXPECT_TRUE(element<QCheckBox>("-MINI_2_BRAMKI_WYJAZD-")->isChecked());
  EXPECT_FALSE(element<QCheckBox>("-MINI_2_ROZNICA_BRAMEK-")->isChecked());
  // The preset writes its own criteria order together with the box states.
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, bramki_zdobyte, mecze_bezposrednie");
  EXPECT_EQ(in_document("Kryteria", "kryterium_liczby_zwyciestw"), "0");
  EXPECT_EQ(in_document("Kryteria", "regulamin"), "premier-league");
  EXPECT_FALSE(element<QLabel>("-UWAGI_REGULAMINU-")->text().isEmpty());

  // Any manual change afterwards drops back to item 0 and empties regulamin, while the clicked
  // setting is still written.
  element<QCheckBox>("-ZWYCIESTWA-")->click();
  EXPECT_EQ(choice->currentIndex(), 0);
  EXPECT_EQ(in_document("Kryteria", "regulamin"), "");
  EXPECT_EQ(in_document("Kryteria", "kryterium_liczby_zwyciestw"), "1");
}

TEST_F(SettingsWindow, TheOrderDialogShowsTheListAndItsAnswerGoesIntoTheSettings) {
  build("[Kryteria]\nkolejnosc_kryteriow = zwyciestwa, mecze_bezposrednie\nkryterium_liczby_zwyciestw = 1\n");
  auto* description = element<QLabel>("-KOLEJNOSC_OPIS-");
  // The label shows the file's list first and then appends the other switched-on criteria after
  // it.
  EXPECT_EQ(description->text(), "Kolejność własna: zwycięstwa, mecze bezpośrednie, różnica bramek, bramki zdobyte, "
                          "zwycięstwa na wyjeżdzie");

  // Cancelled: nothing changes, whatever was done inside.
  dialogs_.order = [](OrderDialog& window) {
    // Whatever restore_constant changed inside the dialog is dropped, because the hook returns
    // false.
    window.restore_constant();
    return false;
  };
  element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_kryteriow"), "zwyciestwa, mecze_bezposrednie");

  // The list as the dialog starts, then goal difference up to the top and the
  // fewer-conceded criterion switched on inside it.
  std::vector<QString> shown_values;
  dialogs_.order = [&](OrderDialog& window) {
    QListWidget* list = window.list();
    for (int i = 0; i < list->count(); ++i) {
      // A trailing "+" marks an item whose check state is Checked, so the switched-on criteria can
      // be told apart in the expectations below.
      shown_values.push_back(list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : ""));
    }
    // Row 3 is goal difference, as shown_values[3] confirms.
    list->setCurrentRow(3);
    // The up button moves it to row 2, and the move(-1) calls take it to row 1 and then row 0.
    // Moving row 3 to the top only shifts rows 0 to 2 down one place, so row 6 still holds the
    // fewer-conceded criterion.
    window.findChild<QPushButton*>("-KOLEJNOSC_W_GORE-")->click();
    window.move(-1);
    window.move(-1);
    window.move(-1);  // already at the top: stays
    list->item(6)->setCheckState(Qt::Checked);
    return true;
  };
  element<QPushButton>("-KOLEJNOSC-")->click();
  // ASSERT guards the indexed reads that follow; the dialog lists 12 criteria.
  ASSERT_EQ(shown_values.size(), 12u);
  EXPECT_EQ(shown_values[0], "zwycięstwa+");
  EXPECT_EQ(shown_values[1], "mecze bezpośrednie+");
  EXPECT_EQ(shown_values[2], "iloraz bramek");
  EXPECT_EQ(shown_values[3], "różnica bramek+");
  EXPECT_EQ(shown_values[6], "mniej bramek straconych");
  EXPECT_EQ(shown_values[11], "losowanie");
  // The stored key and the label below differ: the label lists every switched-on criterion in the
  // new order.
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, zwyciestwa");
  EXPECT_EQ(in_document("Kryteria", "kryterium_mniej_bramek_straconych"), "1");
  // Switching a criterion on inside the dialog also checks its box in the window.
  EXPECT_TRUE(element<QCheckBox>("-MNIEJ_BRAMEK_STRACONYCH-")->isChecked());
  EXPECT_EQ(description->text(), "Kolejność własna: różnica bramek, zwycięstwa, mecze bezpośrednie, bramki zdobyte, "
                          "mniej bramek straconych, zwycięstwa na wyjeżdzie");

  // Back to the fixed order: the key is emptied, so the file reads as before.
  dialogs_.order = [](OrderDialog& window) {
    window.findChild<QPushButton*>("-KOLEJNOSC_STALA-")->click();
    return true;
  };
  element<QPushButton>("-KOLEJNOSC-")->click();
  // The fixed order is stored as an empty key, not as a written-out list.
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_kryteriow"), "");
  EXPECT_TRUE(description->text().startsWith("Kolejność stała: mecze bezpośrednie, różnica bramek"));
}

// Moving a switched-off criterion changes no order that acts: the label keeps
// saying the fixed order; moving a switched-on one makes it the user's own.
TEST_F(SettingsWindow, MovingASwitchedOffCriterionKeepsTheFixedOrderLabel) {
  build();
  auto* label = element<QLabel>("-KOLEJNOSC_OPIS-");
  // The default build uses the fixed order.
  ASSERT_TRUE(label->text().startsWith(QString::fromUtf8("Kolejność stała: "))) << label->text().toStdString();
  // The part from the colon onward is the list of criteria in effect, kept so each case can
  // compare against it.
  const QString applied = label->text().mid(label->text().indexOf(':'));
  const struct {
    int row;  // moved one up in the dialog's list
    bool own;
  } cases[] = {
      {1, false},  // goal ratio, switched off by default, up above head-to-head
      {2, true},   // goal difference, switched on, up above goal ratio and head-to-head
  };
  // The cases run one after another on the same window with no rebuild, so the second starts from
  // the order the first left.
  for (const auto& c : cases) {
    // c is captured by reference, but the hook only runs during the click inside this same
    // iteration.
    dialogs_.order = [&](OrderDialog& window) {
      window.list()->setCurrentRow(c.row);
      // Two moves up from row 1 reach row 0 on the first and stay there on the second.
      window.move(-1);
      window.move(-1);
      return true;
    };
    element<QPushButton>("-KOLEJNOSC-")->click();
    EXPECT_EQ(label->text().startsWith(QString::fromUtf8("Kolejność własna: ")), c.own) << label->text().toStdString();
    // The list of criteria in effect matches the fixed one exactly when the label is not marked as
    // the user's own.
    EXPECT_EQ(label->text().mid(label->text().indexOf(':')) == applied, !c.own) << label->text().toStdString();
  }
}

// The presets list: the Polish competitions first, each group by its Polish name.
TEST_F(SettingsWindow, PresetsListPolishCompetitionsFirstByName) {
  build();
  auto* list = element<QComboBox>("-REGULAMIN-");
  // More than four items, so items 1 to 3 and the pairs compared from item 4 onward all exist.
  ASSERT_GT(list->count(), 4);
  EXPECT_EQ(list->itemText(0), QString::fromUtf8("własne ustawienia"));
  // The Polish competitions are checked by their data ids, not by their shown names.
  EXPECT_EQ(list->itemData(1).toString(), "i-liga");
  EXPECT_EQ(list->itemData(2).toString(), "ekstraklasa");
  EXPECT_EQ(list->itemData(3).toString(), "pzpn-okregowa");
  text::PolishOrder order;
  // Starts at 5, so pairs from item 4 onward are compared and the boundary between item 3 and item
  // 4 is not. A strict less-than also rules out two items with equal names.
  for (int i = 5; i < list->count(); ++i) {
    EXPECT_LT(order.compare(list->itemText(i - 1).toStdString(), list->itemText(i).toStdString()), 0)
        << list->itemText(i - 1).toStdString() << " / " << list->itemText(i).toStdString();
  }
}

TEST_F(SettingsWindow, AnUnchangedOrderKeepsThePresetAndItsList) {
  build();
  auto* choice = element<QComboBox>("-REGULAMIN-");
  const int index = choice->findData(QStringLiteral("premier-league"));
  choice->setCurrentIndex(index);
  emit choice->activated(index);
  // Accepting the dialog without touching it counts as no change, so the preset and its stored
  // order stay.
  dialogs_.order = [](OrderDialog&) { return true; };
  element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(choice->currentIndex(), index);
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, bramki_zdobyte, mecze_bezposrednie");
  // A change of order made in the dialog leaves the preset.
  dialogs_.order = [](OrderDialog& window) {
    // The expected result below shows the second and third entries of the stored order swapped.
    window.list()->setCurrentRow(2);
    window.move(-1);
    return true;
  };
  element<QPushButton>("-KOLEJNOSC-")->click();
  // The changed order drops the combo to own settings and empties regulamin, just as a check-box
  // change does.
  EXPECT_EQ(choice->currentIndex(), 0);
  EXPECT_EQ(in_document("Kryteria", "regulamin"), "");
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, mecze_bezposrednie, bramki_zdobyte");
}

TEST_F(SettingsWindow, TheDialogsSecondListSetsTheMiniTableOrder) {
  build("[Kryteria]\nkolejnosc_minitabeli = bramki_zdobyte\n");
  std::vector<league::Criterion> shown;
  dialogs_.order = [&](OrderDialog& window) {
    // The list starts with the file's goals_for and then the remaining mini-table criteria.
    shown = window.head_to_head_order();
    // Away goals at row 2 take two moves to reach row 0; the third move leaves it there.
    window.head_to_head_list()->setCurrentRow(2);  // away goals
    window.move_head_to_head(-1);
    window.move_head_to_head(-1);
    window.move_head_to_head(-1);  // already at the top: stays
    return true;
  };
  element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(shown, (std::vector<league::Criterion>{league::Criterion::goals_for, league::Criterion::goal_difference,
                                                   league::Criterion::away_goals}));
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_minitabeli"), "bramki_wyjazdowe, bramki_zdobyte");
  // Changing only the second list leaves the main order key empty.
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_kryteriow"), "");
  // The fixed order empties both lists; a cancelled dialog changes nothing.
  dialogs_.order = [](OrderDialog& window) {
    window.restore_constant();
    return false;
  };
  element<QPushButton>("-KOLEJNOSC-")->click();
  // The cancelled restore keeps the mini-table order written earlier.
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_minitabeli"), "bramki_wyjazdowe, bramki_zdobyte");
  dialogs_.order = [](OrderDialog& window) {
    window.restore_constant();
    return true;
  };
  element<QPushButton>("-KOLEJNOSC-")->click();
  // An accepted restore_constant empties the mini-table key as well.
  EXPECT_EQ(in_document("Kryteria", "kolejnosc_minitabeli"), "");
}

TEST_F(SettingsWindow, CheckBoxesShowTheFileAndAFlagOfTwoBecomesOne) {
  build(
      "[Kryteria]\nkryterium_meczow_bezposrednich = 1\n"
      "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = 0\n"
      "kryterium_rankingu = 2\nkryterium_losowania = 0\n[Tabele]\nwynik_jako_tabela_pelna = -3\n");
  // Any nonzero value shows checked; the file here uses 1, 2 and -3.
  EXPECT_TRUE(element<QCheckBox>("-MECZE_BEZPOSREDNIE-")->isChecked());
  EXPECT_FALSE(element<QCheckBox>("-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-")->isChecked());
  EXPECT_TRUE(element<QCheckBox>("-RANKING-")->isChecked());
  EXPECT_FALSE(element<QCheckBox>("-LOSOWANIE-")->isChecked());
  EXPECT_TRUE(element<QCheckBox>("-TABELA_PELNA-")->isChecked());
  EXPECT_EQ(state_.record.head_to_head_only_when_all_played, 0);
  // A stored 2 is turned into 1 at start-up, in the record and in the document alike.
  EXPECT_EQ(state_.record.ranking_criterion, 1);
  EXPECT_EQ(in_document("Kryteria", "kryterium_rankingu"), "1");
  // -3 becomes 1 in the same way, so every checked flag holds exactly 1 after build.
  EXPECT_EQ(state_.record.output_full_table, 1);
  EXPECT_EQ(in_document("Tabele", "wynik_jako_tabela_pelna"), "1");
}

TEST_F(SettingsWindow, EachScoringRadioWritesItsNineValues) {
  struct Expected {
    Int win_points;
    const char* flag;  // nullptr: all eight 0
  };
  // Indexed in step with kScoringRadios; win_points is the points per win each radio writes.
  const std::array<Expected, 10> expected = {{{3, nullptr},
                                                  {2, nullptr},
                                                  {2, "system_albanski"},
                                                  {2, "system_bulgarski"},
                                                  {2, "system_francuski"},
                                                  {3, "system_grecki"},
                                                  {3, "system_iracki"},
                                                  {3, "system_irlandzki"},
                                                  {2, "system_polski"},
                                                  {2, "system_radziecki"}}};
  // Same order as the record array below, so f indexes both.
  const std::array<const char*, 8> flags = {"system_polski", "system_albanski", "system_bulgarski", "system_francuski",
                                            "system_grecki", "system_iracki",   "system_irlandzki", "system_radziecki"};
  // Every flag on and an odd points per win, so each click has all nine to set.
  std::string ini = "[System punktacji]\npunkty_za_zwyciestwo = 5\n";
  // Every system flag is set to 1, so each radio has to clear seven of them and set at most one.
  for (const char* f : flags) {
    ini += std::string(f) + " = 1\n";
  }
  for (std::size_t i = 0; i < kScoringRadios.size(); ++i) {
    SCOPED_TRACE(kScoringRadios[i]);
    // Rebuilt for each radio so every click starts from the same all-flags-on file.
    build(ini);
    element<QRadioButton>(kScoringRadios[i])->click();
    EXPECT_EQ(state_.record.points_per_win, expected[i].win_points);
    // The document holds the points as decimal text, compared through std::to_string.
    EXPECT_EQ(in_document("System punktacji", "punkty_za_zwyciestwo"), std::to_string(expected[i].win_points));
    const std::array<Int, 8> record = {state_.record.polish_system,    state_.record.albanian_system,
                                       state_.record.bulgarian_system, state_.record.french_system,
                                       state_.record.greek_system,    state_.record.iraqi_system,
                                       state_.record.irish_system, state_.record.soviet_system};
    for (std::size_t f = 0; f < flags.size(); ++f) {
      // Only the flag named for this radio may be 1; the two plain radios leave all eight at 0.
      const bool own = expected[i].flag != nullptr && std::string(expected[i].flag) == flags[f];
      EXPECT_EQ(record[f], own ? 1 : 0) << flags[f];
      EXPECT_EQ(in_document("System punktacji", flags[f]), own ? "1" : "0") << flags[f];
    }
  }
  // A click on the radio already selected sets its values again.
  build("[System punktacji]\npunkty_za_zwyciestwo = 3\nsystem_iracki = 0\n");
  // The record is changed directly, outside the window, so the test can see whether the click
  // writes again.
  state_.record.points_per_win = 7;
  // This radio is already checked after build, and the click still puts 3 back.
  element<QRadioButton>("-PUNKTACJA_3-")->click();
  EXPECT_EQ(state_.record.points_per_win, 3);
}

TEST_F(SettingsWindow, PrimaryRadioWritesAllThreeFlags) {
  // All three flags start at 1, so one click must clear the two others.
  build("[Kryteria]\nliczba_punktow = 1\nsrednia_punktow = 1\niloraz_punktow = 1\n");
  element<QRadioButton>("-SREDNIA_PUNKTOW-")->click();
  EXPECT_EQ(state_.record.points_criterion, 0);
  EXPECT_EQ(state_.record.points_average, 1);
  EXPECT_EQ(state_.record.points_ratio, 0);
  EXPECT_EQ(in_document("Kryteria", "liczba_punktow"), "0");
  EXPECT_EQ(in_document("Kryteria", "srednia_punktow"), "1");
  EXPECT_EQ(in_document("Kryteria", "iloraz_punktow"), "0");
  element<QRadioButton>("-ILORAZ_PUNKTOW-")->click();
  EXPECT_EQ(state_.record.points_average, 0);
  EXPECT_EQ(state_.record.points_ratio, 1);
}

TEST_F(SettingsWindow, DrawLimitTakesOnlyWholeIntegerTexts) {
  // The field takes typing only while the system that uses it is chosen.
  build("[System punktacji]\nsystem_radziecki = 1\n");
  QLineEdit* limit = element<QLineEdit>("-LIMIT_REMISOW-");
  // Selecting everything first makes the typed text replace the field's current value.
  limit->selectAll();
  // keyClicks types one character at a time, so the field passes through "1" and then "12", both
  // valid, and the last value is kept.
  QTest::keyClicks(limit, "12");
  EXPECT_EQ(state_.record.draw_limit, 12);
  EXPECT_EQ(in_document("System punktacji", "limit_remisow"), "12");
  // A text that is not a whole integer is ignored and the record keeps 12.
  limit->setText("1a");
  EXPECT_EQ(state_.record.draw_limit, 12);
  // An empty field is rejected in the same way.
  limit->clear();
  EXPECT_EQ(state_.record.draw_limit, 12);
  limit->setText("2.5");
  EXPECT_EQ(state_.record.draw_limit, 12);
  // The document keeps the last accepted value too.
  EXPECT_EQ(in_document("System punktacji", "limit_remisow"), "12");
  // Surrounding spaces are accepted and the value may be negative.
  limit->setText(" -3 ");
  EXPECT_EQ(state_.record.draw_limit, -3);
}

TEST_F(SettingsWindow, TextFieldsAreStoredExactly) {
  build();
  struct Case {
    const char* key;
    const char* setting;
    // Points at the live record member, so each check reads the value after the edit.
    const std::string* record;
  };
  const std::array<Case, 3> fields = {{
      {"-SEPARATOR_WYNIKU-", "separator_wyniku", &state_.record.score_separator},
      {"-OZNACZENIE_WALKOWERA-", "oznaczenie_walkowera", &state_.record.walkover_mark_text},
      {"-SEPARATOR_DANYCH-", "separator_danych_w_pliku_csv_z_danymi",
       &state_.record.input_csv_separator},
  }};
  for (const auto& p : fields) {
    SCOPED_TRACE(p.key);
    QLineEdit* field = element<QLineEdit>(p.key);
    // Surrounding spaces, an empty string, a tab and a non-ASCII letter are all stored unchanged,
    // with no trimming, in both the record and the document.
    for (const char* text : {" : ", "", "\t", "ż"}) {
      // fromUtf8 is needed so the non-ASCII letter reaches the field correctly.
      field->setText(QString::fromUtf8(text));
      EXPECT_EQ(*p.record, text);
      EXPECT_EQ(in_document("Oznaczenia", p.setting), text);
    }
  }
}

TEST_F(SettingsWindow, ExcludedTeamsFollowTheField) {
  build();
  QLineEdit* field = element<QLineEdit>("-WYKLUCZENI-");
  struct Case {
    const char* text;
    std::vector<Int> list;
  };
  // Items are split on commas and a space after a comma is allowed. A trailing comma, an empty
  // item or a non-number empties the whole list, while duplicates, zero and negative numbers are
  // kept.
  const std::vector<Case> cases = {
      {"5,18", {5, 18}}, {"5, 18", {5, 18}}, {"5,18,", {}},     {"5,,18", {}},
      {"", {}},          {"7,7", {7, 7}},    {"0,-2", {0, -2}}, {"3,x", {}},
  };
  for (const auto& p : cases) {
    field->setText(QString::fromUtf8(p.text));
    // current_job() reflects the field as soon as its text changes.
    EXPECT_EQ(window_->current_job().excluded, p.list) << p.text;
  }
  // Not a setting of the file.
  field->setText("4");
  // The document text is searched for the key name, and the excluded teams must not appear in it.
  EXPECT_EQ(state_.document.text().find("wykluczeni"), std::string::npos);
}

TEST_F(SettingsWindow, OtherEncodingIsTakenOnlyWhenOtherIsClicked) {
  build();
  QLineEdit* other = element<QLineEdit>("-INNY_KOD-WARTOSC-");
  // Typing in the other-encoding field alone does not change the record, which keeps the default.
  QTest::keyClicks(other, "utf 16");
  EXPECT_EQ(state_.record.character_encoding, "utf-8-sig");
  element<QRadioButton>("-INNY-KOD-")->click();
  // Clicking "other" takes the field's text with spaces turned into hyphens: "utf 16" becomes
  // "utf-16".
  EXPECT_EQ(state_.record.character_encoding, "utf-16");
  EXPECT_EQ(in_document("Oznaczenia", "kodowanie_znakow"), "utf-16");
  // A second click on the selected "inne" takes the new text.
  other->setText("cp 852 x");
  // A second click on the already selected radio reads the field again, giving "cp-852-x".
  element<QRadioButton>("-INNY-KOD-")->click();
  EXPECT_EQ(state_.record.character_encoding, "cp-852-x");
  element<QRadioButton>("KOD-iso-8859-2")->click();
  EXPECT_EQ(state_.record.character_encoding, "iso-8859-2");
  EXPECT_EQ(in_document("Oznaczenia", "kodowanie_znakow"), "iso-8859-2");
}

TEST_F(SettingsWindow, OutputEncodingFollowsTheRadiosWhenAppliedToOutput) {
  build();
  // While the same-encoding box is off, the output is utf-8 whatever the input encoding is.
  EXPECT_EQ(output_encoding(state_.record), "utf-8");
  element<QRadioButton>("KOD-windows-1250")->click();
  EXPECT_EQ(output_encoding(state_.record), "utf-8");
  element<QCheckBox>("-WYNIKOWE_KODOWANIE-")->click();
  // With the box on, the output follows the selected input radio.
  EXPECT_EQ(output_encoding(state_.record), "windows-1250");
  element<QRadioButton>("KOD-mac_latin2")->click();
  EXPECT_EQ(output_encoding(state_.record), "mac_latin2");
  element<QRadioButton>("KOD-utf-8-sig")->click();
  // The utf-8-sig input gives plain utf-8 output.
  EXPECT_EQ(output_encoding(state_.record), "utf-8");
  element<QLineEdit>("-INNY_KOD-WARTOSC-")->setText("utf 16");
  element<QRadioButton>("-INNY-KOD-")->click();
  EXPECT_EQ(output_encoding(state_.record), "utf-16");
  // Turning the box off returns the output to utf-8.
  element<QCheckBox>("-WYNIKOWE_KODOWANIE-")->click();
  EXPECT_EQ(output_encoding(state_.record), "utf-8");

  // Checked in the file as 2: shown checked, so the output follows the input.
  build("[Oznaczenia]\nkodowanie_znakow = windows-1257\ntakie_samo_kodowanie_wynikowe = 2\n");
  // 2 in the file counts as checked, so the output follows the file's windows-1257 input.
  EXPECT_EQ(output_encoding(state_.record), "windows-1257");
}

TEST_F(SettingsWindow, FileFieldSetsPathAndLeagueNameFromTypingBrowsingAndDropping) {
  build();
  QLineEdit* file = element<QLineEdit>("-WYBOR_PLIKU_CSV-");
  // The test expects both ".csv" suffixes to be removed from the league name.
  file->setText("D:/wyniki/liga.csv.csv");
  EXPECT_EQ(window_->current_job().file, "D:/wyniki/liga.csv.csv");
  EXPECT_EQ(window_->current_job().league, "liga");

  // file_to_choose is what the browse hook returns, and choices counts how many times it opened.
  dialogs_.file_to_choose = "/home/ktos/Ligi/okręgowa.csv";
  element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(dialogs_.choices, 1);
  EXPECT_EQ(file->text(), dialogs_.file_to_choose);
  EXPECT_EQ(window_->current_job().league, "okręgowa");
  // Cancelling the dialog keeps the field.
  dialogs_.file_to_choose.clear();
  element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(window_->current_job().league, "okręgowa");

  // Sends a drag-enter and, only if the window accepted it, a drop event. It returns whether the
  // enter was accepted.
  auto drop = [&](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent input(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &input);
    if (input.isAccepted()) {
      QDropEvent drop_event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(window_.get(), &drop_event);
    }
    return input.isAccepted();
  };
  // A non-CSV file is refused at drag-enter, so no drop is sent and nothing changes.
  EXPECT_FALSE(drop("/tmp/notatki.txt"));
  EXPECT_EQ(window_->current_job().league, "okręgowa");
  // The upper-case extension is accepted, and the league keeps the whole name, as the next
  // expectation shows.
  EXPECT_TRUE(drop("/tmp/Puchar.CSV"));
  EXPECT_EQ(window_->current_job().file, "/tmp/Puchar.CSV");
  EXPECT_EQ(window_->current_job().league, "Puchar.CSV");
}

TEST_F(SettingsWindow, StartUpProblemIsShownOnce) {
  // A line with no "=" under a section makes start-up record a problem in state_.problem.
  build("[Kryteria]\nto nie jest wiersz ustawien\n");
  ASSERT_FALSE(state_.problem.empty());
  // Two rounds of event processing let a queued warning run, and a repeat would appear as a second
  // entry.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs_.warnings.size(), 1u);
  EXPECT_EQ(dialogs_.warnings[0], QString::fromStdString(state_.problem));

  dialogs_.warnings.clear();
  // A file with no bad line produces no warning after a round of events.
  build("[Kryteria]\n");
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs_.warnings.empty());
}

// Author, contact and home page are values of the build; left empty, the
// frame says who sets them and "strona www" says there is no address, instead
// of showing or opening a made-up one.
TEST(information_value, TheBuildsValueOrWhoSetsIt) {
  // A non-empty build value is returned unchanged.
  EXPECT_EQ(information_value("Jan Kowalski"), "Jan Kowalski");
  EXPECT_EQ(information_value("https://example.net/punktomat/issues"), "https://example.net/punktomat/issues");
  // An empty value turns into the note saying who sets it.
  EXPECT_EQ(information_value(""), QString::fromUtf8("nie podano (ustala wydawca pakietu)"));
}

TEST_F(SettingsWindow, InformationFrameAndWebButtons) {
  build();
  std::vector<QString> texts;
  // Collects every label's text so each line of the frame can be looked up by exact text.
  for (const QLabel* l : window_->findChildren<QLabel*>()) {
    texts.push_back(l->text());
  }
  const auto present_flag = [&](const QString& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(present_flag("wersja: 1.11"));
  EXPECT_TRUE(present_flag("data: 2022-06-20"));
  // Author and contact labels go through information_value, so an empty build value shows the note
  // instead.
  EXPECT_TRUE(present_flag("autor: " + information_value(author)));
  EXPECT_TRUE(present_flag("kontakt: " + information_value(contact)));

  element<QPushButton>("-URL_STRONA-")->click();
  // Which branch runs depends on this build's home_page value; each build checks only one of them.
  if (home_page.empty()) {
    EXPECT_TRUE(home_page_address().isEmpty());
    EXPECT_TRUE(dialogs_.addresses.empty());
    ASSERT_EQ(dialogs_.warnings.size(), 1u);
    EXPECT_EQ(dialogs_.warnings[0], no_home_page());
    // With no address, nothing is opened, the single warning is the no-home-page message, and the
    // test ends here.
    return;
  }
  ASSERT_EQ(dialogs_.addresses.size(), 1u);
  EXPECT_EQ(dialogs_.addresses[0], home_page_address());
  EXPECT_TRUE(home_page_address().isValid());
  EXPECT_TRUE(home_page_address().scheme().startsWith("http"));
  EXPECT_TRUE(dialogs_.warnings.empty());

  // Makes the opening hook report failure, so the button must warn instead.
  dialogs_.address_opens = false;
  element<QPushButton>("-URL_STRONA-")->click();
  ASSERT_EQ(dialogs_.warnings.size(), 1u);
  // The warning must equal browser_not_started built for this machine's browser_system().
  EXPECT_EQ(dialogs_.warnings[0], browser_not_started(home_page_address(), browser_system()));
}

// When the browser does not start, the message names the address and what
// the system lacks, first what it most surely lacks.
TEST(browser_not_started, SaysWhyFromWhatTheSystemLacks) {
  const QUrl address = QUrl::fromLocalFile(QStringLiteral("/usr/share/doc/punktomat/podrecznik.html"));
  // Whenever the second member is false the reason is the missing graphical session. With the
  // second true and the first false, xdg-open is missing. With both true, the message points to
  // the default-browser setting.
  const struct {
    BrowserSystem system;
    const char* reason;
  } cases[] = {
      {{true, false}, "bez sesji graficznej"},
      {{false, false}, "bez sesji graficznej"},
      {{false, true}, "nie ma programu xdg-open"},
      {{true, true}, "xdg-settings get default-web-browser"},
  };
  for (const auto& c : cases) {
    const QString message = browser_not_started(address, c.system);
    SCOPED_TRACE(message.toStdString());
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Nie udało się otworzyć adresu /usr/share/doc/punktomat/podrecznik.html w przeglądarce: ")));
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason)));
  }
}

// "pomoc": the installed manual, else the copy the build puts beside its
// programs, else a message saying where the manual should be.
TEST_F(SettingsWindow, HelpOpensTheManualBesideTheProgramOrSaysWhereItShouldBe) {
  // Whether this machine has the installed manual decides the expected result throughout.
  const bool installed_one = QFileInfo::exists(q(manual_installed));
  // PUNKTOMAT_EXE names the built program, and its parent folder is where the build puts the
  // manual copy.
  const QString building = QString::fromStdString(std::filesystem::path(PUNKTOMAT_EXE).parent_path().string());
  const QUrl from_build = manual_address(building);
  ASSERT_TRUE(from_build.isLocalFile());
  EXPECT_TRUE(QFileInfo(from_build.toLocalFile()).isFile()) << from_build.toString().toStdString();
  // The installed manual takes precedence over the copy in the build folder.
  EXPECT_EQ(from_build.toLocalFile(),
            installed_one ? q(manual_installed) : QDir(building).filePath("podrecznik.html"));

  // The fixture's folder holds no manual, so it stands in for a program folder without one.
  const QString empty_value = QString::fromStdString(directory_.string());
  // An empty address is returned only when there is no installed manual either.
  EXPECT_EQ(manual_address(empty_value).isEmpty(), !installed_one);
  const QString message = no_manual(empty_value);
  // The message names both places the manual is looked for: the installed path and podrecznik.html
  // in the given folder.
  EXPECT_TRUE(message.contains(q(manual_installed))) << message.toStdString();
  EXPECT_TRUE(message.contains(QDir(empty_value).filePath("podrecznik.html"))) << message.toStdString();

  // The test program is not beside the manual: the button opens the installed
  // one or says where it should be.
  build();
  // Per the comment above, the test program's folder has no manual beside it.
  element<QPushButton>("-URL_POMOC-")->click();
  if (installed_one) {
    ASSERT_EQ(dialogs_.addresses.size(), 1u);
    EXPECT_EQ(dialogs_.addresses[0], QUrl::fromLocalFile(q(manual_installed)));
  } else {
    EXPECT_TRUE(dialogs_.addresses.empty());
    ASSERT_EQ(dialogs_.warnings.size(), 1u);
    // The expected message is built from the running program's own folder.
    EXPECT_EQ(dialogs_.warnings[0], no_manual(QCoreApplication::applicationDirPath()));
  }
}

// "pomoc" opens the manual installed with the window program, under whatever
// prefix the program was installed or unpacked.
TEST_F(SettingsWindow, ManualIsFoundBesideTheInstalledWindowProgram) {
  for (const char* prefix : {"usr", "usr/local", "rozpakowany/usr"}) {
    const std::filesystem::path root = directory_ / prefix;
    // Program in <prefix>/libexec/punktomat and manual in <prefix>/share/doc/punktomat; the lookup
    // must find one from the other under any of these prefixes.
    std::filesystem::create_directories(root / "libexec/punktomat");
    std::filesystem::create_directories(root / "share/doc/punktomat");
    write_file(root / "share/doc/punktomat/podrecznik.html", "<html></html>");
    const QString manual = QString::fromStdString((root / "share/doc/punktomat/podrecznik.html").string());
    const QUrl address = manual_address(QString::fromStdString((root / "libexec/punktomat").string()));
    EXPECT_EQ(address, QUrl::fromLocalFile(manual)) << prefix;
  }

  // Without one installed, a build folder's program opens the copy beside it.
  std::filesystem::create_directories(directory_ / "build");
  write_file(directory_ / "build/podrecznik.html", "<html></html>");
  const QUrl address = manual_address(QString::fromStdString((directory_ / "build").string()));
  // An installed manual still wins over the build folder's copy.
  EXPECT_EQ(address, QFileInfo::exists(q(manual_installed))
                       ? QUrl::fromLocalFile(q(manual_installed))
                       : QUrl::fromLocalFile(QString::fromStdString((directory_ / "build/podrecznik.html").string())));
}

TEST_F(SettingsWindow, ClosingWritesEveryChangeToTheFile) {
  build("[System punktacji]\nlimit_remisow = 10\n[Kryteria]\nkryterium_rankingu = 0\n");
  // Shown first, so close acts on a visible window as it would for a user.
  window_->show();
  element<QRadioButton>("-PUNKTACJA_RADZIECKA-")->click();
  element<QLineEdit>("-LIMIT_REMISOW-")->setText("12");
  element<QRadioButton>("-ILORAZ_PUNKTOW-")->click();
  element<QCheckBox>("-RANKING-")->click();
  element<QCheckBox>("-TABELA_PELNA-")->click();
  element<QCheckBox>("-PIERWSZA_KOLUMNA-")->click();
  element<QLineEdit>("-SEPARATOR_WYNIKU-")->setText(":");
  element<QLineEdit>("-SEPARATOR_DANYCH-")->setText("50%");
  element<QRadioButton>("KOD-windows-1250")->click();
  element<QCheckBox>("-WYNIKOWE_KODOWANIE-")->click();
  window_->close();
  // close alone does not write; save_after_close writes the file and reports any failure through
  // dialogs_.warnings.
  save_after_close(state_, dialogs_);
  EXPECT_TRUE(dialogs_.warnings.empty());

  const std::string file = read_file(directory_ / "punktomat.ini");
  // Each row ends in "\n", so a longer value such as "limit_remisow = 120" would not match by
  // prefix.
  for (const char* row :
       {"punkty_za_zwyciestwo = 2\n", "system_radziecki = 1\n", "limit_remisow = 12\n", "liczba_punktow = 0\n",
        "iloraz_punktow = 1\n", "kryterium_rankingu = 1\n", "wynik_jako_tabela_pelna = 0\n",
        "pomin_1_kolumne_w_pliku_csv_z_danymi = 1\n", "separator_wyniku = :\n", "kodowanie_znakow = windows-1250\n",
        "takie_samo_kodowanie_wynikowe = 1\n"}) {
    EXPECT_NE(file.find(row), std::string::npos) << row << "\n" << file;
  }
  // Read back as the next start would: every value comes back, "%" included.
  const SettingsState new_value = start_settings(directory_);
  EXPECT_EQ(new_value.record.soviet_system, 1);
  EXPECT_EQ(new_value.record.draw_limit, 12);
  EXPECT_EQ(new_value.record.ranking_criterion, 1);
  EXPECT_EQ(new_value.record.input_csv_separator, "50%");
  EXPECT_EQ(new_value.record.character_encoding, "windows-1250");
}

TEST_F(SettingsWindow, FailedSaveIsReported) {
  build();
  // A directory with the target's name means the file cannot be written there.
  std::filesystem::create_directory(directory_ / "zajete.ini");
  // Redirects the save to the blocked path.
  state_.file = directory_ / "zajete.ini";
  window_->close();
  save_after_close(state_, dialogs_);
  ASSERT_EQ(dialogs_.warnings.size(), 1u);
  // The warning must name the file it failed to write.
  EXPECT_TRUE(dialogs_.warnings[0].contains("zajete.ini"));
}


// Greying out, size, the file dialog's folder, the Polish translation
TEST_F(SettingsWindow, DependentControlsAreGreyedOutWhileTheyHaveNoEffectAndKeepTheirValues) {
  build(
      "[Kryteria]\nkryterium_meczow_bezposrednich = 1\npowtarzaj_kryterium_meczow_bezposrednich = 1\n"
      "[System punktacji]\npunkty_za_zwyciestwo = 3\nlimit_remisow = 8\n");
  // Boxes that only matter while head-to-head is on.
  const std::vector<const char*> dependent = {"-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-", "-POWTARZAJ_MECZE_BEZPOSREDNIE-",
                                            "-MINI_2_ROZNICA_BRAMEK-", "-MINI_2_BRAMKI_WYJAZD-",
                                            "-MINI_2_BRAMKI_ZDOBYTE-", "-MINI_3_ROZNICA_BRAMEK-",
                                            "-MINI_3_BRAMKI_WYJAZD-", "-MINI_3_BRAMKI_ZDOBYTE-"};
  auto enabled = [&](bool expected) {
    for (const char* k : dependent) {
      EXPECT_EQ(element<QCheckBox>(k)->isEnabled(), expected) << k;
    }
  };
  QLineEdit* limit = element<QLineEdit>("-LIMIT_REMISOW-");
  enabled(true);
  // The draw limit is disabled because the Soviet system is not chosen.
  EXPECT_FALSE(limit->isEnabled());

  element<QCheckBox>("-MECZE_BEZPOSREDNIE-")->click();
  // Turning head-to-head off greys out its dependants.
  enabled(false);
  // A greyed-out box keeps its check and its stored value.
  EXPECT_TRUE(element<QCheckBox>("-POWTARZAJ_MECZE_BEZPOSREDNIE-")->isChecked());
  EXPECT_EQ(in_document("Kryteria", "powtarzaj_kryterium_meczow_bezposrednich"), "1");
  element<QCheckBox>("-MECZE_BEZPOSREDNIE-")->click();
  enabled(true);

  element<QRadioButton>("-PUNKTACJA_RADZIECKA-")->click();
  EXPECT_TRUE(limit->isEnabled());
  element<QRadioButton>("-PUNKTACJA_POLSKA-")->click();
  // Switching the system away greys out the limit again, while its text and the record keep 8.
  EXPECT_FALSE(limit->isEnabled());
  EXPECT_EQ(limit->text(), "8");
  EXPECT_EQ(state_.record.draw_limit, 8);

  // Started with head-to-head off and the Soviet system on.
  build("[Kryteria]\nkryterium_meczow_bezposrednich = 0\n[System punktacji]\nsystem_radziecki = 1\n");
  enabled(false);
  EXPECT_TRUE(element<QLineEdit>("-LIMIT_REMISOW-")->isEnabled());
}

TEST_F(SettingsWindow, WindowWorksAt1024x600) {
  build();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // The minimum size hint must fit within 1024x600, or the resize below could not give exactly
  // that size.
  EXPECT_LE(window_->minimumSizeHint().width(), 1024);
  EXPECT_LE(window_->minimumSizeHint().height(), 600);
  window_->resize(1024, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->size(), QSize(1024, 600));
  // Every tab's page can be scrolled to, the button included.
  for (int i = 0; i < 3; ++i) {
    window_->tabs()->setCurrentIndex(i);
    // Each tab page is a QScrollArea; a null cast fails the ASSERT.
    auto* scrolled = qobject_cast<QScrollArea*>(window_->tabs()->currentWidget());
    ASSERT_NE(scrolled, nullptr);
    EXPECT_LE(scrolled->width(), 1024);
  }
  // On "Tabele" the pane gives up room, so the button is in sight without scrolling.
  window_->tabs()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(element<QPushButton>("-TWORZ-TABELE-")->visibleRegion().isEmpty());
  const auto* scrolled = qobject_cast<QScrollArea*>(window_->tabs()->currentWidget());
  // A maximum of 0 means the page needs no vertical scrolling at this size.
  EXPECT_EQ(scrolled->verticalScrollBar()->maximum(), 0);
}

TEST_F(SettingsWindow, BrowseOpensInThePathsFolderOrElseTheLastFolderUsed) {
  build();
  std::filesystem::create_directories(directory_ / "ligi" / "stare");
  const QString leagues = QString::fromStdString((directory_ / "ligi").string());
  const QString old_values = QString::fromStdString((directory_ / "ligi" / "stare").string());
  QLineEdit* file = element<QLineEdit>("-WYBOR_PLIKU_CSV-");
  QPushButton* search = element<QPushButton>("Szukaj");

  // With the field empty, the first browse opens with no folder (""); the chosen file's folder is
  // then remembered as the last one used.
  dialogs_.file_to_choose = old_values + "/a.csv";
  search->click();
  EXPECT_EQ(dialogs_.choice_directory, "");
  // The folder of the path typed, even when the file is not there (yet).
  file->setText(" \"" + leagues + "/brak.csv\" ");
  // Cleared so this browse is cancelled and the remembered folder stays "stare".
  dialogs_.file_to_choose.clear();
  search->click();
  EXPECT_EQ(dialogs_.choice_directory, leagues);
  // A path in no existing folder: the last folder chosen, also in a new window.
  build();
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("/nie/ma/takiego/folderu/x.csv");
  element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(dialogs_.choice_directory, old_values);
  // Kept apart from punktomat.ini.
  window_->close();
  save_after_close(state_, dialogs_);
  // The remembered folder must not be written into punktomat.ini.
  EXPECT_EQ(read_file(directory_ / "punktomat.ini").find("stare"), std::string::npos);
}

TEST(QtTranslation, StandardDialogsSpeakPolishWhateverTheLocale) {
  // Makes sure an application object exists before any translation is loaded or looked up.
  application();
  // Fails when Qt's Polish catalogue cannot be loaded; the message names the package that provides
  // it.
  ASSERT_TRUE(load_qt_translation()) << "qt6-translations-l10n is missing";
  // Only checks that some translation exists, without fixing its exact text.
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Anuluj");
  EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "Select All"), "Zaznacz wszystko");
}

}  // namespace
}  // namespace punktomat::window
