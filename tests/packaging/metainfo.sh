# The AppStream metainfo is valid, also under the pedantic checks, and every
# screenshot it shows is one of ours.
source "$(dirname "$0")/common.sh"
need appstreamcli
metainfo=$1
screenshots=$2

appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"

images=$(grep -oE '<image>[^<]*</image>' "$metainfo" | sed -E 's|.*/([^/<]*)</image>|\1|')
[ -n "$images" ] || fail "$metainfo shows no screenshots"
for image in $images; do
  [ -f "$screenshots/$image" ] || fail "screenshot $image is not in $screenshots"
done
