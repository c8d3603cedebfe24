#!/usr/bin/env bash
# The installed program as a user gets it: `cmake --install` into a fresh prefix, then the menu
# entry, the software-centre record, the icons and the manual pages checked with the desktop's own
# tools, and the program started from there by a user who has never run it.
# Usage: install_tree_test.sh BUILD_DIR VERSION MODULE_DIR (the browser module's, below the prefix)
set -euo pipefail
build=$1
version=$2
modules=$3
app=org.pochetto.Pochetto

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml")"

icons=$prefix/share/icons/hicolor
[ -s "$icons/scalable/apps/$app.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/$app.png
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

for page in man/man1 man/fr/man1 man/es/man1 man/nl/man1; do
  [ -s "$prefix/share/$page/pochetto.1.gz" ] || fail "no manual page $page"
done
# The English page says what the English help says.
for line in "film list" "catalogue download NAME" "capture URL [\\-\\-title TEXT]"; do
  zcat "$prefix/share/man/man1/pochetto.1.gz" | grep -qF -- "$line" || fail "manual page lacks '$line'"
done

for page in index.htm index_en.htm index_es.htm index_nl.htm help.css; do
  [ -s "$prefix/share/pochetto/help/$page" ] || fail "no help file $page"
done
[ -s "$prefix/$modules/pochetto_browser.so" ] || fail "no browser module in $modules"

# The installed program, run by a new user: nothing in the environment points it anywhere.
home=$tmp/home
mkdir -p "$home"
run() {
  env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
    "$prefix/bin/pochetto" "$@"
}
[ "$(run --version)" = "pochetto $version" ] || fail "--version says '$(run --version)'"

films=$(run film list) || fail "film list failed"
[ "$films" = $'LE CABINET DU DOCTEUR CALIGARI\nLE VOYAGE DANS LA LUNE\nNOSFERATU' ] ||
  fail "film list gave: $films"
data=$home/.local/share/Pochetto/Pochetto
[ -n "$(ls "$data/movies" 2>/dev/null)" ] || fail "no sample films in $data/movies"
[ -n "$(ls "$data/textures" 2>/dev/null)" ] || fail "no textures in $data/textures"
# Although the prefix is writable, nothing was written beside the program.
[ "$(ls "$prefix/bin")" = pochetto ] || fail "written beside the program: $(ls "$prefix/bin")"

# The browser module is loaded from its installed place: the page cannot load (nothing listens
# there), but the browser itself starts.
if out=$(run --data-dir "$tmp/capture" capture http://127.0.0.1:9/film 2>&1); then
  fail "capture of a dead address succeeded"
fi
case $out in
*"cannot be loaded"*) fail "browser module not found: $out" ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installed tree failed" >&2
  exit 1
fi
echo "installed tree: all checks passed"
