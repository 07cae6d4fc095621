# The desktop entry passes desktop-file-validate without errors or warnings
# (hints are suggestions, not faults).
source "$(dirname "$0")/common.sh"
need desktop-file-validate
entry=$1

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry: $report"
if grep -E ': (error|warning):' <<<"$report"; then
  fail "desktop-file-validate complains about $entry"
fi
echo "${report:-$entry is valid}"
