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

const std::array<const char*, 10> kRadiaPunktacji = {
    "-PUNKTACJA_3-",         "-PUNKTACJA_2-",        "-PUNKTACJA_ALBANSKA-", "-PUNKTACJA_BULGARSKA-",
    "-PUNKTACJA_FRANCUSKA-", "-PUNKTACJA_GRECKA-",   "-PUNKTACJA_IRACKA-",   "-PUNKTACJA_IRLANDZKA-",
    "-PUNKTACJA_POLSKA-",    "-PUNKTACJA_RADZIECKA-"};

// The one checked radio among `klucze`, or "" when none is.
template <typename Test>
std::string Zaznaczone(Test& t, const std::vector<const char*>& klucze) {
  std::string wynik;
  for (const char* k : klucze) {
    if (t.template Element<QRadioButton>(k)->isChecked()) {
      EXPECT_EQ(wynik, "") << "two checked: " << wynik << " and " << k;
      wynik = k;
    }
  }
  return wynik;
}

class OknoUstawien : public OknoTest {
 public:
  using OknoTest::Element;
};

struct StartPunktacji {
  const char* ini;
  const char* radio;
};

TEST_F(OknoUstawien, ScoringRadioStartsFromFlagsAndPointsPerWin) {
  const std::vector<StartPunktacji> przypadki = {
      {"[System punktacji]\npunkty_za_zwyciestwo = 3\n", "-PUNKTACJA_3-"},
      {"[System punktacji]\npunkty_za_zwyciestwo = 2\n", "-PUNKTACJA_2-"},
      {"[System punktacji]\npunkty_za_zwyciestwo = 5\n", "-PUNKTACJA_2-"},
      {"[System punktacji]\npunkty_za_zwyciestwo = 2\nsystem_grecki = 1\n", "-PUNKTACJA_GRECKA-"},
      // Polish comes first in the file but after Greek in the layout.
      {"[System punktacji]\nsystem_polski = 1\nsystem_grecki = 1\n", "-PUNKTACJA_POLSKA-"},
      {"[System punktacji]\nsystem_albanski = 1\nsystem_radziecki = 2\n", "-PUNKTACJA_RADZIECKA-"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.ini);
    Zbuduj(p.ini);
    EXPECT_EQ(Zaznaczone(*this, {kRadiaPunktacji.begin(), kRadiaPunktacji.end()}), p.radio);
  }
  // Showing one radio does not touch the flags: scoring follows both until a click.
  Zbuduj("[System punktacji]\nsystem_polski = 1\nsystem_grecki = 1\n");
  EXPECT_EQ(stan_.rekord.system_polski, 1);
  EXPECT_EQ(stan_.rekord.system_grecki, 1);
}

TEST_F(OknoUstawien, PrimaryAndEncodingRadiosStartFromTheFile) {
  const std::vector<const char*> podstawowe = {"-LICZBA_PUNKTOW-", "-SREDNIA_PUNKTOW-", "-ILORAZ_PUNKTOW-"};
  Zbuduj("[Kryteria]\nliczba_punktow = 0\nsrednia_punktow = 1\n");
  EXPECT_EQ(Zaznaczone(*this, podstawowe), "-SREDNIA_PUNKTOW-");
  Zbuduj("[Kryteria]\nliczba_punktow = 1\niloraz_punktow = 1\n");
  EXPECT_EQ(Zaznaczone(*this, podstawowe), "-ILORAZ_PUNKTOW-");
  Zbuduj("[Kryteria]\nliczba_punktow = 0\n");
  EXPECT_EQ(Zaznaczone(*this, podstawowe), "");

  const std::vector<const char*> kodowania = {
      "KOD-utf-8-sig",    "KOD-windows-1250", "KOD-mac_latin2", "KOD-iso-8859-2", "KOD-windows-1251",
      "KOD-windows-1252", "KOD-windows-1257", "KOD-iso-8859-1", "KOD-ascii",      "-INNY-KOD-"};
  Zbuduj("");
  EXPECT_EQ(Zaznaczone(*this, kodowania), "KOD-utf-8-sig");
  EXPECT_EQ(Element<QLineEdit>("-INNY_KOD-WARTOSC-")->text(), "");
  Zbuduj("[Oznaczenia]\nkodowanie_znakow = mac_latin2\n");
  EXPECT_EQ(Zaznaczone(*this, kodowania), "KOD-mac_latin2");
  EXPECT_EQ(Element<QLineEdit>("-INNY_KOD-WARTOSC-")->text(), "");
  // Only an exact name selects a named radio.
  Zbuduj("[Oznaczenia]\nkodowanie_znakow = UTF-8-SIG\n");
  EXPECT_EQ(Zaznaczone(*this, kodowania), "-INNY-KOD-");
  EXPECT_EQ(Element<QLineEdit>("-INNY_KOD-WARTOSC-")->text(), "UTF-8-SIG");
}

TEST_F(OknoUstawien, FieldsStartFromTheFileAndFileFieldsStartEmpty) {
  Zbuduj(
      "[System punktacji]\nlimit_remisow = 7\n[Oznaczenia]\nseparator_wyniku = :\noznaczenie_walkowera =\n"
      "separator_danych_w_pliku_csv_z_danymi = ,\n");
  EXPECT_EQ(Element<QLineEdit>("-LIMIT_REMISOW-")->text(), "7");
  EXPECT_EQ(Element<QLineEdit>("-SEPARATOR_WYNIKU-")->text(), ":");
  EXPECT_EQ(Element<QLineEdit>("-OZNACZENIE_WALKOWERA-")->text(), "");
  EXPECT_EQ(Element<QLineEdit>("-SEPARATOR_DANYCH-")->text(), ",");
  EXPECT_EQ(Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->text(), "");
  EXPECT_EQ(Element<QLineEdit>("-WYKLUCZENI-")->text(), "");
  EXPECT_EQ(okno_->windowTitle(), "Punktomat");
  const QTabWidget* zakladki = Element<QTabWidget>("-TABGROUP-");
  ASSERT_EQ(zakladki->count(), 3);
  // The "&" only underlines the letter of the Alt shortcut.
  EXPECT_EQ(zakladki->tabText(0), "&Kryteria");
  EXPECT_EQ(zakladki->tabText(1), "&Tabele");
  EXPECT_EQ(zakladki->tabText(2), "&Ustawienia");
}

// Every check box, the setting behind it and the section it is stored in.
struct Pole {
  const char* klucz;
  const char* sekcja;
  const char* ustawienie;
};
const std::vector<Pole> kPola = {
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

TEST_F(OknoUstawien, EveryCheckBoxWritesItsOwnSettingAtOnce) {
  Zbuduj();
  ASSERT_EQ(okno_->findChildren<QCheckBox*>().size(), static_cast<qsizetype>(kPola.size()));
  for (const Pole& p : kPola) {
    SCOPED_TRACE(p.klucz);
    QCheckBox* pole = Element<QCheckBox>(p.klucz);
    ASSERT_NE(pole, nullptr);
    const bool bylo = pole->isChecked();
    EXPECT_EQ(WDokumencie(p.sekcja, p.ustawienie), bylo ? "1" : "0");
    pole->click();
    EXPECT_EQ(WDokumencie(p.sekcja, p.ustawienie), bylo ? "0" : "1");
    pole->click();
    EXPECT_EQ(WDokumencie(p.sekcja, p.ustawienie), bylo ? "1" : "0");
  }
  // And the record, for the boxes that raise no event of their own elsewhere.
  Element<QCheckBox>("-RANKING-")->click();
  EXPECT_EQ(stan_.rekord.kryterium_rankingu, 1);
  Element<QCheckBox>("-MINI_3_BRAMKI_ZDOBYTE-")->click();
  EXPECT_EQ(stan_.rekord.kryterium_bramek_zdobytych_w_minitabelce[1], 1);
  Element<QCheckBox>("-MINI_2_BRAMKI_ZDOBYTE-")->click();
  EXPECT_EQ(stan_.rekord.kryterium_bramek_zdobytych_w_minitabelce[0], 1);
}

TEST_F(OknoUstawien, APresetSetsTheControlsAndAChangeLeavesIt) {
  Zbuduj();
  auto* wybor = Element<QComboBox>("-REGULAMIN-");
  ASSERT_NE(wybor, nullptr);
  EXPECT_EQ(wybor->currentText(), "własne ustawienia");
  const int indeks = wybor->findData(QStringLiteral("premier-league"));
  ASSERT_GT(indeks, 0);
  wybor->setCurrentIndex(indeks);
  emit wybor->activated(indeks);
  EXPECT_FALSE(Element<QCheckBox>("-ZWYCIESTWA-")->isChecked());
  EXPECT_TRUE(Element<QCheckBox>("-MINI_2_BRAMKI_WYJAZD-")->isChecked());
  EXPECT_FALSE(Element<QCheckBox>("-MINI_2_ROZNICA_BRAMEK-")->isChecked());
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, bramki_zdobyte, mecze_bezposrednie");
  EXPECT_EQ(WDokumencie("Kryteria", "kryterium_liczby_zwyciestw"), "0");
  EXPECT_EQ(WDokumencie("Kryteria", "regulamin"), "premier-league");
  EXPECT_FALSE(Element<QLabel>("-UWAGI_REGULAMINU-")->text().isEmpty());

  Element<QCheckBox>("-ZWYCIESTWA-")->click();
  EXPECT_EQ(wybor->currentIndex(), 0);
  EXPECT_EQ(WDokumencie("Kryteria", "regulamin"), "");
  EXPECT_EQ(WDokumencie("Kryteria", "kryterium_liczby_zwyciestw"), "1");
}

TEST_F(OknoUstawien, TheOrderDialogShowsTheListAndItsAnswerGoesIntoTheSettings) {
  Zbuduj("[Kryteria]\nkolejnosc_kryteriow = zwyciestwa, mecze_bezposrednie\nkryterium_liczby_zwyciestw = 1\n");
  auto* opis = Element<QLabel>("-KOLEJNOSC_OPIS-");
  EXPECT_EQ(opis->text(), "Kolejność własna: zwycięstwa, mecze bezpośrednie, różnica bramek, bramki zdobyte, "
                          "zwycięstwa na wyjeżdzie");

  // Cancelled: nothing changes, whatever was done inside.
  dialogi_.kolejnosc = [](OknoKolejnosci& okno) {
    okno.PrzywrocStala();
    return false;
  };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_kryteriow"), "zwyciestwa, mecze_bezposrednie");

  // The list as the dialog starts, then goal difference up to the top and the
  // fewer-conceded criterion switched on inside it.
  std::vector<QString> pokazane;
  dialogi_.kolejnosc = [&](OknoKolejnosci& okno) {
    QListWidget* lista = okno.Lista();
    for (int i = 0; i < lista->count(); ++i) {
      pokazane.push_back(lista->item(i)->text() + (lista->item(i)->checkState() == Qt::Checked ? "+" : ""));
    }
    lista->setCurrentRow(3);
    okno.findChild<QPushButton*>("-KOLEJNOSC_W_GORE-")->click();
    okno.Przesun(-1);
    okno.Przesun(-1);
    okno.Przesun(-1);  // already at the top: stays
    lista->item(6)->setCheckState(Qt::Checked);
    return true;
  };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  ASSERT_EQ(pokazane.size(), 12u);
  EXPECT_EQ(pokazane[0], "zwycięstwa+");
  EXPECT_EQ(pokazane[1], "mecze bezpośrednie+");
  EXPECT_EQ(pokazane[2], "iloraz bramek");
  EXPECT_EQ(pokazane[3], "różnica bramek+");
  EXPECT_EQ(pokazane[6], "mniej bramek straconych");
  EXPECT_EQ(pokazane[11], "losowanie");
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, zwyciestwa");
  EXPECT_EQ(WDokumencie("Kryteria", "kryterium_mniej_bramek_straconych"), "1");
  EXPECT_TRUE(Element<QCheckBox>("-MNIEJ_BRAMEK_STRACONYCH-")->isChecked());
  EXPECT_EQ(opis->text(), "Kolejność własna: różnica bramek, zwycięstwa, mecze bezpośrednie, bramki zdobyte, "
                          "mniej bramek straconych, zwycięstwa na wyjeżdzie");

  // Back to the fixed order: the key is emptied, so the file reads as before.
  dialogi_.kolejnosc = [](OknoKolejnosci& okno) {
    okno.findChild<QPushButton*>("-KOLEJNOSC_STALA-")->click();
    return true;
  };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_kryteriow"), "");
  EXPECT_TRUE(opis->text().startsWith("Kolejność stała: mecze bezpośrednie, różnica bramek"));
}

// Moving a switched-off criterion changes no order that acts: the label keeps
// saying the fixed order; moving a switched-on one makes it the user's own.
TEST_F(OknoUstawien, MovingASwitchedOffCriterionKeepsTheFixedOrderLabel) {
  Zbuduj();
  auto* label = Element<QLabel>("-KOLEJNOSC_OPIS-");
  ASSERT_TRUE(label->text().startsWith(QString::fromUtf8("Kolejność stała: "))) << label->text().toStdString();
  const QString applied = label->text().mid(label->text().indexOf(':'));
  const struct {
    int row;  // moved one up in the dialog's list
    bool own;
  } cases[] = {
      {1, false},  // goal ratio, switched off by default, up above head-to-head
      {2, true},   // goal difference, switched on, up above goal ratio and head-to-head
  };
  for (const auto& c : cases) {
    dialogi_.kolejnosc = [&](OknoKolejnosci& okno) {
      okno.Lista()->setCurrentRow(c.row);
      okno.Przesun(-1);
      okno.Przesun(-1);
      return true;
    };
    Element<QPushButton>("-KOLEJNOSC-")->click();
    EXPECT_EQ(label->text().startsWith(QString::fromUtf8("Kolejność własna: ")), c.own) << label->text().toStdString();
    EXPECT_EQ(label->text().mid(label->text().indexOf(':')) == applied, !c.own) << label->text().toStdString();
  }
}

// The presets list: the Polish competitions first, each group by its Polish name.
TEST_F(OknoUstawien, PresetsListPolishCompetitionsFirstByName) {
  Zbuduj();
  auto* list = Element<QComboBox>("-REGULAMIN-");
  ASSERT_GT(list->count(), 4);
  EXPECT_EQ(list->itemText(0), QString::fromUtf8("własne ustawienia"));
  EXPECT_EQ(list->itemData(1).toString(), "i-liga");
  EXPECT_EQ(list->itemData(2).toString(), "ekstraklasa");
  EXPECT_EQ(list->itemData(3).toString(), "pzpn-okregowa");
  text::PolskiPorzadek order;
  for (int i = 5; i < list->count(); ++i) {
    EXPECT_LT(order.porownaj(list->itemText(i - 1).toStdString(), list->itemText(i).toStdString()), 0)
        << list->itemText(i - 1).toStdString() << " / " << list->itemText(i).toStdString();
  }
}

TEST_F(OknoUstawien, AnUnchangedOrderKeepsThePresetAndItsList) {
  Zbuduj();
  auto* wybor = Element<QComboBox>("-REGULAMIN-");
  const int indeks = wybor->findData(QStringLiteral("premier-league"));
  wybor->setCurrentIndex(indeks);
  emit wybor->activated(indeks);
  dialogi_.kolejnosc = [](OknoKolejnosci&) { return true; };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(wybor->currentIndex(), indeks);
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, bramki_zdobyte, mecze_bezposrednie");
  // A change of order made in the dialog leaves the preset.
  dialogi_.kolejnosc = [](OknoKolejnosci& okno) {
    okno.Lista()->setCurrentRow(2);
    okno.Przesun(-1);
    return true;
  };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(wybor->currentIndex(), 0);
  EXPECT_EQ(WDokumencie("Kryteria", "regulamin"), "");
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_kryteriow"), "roznica_bramek, mecze_bezposrednie, bramki_zdobyte");
}

TEST_F(OknoUstawien, TheDialogsSecondListSetsTheMiniTableOrder) {
  Zbuduj("[Kryteria]\nkolejnosc_minitabeli = bramki_zdobyte\n");
  std::vector<league::Criterion> shown;
  dialogi_.kolejnosc = [&](OknoKolejnosci& okno) {
    shown = okno.head_to_head_order();
    okno.head_to_head_list()->setCurrentRow(2);  // away goals
    okno.move_head_to_head(-1);
    okno.move_head_to_head(-1);
    okno.move_head_to_head(-1);  // already at the top: stays
    return true;
  };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(shown, (std::vector<league::Criterion>{league::Criterion::goals_for, league::Criterion::goal_difference,
                                                   league::Criterion::away_goals}));
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_minitabeli"), "bramki_wyjazdowe, bramki_zdobyte");
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_kryteriow"), "");
  // The fixed order empties both lists; a cancelled dialog changes nothing.
  dialogi_.kolejnosc = [](OknoKolejnosci& okno) {
    okno.PrzywrocStala();
    return false;
  };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_minitabeli"), "bramki_wyjazdowe, bramki_zdobyte");
  dialogi_.kolejnosc = [](OknoKolejnosci& okno) {
    okno.PrzywrocStala();
    return true;
  };
  Element<QPushButton>("-KOLEJNOSC-")->click();
  EXPECT_EQ(WDokumencie("Kryteria", "kolejnosc_minitabeli"), "");
}

TEST_F(OknoUstawien, CheckBoxesShowTheFileAndAFlagOfTwoBecomesOne) {
  Zbuduj(
      "[Kryteria]\nkryterium_meczow_bezposrednich = 1\n"
      "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = 0\n"
      "kryterium_rankingu = 2\nkryterium_losowania = 0\n[Tabele]\nwynik_jako_tabela_pelna = -3\n");
  EXPECT_TRUE(Element<QCheckBox>("-MECZE_BEZPOSREDNIE-")->isChecked());
  EXPECT_FALSE(Element<QCheckBox>("-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-")->isChecked());
  EXPECT_TRUE(Element<QCheckBox>("-RANKING-")->isChecked());
  EXPECT_FALSE(Element<QCheckBox>("-LOSOWANIE-")->isChecked());
  EXPECT_TRUE(Element<QCheckBox>("-TABELA_PELNA-")->isChecked());
  EXPECT_EQ(stan_.rekord.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie, 0);
  EXPECT_EQ(stan_.rekord.kryterium_rankingu, 1);
  EXPECT_EQ(WDokumencie("Kryteria", "kryterium_rankingu"), "1");
  EXPECT_EQ(stan_.rekord.wynik_jako_tabela_pelna, 1);
  EXPECT_EQ(WDokumencie("Tabele", "wynik_jako_tabela_pelna"), "1");
}

TEST_F(OknoUstawien, EachScoringRadioWritesItsNineValues) {
  struct Oczekiwane {
    Int ppw;
    const char* flaga;  // nullptr: all eight 0
  };
  const std::array<Oczekiwane, 10> oczekiwane = {{{3, nullptr},
                                                  {2, nullptr},
                                                  {2, "system_albanski"},
                                                  {2, "system_bulgarski"},
                                                  {2, "system_francuski"},
                                                  {3, "system_grecki"},
                                                  {3, "system_iracki"},
                                                  {3, "system_irlandzki"},
                                                  {2, "system_polski"},
                                                  {2, "system_radziecki"}}};
  const std::array<const char*, 8> flagi = {"system_polski", "system_albanski", "system_bulgarski", "system_francuski",
                                            "system_grecki", "system_iracki",   "system_irlandzki", "system_radziecki"};
  // Every flag on and an odd points per win, so each click has all nine to set.
  std::string ini = "[System punktacji]\npunkty_za_zwyciestwo = 5\n";
  for (const char* f : flagi) {
    ini += std::string(f) + " = 1\n";
  }
  for (std::size_t i = 0; i < kRadiaPunktacji.size(); ++i) {
    SCOPED_TRACE(kRadiaPunktacji[i]);
    Zbuduj(ini);
    Element<QRadioButton>(kRadiaPunktacji[i])->click();
    EXPECT_EQ(stan_.rekord.punkty_za_zwyciestwo, oczekiwane[i].ppw);
    EXPECT_EQ(WDokumencie("System punktacji", "punkty_za_zwyciestwo"), std::to_string(oczekiwane[i].ppw));
    const std::array<Int, 8> rekord = {stan_.rekord.system_polski,    stan_.rekord.system_albanski,
                                       stan_.rekord.system_bulgarski, stan_.rekord.system_francuski,
                                       stan_.rekord.system_grecki,    stan_.rekord.system_iracki,
                                       stan_.rekord.system_irlandzki, stan_.rekord.system_radziecki};
    for (std::size_t f = 0; f < flagi.size(); ++f) {
      const bool wlasna = oczekiwane[i].flaga != nullptr && std::string(oczekiwane[i].flaga) == flagi[f];
      EXPECT_EQ(rekord[f], wlasna ? 1 : 0) << flagi[f];
      EXPECT_EQ(WDokumencie("System punktacji", flagi[f]), wlasna ? "1" : "0") << flagi[f];
    }
  }
  // A click on the radio already selected sets its values again.
  Zbuduj("[System punktacji]\npunkty_za_zwyciestwo = 3\nsystem_iracki = 0\n");
  stan_.rekord.punkty_za_zwyciestwo = 7;
  Element<QRadioButton>("-PUNKTACJA_3-")->click();
  EXPECT_EQ(stan_.rekord.punkty_za_zwyciestwo, 3);
}

TEST_F(OknoUstawien, PrimaryRadioWritesAllThreeFlags) {
  Zbuduj("[Kryteria]\nliczba_punktow = 1\nsrednia_punktow = 1\niloraz_punktow = 1\n");
  Element<QRadioButton>("-SREDNIA_PUNKTOW-")->click();
  EXPECT_EQ(stan_.rekord.liczba_punktow, 0);
  EXPECT_EQ(stan_.rekord.srednia_punktow, 1);
  EXPECT_EQ(stan_.rekord.iloraz_punktow, 0);
  EXPECT_EQ(WDokumencie("Kryteria", "liczba_punktow"), "0");
  EXPECT_EQ(WDokumencie("Kryteria", "srednia_punktow"), "1");
  EXPECT_EQ(WDokumencie("Kryteria", "iloraz_punktow"), "0");
  Element<QRadioButton>("-ILORAZ_PUNKTOW-")->click();
  EXPECT_EQ(stan_.rekord.srednia_punktow, 0);
  EXPECT_EQ(stan_.rekord.iloraz_punktow, 1);
}

TEST_F(OknoUstawien, DrawLimitTakesOnlyWholeIntegerTexts) {
  // The field takes typing only while the system that uses it is chosen.
  Zbuduj("[System punktacji]\nsystem_radziecki = 1\n");
  QLineEdit* limit = Element<QLineEdit>("-LIMIT_REMISOW-");
  limit->selectAll();
  QTest::keyClicks(limit, "12");
  EXPECT_EQ(stan_.rekord.limit_remisow, 12);
  EXPECT_EQ(WDokumencie("System punktacji", "limit_remisow"), "12");
  limit->setText("1a");
  EXPECT_EQ(stan_.rekord.limit_remisow, 12);
  limit->clear();
  EXPECT_EQ(stan_.rekord.limit_remisow, 12);
  limit->setText("2.5");
  EXPECT_EQ(stan_.rekord.limit_remisow, 12);
  EXPECT_EQ(WDokumencie("System punktacji", "limit_remisow"), "12");
  limit->setText(" -3 ");
  EXPECT_EQ(stan_.rekord.limit_remisow, -3);
}

TEST_F(OknoUstawien, TextFieldsAreStoredExactly) {
  Zbuduj();
  struct Przypadek {
    const char* klucz;
    const char* ustawienie;
    const std::string* rekord;
  };
  const std::array<Przypadek, 3> pola = {{
      {"-SEPARATOR_WYNIKU-", "separator_wyniku", &stan_.rekord.separator_wyniku},
      {"-OZNACZENIE_WALKOWERA-", "oznaczenie_walkowera", &stan_.rekord.oznaczenie_walkowera},
      {"-SEPARATOR_DANYCH-", "separator_danych_w_pliku_csv_z_danymi",
       &stan_.rekord.separator_danych_w_pliku_csv_z_danymi},
  }};
  for (const auto& p : pola) {
    SCOPED_TRACE(p.klucz);
    QLineEdit* pole = Element<QLineEdit>(p.klucz);
    for (const char* tekst : {" : ", "", "\t", "ż"}) {
      pole->setText(QString::fromUtf8(tekst));
      EXPECT_EQ(*p.rekord, tekst);
      EXPECT_EQ(WDokumencie("Oznaczenia", p.ustawienie), tekst);
    }
  }
}

TEST_F(OknoUstawien, ExcludedTeamsFollowTheField) {
  Zbuduj();
  QLineEdit* pole = Element<QLineEdit>("-WYKLUCZENI-");
  struct Przypadek {
    const char* tekst;
    std::vector<Int> lista;
  };
  const std::vector<Przypadek> przypadki = {
      {"5,18", {5, 18}}, {"5, 18", {5, 18}}, {"5,18,", {}},     {"5,,18", {}},
      {"", {}},          {"7,7", {7, 7}},    {"0,-2", {0, -2}}, {"3,x", {}},
  };
  for (const auto& p : przypadki) {
    pole->setText(QString::fromUtf8(p.tekst));
    EXPECT_EQ(okno_->BiezaceZlecenie().wykluczeni, p.lista) << p.tekst;
  }
  // Not a setting of the file.
  pole->setText("4");
  EXPECT_EQ(stan_.dokument.tekst().find("wykluczeni"), std::string::npos);
}

TEST_F(OknoUstawien, OtherEncodingIsTakenOnlyWhenInneIsClicked) {
  Zbuduj();
  QLineEdit* inny = Element<QLineEdit>("-INNY_KOD-WARTOSC-");
  QTest::keyClicks(inny, "utf 16");
  EXPECT_EQ(stan_.rekord.kodowanie_znakow, "utf-8-sig");
  Element<QRadioButton>("-INNY-KOD-")->click();
  EXPECT_EQ(stan_.rekord.kodowanie_znakow, "utf-16");
  EXPECT_EQ(WDokumencie("Oznaczenia", "kodowanie_znakow"), "utf-16");
  // A second click on the selected "inne" takes the new text.
  inny->setText("cp 852 x");
  Element<QRadioButton>("-INNY-KOD-")->click();
  EXPECT_EQ(stan_.rekord.kodowanie_znakow, "cp-852-x");
  Element<QRadioButton>("KOD-iso-8859-2")->click();
  EXPECT_EQ(stan_.rekord.kodowanie_znakow, "iso-8859-2");
  EXPECT_EQ(WDokumencie("Oznaczenia", "kodowanie_znakow"), "iso-8859-2");
}

TEST_F(OknoUstawien, OutputEncodingFollowsTheRadiosWhenAppliedToOutput) {
  Zbuduj();
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "utf-8");
  Element<QRadioButton>("KOD-windows-1250")->click();
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "utf-8");
  Element<QCheckBox>("-WYNIKOWE_KODOWANIE-")->click();
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "windows-1250");
  Element<QRadioButton>("KOD-mac_latin2")->click();
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "mac_latin2");
  Element<QRadioButton>("KOD-utf-8-sig")->click();
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "utf-8");
  Element<QLineEdit>("-INNY_KOD-WARTOSC-")->setText("utf 16");
  Element<QRadioButton>("-INNY-KOD-")->click();
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "utf-16");
  Element<QCheckBox>("-WYNIKOWE_KODOWANIE-")->click();
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "utf-8");

  // Checked in the file as 2: shown checked, so the output follows the input.
  Zbuduj("[Oznaczenia]\nkodowanie_znakow = windows-1257\ntakie_samo_kodowanie_wynikowe = 2\n");
  EXPECT_EQ(KodowanieWynikowe(stan_.rekord), "windows-1257");
}

TEST_F(OknoUstawien, FileFieldSetsPathAndLeagueNameFromTypingBrowsingAndDropping) {
  Zbuduj();
  QLineEdit* plik = Element<QLineEdit>("-WYBOR_PLIKU_CSV-");
  plik->setText("D:/wyniki/liga.csv.csv");
  EXPECT_EQ(okno_->BiezaceZlecenie().plik, "D:/wyniki/liga.csv.csv");
  EXPECT_EQ(okno_->BiezaceZlecenie().liga, "liga");

  dialogi_.plik_do_wyboru = "/home/ktos/Ligi/okręgowa.csv";
  Element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(dialogi_.wyborow, 1);
  EXPECT_EQ(plik->text(), dialogi_.plik_do_wyboru);
  EXPECT_EQ(okno_->BiezaceZlecenie().liga, "okręgowa");
  // Cancelling the dialog keeps the field.
  dialogi_.plik_do_wyboru.clear();
  Element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(okno_->BiezaceZlecenie().liga, "okręgowa");

  auto upusc = [&](const QString& sciezka) {
    QMimeData dane;
    dane.setUrls({QUrl::fromLocalFile(sciezka)});
    QDragEnterEvent wejscie(QPoint(5, 5), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(okno_.get(), &wejscie);
    if (wejscie.isAccepted()) {
      QDropEvent upuszczenie(QPointF(5, 5), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(okno_.get(), &upuszczenie);
    }
    return wejscie.isAccepted();
  };
  EXPECT_FALSE(upusc("/tmp/notatki.txt"));
  EXPECT_EQ(okno_->BiezaceZlecenie().liga, "okręgowa");
  EXPECT_TRUE(upusc("/tmp/Puchar.CSV"));
  EXPECT_EQ(okno_->BiezaceZlecenie().plik, "/tmp/Puchar.CSV");
  EXPECT_EQ(okno_->BiezaceZlecenie().liga, "Puchar.CSV");
}

TEST_F(OknoUstawien, StartUpProblemIsShownOnce) {
  Zbuduj("[Kryteria]\nto nie jest wiersz ustawien\n");
  ASSERT_FALSE(stan_.problem.empty());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogi_.ostrzezenia.size(), 1u);
  EXPECT_EQ(dialogi_.ostrzezenia[0], QString::fromStdString(stan_.problem));

  dialogi_.ostrzezenia.clear();
  Zbuduj("[Kryteria]\n");
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogi_.ostrzezenia.empty());
}

// Author, contact and home page are values of the build; left empty, the
// frame says who sets them and "strona www" says there is no address, instead
// of showing or opening a made-up one.
TEST(WartoscInformacji, TheBuildsValueOrWhoSetsIt) {
  EXPECT_EQ(WartoscInformacji("Jan Kowalski"), "Jan Kowalski");
  EXPECT_EQ(WartoscInformacji("https://example.net/punktomat/issues"), "https://example.net/punktomat/issues");
  EXPECT_EQ(WartoscInformacji(""), QString::fromUtf8("nie podano (ustala wydawca pakietu)"));
}

TEST_F(OknoUstawien, InformationFrameAndWebButtons) {
  Zbuduj();
  std::vector<QString> teksty;
  for (const QLabel* l : okno_->findChildren<QLabel*>()) {
    teksty.push_back(l->text());
  }
  const auto jest = [&](const QString& t) { return std::find(teksty.begin(), teksty.end(), t) != teksty.end(); };
  EXPECT_TRUE(jest("wersja: 1.11"));
  EXPECT_TRUE(jest("data: 2022-06-20"));
  EXPECT_TRUE(jest("autor: " + WartoscInformacji(autor)));
  EXPECT_TRUE(jest("kontakt: " + WartoscInformacji(kontakt)));

  Element<QPushButton>("-URL_STRONA-")->click();
  if (strona_domowa.empty()) {
    EXPECT_TRUE(AdresStronyDomowej().isEmpty());
    EXPECT_TRUE(dialogi_.adresy.empty());
    ASSERT_EQ(dialogi_.ostrzezenia.size(), 1u);
    EXPECT_EQ(dialogi_.ostrzezenia[0], BrakStronyDomowej());
    return;
  }
  ASSERT_EQ(dialogi_.adresy.size(), 1u);
  EXPECT_EQ(dialogi_.adresy[0], AdresStronyDomowej());
  EXPECT_TRUE(AdresStronyDomowej().isValid());
  EXPECT_TRUE(AdresStronyDomowej().scheme().startsWith("http"));
  EXPECT_TRUE(dialogi_.ostrzezenia.empty());

  dialogi_.adres_otwiera_sie = false;
  Element<QPushButton>("-URL_STRONA-")->click();
  ASSERT_EQ(dialogi_.ostrzezenia.size(), 1u);
  EXPECT_TRUE(dialogi_.ostrzezenia[0].contains(AdresStronyDomowej().toString(QUrl::PreferLocalFile)));
}

// "pomoc": the installed manual, else the copy the build puts beside its
// programs, else a message saying where the manual should be.
TEST_F(OknoUstawien, HelpOpensTheManualBesideTheProgramOrSaysWhereItShouldBe) {
  const bool zainstalowany = QFileInfo::exists(Q(podrecznik_zainstalowany));
  const QString budowanie = QString::fromStdString(std::filesystem::path(PUNKTOMAT_EXE).parent_path().string());
  const QUrl z_budowania = AdresPodrecznika(budowanie);
  ASSERT_TRUE(z_budowania.isLocalFile());
  EXPECT_TRUE(QFileInfo(z_budowania.toLocalFile()).isFile()) << z_budowania.toString().toStdString();
  EXPECT_EQ(z_budowania.toLocalFile(),
            zainstalowany ? Q(podrecznik_zainstalowany) : QDir(budowanie).filePath("podrecznik.html"));

  const QString pusty = QString::fromStdString(katalog_.string());
  EXPECT_EQ(AdresPodrecznika(pusty).isEmpty(), !zainstalowany);
  const QString komunikat = BrakPodrecznika(pusty);
  EXPECT_TRUE(komunikat.contains(Q(podrecznik_zainstalowany))) << komunikat.toStdString();
  EXPECT_TRUE(komunikat.contains(QDir(pusty).filePath("podrecznik.html"))) << komunikat.toStdString();

  // The test program is not beside the manual: the button opens the installed
  // one or says where it should be.
  Zbuduj();
  Element<QPushButton>("-URL_POMOC-")->click();
  if (zainstalowany) {
    ASSERT_EQ(dialogi_.adresy.size(), 1u);
    EXPECT_EQ(dialogi_.adresy[0], QUrl::fromLocalFile(Q(podrecznik_zainstalowany)));
  } else {
    EXPECT_TRUE(dialogi_.adresy.empty());
    ASSERT_EQ(dialogi_.ostrzezenia.size(), 1u);
    EXPECT_EQ(dialogi_.ostrzezenia[0], BrakPodrecznika(QCoreApplication::applicationDirPath()));
  }
}

// "pomoc" opens the manual installed with the window program, under whatever
// prefix the program was installed or unpacked.
TEST_F(OknoUstawien, ManualIsFoundBesideTheInstalledWindowProgram) {
  for (const char* prefiks : {"usr", "usr/local", "rozpakowany/usr"}) {
    const std::filesystem::path korzen = katalog_ / prefiks;
    std::filesystem::create_directories(korzen / "libexec/punktomat");
    std::filesystem::create_directories(korzen / "share/doc/punktomat");
    WriteFile(korzen / "share/doc/punktomat/podrecznik.html", "<html></html>");
    const QString podrecznik = QString::fromStdString((korzen / "share/doc/punktomat/podrecznik.html").string());
    const QUrl adres = AdresPodrecznika(QString::fromStdString((korzen / "libexec/punktomat").string()));
    EXPECT_EQ(adres, QUrl::fromLocalFile(podrecznik)) << prefiks;
  }

  // Without one installed, a build folder's program opens the copy beside it.
  std::filesystem::create_directories(katalog_ / "build");
  WriteFile(katalog_ / "build/podrecznik.html", "<html></html>");
  const QUrl adres = AdresPodrecznika(QString::fromStdString((katalog_ / "build").string()));
  EXPECT_EQ(adres, QFileInfo::exists(Q(podrecznik_zainstalowany))
                       ? QUrl::fromLocalFile(Q(podrecznik_zainstalowany))
                       : QUrl::fromLocalFile(QString::fromStdString((katalog_ / "build/podrecznik.html").string())));
}

TEST_F(OknoUstawien, ClosingWritesEveryChangeToTheFile) {
  Zbuduj("[System punktacji]\nlimit_remisow = 10\n[Kryteria]\nkryterium_rankingu = 0\n");
  okno_->show();
  Element<QRadioButton>("-PUNKTACJA_RADZIECKA-")->click();
  Element<QLineEdit>("-LIMIT_REMISOW-")->setText("12");
  Element<QRadioButton>("-ILORAZ_PUNKTOW-")->click();
  Element<QCheckBox>("-RANKING-")->click();
  Element<QCheckBox>("-TABELA_PELNA-")->click();
  Element<QCheckBox>("-PIERWSZA_KOLUMNA-")->click();
  Element<QLineEdit>("-SEPARATOR_WYNIKU-")->setText(":");
  Element<QLineEdit>("-SEPARATOR_DANYCH-")->setText("50%");
  Element<QRadioButton>("KOD-windows-1250")->click();
  Element<QCheckBox>("-WYNIKOWE_KODOWANIE-")->click();
  okno_->close();
  ZapiszPoZamknieciu(stan_, dialogi_);
  EXPECT_TRUE(dialogi_.ostrzezenia.empty());

  const std::string plik = ReadFile(katalog_ / "punktomat.ini");
  for (const char* wiersz :
       {"punkty_za_zwyciestwo = 2\n", "system_radziecki = 1\n", "limit_remisow = 12\n", "liczba_punktow = 0\n",
        "iloraz_punktow = 1\n", "kryterium_rankingu = 1\n", "wynik_jako_tabela_pelna = 0\n",
        "pomin_1_kolumne_w_pliku_csv_z_danymi = 1\n", "separator_wyniku = :\n", "kodowanie_znakow = windows-1250\n",
        "takie_samo_kodowanie_wynikowe = 1\n"}) {
    EXPECT_NE(plik.find(wiersz), std::string::npos) << wiersz << "\n" << plik;
  }
  // Read back as the next start would: every value comes back, "%" included.
  const StanUstawien nowy = UruchomUstawienia(katalog_);
  EXPECT_EQ(nowy.rekord.system_radziecki, 1);
  EXPECT_EQ(nowy.rekord.limit_remisow, 12);
  EXPECT_EQ(nowy.rekord.kryterium_rankingu, 1);
  EXPECT_EQ(nowy.rekord.separator_danych_w_pliku_csv_z_danymi, "50%");
  EXPECT_EQ(nowy.rekord.kodowanie_znakow, "windows-1250");
}

TEST_F(OknoUstawien, FailedSaveIsReported) {
  Zbuduj();
  std::filesystem::create_directory(katalog_ / "zajete.ini");
  stan_.plik = katalog_ / "zajete.ini";
  okno_->close();
  ZapiszPoZamknieciu(stan_, dialogi_);
  ASSERT_EQ(dialogi_.ostrzezenia.size(), 1u);
  EXPECT_TRUE(dialogi_.ostrzezenia[0].contains("zajete.ini"));
}


// Greying out, size, the file dialog's folder, the Polish translation
TEST_F(OknoUstawien, DependentControlsAreGreyedOutWhileTheyHaveNoEffectAndKeepTheirValues) {
  Zbuduj(
      "[Kryteria]\nkryterium_meczow_bezposrednich = 1\npowtarzaj_kryterium_meczow_bezposrednich = 1\n"
      "[System punktacji]\npunkty_za_zwyciestwo = 3\nlimit_remisow = 8\n");
  const std::vector<const char*> zalezne = {"-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-", "-POWTARZAJ_MECZE_BEZPOSREDNIE-",
                                            "-MINI_2_ROZNICA_BRAMEK-", "-MINI_2_BRAMKI_WYJAZD-",
                                            "-MINI_2_BRAMKI_ZDOBYTE-", "-MINI_3_ROZNICA_BRAMEK-",
                                            "-MINI_3_BRAMKI_WYJAZD-", "-MINI_3_BRAMKI_ZDOBYTE-"};
  auto wlaczone = [&](bool oczekiwane) {
    for (const char* k : zalezne) {
      EXPECT_EQ(Element<QCheckBox>(k)->isEnabled(), oczekiwane) << k;
    }
  };
  QLineEdit* limit = Element<QLineEdit>("-LIMIT_REMISOW-");
  wlaczone(true);
  EXPECT_FALSE(limit->isEnabled());

  Element<QCheckBox>("-MECZE_BEZPOSREDNIE-")->click();
  wlaczone(false);
  EXPECT_TRUE(Element<QCheckBox>("-POWTARZAJ_MECZE_BEZPOSREDNIE-")->isChecked());
  EXPECT_EQ(WDokumencie("Kryteria", "powtarzaj_kryterium_meczow_bezposrednich"), "1");
  Element<QCheckBox>("-MECZE_BEZPOSREDNIE-")->click();
  wlaczone(true);

  Element<QRadioButton>("-PUNKTACJA_RADZIECKA-")->click();
  EXPECT_TRUE(limit->isEnabled());
  Element<QRadioButton>("-PUNKTACJA_POLSKA-")->click();
  EXPECT_FALSE(limit->isEnabled());
  EXPECT_EQ(limit->text(), "8");
  EXPECT_EQ(stan_.rekord.limit_remisow, 8);

  // Started with head-to-head off and the Soviet system on.
  Zbuduj("[Kryteria]\nkryterium_meczow_bezposrednich = 0\n[System punktacji]\nsystem_radziecki = 1\n");
  wlaczone(false);
  EXPECT_TRUE(Element<QLineEdit>("-LIMIT_REMISOW-")->isEnabled());
}

TEST_F(OknoUstawien, WindowWorksAt1024x600) {
  Zbuduj();
  okno_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(okno_.get()));
  EXPECT_LE(okno_->minimumSizeHint().width(), 1024);
  EXPECT_LE(okno_->minimumSizeHint().height(), 600);
  okno_->resize(1024, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(okno_->size(), QSize(1024, 600));
  // Every tab's page can be scrolled to, the button included.
  for (int i = 0; i < 3; ++i) {
    okno_->Zakladki()->setCurrentIndex(i);
    auto* przewijana = qobject_cast<QScrollArea*>(okno_->Zakladki()->currentWidget());
    ASSERT_NE(przewijana, nullptr);
    EXPECT_LE(przewijana->width(), 1024);
  }
  // On "Tabele" the pane gives up room, so the button is in sight without scrolling.
  okno_->Zakladki()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Element<QPushButton>("-TWORZ-TABELE-")->visibleRegion().isEmpty());
  const auto* przewijana = qobject_cast<QScrollArea*>(okno_->Zakladki()->currentWidget());
  EXPECT_EQ(przewijana->verticalScrollBar()->maximum(), 0);
}

TEST_F(OknoUstawien, SzukajOpensInThePathsFolderOrElseTheLastFolderUsed) {
  Zbuduj();
  std::filesystem::create_directories(katalog_ / "ligi" / "stare");
  const QString ligi = QString::fromStdString((katalog_ / "ligi").string());
  const QString stare = QString::fromStdString((katalog_ / "ligi" / "stare").string());
  QLineEdit* plik = Element<QLineEdit>("-WYBOR_PLIKU_CSV-");
  QPushButton* szukaj = Element<QPushButton>("Szukaj");

  dialogi_.plik_do_wyboru = stare + "/a.csv";
  szukaj->click();
  EXPECT_EQ(dialogi_.katalog_wyboru, "");
  // The folder of the path typed, even when the file is not there (yet).
  plik->setText(" \"" + ligi + "/brak.csv\" ");
  dialogi_.plik_do_wyboru.clear();
  szukaj->click();
  EXPECT_EQ(dialogi_.katalog_wyboru, ligi);
  // A path in no existing folder: the last folder chosen, also in a new window.
  Zbuduj();
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("/nie/ma/takiego/folderu/x.csv");
  Element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(dialogi_.katalog_wyboru, stare);
  // Kept apart from punktomat.ini.
  okno_->close();
  ZapiszPoZamknieciu(stan_, dialogi_);
  EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini").find("stare"), std::string::npos);
}

TEST(TlumaczenieQt, StandardDialogsSpeakPolishWhateverTheLocale) {
  Aplikacja();
  ASSERT_TRUE(ZaladujTlumaczenieQt()) << "qt6-translations-l10n is missing";
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Anuluj");
  EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "Select All"), "Zaznacz wszystko");
}

}  // namespace
}  // namespace punktomat::window
