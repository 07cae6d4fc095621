#!/usr/bin/env bash
# Builds the web edition with Debian's emscripten into build-web/:
# punktomat.html (one file: the page with its WebAssembly and JavaScript) and
# punktomat.mjs (the same module for Node). Emscripten's "ports" are not used:
# they download, and the build needs no network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" emscripten
# Emscripten's tools run under Node and need Debian's acorn.
export NODE_PATH=/usr/share/nodejs
export CCACHE_BASEDIR="$root"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DPUNKTOMAT_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$root/build-web" -j "${PUNKTOMAT_JOBS:-2}" --target punktomat_node punktomat_page
ls -l "$root/build-web/punktomat.html" "$root/build-web/punktomat.mjs"
