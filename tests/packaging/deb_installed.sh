# The package unpacked into an empty folder root works on its own: the
# metadata resolves within the tree, the unpacked program, run with a bare
# environment on the sample league, prints and writes exactly what the build
# tree's program does, and without a file it starts the unpacked window program.
source "$(dirname "$0")/common.sh"
need dpkg-deb
deb=$(the_deb "$1")
built=$2
examples=$3
window=$4

scratch
root=$scratch_dir/root
dpkg-deb -x "$deb" "$root"
installed=$root/usr/bin/punktomat
[ -x "$installed" ] || fail "no usr/bin/punktomat in the package"

if [ "$window" = 1 ]; then
  need appstreamcli desktop-file-validate
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the unpacked tree"
  desktop-file-validate "$root/usr/share/applications/punktomat.desktop" ||
    fail "desktop-file-validate rejects the unpacked desktop entry"
fi

# Nothing from the build tree or the caller's environment may help the
# unpacked program.
bare() { env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$scratch_dir" "$@"; }

[ "$(bare "$installed" --version)" = "$(bare "$built" --version)" ] || fail "--version differs"

run_sample() {
  local dir=$scratch_dir/$1 exe=$2 status=0
  mkdir "$dir"
  cp "$examples/okregowa.csv" "$examples/punktomat.ini" "$dir/"
  (cd "$dir" && bare "$exe" okregowa.csv >stdout 2>stderr) || status=$?
  echo "$status" >"$dir/status"
}
# The sample the package ships is the one of the source tree.
for f in okregowa.csv punktomat.ini; do
  cmp -s "$root/usr/share/doc/punktomat/examples/$f" "$examples/$f" || fail "the package's examples/$f differs"
done
run_sample from-package "$installed"
run_sample from-build "$built"

[ "$(cat "$scratch_dir/from-package/status")" = 0 ] ||
  fail "the unpacked program failed: $(cat "$scratch_dir/from-package/stderr")"
grep -q '^okregowa$' "$scratch_dir/from-package/stdout" || fail "no tables of okregowa on standard output"
[ -n "$(ls "$scratch_dir/from-package/Tabele")" ] || fail "no table files in Tabele/"
diff -r "$scratch_dir/from-build" "$scratch_dir/from-package" ||
  fail "the unpacked program's output differs from the build tree's"

if [ "$window" = 1 ]; then
  mkdir "$scratch_dir/window"
  cd "$scratch_dir/window"
  # Without a display the window program itself explains why it cannot open.
  status=0
  message=$(bare "$installed" 2>&1) || status=$?
  [ "$status" = 1 ] && grep -q 'Brak ekranu graficznego' <<<"$message" ||
    fail "punktomat without a file did not reach the window program (status $status): $message"
  # Offscreen the window opens and stays open until it is stopped.
  status=0
  message=$(bare QT_QPA_PLATFORM=offscreen timeout 5 "$installed" 2>&1) || status=$?
  [ "$status" = 124 ] || fail "the unpacked window program ended by itself (status $status): $message"
fi
