# Builds the Debian package from the build tree into its own folder, so that
# neither an earlier run nor `make package` in the build tree matters, and
# checks its file name: punktomat_<version>_<architecture>.deb.
source "$(dirname "$0")/common.sh"
need dpkg dpkg-shlibdeps
cpack=$1
build=$2
out=$3
version=$4

rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" || fail "cpack failed"
deb=$(the_deb "$out")
expected=punktomat_${version}_$(dpkg --print-architecture).deb
[ "$(basename "$deb")" = "$expected" ] || fail "package is $(basename "$deb"), expected $expected"
