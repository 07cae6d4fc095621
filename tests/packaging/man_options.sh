# Every option that `punktomat --help` lists is documented in each manual page
# (as the tag of an item), every option a page names is one that --help
# lists, and each page renders without groff warnings.
source "$(dirname "$0")/common.sh"
need man
exe=$1
shift

long_options() { grep -oE -- '--[a-z0-9][a-z0-9-]*' | sort -u; }
# Page text without roff escapes, so that \-\-help reads --help.
plain() { sed -E 's/\\-/-/g; s/\\f(\[[^]]*\]|\(..|.)//g; s/\\[&%]//g' "$1"; }

help_text=$("$exe" --help) || fail "$exe --help failed"
help_options=$(long_options <<<"$help_text")
[ -n "$help_options" ] || fail "no options found in --help"

for page in "$@"; do
  # The line after .TP is the item's tag.
  tags=$(plain "$page" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' | long_options)
  missing=$(comm -23 <(echo "$help_options") <(echo "$tags"))
  [ -z "$missing" ] || fail "$page does not document: $missing"
  unknown=$(comm -13 <(echo "$help_options") <(plain "$page" | long_options))
  [ -z "$unknown" ] || fail "$page names options that --help does not list: $unknown"

  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
done
echo "options in --help and in $*: $(echo $help_options)"
