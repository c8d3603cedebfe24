#!/usr/bin/env bash
# Starts the program; on a machine without a display, says so and shows what it can without one.
set -euo pipefail
exe="$1"; shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "No display found, so the window cannot open here."
echo "The film library holds:"
"$exe" "$@" film list
