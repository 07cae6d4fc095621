# The package holds exactly what the install rules install (under /usr), among
# it the essentials a user looks for, owned by root with the usual modes.
source "$(dirname "$0")/common.sh"
need dpkg-deb
deb=$(the_deb "$1")
cmake=$2
build=$3
window=$4

listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot read $deb"
# "-rw-r--r-- root/root 411 2024-01-01 12:00 ./usr/share/..." -> usr/share/...
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | sort)

essentials=(
  usr/bin/punktomat
  usr/share/doc/punktomat/podrecznik.html
  usr/share/doc/punktomat/examples/okregowa.csv
  usr/share/doc/punktomat/examples/punktomat.ini
  usr/share/man/man1/punktomat.1.gz
  usr/share/man/en/man1/punktomat.1.gz
)
if [ "$window" = 1 ]; then
  essentials+=(
    usr/libexec/punktomat/punktomat-okno
    usr/share/applications/punktomat.desktop
    usr/share/icons/hicolor/scalable/apps/punktomat.svg
    usr/share/metainfo/org.example.punktomat.metainfo.xml
  )
fi
for file in "${essentials[@]}"; do
  grep -qxF "$file" <<<"$files" || fail "$file is not in the package"
done

scratch
DESTDIR="$scratch_dir/root" "$cmake" --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
installed=$(cd "$scratch_dir/root" && find . ! -type d | sed 's|^\./||' | sort)
diff -u <(echo "$installed") <(echo "$files") ||
  fail "the package (+) differs from what the install rules install (-)"

while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case "$mode:$path" in
    d*) expected=drwxr-xr-x ;;
    *:./usr/bin/* | *:./usr/libexec/*) expected=-rwxr-xr-x ;;
    *) expected=-rw-r--r-- ;;
  esac
  [ "$mode" = "$expected" ] || fail "$path has mode $mode, expected $expected"
done <<<"$listing"

echo "$files"
