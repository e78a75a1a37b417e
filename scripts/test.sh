#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
# The number formatting tests run under a decimal-comma locale, as a Qt
# program does for many users; generate one where the machine has none.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  run_as_root=()
  [[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null && run_as_root=(sudo)
  "${run_as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null ||
    echo "No de_DE.UTF-8 locale: the decimal-comma tests will be skipped." >&2
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --timeout 600 -j"$(nproc)"
