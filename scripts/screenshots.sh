#!/bin/sh
# Screenshots of the window's three tabs for the documentation, taken under a
# virtual X server: docs/screenshots/kryteria.png, tabele.png, ustawienia.png.
# Usage: scripts/screenshots.sh [PATH_TO_PUNKTOMAT]   (default: build-window/punktomat)
# Needs: xvfb (xvfb-run), xauth, imagemagick (import).
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-"$repo/build-window/punktomat"}
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
out="$repo/docs/screenshots"
mkdir -p "$out"

if [ ! -x "$exe" ]; then
  echo "Nie ma programu $exe: zbuduj najpierw cel punktomat." >&2
  exit 1
fi

# A working directory of its own, so that no real punktomat.ini is touched.
# A real season in the pane of "Tabele", with its own settings.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$repo/tests/data/leagues/eng-2011-12.csv" "$work/premier-league-2011-12.csv"
cp "$repo/tests/data/leagues/eng-2011-12.ini" "$work/punktomat.ini"

shoot() {
  tab=$1
  name=$2
  xvfb-run -a -s "-screen 0 1400x1100x24" sh -c '
    cd "$1" || exit 1
    PUNKTOMAT_TAB=$2 PUNKTOMAT_PLIK=premier-league-2011-12.csv "$3" &
    pid=$!
    # Wait until the window is mapped, at most 10 s.
    i=0
    while ! xwininfo -name Punktomat >/dev/null 2>&1; do
      i=$((i + 1))
      [ $i -gt 100 ] && break
      sleep 0.1
    done
    sleep 1
    id=$(xwininfo -name Punktomat 2>/dev/null | sed -n "s/^xwininfo: Window id: \\(0x[0-9a-f]*\\).*/\\1/p")
    if [ -n "$id" ] && kill -0 "$pid" 2>/dev/null; then
      timeout 20 import -window "$id" "$4" || echo "Nie udało się zrobić zrzutu $4" >&2
    else
      echo "Okno się nie pokazało: $4" >&2
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  ' shoot "$work" "$tab" "$exe" "$out/$name"
  echo "$out/$name"
}

shoot 1 kryteria.png
shoot 2 tabele.png
shoot 3 ustawienia.png
