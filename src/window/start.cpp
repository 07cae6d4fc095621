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

bool load_qt_translation() {
  static QTranslator translator;
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  if (!translator.load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(&translator);
  return true;
}

void choose_file_from_arguments(MainWindow& window, const QStringList& arguments) {
  const qsizetype option = arguments.indexOf(QStringLiteral("--okno"));
  if (option < 0 || option + 1 >= arguments.size()) {
    return;
  }
  if (auto* field = window.findChild<QLineEdit*>(QStringLiteral("-WYBOR_PLIKU_CSV-"))) {
    field->setText(arguments[option + 1]);
  }
}

int start_window(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Punktomat"));
  QApplication::setApplicationVersion(QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("punktomat")));
  load_qt_translation();

  SettingsState state = start_settings(std::filesystem::current_path());
  QtDialogs dialogs;
  MainWindow window(state, dialogs);

  // For the screenshot script: which tab to show first (1 to 3).
  if (const char* tab = std::getenv("PUNKTOMAT_TAB")) {
    const int number = std::atoi(tab);
    if (number >= 1 && number <= window.tabs()->count()) {
      window.tabs()->setCurrentIndex(number - 1);
    }
  }
  window.restoreGeometry(window_state()->value(QStringLiteral("geometria")).toByteArray());
  choose_file_from_arguments(window, QApplication::arguments());
  window.show();

  // Also for the screenshots: a league built into the pane, as a press of the
  // button would once the window is up.
  if (const char* file = std::getenv("PUNKTOMAT_PLIK"); file != nullptr && *file != '\0') {
    if (auto* field = window.findChild<QLineEdit*>(QStringLiteral("-WYBOR_PLIKU_CSV-"))) {
      field->setText(QString::fromLocal8Bit(file));
      QTimer::singleShot(0, &window, [&window] { window.start_run(); });
    }
  }

  // For the screenshots too: a button pressed once the window is up, for the
  // dialog it opens ("Szukaj", "-KOLEJNOSC-").
  if (const char* name = std::getenv("PUNKTOMAT_KLIKNIJ"); name != nullptr && *name != '\0') {
    QTimer::singleShot(500, &window, [&window, name = QString::fromUtf8(name)] {
      if (auto* button = window.findChild<QPushButton*>(name)) {
        button->click();
      }
    });
  }

  // For the start-up measurement: report once the window takes input, then close.
  if (const char* measurement = std::getenv("PUNKTOMAT_START_POMIAR"); measurement != nullptr && *measurement != '\0') {
    QTimer::singleShot(0, &window, [&window] {
      std::fputs("gotowe\n", stdout);
      std::fflush(stdout);
      window.close();
    });
  }

  const int result = QApplication::exec();
  window_state()->setValue(QStringLiteral("geometria"), window.saveGeometry());
  save_after_close(state, dialogs);
  return result;
}

}  // namespace punktomat::window
