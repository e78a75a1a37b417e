#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the sources of the core libraries,
# the code without Qt, in parallel. Any finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
# The compile commands are all clang-tidy needs: configure when no build made them.
if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
run_clang_tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
core='common|varlab/(store|io|settings|analysis|spectral|cli)|beatforge/(store|import|detect|edit|settings|cli)'
"$run_clang_tidy" -quiet -p "$build" -j "$(nproc)" "^$root/($core)/[^/]+(?<!_test)\.cpp\$"
