// "Twórz Tabelę" in the window: the pane gets exactly the run's lines, in one
// piece per run, appended below what it held.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run.h"
#include "output/sink.h"
#include "window/window_fixture.h"

namespace punktomat::window::testing {

using namespace punktomat::app;
namespace {

const std::filesystem::path kLigi = PUNKTOMAT_LEAGUES_DIR;

class OknoPrzebiegu : public OknoTest {
 protected:
  // The league's own settings file and a copy of its cross table in the working directory.
  // `stary` -> `nowy` changes one line of the league's settings file.
  void ZbudujLige(const std::string& id, const std::string& stary = {}, const std::string& nowy = {}) {
    std::filesystem::copy_file(kLigi / (id + ".csv"), katalog_ / (id + ".csv"));
    std::string ini = Czytaj(kLigi / (id + ".ini"));
    if (!stary.empty()) {
      const auto gdzie = ini.find(stary);
      ASSERT_NE(gdzie, std::string::npos) << stary;
      ini.replace(gdzie, stary.size(), nowy);
    }
    Zbuduj(ini);
    pane_ = Element<QPlainTextEdit>("-OKIENKO_NOTATNIKA-");
    przycisk_ = Element<QPushButton>("-TWORZ-TABELE-");
  }

  // What the run gives for the same file and settings, as the pane shows it.
  QString Oczekiwane() const {
    output::MemorySink pamiec;
    league::Liga liga;
    TworzTabele(okno_->BiezaceZlecenie(), stan_.rekord, liga, pamiec);
    QStringList linie;
    for (const std::string& l : pamiec.lines) {
      linie << QString::fromStdString(l);
    }
    return linie.join('\n');
  }

  QPlainTextEdit* pane_ = nullptr;
  QPushButton* przycisk_ = nullptr;
};

TEST_F(OknoPrzebiegu, ButtonDoesNothingWithoutAnExistingFile) {
  ZbudujLige("eng-2011-12");
  przycisk_->click();
  EXPECT_EQ(pane_->toPlainText(), "");
  for (const char* sciezka : {"brak.csv", ".", "Tabele"}) {
    Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText(sciezka);
    przycisk_->click();
    EXPECT_EQ(pane_->toPlainText(), "") << sciezka;
  }
  EXPECT_TRUE(std::filesystem::is_empty(katalog_ / "Tabele"));
}

TEST_F(OknoPrzebiegu, PaneHoldsExactlyTheRunsLinesAndTwoPressesAppendTwice) {
  ZbudujLige("eng-2011-12");
  dialogi_.plik_do_wyboru = QString::fromStdString((katalog_ / "eng-2011-12.csv").string());
  Element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(okno_->BiezaceZlecenie().liga, "eng-2011-12");

  przycisk_->click();
  const QString raz = Oczekiwane();
  ASSERT_TRUE(raz.startsWith("\neng-2011-12\n")) << raz.left(200).toStdString();
  EXPECT_EQ(pane_->toPlainText(), raz);
  EXPECT_TRUE(std::filesystem::exists(katalog_ / "Tabele" / "eng-2011-12_standardowa.csv"));

  przycisk_->click();
  EXPECT_EQ(pane_->toPlainText(), raz + "\n" + raz);
  // Scrolled to what came last, once the window has laid the text out.
  okno_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(okno_.get()));
  przycisk_->click();
  QCoreApplication::processEvents();
  const QScrollBar* pasek = pane_->verticalScrollBar();
  EXPECT_GT(pasek->maximum(), 0);
  EXPECT_EQ(pasek->value(), pasek->maximum());
  okno_->Zakladki()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(pasek->value(), pasek->maximum());
  EXPECT_TRUE(dialogi_.ostrzezenia.empty());
}

TEST_F(OknoPrzebiegu, UncheckedRankingTakesEffectAtTheNextPress) {
  ZbudujLige("eng-2011-12", "kryterium_rankingu = 0", "kryterium_rankingu = 1");
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  QCheckBox* ranking = Element<QCheckBox>("-RANKING-");
  ASSERT_TRUE(ranking->isChecked());
  // The essential table's ranking column is headed by a lone "R".
  const QRegularExpression kolumna_r(QStringLiteral("\\sR(\\s|$)"));

  ranking->click();
  przycisk_->click();
  const QString bez_rankingu = pane_->toPlainText();
  EXPECT_FALSE(bez_rankingu.isEmpty());
  EXPECT_FALSE(bez_rankingu.contains(kolumna_r)) << bez_rankingu.left(400).toStdString();
  EXPECT_EQ(bez_rankingu, Oczekiwane());

  ranking->click();
  przycisk_->click();
  const QString z_rankingiem = pane_->toPlainText().mid(bez_rankingu.size() + 1);
  EXPECT_TRUE(z_rankingiem.contains(kolumna_r));
  EXPECT_EQ(z_rankingiem, Oczekiwane());
}

TEST_F(OknoPrzebiegu, UnreadableFileGivesTheErrorReportInThePane) {
  ZbudujLige("eng-2011-12");
  std::ofstream(katalog_ / "zla.csv") << "Alfa;;x-1\nBeta;1-0;\n";
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("zla.csv");
  przycisk_->click();
  const QStringList linie = pane_->toPlainText().split('\n');
  ASSERT_EQ(linie.size(), 5) << pane_->toPlainText().toStdString();
  EXPECT_EQ(linie[1], "zla.csv");
  EXPECT_EQ(linie[2], QString::fromUtf8("Błąd przy odczytywaniu pliku."));
  EXPECT_TRUE(linie[4].startsWith(QString::fromUtf8("Prawdopodobna lokalizacja błędu: komórka ")));
}

}  // namespace
}  // namespace punktomat::window::testing
