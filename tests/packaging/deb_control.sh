# The package's control fields: name, version, architecture, section, home
# page (none when the build has none) and maintainer from the build values, a description in English and
# Polish, and Depends naming the package of every library its executables link
# (Qt 6 and ICU among them), as dpkg-shlibdeps found them.
source "$(dirname "$0")/common.sh"
need dpkg dpkg-deb readelf
deb=$(the_deb "$1")
window=$2
version=$3
maintainer=$4
homepage=${5:-}

field() { dpkg-deb -f "$deb" "$1"; }
check_field() {
  [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
check_field Package punktomat
check_field Version "$version"
check_field Architecture "$(dpkg --print-architecture)"
check_field Section utils
if [ -n "$homepage" ]; then
  check_field Homepage "$homepage"
else
  [ -z "$(field Homepage)" ] || fail "Homepage is '$(field Homepage)', but the build has no home page"
fi
check_field Maintainer "$maintainer"

description=$(field Description)
summary=$(head -n1 <<<"$description")
[ -n "$summary" ] && [ "${#summary}" -le 80 ] || fail "summary '$summary' is empty or too long"
grep -qx ' \.' <<<"$description" || fail "the long description has no second paragraph"
grep -q '[ąćęłńóśźż]' <<<"$description" || fail "the long description has no Polish paragraph"

# "libicu72 (>= 72.1~rc-1~), libqt6core6 (>= 6.4.0)" -> one package name a line
depends=$(field Depends | tr ',' '\n' | sed -E 's/^ *//; s/[ :(].*//' | sort -u)

# The package that holds a library the dynamic linker found at $1 (dpkg may
# record it under /lib or /usr/lib).
owner_of() {
  local alt
  case $1 in /usr/*) alt=${1#/usr} ;; *) alt=/usr$1 ;; esac
  { dpkg -S "$1" 2>/dev/null || dpkg -S "$alt" 2>/dev/null; } | sed -E 's/[:,].*//' | sort -u
}

scratch
dpkg-deb -x "$deb" "$scratch_dir/root"
checked=0
while IFS= read -r -d '' exe; do
  head -c4 "$exe" | grep -q ELF || continue
  needed=$(readelf -d "$exe" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p')
  resolved=$(ldd "$exe")
  for library in $needed; do
    # ldd names the dynamic loader by its path alone, without "=>".
    path=$(awk -v l="$library" '$1 == l && $2 == "=>" { print $3 } $1 ~ ("/" l "$") { print $1 }' <<<"$resolved")
    [ -n "$path" ] && [ "$path" != "not" ] || fail "$library of $exe is not installed here"
    owner=$(owner_of "$path")
    [ -n "$owner" ] || fail "no installed package holds $path"
    grep -qxF "$owner" <<<"$depends" || fail "$exe links $library from $owner, which Depends lacks: $(field Depends)"
    checked=$((checked + 1))
  done
done < <(find "$scratch_dir/root" -type f -perm -u+x -print0)
[ "$checked" -gt 0 ] || fail "no linked libraries found in the package's executables"

grep -qE '^libicu[0-9]+$' <<<"$depends" || fail "Depends lacks ICU: $(field Depends)"
if [ "$window" = 1 ]; then
  for qt in libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$qt" <<<"$depends" || fail "Depends lacks $qt: $(field Depends)"
  done
fi
echo "Depends: $(field Depends)"
