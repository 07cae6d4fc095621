// window_timing PLIK [POWTORZENIA]
//
// Opens the main window (settings from the working directory), puts PLIK in
// the file field and presses "Twórz Tabelę" the given number of times (each
// in a fresh window), printing for each press the milliseconds from the press
// until the pane has been filled and painted, and the pane's line count.
// With OKNO_POMIAR_ZRZUT=PLIK the pane's text is also written to PLIK (UTF-8).

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/settings_file.h"
#include "window/dialogs.h"
#include "window/main_window.h"

namespace {

// Nothing may block on a modal dialog during a measurement.
class SilentDialogs : public punktomat::window::Dialogs {
 public:
  void warning(QWidget*, const QString& text) override {
    std::fprintf(stderr, "ostrzeżenie: %s\n", text.toUtf8().constData());
  }
  QString choose_csv_file(QWidget*, const QString&) override { return {}; }
  bool open_address(const QUrl&) override { return false; }
  QString choose_file_to_save(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  bool choose_printer(QWidget*, QPrinter&) override { return false; }
  bool determine_order(punktomat::window::OrderDialog&) override { return false; }
};

void flush() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Użycie: window_timing PLIK [POWTORZENIA]\n", stderr);
    return 1;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  QApplication application(argc, argv);

  for (int r = 0; r < repeats; ++r) {
    punktomat::app::SettingsState state = punktomat::app::start_settings(std::filesystem::current_path());
    SilentDialogs dialogs;
    punktomat::window::MainWindow window(state, dialogs);
    window.show();
    flush();
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("-WYBOR_PLIKU_CSV-"));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("-TWORZ-TABELE-"));
    auto* pane_widget = window.findChild<QPlainTextEdit*>(QStringLiteral("-OKIENKO_NOTATNIKA-"));
    if (field == nullptr || button == nullptr || pane_widget == nullptr) {
      std::fputs("window_timing: brak pola pliku, przycisku lub okienka\n", stderr);
      return 1;
    }
    field->setText(file);
    flush();

    const auto start = std::chrono::steady_clock::now();
    button->click();
    pane_widget->repaint();
    flush();
    const auto end = std::chrono::steady_clock::now();
    std::printf("%.1f %d\n", std::chrono::duration<double, std::milli>(end - start).count(),
                pane_widget->document()->blockCount());
    std::fflush(stdout);
    if (const char* snapshot = std::getenv("OKNO_POMIAR_ZRZUT"); snapshot != nullptr && *snapshot != '\0') {
      std::ofstream(snapshot, std::ios::binary) << pane_widget->toPlainText().toStdString() << '\n';
    }
  }
  return 0;
}
