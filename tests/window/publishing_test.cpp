// The buttons under "Twórz Tabelę": off until a run has built its tables, then
// the clipboard, the PDF and the image of that run.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "window/publishing.h"
#include "window/window_fixture.h"

namespace punktomat::window {

using namespace punktomat::testing;
namespace {

constexpr const char* kPrzyciski[] = {"-KOPIUJ_TABELE-", "-DRUKUJ-", "-ZAPISZ_PDF-", "-ZAPISZ_OBRAZ-"};

// Two tables and no text files: the copy must pick the standard table.
constexpr const char* kIni = "[Tabele]\nwynik_jako_tabela_istotna = 1\nzapis_wyniku_do_pliku_txt = 0\n";

class Publikacja : public OknoTest {
 protected:
  void Uruchom(const char* liga) {
    WriteFile(katalog_ / "liga.csv", liga);
    Element<QLineEdit>("-WYBOR_PLIKU_CSV-")->setText(QStringLiteral("liga.csv"));
    Element<QPushButton>("-TWORZ-TABELE-")->click();
  }
  bool Wlaczone() {
    bool wszystkie = true;
    bool zaden = true;
    for (const char* k : kPrzyciski) {
      const bool w = Element<QPushButton>(k)->isEnabled();
      wszystkie = wszystkie && w;
      zaden = zaden && !w;
    }
    EXPECT_TRUE(wszystkie || zaden) << "the four buttons go on and off together";
    return wszystkie;
  }
};

TEST_F(Publikacja, ButtonsWaitForARunThatBuiltTables) {
  Zbuduj(kIni);
  EXPECT_FALSE(Wlaczone());
  Uruchom("Orzeł;;2-0\nSokół;1-1;\n");
  EXPECT_TRUE(Wlaczone());
  Uruchom("Orzeł;;2-0\nSokół;x-1;\n");  // a read error: no tables to publish
  EXPECT_FALSE(Wlaczone());
}

TEST_F(Publikacja, CopyPutsTheStandardTableAsHtmlAndAlignedText) {
  Zbuduj(kIni);
  Uruchom("Orzeł;;2-0;1-1\nSokół;3-1;;0-0\n\"<b>Polonia</b>\";0-4;2-2;\n");
  QGuiApplication::clipboard()->clear();
  Element<QPushButton>("-KOPIUJ_TABELE-")->click();
  const QMimeData* dane = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(dane, nullptr);
  ASSERT_TRUE(dane->hasHtml());
  const QString html = dane->html();
  EXPECT_TRUE(html.contains(QStringLiteral("<caption>liga — tabela standardowa</caption>"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("<th scope=\"row\" class=\"druzyna\">Orzeł</th>"
                                           "<td>4</td><td>7</td><td>8</td><td>4</td><td>2</td><td>1</td><td>1</td>")));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Polonia&lt;/b&gt;")));
  EXPECT_FALSE(html.contains(QStringLiteral("tabela istotna"))) << "only the standard table";
  EXPECT_EQ(dane->text(), QStringLiteral("  Drużyna        M P BZ BS Z R P\n"
                                         "1 Orzeł          4 7  8  4 2 1 1\n"
                                         "2 Sokół          4 5  5  5 1 2 1\n"
                                         "3 <b>Polonia</b> 4 3  3  7 0 3 1\n"));
}

TEST_F(Publikacja, PdfAndImageGoWhereTheDialogSays) {
  Zbuduj(kIni);
  Uruchom("Orzeł;;2-0\nSokół;1-1;\n");
  dialogi_.plik_do_zapisu = QString::fromStdString((katalog_ / "wynik.pdf").string());
  Element<QPushButton>("-ZAPISZ_PDF-")->click();
  dialogi_.plik_do_zapisu = QString::fromStdString((katalog_ / "wynik.png").string());
  Element<QPushButton>("-ZAPISZ_OBRAZ-")->click();
  ASSERT_EQ(dialogi_.proponowane.size(), 2u);
  EXPECT_TRUE(dialogi_.proponowane[0].endsWith(QStringLiteral("/liga.pdf")));
  EXPECT_TRUE(dialogi_.proponowane[1].endsWith(QStringLiteral("/liga.png")));
  EXPECT_TRUE(ReadFile(katalog_ / "wynik.pdf").starts_with("%PDF-"));
  const QImage obraz(QString::fromStdString((katalog_ / "wynik.png").string()));
  EXPECT_GE(obraz.width(), 1080);
  EXPECT_EQ(obraz.width() % 2, 0);
  EXPECT_EQ(obraz.pixelColor(2, 2), QColor(Qt::white));
  EXPECT_TRUE(dialogi_.ostrzezenia.empty());

  // A cancelled dialog writes nothing; an unwritable place is reported.
  dialogi_.plik_do_zapisu.clear();
  Element<QPushButton>("-ZAPISZ_OBRAZ-")->click();
  dialogi_.plik_do_zapisu = QString::fromStdString((katalog_ / "brak" / "wynik.png").string());
  Element<QPushButton>("-ZAPISZ_OBRAZ-")->click();
  ASSERT_EQ(dialogi_.ostrzezenia.size(), 1u);
  EXPECT_TRUE(dialogi_.ostrzezenia[0].startsWith(QStringLiteral("Nie można zapisać pliku ")));
  // In Polish, naming what is missing (Qt's own reason is English).
  EXPECT_TRUE(dialogi_.ostrzezenia[0].contains(QString::fromUtf8("katalog „%1” nie istnieje")
                                                   .arg(QString::fromStdString((katalog_ / "brak").string()))))
      << dialogi_.ostrzezenia[0].toStdString();

  Element<QPushButton>("-DRUKUJ-")->click();
  EXPECT_EQ(dialogi_.wydrukow, 1);
}

// The command line renders through the window program: its reasons are
// Polish too, and Qt's note about XDG_RUNTIME_DIR never reaches the user.
TEST(PublishingFromTheCommandLine, MissingFolderIsNamedInPolishAndQtNotesStayOut) {
  const testing::ScratchFolder folder("punktomat-pdf");
  WriteFile(folder.path() / "liga.csv", "Orzeł;;2-0\nSokół;1-1;\n");
  const std::string target = (folder.path() / "nie" / "ma" / "x.pdf").string();
  const std::string command = "cd '" + folder.path().string() + "' && env -u XDG_RUNTIME_DIR '" + PUNKTOMAT_EXE +
                              "' --pdf '" + target + "' liga.csv >out.txt 2>err.txt; echo $? >status.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(folder.path() / "status.txt"), "3\n");
  EXPECT_EQ(ReadFile(folder.path() / "err.txt"),
            target + ": katalog „" + (folder.path() / "nie" / "ma").string() + "” nie istnieje\n");
  EXPECT_TRUE(ReadFile(folder.path() / "out.txt").ends_with("Nie można zapisać pliku " + target + ".\n"));
}

}  // namespace
}  // namespace punktomat::window
