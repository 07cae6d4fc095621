// The buttons under "Twórz Tabelę": off until a run has built its tables, then
// the clipboard, the PDF and the image of that run.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "window/drawn_tables.h"
#include "window/pane.h"
#include "window/publishing.h"
#include "window/window_fixture.h"

namespace punktomat::window {

using namespace punktomat::testing;
namespace {

constexpr const char* kButtons[] = {"-KOPIUJ_TABELE-", "-DRUKUJ-", "-ZAPISZ_PDF-", "-ZAPISZ_OBRAZ-"};

// Two tables and no text files: the copy must pick the standard table.
constexpr const char* kIni = "[Tabele]\nwynik_jako_tabela_istotna = 1\nzapis_wyniku_do_pliku_txt = 0\n";

class Publishing : public WindowTest {
 protected:
  void start_run(const char* league) {
    write_file(directory_ / "liga.csv", league);
    element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText(QStringLiteral("liga.csv"));
    element<QPushButton>("-TWORZ-TABELE-")->click();
  }
  bool enabled() {
    bool all = true;
    bool none_of = true;
    for (const char* k : kButtons) {
      const bool w = element<QPushButton>(k)->isEnabled();
      all = all && w;
      none_of = none_of && !w;
    }
    EXPECT_TRUE(all || none_of) << "the four buttons go on and off together";
    return all;
  }
};

TEST_F(Publishing, ButtonsWaitForARunThatBuiltTables) {
  build(kIni);
  EXPECT_FALSE(enabled());
  start_run("Orzeł;;2-0\nSokół;1-1;\n");
  EXPECT_TRUE(enabled());
  start_run("Orzeł;;2-0\nSokół;x-1;\n");  // a read error: no tables to publish
  EXPECT_FALSE(enabled());
}

TEST_F(Publishing, CopyPutsTheStandardTableAsHtmlAndAlignedText) {
  build(kIni);
  start_run("Orzeł;;2-0;1-1\nSokół;3-1;;0-0\n\"<b>Polonia</b>\";0-4;2-2;\n");
  QGuiApplication::clipboard()->clear();
  element<QPushButton>("-KOPIUJ_TABELE-")->click();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasHtml());
  const QString html = data->html();
  EXPECT_TRUE(html.contains(QStringLiteral("<caption>liga — tabela standardowa</caption>"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("<th scope=\"row\" class=\"druzyna\">Orzeł</th>"
                                           "<td>4</td><td>7</td><td>8</td><td>4</td><td>2</td><td>1</td><td>1</td>")));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Polonia&lt;/b&gt;")));
  EXPECT_FALSE(html.contains(QStringLiteral("tabela istotna"))) << "only the standard table";
  EXPECT_EQ(data->text(), QStringLiteral("  Drużyna        M P BZ BS Z R P\n"
                                         "1 Orzeł          4 7  8  4 2 1 1\n"
                                         "2 Sokół          4 5  5  5 1 2 1\n"
                                         "3 <b>Polonia</b> 4 3  3  7 0 3 1\n"));
}

TEST_F(Publishing, PdfAndImageGoWhereTheDialogSays) {
  build(kIni);
  start_run("Orzeł;;2-0\nSokół;1-1;\n");
  dialogs_.file_to_save = QString::fromStdString((directory_ / "wynik.pdf").string());
  element<QPushButton>("-ZAPISZ_PDF-")->click();
  dialogs_.file_to_save = QString::fromStdString((directory_ / "wynik.png").string());
  element<QPushButton>("-ZAPISZ_OBRAZ-")->click();
  ASSERT_EQ(dialogs_.proposed.size(), 2u);
  EXPECT_TRUE(dialogs_.proposed[0].endsWith(QStringLiteral("/liga.pdf")));
  EXPECT_TRUE(dialogs_.proposed[1].endsWith(QStringLiteral("/liga.png")));
  EXPECT_TRUE(read_file(directory_ / "wynik.pdf").starts_with("%PDF-"));
  const QImage image(QString::fromStdString((directory_ / "wynik.png").string()));
  EXPECT_GE(image.width(), 1080);
  EXPECT_EQ(image.width() % 2, 0);
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
  EXPECT_TRUE(dialogs_.warnings.empty());
  // The pane says where each went.
  const QString pane = element<Pane>("-OKIENKO_NOTATNIKA-")->toPlainText();
  for (const char* name : {"wynik.pdf", "wynik.png"}) {
    EXPECT_TRUE(pane.contains(QStringLiteral("Zapisano plik %1").arg(QString::fromStdString((directory_ / name).string()))))
        << pane.toStdString();
  }

  // A cancelled dialog writes nothing; an unwritable place is reported.
  dialogs_.file_to_save.clear();
  element<QPushButton>("-ZAPISZ_OBRAZ-")->click();
  dialogs_.file_to_save = QString::fromStdString((directory_ / "brak" / "wynik.png").string());
  element<QPushButton>("-ZAPISZ_OBRAZ-")->click();
  ASSERT_EQ(dialogs_.warnings.size(), 1u);
  EXPECT_TRUE(dialogs_.warnings[0].startsWith(QStringLiteral("Nie można zapisać pliku ")));
  // In Polish, naming what is missing (Qt's own reason is English).
  EXPECT_TRUE(dialogs_.warnings[0].contains(QString::fromUtf8("katalog „%1” nie istnieje")
                                                   .arg(QString::fromStdString((directory_ / "brak").string()))))
      << dialogs_.warnings[0].toStdString();

  element<QPushButton>("-DRUKUJ-")->click();
  EXPECT_EQ(dialogs_.printouts, 1);
}

// "Drukuj" puts every chosen table on paper, with the explanation when it is
// on: read back from the printer's PDF output.
TEST_F(Publishing, PrintoutHoldsEveryTableAndTheExplanation) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdftotext (poppler-utils) nie jest zainstalowany";
  }
  build("[Tabele]\nwynik_jako_tabela_istotna = 1\nwynik_jako_tabela_pelna = 1\n"
        "wynik_jako_posortowana_tabela_krzyzowa = 1\nwynik_jako_wyjasnienie = 1\nzapis_wyniku_do_pliku_txt = 0\n"
        "tytul_rozgrywek = Klasa B grupa III\n");
  start_run("Orzeł;;2-0;2-0\nSokół;0-1;;1-1\nPolonia;0-1;1-1;\n");  // Sokół and Polonia tie on points
  dialogs_.print_to = QString::fromStdString((directory_ / "wydruk.pdf").string());
  element<QPushButton>("-DRUKUJ-")->click();
  ASSERT_TRUE(dialogs_.warnings.empty());
  const std::string command = "pdftotext -enc UTF-8 '" + (directory_ / "wydruk.pdf").string() + "' '" +
                              (directory_ / "wydruk.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string text = read_file(directory_ / "wydruk.txt");
  for (const char* part : {"Klasa B grupa III — tabela istotna", "tabela standardowa", "tabela pełna", "tabela krzyżowa", "dom",
                           "wyjazd", "Miejsca 2-3:", "Mecze bezpośrednie:", "Sokół", "Polonia", "1-1", "2-0"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " not in:\n" << text;
  }
}

// The image carries the title: two titles, two different heads over the
// same table.
TEST(PublishingImage, TitleHeadsTheTable) {
  application();
  output::TableSet set;
  set.league_name = "liga";
  set.team_names = {"Orzeł", "Sokół"};
  output::TableModel t(output::TableKind::standard);
  output::ColumnDescriptor place;
  place.type = output::CellType::place;
  output::ColumnDescriptor team;
  team.type = output::CellType::team;
  team.abbreviation = "Drużyna";
  t.columns = {place, team};
  for (std::size_t i = 0; i < 2; ++i) {
    const output::Cell row[] = {output::Cell::make_place(i + 1, false), output::Cell::make_team(i)};
    t.add_row(row);
  }
  set.tables.push_back(std::move(t));
  set.title = "Klasa A";
  const QImage a = tables_image(set);
  set.title = "Klasa B grupa II";
  const QImage b = tables_image(set);
  ASSERT_EQ(a.size(), b.size());
  // The title's band (the top quarter) differs; below it is the same table.
  const int band = a.height() / 4;
  EXPECT_NE(a.copy(0, 0, a.width(), band), b.copy(0, 0, b.width(), band));
  EXPECT_EQ(a.copy(0, band + band / 4, a.width(), a.height() / 2), b.copy(0, band + band / 4, b.width(), b.height() / 2));
}

// The command line renders through the window program: its reasons are
// Polish too, and Qt's note about XDG_RUNTIME_DIR never reaches the user.
TEST(PublishingFromTheCommandLine, MissingFolderIsNamedInPolishAndQtNotesStayOut) {
  const testing::ScratchFolder folder("punktomat-pdf");
  write_file(folder.path() / "liga.csv", "Orzeł;;2-0\nSokół;1-1;\n");
  const std::string target = (folder.path() / "nie" / "ma" / "x.pdf").string();
  const std::string command = "cd '" + folder.path().string() + "' && env -u XDG_RUNTIME_DIR '" + PUNKTOMAT_EXE +
                              "' --pdf '" + target + "' liga.csv >out.txt 2>err.txt; echo $? >status.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read_file(folder.path() / "status.txt"), "3\n");
  EXPECT_EQ(read_file(folder.path() / "err.txt"),
            target + ": katalog „" + (folder.path() / "nie" / "ma").string() + "” nie istnieje\n");
  EXPECT_TRUE(read_file(folder.path() / "out.txt").ends_with("Nie można zapisać pliku " + target + ".\n"));
}

}  // namespace
}  // namespace punktomat::window
