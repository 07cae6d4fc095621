#!/usr/bin/env bash
# The naming rule (.clang-tidy, docs/glossary.md): clang-tidy's identifier
# naming check over the project's own sources, any finding fails.
#   tests/naming.sh BUILD_DIR [CLANG_TIDY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder with compile_commands.json}
tidy=${2:-$(command -v clang-tidy-14 || command -v clang-tidy)}
# Only our sources that this build compiles (fuzz harnesses only in a fuzz build);
# headers are checked through them (.clang-tidy's HeaderFilterRegex).
python3 - "$build/compile_commands.json" "$root" >"$build/naming_files.txt" <<'PY'
import json, sys, os
root = sys.argv[2]
for e in json.load(open(sys.argv[1])):
    f = os.path.normpath(os.path.join(e["directory"], e["file"]))
    if f.startswith(root + "/") and f.split(root + "/")[1].split("/")[0] in ("src", "tests", "bench", "fuzz"):
        print(f)
PY
sort -u -o "$build/naming_files.txt" "$build/naming_files.txt"
xargs -P 2 -n 8 "$tidy" -p "$build" --quiet --warnings-as-errors='*' <"$build/naming_files.txt"
