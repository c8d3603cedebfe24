#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Pochetto need.
# Idempotent: asks apt only for what is missing, and does nothing when all is present.
set -euo pipefail

packages=(
  # toolchain, and the formatter the tests hold every source file to
  g++ cmake ninja-build pkg-config make clang-format
  # libraries
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  # the embedded browser and its helper process
  qt6-webengine-dev libqt6webenginecore6-bin
  libzip-dev libsodium-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev hyperfine
  # a print scheduler of the tests' own (cupsd, lpadmin and the filters that put a PDF job on a
  # printer's paper); the tests start it themselves on a loopback port, never the system's
  cups libcups2-dev
  # real printers' descriptions for the print tests' queues: HP's inkjets, Epson's photo printers
  # with a disc tray, and the generic PostScript printer
  printer-driver-hpcups printer-driver-gutenprint cups-filters
  # running without a display, looking at the output
  xvfb xauth poppler-utils fonts-dejavu-core fonts-liberation2
  # Qt's own texts (message-box buttons, file chooser) in French, Spanish and Dutch
  qt6-translations-l10n
  # the icon's sizes rendered at build time; the Debian package (CPack finds the libraries'
  # packages with dpkg-shlibdeps, which needs file); checking the installed tree and the package
  librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian
)
# `install-deps.sh fuzz`: also what `make fuzz` needs, clang and its fuzzer runtime.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# `install-deps.sh bench`: also the yardsticks `make bench` measures against (cdlabelgen, another
# program that writes DVD covers); the program itself never needs them.
if [ "${1:-}" = bench ]; then
  packages+=(cdlabelgen)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
