#!/usr/bin/env bash
# Installs what is missing, builds and prepares the program folder (both
# programs, their factory settings, the example files, the registry entries).
# Prints the folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}
program_dir=${VX_PROGRAM_DIR:-$build/program}
bash "$root/scripts/build.sh" >&2
cmake --install "$build" --prefix "$program_dir" >/dev/null
"$program_dir/vx-install" "$program_dir" >&2
echo "$program_dir"
