#!/usr/bin/env bash
# Configures and builds everything into ./build (or $VX_BUILD_DIR). VX_WERROR=ON
# (as CI sets it) makes every compiler warning an error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
launcher=()
# A compiler cache, where the machine has one, makes rebuilds of unchanged sources cheap.
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DVX_WERROR="${VX_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
