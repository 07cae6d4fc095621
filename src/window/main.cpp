#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "window/publishing.h"
#include "window/start.h"

namespace {

QtMessageHandler qt_handler = nullptr;

// Qt's note that XDG_RUNTIME_DIR is unset (usual for a run started headless or
// by another user) is about Qt's own files, not the user's: never shown.
void drop_runtime_dir_notes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: "))) {
    return;
  }
  if (qt_handler != nullptr) {
    qt_handler(type, context, message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qt_handler = qInstallMessageHandler(drop_runtime_dir_notes);
  // The command line's --pdf and --obraz: rendering only, no window, no screen.
  if (punktomat::window::asked_for_rendering(argc, argv)) {
    return punktomat::window::start_rendering(argc, argv);
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0') &&
      (platform == nullptr || *platform == '\0')) {
    std::fputs(
        "Brak ekranu graficznego (DISPLAY), więc okno nie może się otworzyć.\n"
        "Bez okna: punktomat PLIK.csv (ustawienia z punktomat.ini w bieżącym katalogu).\n"
        "Okno bez ekranu: xvfb-run punktomat.\n",
        stderr);
    return 1;
  }
  return punktomat::window::start_window(argc, argv);
}
