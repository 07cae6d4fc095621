#include <cstdio>
#include <cstdlib>

#include "window/publishing.h"
#include "window/start.h"

int main(int argc, char** argv) {
  // The command line's --pdf and --obraz: rendering only, no window, no screen.
  if (punktomat::window::PoprosilORenderowanie(argc, argv)) {
    return punktomat::window::UruchomRenderowanie(argc, argv);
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
  return punktomat::window::UruchomOkno(argc, argv);
}
