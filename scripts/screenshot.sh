#!/usr/bin/env bash
# Starts the program under a virtual display, waits, and saves a screenshot of the screen.
# Usage: scripts/screenshot.sh OUT.png [seconds] -- pochetto arguments...
set -euo pipefail
out="$1"; shift
wait_s="${1:-3}"; shift || true
[ "${1:-}" = "--" ] && shift
exe="$(dirname "$0")/../build/pochetto"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" "$@" & pid=$!
  sleep '"$wait_s"'
  import -window root "'"$out"'"
  kill $pid' "$exe" "$@"
