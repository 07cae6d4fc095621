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
#include <QTime>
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

const std::filesystem::path kLeagues = PUNKTOMAT_LEAGUES_DIR;

// The rule with the time that ends each press but the last.
const QRegularExpression kRule(QStringLiteral("\n\u2500\u2500 \\d\\d:\\d\\d:\\d\\d \u2500{28}\n"));

// The pane's text with its rules taken out, for comparing runs' text.
QString without_rules(QString text) { return text.replace(kRule, QStringLiteral("\n")); }

class RunWindow : public WindowTest {
 protected:
  // The league's own settings file and a copy of its cross table in the working directory.
  // `stary` -> `nowy` changes one line of the league's settings file.
  void build_league(const std::string& id, const std::string& old = {}, const std::string& new_value = {}) {
    std::filesystem::copy_file(kLeagues / (id + ".csv"), directory_ / (id + ".csv"));
    std::string ini = read_file(kLeagues / (id + ".ini"));
    if (!old.empty()) {
      const auto where = ini.find(old);
      ASSERT_NE(where, std::string::npos) << old;
      ini.replace(where, old.size(), new_value);
    }
    build(ini);
    pane_ = element<Pane>("-OKIENKO_NOTATNIKA-");
    button_ = element<QPushButton>("-TWORZ-TABELE-");
  }

  // What the run gives for the same file and settings, as the pane shows it.
  QString expected_text() const {
    output::MemorySink memory;
    league::League league;
    make_tables(window_->current_job(), state_.record, league, memory);
    QStringList lines;
    for (const std::string& l : memory.lines) {
      lines << QString::fromStdString(l);
    }
    return lines.join('\n');
  }

  Pane* pane_ = nullptr;
  QPushButton* button_ = nullptr;
};

// Path forms
TEST_F(RunWindow, PathFormsRunOrPutOneLineSayingWhatIsWrong) {
  build_league("eng-2011-12");
  std::filesystem::copy_file(directory_ / "eng-2011-12.csv", directory_ / "liga z odstępem.csv");
  const std::string full = (directory_ / "eng-2011-12.csv").string();
  const std::string with_gap = (directory_ / "liga z odstępem.csv").string();
  struct Case {
    std::string text;
    const char* league;   // the league run, or nullptr
    const char* line;  // the pane line when nothing runs
  };
  const std::vector<Case> cases = {
      {"", nullptr, "Nie wybrano pliku z tabelą krzyżową."},
      {"   ", nullptr, "Nie wybrano pliku z tabelą krzyżową."},
      {"brak.csv", nullptr, "Nie ma pliku „brak.csv”."},
      {" \"brak.csv\" ", nullptr, "Nie ma pliku „brak.csv”."},
      {".", nullptr, "„.” jest folderem, nie plikiem."},
      {"Tabele", nullptr, "„Tabele” jest folderem, nie plikiem."},
      {"eng-2011-12.csv", "eng-2011-12", nullptr},
      {"  eng-2011-12.csv \t", "eng-2011-12", nullptr},
      {"\"" + full + "\"", "eng-2011-12", nullptr},
      {"'" + full + "'", "eng-2011-12", nullptr},
      {"file://" + full, "eng-2011-12", nullptr},
      {" \"file://" + utf8(QUrl::fromLocalFile(QString::fromStdString(with_gap)).toString(QUrl::FullyEncoded).mid(7)) +
           "\"",
       "liga z odstępem", nullptr},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.text);
    pane_->clear_pane();
    element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText(QString::fromStdString(p.text));
    button_->click();
    if (p.league != nullptr) {
      EXPECT_EQ(window_->current_job().league, p.league);
      const QString expected = expected_text();
      EXPECT_TRUE(expected.startsWith(QStringLiteral("\n") + QString::fromUtf8(p.league) + "\n"));
      EXPECT_EQ(pane_->toPlainText(), expected);
    } else {
      EXPECT_EQ(pane_->toPlainText(), QString::fromUtf8(p.line));
    }
  }
  // Nothing was written for the paths that name no file.
  EXPECT_FALSE(std::filesystem::exists(directory_ / "Tabele" / "brak_standardowa.csv"));
}

TEST_F(RunWindow, EnterInThePathFieldRunsTheButton) {
  build_league("eng-2011-12");
  QLineEdit* file = element<QLineEdit>("-WYBOR_PLIKU_CSV-");
  file->setText("eng-2011-12.csv");
  QTest::keyClick(file, Qt::Key_Return);
  EXPECT_EQ(pane_->toPlainText(), expected_text());
  QTest::keyClick(file, Qt::Key_Enter);
  EXPECT_EQ(without_rules(pane_->toPlainText()), expected_text() + "\n" + expected_text());
}

// Invalid entries
TEST_F(RunWindow, InvalidEntriesAreMarkedAndNamedInThePaneWhenPressed) {
  build_league("eng-2011-12", "system_radziecki = 0", "system_radziecki = 1");
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  QLineEdit* excluded = element<QLineEdit>("-WYKLUCZENI-");
  QLineEdit* limit = element<QLineEdit>("-LIMIT_REMISOW-");
  EXPECT_TRUE(excluded->toolTip().contains(QString::fromUtf8("Numery wierszy drużyn w pliku")));
  EXPECT_TRUE(excluded->toolTip().contains(QString::fromUtf8("nie miejsca w tabeli")));

  struct Case {
    const char* excluded;
    const char* limit;
    bool bad_excluded;
    bool bad_limit;
    std::vector<const char*> lines;  // the lines before the run's own
  };
  const std::vector<Case> cases = {
      {"3,x,99", "12", true, false, {"Wpis „3,x,99” w polu drużyn przesuniętych na ostatnie miejsca nie jest listą numerów i "
                        "został pominięty: żadna drużyna nie została przesunięta."}},
      {"5,", "1a", true, true,
       {"Wpis „5,” w polu drużyn przesuniętych na ostatnie miejsca nie jest listą numerów i został pominięty: "
        "żadna drużyna nie została przesunięta.",
        "Wpis „1a” w polu limitu remisów nie jest liczbą całkowitą i został pominięty; obowiązuje limit 12."}},
      {"5, 18", "", false, true, {"Wpis „” w polu limitu remisów nie jest liczbą całkowitą i został pominięty; obowiązuje limit 12."}},
      {" ", "7", false, false, {}},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(std::string(p.excluded) + " / " + p.limit);
    pane_->clear_pane();
    excluded->setText(QString::fromUtf8(p.excluded));
    limit->setText(QString::fromUtf8(p.limit));
    EXPECT_EQ(excluded->styleSheet().isEmpty(), !p.bad_excluded);
    EXPECT_EQ(excluded->toolTip().startsWith(QString::fromUtf8("Nieprawidłowy wpis")), p.bad_excluded);
    EXPECT_EQ(limit->styleSheet().isEmpty(), !p.bad_limit);
    EXPECT_EQ(limit->toolTip().startsWith(QString::fromUtf8("Nieprawidłowy wpis")), p.bad_limit);
    button_->click();
    QStringList expected;
    for (const char* l : p.lines) {
      expected << QString::fromUtf8(l);
    }
    expected << expected_text();
    EXPECT_EQ(pane_->toPlainText(), expected.join('\n'));
  }
  // A bad limit while it has no effect (greyed out) is marked, but no line.
  element<QRadioButton>("-PUNKTACJA_3-")->click();
  limit->setText("x");
  EXPECT_FALSE(limit->styleSheet().isEmpty());
  pane_->clear_pane();
  button_->click();
  EXPECT_EQ(pane_->toPlainText(), expected_text());
}

TEST_F(RunWindow, PaneHoldsExactlyTheRunsLinesAndTwoPressesAppendTwice) {
  build_league("eng-2011-12");
  dialogs_.file_to_choose = QString::fromStdString((directory_ / "eng-2011-12.csv").string());
  element<QPushButton>("Szukaj")->click();
  EXPECT_EQ(window_->current_job().league, "eng-2011-12");

  button_->click();
  const QString once = expected_text();
  ASSERT_TRUE(once.startsWith("\neng-2011-12\n")) << once.left(200).toStdString();
  EXPECT_EQ(pane_->toPlainText(), once);
  EXPECT_TRUE(std::filesystem::exists(directory_ / "Tabele" / "eng-2011-12_standardowa.csv"));

  button_->click();
  // The two presses apart: a rule with the time between them.
  const QString twice = pane_->toPlainText();
  EXPECT_EQ(twice.count(kRule), 1);
  EXPECT_TRUE(twice.startsWith(once + "\n" + QChar(0x2500)));
  EXPECT_EQ(without_rules(twice), once + "\n" + once);
  EXPECT_EQ(Pane::rule(QTime(9, 5, 7)), QString::fromUtf8("── 09:05:07 ") + QString(28, QChar(0x2500)));
  EXPECT_TRUE(dialogs_.warnings.empty());
}

// The pane
TEST_F(RunWindow, AfterAWideRunThePaneShowsItsStartFromTheLeft) {
  build_league("eng-2011-12", "wynik_jako_posortowana_tabela_krzyzowa = 0",
             "wynik_jako_posortowana_tabela_krzyzowa = 1");
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  window_->tabs()->setCurrentIndex(1);
  window_->resize(520, 600);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  const QScrollBar* vertical = pane_->verticalScrollBar();
  const QScrollBar* levels = pane_->horizontalScrollBar();
  for (int press = 0; press < 3; ++press) {
    SCOPED_TRACE(press);
    button_->click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The new run starts with its empty line, then the league's name.
    const int start = pane_->last_start();
    EXPECT_EQ(pane_->document()->findBlockByNumber(start + 1).text(), "eng-2011-12");
    EXPECT_GT(vertical->maximum(), start) << "the run is longer than the pane";
    EXPECT_EQ(vertical->value(), start);
    EXPECT_GT(levels->maximum(), 0) << "the cross table is wider than the pane";
    EXPECT_EQ(levels->value(), 0);
  }
  // Switching tabs keeps the place.
  window_->tabs()->setCurrentIndex(0);
  window_->tabs()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(vertical->value(), pane_->last_start());
}

TEST_F(RunWindow, ThePaneClearsFromItsMenuAndKeepsOnlyTheLastRunsBeyondItsSize) {
  build_league("eng-2011-12");
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  button_->click();
  const QString once = expected_text();
  std::unique_ptr<QMenu> menu(pane_->context_menu(QPoint(1, 1)));
  QAction* clear = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == QString::fromUtf8("Wyczyść")) {
      clear = a;
    }
  }
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isEnabled());
  clear->trigger();
  EXPECT_EQ(pane_->toPlainText(), "");
  // Cleared, the pane takes the next run as it took the first.
  button_->click();
  EXPECT_EQ(pane_->toPlainText(), once);

  // Beyond the size, whole earlier runs go, never the last one.
  pane_->set_character_limit(once.size() * 2 + Pane::kRuleLength + 10);
  button_->click();
  EXPECT_EQ(without_rules(pane_->toPlainText()), once + "\n" + once);
  button_->click();
  EXPECT_EQ(without_rules(pane_->toPlainText()), once + "\n" + once);
  pane_->set_character_limit(10);
  button_->click();
  EXPECT_EQ(pane_->toPlainText(), once);
  EXPECT_EQ(pane_->last_start(), 0);
}

TEST(pane_font, IsMonospacedWithThePolishLetters) {
  application();
  const QFont f = pane_font();
  EXPECT_TRUE(QFontInfo(f).fixedPitch()) << f.family().toStdString();
  const QFontMetrics m(f);
  for (QChar c : QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")) {
    EXPECT_TRUE(m.inFont(c)) << f.family().toStdString();
  }
  EXPECT_EQ(m.horizontalAdvance(QStringLiteral("ł")), m.horizontalAdvance(QStringLiteral("W")));
}

TEST_F(RunWindow, UncheckedRankingTakesEffectAtTheNextPress) {
  build_league("eng-2011-12", "kryterium_rankingu = 0", "kryterium_rankingu = 1");
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  QCheckBox* ranking = element<QCheckBox>("-RANKING-");
  ASSERT_TRUE(ranking->isChecked());
  // The essential table's ranking column is headed by a lone "R".
  const QRegularExpression round_column(QStringLiteral("\\sR(\\s|$)"));

  ranking->click();
  button_->click();
  const QString without_ranking = pane_->toPlainText();
  EXPECT_FALSE(without_ranking.isEmpty());
  EXPECT_FALSE(without_ranking.contains(round_column)) << without_ranking.left(400).toStdString();
  EXPECT_EQ(without_ranking, expected_text());

  ranking->click();
  button_->click();
  const QString with_ranking = pane_->toPlainText().mid(without_ranking.size() + 1 + Pane::kRuleLength + 1);
  EXPECT_TRUE(with_ranking.contains(round_column));
  EXPECT_EQ(with_ranking, expected_text());
}

TEST_F(RunWindow, UnreadableFileGivesTheErrorReportInThePane) {
  build_league("eng-2011-12");
  std::ofstream(directory_ / "zla.csv") << "Alfa;;x-1\nBeta;1-0;\n";
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("zla.csv");
  button_->click();
  const QStringList lines = pane_->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 7) << pane_->toPlainText().toStdString();
  EXPECT_EQ(lines[1], "zla.csv");
  EXPECT_EQ(lines[2], QString::fromUtf8("Błąd przy odczytywaniu pliku."));
  EXPECT_EQ(lines[4], QString::fromUtf8("Prawdopodobna lokalizacja błędu: komórka B1"));
  EXPECT_TRUE(lines[5].startsWith(QString::fromUtf8("Nie można odczytać wyniku \"x-1\" w komórce B1: ")));
}

// A file opened from a file manager (punktomat --okno PLIK) is chosen, not yet
// read; other arguments choose nothing. The command line hands such a start
// to the window program: without a display that program says why it cannot open.
TEST_F(RunWindow, AFileOpenedFromTheFileManagerIsChosen) {
  build_league("eng-2011-12");
  QLineEdit* field = element<QLineEdit>("-WYBOR_PLIKU_CSV-");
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
    choose_file_from_arguments(*window_, c.arguments);
    EXPECT_EQ(field->text(), c.chosen) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(pane_->toPlainText().isEmpty());
  }
  const std::string command = "cd '" + directory_.string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + PUNKTOMAT_EXE +
                              "' --okno liga.csv >cli.out 2>cli.err </dev/null; test $? -eq 1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read_file(directory_ / "cli.out"), "");
  EXPECT_TRUE(read_file(directory_ / "cli.err").starts_with("Brak ekranu graficznego")) << read_file(directory_ / "cli.err");
}

// The reader's warnings head the run's text in the pane, as the command line
// puts them on standard error; the tables below are the same.
TEST_F(RunWindow, WarningsOfTheReaderHeadTheRunsText) {
  build_league("eng-2011-12");
  std::ofstream(directory_ / "dwukropek.csv") << "Alfa;;2:0\nBeta;1:1;\n";
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("dwukropek.csv");
  button_->click();
  const QStringList lines = pane_->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 5) << pane_->toPlainText().toStdString();
  EXPECT_EQ(lines[0], QString::fromUtf8("Nie policzono komórki B1 z tekstem „2:0”: to nie jest wynik meczu."));
  EXPECT_EQ(lines[1], QString::fromUtf8("Nie policzono komórki A2 z tekstem „1:1”: to nie jest wynik meczu."));
  EXPECT_EQ(lines[2], QString::fromUtf8("2 komórki z wynikami nie zostały policzone."));
  EXPECT_EQ(lines[3],
            QString::fromUtf8("Wyniki wyglądają jak 2:1 – ustaw separator wyniku na „:” (klucz separator_wyniku)."));
  EXPECT_TRUE(pane_->toPlainText().contains("dwukropek")) << pane_->toPlainText().toStdString();
  EXPECT_TRUE(dialogs_.warnings.empty());
}

// An excluded number the file does not have is the field's fault: the pane
// says why, without the report that blames the file.
TEST_F(RunWindow, ExcludedNumberBeyondTheFileIsNamedWithoutAReadReport) {
  build_league("eng-2011-12");
  std::ofstream(directory_ / "dwie.csv") << "Alfa;;1-0\nBeta;0-1;\n";
  element<QLineEdit>("-WYKLUCZENI-")->setText("3");
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("dwie.csv");
  button_->click();
  const QString pane = pane_->toPlainText();
  EXPECT_FALSE(pane.contains(QString::fromUtf8("Błąd przy odczytywaniu pliku."))) << pane.toStdString();
  EXPECT_EQ(pane.split('\n').join(' '),
            QString::fromUtf8("Numer wykluczonej drużyny 3 jest spoza zakresu 1..2: to numer wiersza drużyny w pliku "
                              "(nie miejsce w tabeli), a plik ma 2 drużyny."));
}

// Read failures: the report and then the reason, in lines that fit the pane
// without sideways scrolling, exactly as the command line prints them for the
// same file and settings (the reason on standard error).
TEST_F(RunWindow, ReadFailureEndsWithTheReasonInTheUsersTerms) {
  // Five teams; row 5 (Epsilon), column C holds "x-1".
  const std::string five = "Alfa;;1-0;2-2;0-1;3-0\nBeta;0-0;;1-1;2-0;0-3\nGamma;1-2;0-0;;1-0;2-1\n"
                           "Delta;2-2;1-3;0-0;;1-1\nEpsilon;0-1;2-0;x-1;1-0;\n";
  struct Case {
    const char* name;
    std::string file;         // the file's bytes; empty: a file over the size limit
    const char* old;        // a settings line replaced by `nowy`
    const char* new_value;
    const char* excluded;   // typed in the excluded-teams field
    const char* cell;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"unsupported encoding", five, "kodowanie_znakow = utf-8-sig", "kodowanie_znakow = klingon", "", "@0",
       "Kodowanie znaków \"klingon\" nie jest obsługiwane. Wybierz na karcie Ustawienia (w pliku punktomat.ini: "
       "kodowanie_znakow) np. utf-8-sig albo windows-1250."},
      {"delimiter not one character", five, "separator_danych_w_pliku_csv_z_danymi = ;",
       "separator_danych_w_pliku_csv_z_danymi = ;;", "", "@0",
       "Separator danych \";;\" nie jest jednym znakiem; pola w pliku CSV oddziela jeden znak, zwykle \";\" albo "
       "\",\"."},
      {"file over the size limit", "", "", "", "", "@0",
       "Plik jest zbyt duży: program czyta pliki do 64 MiB, a tabela krzyżowa ligi zajmuje zwykle kilka KiB. Czy "
       "to na pewno właściwy plik?"},
      {"windows-1250 bytes read as UTF-8", "Alfa;;1-0\nK\xb3odzko;0-1;\n", "", "", "", "@0",
       "Plik zawiera bajty, których nie da się odczytać w kodowaniu \"utf-8-sig\". Spróbuj kodowania "
       "\"windows-1250\"."},
      {"unreadable result", five, "", "", "", "C5",
       "Nie można odczytać wyniku \"x-1\" w komórce C5: wynik to dwie liczby bramek oddzielone znakiem \"-\", "
       "np. 2-1."},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    std::filesystem::remove(directory_ / "eng-2011-12.csv");
    build_league("eng-2011-12", p.old, p.new_value);
    if (p.file.empty()) {
      std::ofstream(directory_ / "zla.csv") << "Alfa;;1-0\n";
      std::filesystem::resize_file(directory_ / "zla.csv", league::kLargestFileSize + 1);
    } else {
      std::ofstream(directory_ / "zla.csv", std::ios::binary) << p.file;
    }
    element<QLineEdit>("-WYKLUCZENI-")->setText(QString::fromUtf8(p.excluded));
    element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("zla.csv");
    button_->click();
    const QString pane = pane_->toPlainText();
    const QStringList lines = pane.split('\n');
    ASSERT_GE(lines.size(), 6) << pane.toStdString();
    EXPECT_EQ(lines[2], QString::fromUtf8("Błąd przy odczytywaniu pliku."));
    EXPECT_EQ(lines[4], QString::fromUtf8("Prawdopodobna lokalizacja błędu: komórka ") + p.cell);
    const QStringList cause = lines.mid(5);
    EXPECT_EQ(cause.join(' '), QString::fromUtf8(p.reason));
    for (const QString& l : cause) {
      EXPECT_LE(l.size(), static_cast<qsizetype>(kCauseWidth)) << l.toStdString();
    }
    EXPECT_TRUE(dialogs_.warnings.empty());

    // The command line: the report on standard output, the reason on standard error.
    const std::string arguments = *p.excluded == '\0' ? "" : std::string("--wykluczeni '") + p.excluded + "' ";
    ASSERT_EQ(std::system(("'" + std::string(PUNKTOMAT_EXE) + "' " + arguments +
                           "zla.csv >cli.out 2>cli.err </dev/null; test $? -eq 2")
                              .c_str()),
              0);
    EXPECT_EQ(utf8(pane) + "\n", read_file(directory_ / "cli.out") + read_file(directory_ / "cli.err"));
  }
}

// At the window's opening size the full table of an 18-team league needs no
// sideways scrolling.
TEST_F(RunWindow, AnEighteenTeamFullTableFitsThePaneAtTheOpeningSize) {
  build_league("eng-2011-12", "wynik_jako_tabela_pelna = 0", "wynik_jako_tabela_pelna = 1");
  std::ifstream twenty(directory_ / "eng-2011-12.csv");
  std::ofstream eighteen(directory_ / "liga18.csv");
  std::string row;
  for (int t = 0; t < 18 && std::getline(twenty, row); ++t) {
    std::size_t end = 0;
    for (int fields = 0; fields < 19; ++fields) {
      end = row.find(';', end) + 1;
    }
    eighteen << row.substr(0, end - 1) << '\n';
  }
  eighteen.close();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  element<QTabWidget>("-TABGROUP-")->setCurrentIndex(1);
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("liga18.csv");
  button_->click();
  QApplication::processEvents();
  const QStringList lines = pane_->toPlainText().split('\n');
  ASSERT_TRUE(lines.contains(QStringLiteral("liga18")));
  qsizetype widest = 0;
  for (const QString& l : lines) {
    widest = std::max(widest, l.size());
  }
  EXPECT_GE(widest, 70);  // the full table's lines, the widest of the run
  const QFontMetrics m(pane_->font());
  EXPECT_LE(m.horizontalAdvance(QString(widest, QLatin1Char('0'))), pane_->viewport()->width())
      << "pane " << pane_->viewport()->width() << " px, window " << window_->width();
  EXPECT_EQ(pane_->horizontalScrollBar()->maximum(), 0);
}

// Alt and the underlined letter reach the tabs and the button.
TEST_F(RunWindow, AltShortcutsSwitchTabsAndPressTheButton) {
  build_league("eng-2011-12");
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  auto* tabs = element<QTabWidget>("-TABGROUP-");
  const std::vector<std::pair<Qt::Key, int>> abbreviations = {{Qt::Key_U, 2}, {Qt::Key_K, 0}, {Qt::Key_T, 1}};
  for (const auto& [key_press, tab] : abbreviations) {
    QTest::keyClick(window_.get(), key_press, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), tab) << key_press;
  }
  element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText("eng-2011-12.csv");
  QTest::keyClick(window_.get(), Qt::Key_W, Qt::AltModifier);
  // A mnemonic presses the button as a click shown on screen, a moment later.
  for (int i = 0; i < 100 && pane_->toPlainText().isEmpty(); ++i) {
    QTest::qWait(20);
  }
  EXPECT_EQ(pane_->toPlainText(), expected_text());
  EXPECT_FALSE(pane_->toPlainText().isEmpty());
  // The visible text is unchanged apart from the underline.
  EXPECT_EQ(button_->text().remove('&'), QString::fromUtf8("Twórz Tabelę"));
}

// The widget with the keyboard focus is drawn with a ring the others lack.
TEST_F(RunWindow, TheFocusedControlShowsARing) {
  build_league("eng-2011-12");
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  element<QTabWidget>("-TABGROUP-")->setCurrentIndex(1);
  for (QWidget* w : std::initializer_list<QWidget*>{element<QLineEdit>("-WYBOR_PLIKU_CSV-"), button_,
                                                    element<QCheckBox>("-TABELA_STANDARDOWA-")}) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->objectName().toStdString());
    w->clearFocus();
    QTest::qWait(20);
    const QImage without = w->grab().toImage();
    w->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    ASSERT_TRUE(w->hasFocus());
    const QImage z = w->grab().toImage();
    EXPECT_NE(without, z);
  }
}

}  // namespace
}  // namespace punktomat::window
