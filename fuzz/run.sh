#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang 14, in fuzz/build) and runs each on a
# copy of its seed corpus, one summary line per harness.
#   fuzz/run.sh SECONDS [HARNESS...]     each harness for SECONDS seconds
#   fuzz/run.sh --runs N [HARNESS...]    each harness for N inputs (the test command's short run)
# Harnesses: reader run settings integer_text preset table_set (all when none is named).
# Exits non-zero when any harness finds a crash, hang, leak or sanitizer report;
# the inputs that caused it are kept in fuzz/build/findings/HARNESS/.
set -euo pipefail
fuzz=$(cd "$(dirname "$0")" && pwd)
build="$fuzz/build"

usage() { echo "Użycie: fuzz/run.sh SEKUNDY [HARNESS...] | fuzz/run.sh --runs N [HARNESS...]" >&2; exit 1; }
(($# >= 1)) || usage
if [ "$1" = "--runs" ]; then
  (($# >= 2)) || usage
  [[ "$2" =~ ^[0-9]+$ ]] || usage
  limit=(-runs="$2")
  shift 2
else
  [[ "$1" =~ ^[0-9]+$ ]] || usage
  limit=(-max_total_time="$1")
  shift
fi
harnesses=("$@")
((${#harnesses[@]})) || harnesses=(reader run settings integer_text preset table_set)

declare -A max_len=([reader]=8192 [run]=4096 [settings]=4096 [integer_text]=12000 [preset]=4096 [table_set]=4096)
declare -A dict=([reader]=csv.dict [run]=csv.dict [settings]=settings.dict [integer_text]= [preset]=settings.dict [table_set]=)

targets=()
for h in "${harnesses[@]}"; do
  [ -n "${max_len[$h]+x}" ] || { echo "Nieznany harness: $h" >&2; exit 1; }
  targets+=(--target "fuzz_$h")
done
# Two runs started side by side (one per core) must not build at the same time.
mkdir -p "$build"
if ! (
  flock 9
  exec >"$build/build.log" 2>&1
  # The whole project with the fuzzer instrumentation; only the harnesses are built.
  CC=clang-14 CXX=clang++-14 cmake -S "$fuzz/.." -B "$build" -DPUNKTOMAT_FUZZ=ON -DPUNKTOMAT_WINDOW=OFF \
    -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=None &&
    cmake --build "$build" -j "${PUNKTOMAT_FUZZ_JOBS:-2}" "${targets[@]}"
) 9>"$build/.lock"; then
  tail -30 "$build/build.log" >&2
  echo "Budowanie harnessów nie powiodło się (pełny dziennik: $build/build.log)." >&2
  exit 2
fi

# The settings harness writes (and fsyncs) punktomat.ini at every input: keep
# its scratch folder in memory when the system offers one.
tmp=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then tmp=/dev/shm; fi

failed=0
for h in "${harnesses[@]}"; do
  work="$build/work/$h"
  findings="$build/findings/$h"
  rm -rf "$work"
  mkdir -p "$work" "$findings"
  cp "$fuzz/corpus/$h/"* "$work/"
  log="$build/$h.log"
  options=("${limit[@]}" -max_len="${max_len[$h]}" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024
           -print_final_stats=1 -artifact_prefix="$findings/")
  [ -z "${dict[$h]}" ] || options+=(-dict="$fuzz/${dict[$h]}")
  status=0
  (cd "$build" && TMPDIR="$tmp" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "./fuzz_$h" "${options[@]}" "$work" >"$log" 2>&1) || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "$findings" -type f -newer "$work" | wc -l)
  if ((status != 0)) && ((found == 0)); then found=1; fi
  printf '%-13s runs %-10s cov %-6s ft %-6s corpus %-5s findings %s\n' \
    "$h" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$(find "$work" -type f | wc -l)" "$found"
  if ((found > 0)); then
    failed=1
    echo "  dziennik: $log; przypadki: $findings/" >&2
    grep -E 'ERROR|NARUSZENIE|SUMMARY|runtime error' "$log" | head -5 >&2 || true
  fi
done
exit "$failed"
