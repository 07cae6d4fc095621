#include <cstdio>
#include <cstdlib>
#include <span>

#include "app/cli.h"
#ifdef PUNKTOMAT_HAS_WINDOW
#include "app/window_main.h"
#endif

int main(int argc, char** argv) {
  const std::span<char* const> args(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  if (punktomat::app::PoprosilOWierszPolecen(args)) {
    return punktomat::app::UruchomWierszPolecen(args);
  }
#ifdef PUNKTOMAT_HAS_WINDOW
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
  return punktomat::app::UruchomOkno(argc, argv);
#else
  std::fputs("Ta wersja nie ma okna. Użycie: punktomat [--wykluczeni TEKST] PLIK.csv\n", stderr);
  return 1;
#endif
}
