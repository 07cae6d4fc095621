// "Twórz Tabelę" in the window: the pane gets exactly the run's lines, in one
// piece per run, appended below what it held.

#include "app/run.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "league/cross_table_reader.h"
#include "output/sink.h"
#include "window/layout.h"
#include "window/pane.h"
#include "window/start.h"
#include "window/window_fixture.h"

namespace punktomat::window {

using namespace punktomat::testing;

using namespace punktomat::app;
namespace {

const std::filesystem::path kLigi = PUNKTOMAT_LEAGUES_DIR;

class OknoPrzebiegu : public OknoTest {
 protected:
  // The league's own settings file and a copy of its cross table in the working directory.
  // `stary` -> `nowy` changes one line of the league's settings file.
  void ZbudujLige(const std::string& id, const std::string& stary = {}, const std::string& nowy = {}) {
    std::filesystem::copy_file(kLigi / (id + ".csv"), katalog_ / (id + ".csv"));
    std::string ini = ReadFile(kLigi / (id + ".ini"));
    if (!stary.empty()) {
      const auto gdzie = ini.find(stary);
      ASSERT_NE(gdzie, std::string::npos) << stary;
      ini.replace(gdzie, stary.size(), nowy);
    }
    Zbuduj(ini);
    pane_ = Element<Okienko>("-OKIENKO_NOTATNIKA-");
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

  Okienko* pane_ = nullptr;
  QPushButton* przycisk_ = nullptr;
};

// Path forms
TEST_F(OknoPrzebiegu, PathFormsRunOrPutOneLineSayingWhatIsWrong) {
  ZbudujLige("eng-2011-12");
  std::filesystem::copy_file(katalog_ / "eng-2011-12.csv", katalog_ / "liga z odstępem.csv");
  const std::string pelna = (katalog_ / "eng-2011-12.csv").string();
  const std::string z_odstepem = (katalog_ / "liga z odstępem.csv").string();
  struct Przypadek {
    std::string tekst;
    const char* liga;   // the league run, or nullptr
    const char* linia;  // the pane line when nothing runs
  };
  const std::vector<Przypadek> przypadki = {
      {"", nullptr, "Nie wybrano pliku z tabelą krzyżową."},
      {"   ", nullptr, "Nie wybrano pliku z tabelą krzyżową."},
      {"brak.csv", nullptr, "Nie ma pliku „brak.csv”."},
      {" \"brak.csv\" ", nullptr, "Nie ma pliku „brak.csv”."},
      {".", nullptr, "„.” jest folderem, nie plikiem."},
      {"Tabele", nullptr, "„Tabele” jest folderem, nie plikiem."},
      {"eng-2011-12.csv", "eng-2011-12", nullptr},
      {"  eng-2011-12.csv \t", "eng-2011-12", nullptr},
      {"\"" + pelna + "\"", "eng-2011-12", nullptr},
      {"'" + pelna + "'", "eng-2011-12", nullptr},
      {"file://" + pelna, "eng-2011-12", nullptr},
      {" \"file://" + Utf8(QUrl::fromLocalFile(QString::fromStdString(z_odstepem)).toString(QUrl::FullyEncoded).mid(7)) +
           "\"",
       "liga z odstępem", nullptr},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    pane_->Wyczysc();
    Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText(QString::fromStdString(p.tekst));
    przycisk_->click();
    if (p.liga != nullptr) {
      EXPECT_EQ(okno_->BiezaceZlecenie().liga, p.liga);
      const QString oczekiwane = Oczekiwane();
      EXPECT_TRUE(oczekiwane.startsWith(QStringLiteral("\n") + QString::fromUtf8(p.liga) + "\n"));
      EXPECT_EQ(pane_->toPlainText(), oczekiwane);
    } else {
      EXPECT_EQ(pane_->toPlainText(), QString::fromUtf8(p.linia));
    }
  }
  // Nothing was written for the paths that name no file.
  EXPECT_FALSE(std::filesystem::exists(katalog_ / "Tabele" / "brak_standardowa.csv"));
}

TEST_F(OknoPrzebiegu, EnterInThePathFieldRunsTheButton) {
  ZbudujLige("eng-2011-12");
  QLineEdit* plik = Element<QLineEdit>("-WYBOR_PLIKU_CSV-");
  plik->setText("eng-2011-12.csv");
  QTest::keyClick(plik, Qt::Key_Return);
  EXPECT_EQ(pane_->toPlainText(), Oczekiwane());
  QTest::keyClick(plik, Qt::Key_Enter);
  EXPECT_EQ(pane_->toPlainText(), Oczekiwane() + "\n" + Oczekiwane());
}

// Invalid entries
TEST_F(OknoPrzebiegu, InvalidEntriesAreMarkedAndNamedInThePaneWhenPressed) {
  ZbudujLige("eng-2011-12", "system_radziecki = 0", "system_radziecki = 1");
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  QLineEdit* wykluczeni = Element<QLineEdit>("-WYKLUCZENI-");
  QLineEdit* limit = Element<QLineEdit>("-LIMIT_REMISOW-");
  EXPECT_TRUE(wykluczeni->toolTip().contains(QString::fromUtf8("Numery wierszy drużyn w pliku")));
  EXPECT_TRUE(wykluczeni->toolTip().contains(QString::fromUtf8("nie miejsca w tabeli")));

  struct Przypadek {
    const char* wykluczeni;
    const char* limit;
    bool zle_wykluczeni;
    bool zly_limit;
    std::vector<const char*> linie;  // the lines before the run's own
  };
  const std::vector<Przypadek> przypadki = {
      {"3,x,99", "12", true, false, {"Wpis „3,x,99” w polu drużyn przesuniętych na ostatnie miejsca nie jest listą numerów i "
                        "został pominięty: żadna drużyna nie została przesunięta."}},
      {"5,", "1a", true, true,
       {"Wpis „5,” w polu drużyn przesuniętych na ostatnie miejsca nie jest listą numerów i został pominięty: "
        "żadna drużyna nie została przesunięta.",
        "Wpis „1a” w polu limitu remisów nie jest liczbą całkowitą i został pominięty; obowiązuje limit 12."}},
      {"5, 18", "", false, true, {"Wpis „” w polu limitu remisów nie jest liczbą całkowitą i został pominięty; obowiązuje limit 12."}},
      {" ", "7", false, false, {}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.wykluczeni) + " / " + p.limit);
    pane_->Wyczysc();
    wykluczeni->setText(QString::fromUtf8(p.wykluczeni));
    limit->setText(QString::fromUtf8(p.limit));
    EXPECT_EQ(wykluczeni->styleSheet().isEmpty(), !p.zle_wykluczeni);
    EXPECT_EQ(wykluczeni->toolTip().startsWith(QString::fromUtf8("Nieprawidłowy wpis")), p.zle_wykluczeni);
    EXPECT_EQ(limit->styleSheet().isEmpty(), !p.zly_limit);
    EXPECT_EQ(limit->toolTip().startsWith(QString::fromUtf8("Nieprawidłowy wpis")), p.zly_limit);
    przycisk_->click();
    QStringList oczekiwane;
    for (const char* l : p.linie) {
      oczekiwane << QString::fromUtf8(l);
    }
    oczekiwane << Oczekiwane();
    EXPECT_EQ(pane_->toPlainText(), oczekiwane.join('\n'));
  }
  // A bad limit while it has no effect (greyed out) is marked, but no line.
  Element<QRadioButton>("-PUNKTACJA_3-")->click();
  limit->setText("x");
  EXPECT_FALSE(limit->styleSheet().isEmpty());
  pane_->Wyczysc();
  przycisk_->click();
  EXPECT_EQ(pane_->toPlainText(), Oczekiwane());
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
  EXPECT_TRUE(dialogi_.ostrzezenia.empty());
}

// The pane
TEST_F(OknoPrzebiegu, AfterAWideRunThePaneShowsItsStartFromTheLeft) {
  ZbudujLige("eng-2011-12", "wynik_jako_posortowana_tabela_krzyzowa = 0",
             "wynik_jako_posortowana_tabela_krzyzowa = 1");
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  okno_->Zakladki()->setCurrentIndex(1);
  okno_->resize(520, 600);
  okno_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(okno_.get()));
  const QScrollBar* pionowy = pane_->verticalScrollBar();
  const QScrollBar* poziomy = pane_->horizontalScrollBar();
  for (int nacisk = 0; nacisk < 3; ++nacisk) {
    SCOPED_TRACE(nacisk);
    przycisk_->click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The new run starts with its empty line, then the league's name.
    const int poczatek = pane_->PoczatekOstatniego();
    EXPECT_EQ(pane_->document()->findBlockByNumber(poczatek + 1).text(), "eng-2011-12");
    EXPECT_GT(pionowy->maximum(), poczatek) << "the run is longer than the pane";
    EXPECT_EQ(pionowy->value(), poczatek);
    EXPECT_GT(poziomy->maximum(), 0) << "the cross table is wider than the pane";
    EXPECT_EQ(poziomy->value(), 0);
  }
  // Switching tabs keeps the place.
  okno_->Zakladki()->setCurrentIndex(0);
  okno_->Zakladki()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(pionowy->value(), pane_->PoczatekOstatniego());
}

TEST_F(OknoPrzebiegu, ThePaneClearsFromItsMenuAndKeepsOnlyTheLastRunsBeyondItsSize) {
  ZbudujLige("eng-2011-12");
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  przycisk_->click();
  const QString raz = Oczekiwane();
  std::unique_ptr<QMenu> menu(pane_->MenuKontekstowe(QPoint(1, 1)));
  QAction* wyczysc = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == QString::fromUtf8("Wyczyść")) {
      wyczysc = a;
    }
  }
  ASSERT_NE(wyczysc, nullptr);
  EXPECT_TRUE(wyczysc->isEnabled());
  wyczysc->trigger();
  EXPECT_EQ(pane_->toPlainText(), "");
  // Cleared, the pane takes the next run as it took the first.
  przycisk_->click();
  EXPECT_EQ(pane_->toPlainText(), raz);

  // Beyond the size, whole earlier runs go, never the last one.
  pane_->UstawLimitZnakow(raz.size() * 2 + 10);
  przycisk_->click();
  EXPECT_EQ(pane_->toPlainText(), raz + "\n" + raz);
  przycisk_->click();
  EXPECT_EQ(pane_->toPlainText(), raz + "\n" + raz);
  pane_->UstawLimitZnakow(10);
  przycisk_->click();
  EXPECT_EQ(pane_->toPlainText(), raz);
  EXPECT_EQ(pane_->PoczatekOstatniego(), 0);
}

TEST(CzcionkaOkienka, IsMonospacedWithThePolishLetters) {
  Aplikacja();
  const QFont f = CzcionkaOkienka();
  EXPECT_TRUE(QFontInfo(f).fixedPitch()) << f.family().toStdString();
  const QFontMetrics m(f);
  for (QChar c : QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")) {
    EXPECT_TRUE(m.inFont(c)) << f.family().toStdString();
  }
  EXPECT_EQ(m.horizontalAdvance(QStringLiteral("ł")), m.horizontalAdvance(QStringLiteral("W")));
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
  ASSERT_EQ(linie.size(), 7) << pane_->toPlainText().toStdString();
  EXPECT_EQ(linie[1], "zla.csv");
  EXPECT_EQ(linie[2], QString::fromUtf8("Błąd przy odczytywaniu pliku."));
  EXPECT_EQ(linie[4], QString::fromUtf8("Prawdopodobna lokalizacja błędu: komórka B1"));
  EXPECT_TRUE(linie[5].startsWith(QString::fromUtf8("Nie można odczytać wyniku \"x-1\" w komórce B1: ")));
}

// A file opened from a file manager (punktomat --okno PLIK) is chosen, not yet
// read; other arguments choose nothing. The command line hands such a start
// to the window program: without a display that program says why it cannot open.
TEST_F(OknoPrzebiegu, AFileOpenedFromTheFileManagerIsChosen) {
  ZbudujLige("eng-2011-12");
  QLineEdit* field = Element<QLineEdit>("-WYBOR_PLIKU_CSV-");
  const struct {
    QStringList arguments;
    QString chosen;
  } cases[] = {
      {{"punktomat", "--okno", "/home/ola/Pobrane/okręgowa.csv"}, QString::fromUtf8("/home/ola/Pobrane/okręgowa.csv")},
      {{"punktomat", "--okno"}, "bez zmian"},
      {{"punktomat"}, "bez zmian"},
  };
  for (const auto& c : cases) {
    field->setText("bez zmian");
    choose_file_from_arguments(*okno_, c.arguments);
    EXPECT_EQ(field->text(), c.chosen) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(pane_->toPlainText().isEmpty());
  }
  const std::string command = "cd '" + katalog_.string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + PUNKTOMAT_EXE +
                              "' --okno liga.csv >cli.out 2>cli.err </dev/null; test $? -eq 1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(katalog_ / "cli.out"), "");
  EXPECT_TRUE(ReadFile(katalog_ / "cli.err").starts_with("Brak ekranu graficznego")) << ReadFile(katalog_ / "cli.err");
}

// The reader's warnings head the run's text in the pane, as the command line
// puts them on standard error; the tables below are the same.
TEST_F(OknoPrzebiegu, WarningsOfTheReaderHeadTheRunsText) {
  ZbudujLige("eng-2011-12");
  std::ofstream(katalog_ / "dwukropek.csv") << "Alfa;;2:0\nBeta;1:1;\n";
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("dwukropek.csv");
  przycisk_->click();
  const QStringList linie = pane_->toPlainText().split('\n');
  ASSERT_GE(linie.size(), 5) << pane_->toPlainText().toStdString();
  EXPECT_EQ(linie[0], QString::fromUtf8("Nie policzono komórki B1 z tekstem „2:0”: to nie jest wynik meczu."));
  EXPECT_EQ(linie[1], QString::fromUtf8("Nie policzono komórki A2 z tekstem „1:1”: to nie jest wynik meczu."));
  EXPECT_EQ(linie[2], QString::fromUtf8("2 komórki z wynikami nie zostały policzone."));
  EXPECT_EQ(linie[3],
            QString::fromUtf8("Wyniki wyglądają jak 2:1 – ustaw separator wyniku na „:” (klucz separator_wyniku)."));
  EXPECT_TRUE(pane_->toPlainText().contains("dwukropek")) << pane_->toPlainText().toStdString();
  EXPECT_TRUE(dialogi_.ostrzezenia.empty());
}

// An excluded number the file does not have is the field's fault: the pane
// says why, without the report that blames the file.
TEST_F(OknoPrzebiegu, ExcludedNumberBeyondTheFileIsNamedWithoutAReadReport) {
  ZbudujLige("eng-2011-12");
  std::ofstream(katalog_ / "dwie.csv") << "Alfa;;1-0\nBeta;0-1;\n";
  Element<QLineEdit>("-WYKLUCZENI-")->setText("3");
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("dwie.csv");
  przycisk_->click();
  const QString pane = pane_->toPlainText();
  EXPECT_FALSE(pane.contains(QString::fromUtf8("Błąd przy odczytywaniu pliku."))) << pane.toStdString();
  EXPECT_EQ(pane.split('\n').join(' '),
            QString::fromUtf8("Numer wykluczonej drużyny 3 jest spoza zakresu 1..2: to numer wiersza drużyny w pliku "
                              "(nie miejsce w tabeli), a plik ma 2 drużyny."));
}

// Read failures: the report and then the reason, in lines that fit the pane
// without sideways scrolling, exactly as the command line prints them for the
// same file and settings (the reason on standard error).
TEST_F(OknoPrzebiegu, ReadFailureEndsWithTheReasonInTheUsersTerms) {
  // Five teams; row 5 (Epsilon), column C holds "x-1".
  const std::string piec = "Alfa;;1-0;2-2;0-1;3-0\nBeta;0-0;;1-1;2-0;0-3\nGamma;1-2;0-0;;1-0;2-1\n"
                           "Delta;2-2;1-3;0-0;;1-1\nEpsilon;0-1;2-0;x-1;1-0;\n";
  struct Przypadek {
    const char* nazwa;
    std::string plik;         // the file's bytes; empty: a file over the size limit
    const char* stary;        // a settings line replaced by `nowy`
    const char* nowy;
    const char* wykluczeni;   // typed in the excluded-teams field
    const char* komorka;
    const char* powod;
  };
  const std::vector<Przypadek> przypadki = {
      {"unsupported encoding", piec, "kodowanie_znakow = utf-8-sig", "kodowanie_znakow = klingon", "", "@0",
       "Kodowanie znaków \"klingon\" nie jest obsługiwane. Wybierz na karcie Ustawienia (w pliku punktomat.ini: "
       "kodowanie_znakow) np. utf-8-sig albo windows-1250."},
      {"delimiter not one character", piec, "separator_danych_w_pliku_csv_z_danymi = ;",
       "separator_danych_w_pliku_csv_z_danymi = ;;", "", "@0",
       "Separator danych \";;\" nie jest jednym znakiem; pola w pliku CSV oddziela jeden znak, zwykle \";\" albo "
       "\",\"."},
      {"file over the size limit", "", "", "", "", "@0",
       "Plik jest zbyt duży: program czyta pliki do 64 MiB, a tabela krzyżowa ligi zajmuje zwykle kilka KiB. Czy "
       "to na pewno właściwy plik?"},
      {"windows-1250 bytes read as UTF-8", "Alfa;;1-0\nK\xb3odzko;0-1;\n", "", "", "", "@0",
       "Plik zawiera bajty, których nie da się odczytać w kodowaniu \"utf-8-sig\". Spróbuj kodowania "
       "\"windows-1250\"."},
      {"unreadable result", piec, "", "", "", "C5",
       "Nie można odczytać wyniku \"x-1\" w komórce C5: wynik to dwie liczby bramek oddzielone znakiem \"-\", "
       "np. 2-1."},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    std::filesystem::remove(katalog_ / "eng-2011-12.csv");
    ZbudujLige("eng-2011-12", p.stary, p.nowy);
    if (p.plik.empty()) {
      std::ofstream(katalog_ / "zla.csv") << "Alfa;;1-0\n";
      std::filesystem::resize_file(katalog_ / "zla.csv", league::najwiekszy_rozmiar_pliku + 1);
    } else {
      std::ofstream(katalog_ / "zla.csv", std::ios::binary) << p.plik;
    }
    Element<QLineEdit>("-WYKLUCZENI-")->setText(QString::fromUtf8(p.wykluczeni));
    Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("zla.csv");
    przycisk_->click();
    const QString pane = pane_->toPlainText();
    const QStringList linie = pane.split('\n');
    ASSERT_GE(linie.size(), 6) << pane.toStdString();
    EXPECT_EQ(linie[2], QString::fromUtf8("Błąd przy odczytywaniu pliku."));
    EXPECT_EQ(linie[4], QString::fromUtf8("Prawdopodobna lokalizacja błędu: komórka ") + p.komorka);
    const QStringList przyczyna = linie.mid(5);
    EXPECT_EQ(przyczyna.join(' '), QString::fromUtf8(p.powod));
    for (const QString& l : przyczyna) {
      EXPECT_LE(l.size(), static_cast<qsizetype>(szerokosc_przyczyny)) << l.toStdString();
    }
    EXPECT_TRUE(dialogi_.ostrzezenia.empty());

    // The command line: the report on standard output, the reason on standard error.
    const std::string argumenty = *p.wykluczeni == '\0' ? "" : std::string("--wykluczeni '") + p.wykluczeni + "' ";
    ASSERT_EQ(std::system(("'" + std::string(PUNKTOMAT_EXE) + "' " + argumenty +
                           "zla.csv >cli.out 2>cli.err </dev/null; test $? -eq 2")
                              .c_str()),
              0);
    EXPECT_EQ(Utf8(pane) + "\n", ReadFile(katalog_ / "cli.out") + ReadFile(katalog_ / "cli.err"));
  }
}

// At the window's opening size the full table of an 18-team league needs no
// sideways scrolling.
TEST_F(OknoPrzebiegu, AnEighteenTeamFullTableFitsThePaneAtTheOpeningSize) {
  ZbudujLige("eng-2011-12", "wynik_jako_tabela_pelna = 0", "wynik_jako_tabela_pelna = 1");
  std::ifstream dwadziescia(katalog_ / "eng-2011-12.csv");
  std::ofstream osiemnascie(katalog_ / "liga18.csv");
  std::string wiersz;
  for (int t = 0; t < 18 && std::getline(dwadziescia, wiersz); ++t) {
    std::size_t koniec = 0;
    for (int pola = 0; pola < 19; ++pola) {
      koniec = wiersz.find(';', koniec) + 1;
    }
    osiemnascie << wiersz.substr(0, koniec - 1) << '\n';
  }
  osiemnascie.close();
  okno_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(okno_.get()));
  Element<QTabWidget>("-TABGROUP-")->setCurrentIndex(1);
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("liga18.csv");
  przycisk_->click();
  QApplication::processEvents();
  const QStringList linie = pane_->toPlainText().split('\n');
  ASSERT_TRUE(linie.contains(QStringLiteral("liga18")));
  qsizetype najszersza = 0;
  for (const QString& l : linie) {
    najszersza = std::max(najszersza, l.size());
  }
  EXPECT_GE(najszersza, 70);  // the full table's lines, the widest of the run
  const QFontMetrics m(pane_->font());
  EXPECT_LE(m.horizontalAdvance(QString(najszersza, QLatin1Char('0'))), pane_->viewport()->width())
      << "pane " << pane_->viewport()->width() << " px, window " << okno_->width();
  EXPECT_EQ(pane_->horizontalScrollBar()->maximum(), 0);
}

// Alt and the underlined letter reach the tabs and the button.
TEST_F(OknoPrzebiegu, AltShortcutsSwitchTabsAndPressTheButton) {
  ZbudujLige("eng-2011-12");
  okno_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(okno_.get()));
  okno_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno_.get()));
  auto* zakladki = Element<QTabWidget>("-TABGROUP-");
  const std::vector<std::pair<Qt::Key, int>> skroty = {{Qt::Key_U, 2}, {Qt::Key_K, 0}, {Qt::Key_T, 1}};
  for (const auto& [klawisz, zakladka] : skroty) {
    QTest::keyClick(okno_.get(), klawisz, Qt::AltModifier);
    EXPECT_EQ(zakladki->currentIndex(), zakladka) << klawisz;
  }
  Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  QTest::keyClick(okno_.get(), Qt::Key_W, Qt::AltModifier);
  // A mnemonic presses the button as a click shown on screen, a moment later.
  for (int i = 0; i < 100 && pane_->toPlainText().isEmpty(); ++i) {
    QTest::qWait(20);
  }
  EXPECT_EQ(pane_->toPlainText(), Oczekiwane());
  EXPECT_FALSE(pane_->toPlainText().isEmpty());
  // The visible text is unchanged apart from the underline.
  EXPECT_EQ(przycisk_->text().remove('&'), QString::fromUtf8("Twórz Tabelę"));
}

// The widget with the keyboard focus is drawn with a ring the others lack.
TEST_F(OknoPrzebiegu, TheFocusedControlShowsARing) {
  ZbudujLige("eng-2011-12");
  okno_->show();
  okno_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno_.get()));
  Element<QTabWidget>("-TABGROUP-")->setCurrentIndex(1);
  for (QWidget* w : std::initializer_list<QWidget*>{Element<QLineEdit>("-WYBOR_PLIKU_CSV-"), przycisk_,
                                                    Element<QCheckBox>("-TABELA_STANDARDOWA-")}) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->objectName().toStdString());
    w->clearFocus();
    QTest::qWait(20);
    const QImage bez = w->grab().toImage();
    w->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    ASSERT_TRUE(w->hasFocus());
    const QImage z = w->grab().toImage();
    EXPECT_NE(bez, z);
  }
}

}  // namespace
}  // namespace punktomat::window
