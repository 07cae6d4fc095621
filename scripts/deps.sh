#!/usr/bin/env bash
# Installs the Debian packages that building needs, when missing;
# `scripts/deps.sh --testy` also those the tests need. Other arguments are
# further packages to install.
set -euo pipefail
# Building the program and its Debian package: dpkg-dev computes the package's
# dependencies, gzip packs the manual pages.
packages=(build-essential cmake pkg-config libicu-dev qt6-base-dev qt6-translations-l10n dpkg-dev gzip
          nlohmann-json3-dev)
tests=0
for arg in "$@"; do
  if [ "$arg" = --testy ]; then
    tests=1
  else
    packages+=("$arg")
  fi
done
# The tests: googletest; benchmarks; clang for the fuzz harnesses and the
# sanitizers; appstream, desktop-file-utils and man-db check the package's
# metadata and manual pages; chromium, poppler-utils and npm (html-validate)
# check the web page, its PDF and image; emscripten builds the web edition (scripts/web.sh),
# which the tests compare with the program; clang-tidy checks the identifiers' names; python3-jsonschema checks the JSON
# document against its schema.
if [ "$tests" = 1 ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev llvm-14 emscripten
             appstream desktop-file-utils man-db chromium poppler-utils python3-jsonschema clang-tidy)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
if ((${#missing[@]})); then
  echo "Instaluję brakujące pakiety: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q || true
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ "$tests" = 0 ]; then
  exit 0
fi
# npm may come with a Node.js that is not Debian's (whose nodejs conflicts with
# Debian's npm package): install it only when there is none, and go on without.
if ! command -v npm >/dev/null; then
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends npm || echo "npm nie został zainstalowany"
fi
# The HTML5 validator of the web page test, from the npm registry into the
# test folder (ignored by git); the test runs its own strict check without it.
validator_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/publishing"
if [ ! -x "$validator_dir/node_modules/.bin/html-validate" ] && command -v npm >/dev/null; then
  npm ci --prefix "$validator_dir" --ignore-scripts --no-audit --no-fund || echo "html-validate nie został zainstalowany"
fi
# The web edition's page test drives Debian's chromium with puppeteer-core
# (pinned in tests/web/package.json; it downloads no browser).
web_tests_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
if [ ! -d "$web_tests_dir/node_modules/puppeteer-core" ] && command -v npm >/dev/null; then
  npm ci --prefix "$web_tests_dir" --ignore-scripts --no-audit --no-fund || echo "puppeteer-core nie został zainstalowany"
fi
