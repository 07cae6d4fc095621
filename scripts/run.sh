#!/usr/bin/env bash
# Installs what is missing, builds and starts Punktomat.
#   scripts/run.sh            the window (or, without a display, the sample league)
#   scripts/run.sh PLIK.csv   the tables of PLIK.csv, without a window
#   scripts/run.sh --web      the web edition (build-web/punktomat.html)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --web ]; then
  "$root/scripts/web.sh"
  echo "Wersja przeglądarkowa: $root/build-web/punktomat.html (jeden plik, działa bez sieci)."
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null; then
    exec xdg-open "$root/build-web/punktomat.html"
  fi
  exit 0
fi
"$root/scripts/deps.sh"
# Only the program: the tests need what `scripts/deps.sh --testy` installs.
cmake -S "$root" -B "$root/build" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target punktomat
if (($#)); then
  exec "$root/build/punktomat" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/punktomat"
fi
echo "Brak ekranu graficznego: okno Punktomatu wymaga DISPLAY (np. pod Xvfb: xvfb-run scripts/run.sh)."
echo "Bez okna program działa tak: scripts/run.sh PLIK.csv (ustawienia z punktomat.ini w bieżącym katalogu)."
echo "Przykładowa liga (examples/okregowa.csv), tabele w build/przyklad/Tabele:"
mkdir -p "$root/build/przyklad"
cp "$root/examples/okregowa.csv" "$root/examples/punktomat.ini" "$root/build/przyklad/"
cd "$root/build/przyklad"
exec "$root/build/punktomat" okregowa.csv
