#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder and starts
# BeatForge there (the example recordings are in its "FPsamples" folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}
program_dir=${VX_PROGRAM_DIR:-$build/program}
bash "$root/scripts/build.sh"
cmake --install "$build" --prefix "$program_dir" >/dev/null
"$program_dir/vx-install" "$program_dir"
cd "$program_dir"
exec ./BeatForge
