#include "window/start.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QTranslator>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/build_info.h"
#include "app/settings_file.h"
#include "window/dialogs.h"
#include "window/main_window.h"

namespace punktomat::window {

using namespace punktomat::app;

bool ZaladujTlumaczenieQt() {
  static QTranslator tlumacz;
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  if (!tlumacz.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(&tlumacz);
  return true;
}

void choose_file_from_arguments(OknoGlowne& window, const QStringList& arguments) {
  const qsizetype option = arguments.indexOf(QStringLiteral("--okno"));
  if (option < 0 || option + 1 >= arguments.size()) {
    return;
  }
  if (auto* field = window.findChild<QLineEdit*>(QStringLiteral("-WYBOR_PLIKU_CSV-"))) {
    field->setText(arguments[option + 1]);
  }
}

int UruchomOkno(int argc, char** argv) {
  QApplication aplikacja(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Punktomat"));
  QApplication::setApplicationVersion(QString::fromUtf8(wersja.data(), static_cast<qsizetype>(wersja.size())));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("punktomat")));
  ZaladujTlumaczenieQt();

  StanUstawien stan = UruchomUstawienia(std::filesystem::current_path());
  DialogiQt dialogi;
  OknoGlowne okno(stan, dialogi);

  // For the screenshot script: which tab to show first (1 to 3).
  if (const char* zakladka = std::getenv("PUNKTOMAT_TAB")) {
    const int numer = std::atoi(zakladka);
    if (numer >= 1 && numer <= okno.Zakladki()->count()) {
      okno.Zakladki()->setCurrentIndex(numer - 1);
    }
  }
  okno.restoreGeometry(StanOkna()->value(QStringLiteral("geometria")).toByteArray());
  choose_file_from_arguments(okno, QApplication::arguments());
  okno.show();

  // Also for the screenshots: a league built into the pane, as a press of the
  // button would once the window is up.
  if (const char* plik = std::getenv("PUNKTOMAT_PLIK"); plik != nullptr && *plik != '\0') {
    if (auto* pole = okno.findChild<QLineEdit*>(QStringLiteral("-WYBOR_PLIKU_CSV-"))) {
      pole->setText(QString::fromLocal8Bit(plik));
      QTimer::singleShot(0, &okno, [&okno] { okno.UruchomPrzebieg(); });
    }
  }

  // For the screenshots too: a button pressed once the window is up, for the
  // dialog it opens ("Szukaj", "-KOLEJNOSC-").
  if (const char* nazwa = std::getenv("PUNKTOMAT_KLIKNIJ"); nazwa != nullptr && *nazwa != '\0') {
    QTimer::singleShot(500, &okno, [&okno, nazwa = QString::fromUtf8(nazwa)] {
      if (auto* przycisk = okno.findChild<QPushButton*>(nazwa)) {
        przycisk->click();
      }
    });
  }

  // For the start-up measurement: report once the window takes input, then close.
  if (const char* pomiar = std::getenv("PUNKTOMAT_START_POMIAR"); pomiar != nullptr && *pomiar != '\0') {
    QTimer::singleShot(0, &okno, [&okno] {
      std::fputs("gotowe\n", stdout);
      std::fflush(stdout);
      okno.close();
    });
  }

  const int wynik = QApplication::exec();
  StanOkna()->setValue(QStringLiteral("geometria"), okno.saveGeometry());
  ZapiszPoZamknieciu(stan, dialogi);
  return wynik;
}

}  // namespace punktomat::window
