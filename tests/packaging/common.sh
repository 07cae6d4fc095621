# Shared by the packaging checks.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
  done
}

# The one package that the packaging_deb test built in $1.
the_deb() {
  local debs=("$1"/punktomat_*.deb)
  [ -f "${debs[0]}" ] || fail "no punktomat_*.deb in $1"
  [ "${#debs[@]}" -eq 1 ] || fail "more than one package in $1: ${debs[*]}"
  echo "${debs[0]}"
}

# A temporary folder removed on exit.
scratch() {
  scratch_dir=$(mktemp -d "${TMPDIR:-/tmp}/punktomat-packaging.XXXXXX")
  trap 'rm -rf "$scratch_dir"' EXIT
}
