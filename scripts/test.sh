#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the web edition, the normal build (window
# and benchmark tools included, so they cannot fall behind), the core under AddressSanitizer + UndefinedBehaviorSanitizer, and
# a short run of the fuzz harnesses.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --testy
jobs=$(nproc)

# The web edition first, so that the build's tests compare it with the program
# (web_differential, web_page).
PUNKTOMAT_JOBS="$jobs" ./scripts/web.sh
cmake -S . -B build -DBUILD_TESTING=ON -DPUNKTOMAT_WERROR=ON -DPUNKTOMAT_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DPUNKTOMAT_SANITIZE=ON -DPUNKTOMAT_WINDOW=OFF -DPUNKTOMAT_WERROR=ON \
  -DPUNKTOMAT_NAMING_CHECK=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
# A short, fixed run of every fuzz harness (clang 14, libFuzzer); the long
# runs are fuzz/run.sh SECONDS.
PUNKTOMAT_FUZZ_JOBS="$jobs" ./fuzz/run.sh --runs 2000
echo "Wszystkie testy przeszły."
