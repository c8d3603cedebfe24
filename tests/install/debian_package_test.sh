#!/usr/bin/env bash
# The Debian package as `make package` makes it: its control fields, the dependencies that
# dpkg-shlibdeps found, its contents, and lintian's verdict (no error).
# Usage: debian_package_test.sh BUILD_DIR VERSION MODULE_DIR (the browser module's, below /usr)
set -euo pipefail
build=$1
version=$2
modules=$3
app=org.pochetto.Pochetto

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || {
  cat "$tmp/cpack.log" >&2
  exit 1
}
deb=$(ls "$tmp"/pochetto_"$version"-*_*.deb)

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = pochetto ] || fail "Package: $(field Package)"
[ "$(field Section)" = graphics ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
# Found in the binaries by dpkg-shlibdeps, with the versions it requires.
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6printsupport6 \
  libqt6webenginewidgets6 libzip4 libsodium23 libc6 libstdc++6 libqt6webenginecore6-bin; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{ print $1 " " $6 }')
for entry in \
  "-rwxr-xr-x ./usr/bin/pochetto" \
  "-rw-r--r-- ./usr/$modules/pochetto_browser.so" \
  "-rw-r--r-- ./usr/share/applications/$app.desktop" \
  "-rw-r--r-- ./usr/share/metainfo/$app.metainfo.xml" \
  "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$app.svg" \
  "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/$app.png" \
  "-rw-r--r-- ./usr/share/man/man1/pochetto.1.gz" \
  "-rw-r--r-- ./usr/share/man/fr/man1/pochetto.1.gz" \
  "-rw-r--r-- ./usr/share/pochetto/help/index.htm" \
  "-rw-r--r-- ./usr/share/pochetto/help/index_en.htm" \
  "-rw-r--r-- ./usr/share/pochetto/help/index_es.htm" \
  "-rw-r--r-- ./usr/share/pochetto/help/index_nl.htm" \
  "-rw-r--r-- ./usr/share/pochetto/help/help.css" \
  "-rw-r--r-- ./usr/share/doc/pochetto/copyright"; do
  grep -qxF -- "$entry" <<<"$contents" || fail "package lacks $entry"
done
# Nothing of the build or the tests comes along.
if grep -E 'tests|gtest|/work/|\.a$' <<<"$contents"; then
  fail "package holds build files"
fi

# Errors fail; warnings and notes are printed for the reader.
lintian --no-tag-display-limit "$deb" >"$tmp/lintian.log" 2>&1 || true
cat "$tmp/lintian.log"
if grep -q '^E: ' "$tmp/lintian.log"; then
  fail "lintian reports errors"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the package failed" >&2
  exit 1
fi
echo "Debian package $(basename "$deb"): all checks passed"
