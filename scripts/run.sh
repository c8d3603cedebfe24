#!/usr/bin/env bash
# Starts the program. Without a display, shows what it can instead: the first film of the
# library rendered as the three covers and the DVD cover printed to PDF, in a folder it names.
set -euo pipefail
exe="$1"; shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
out="$(cd "$(dirname "$exe")" && pwd)/captures"
mkdir -p "$out"
film="$("$exe" "$@" film list 2>/dev/null | head -n 1)"
if [ -z "$film" ]; then
  echo "No display found, and the film library is empty: nothing to show." >&2
  exit 1
fi
for format in dvd vhs vcd bluray cd disc; do
  "$exe" "$@" export "$film" --format "$format" --output "$out/$format.png" 2>/dev/null
done
"$exe" "$@" export "$film" --format dvd --output "$out/dvd.pdf" 2>/dev/null
echo "No display found, so the window cannot open here."
echo "The covers of \"$film\" (DVD, VHS, VCD-DIVX, Blu-ray, CD case, disc label, and the DVD printed at real size) are in $out:"
ls -1 "$out"/*.png "$out"/*.pdf
