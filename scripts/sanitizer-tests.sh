#!/usr/bin/env bash
# Builds the core libraries and their unit tests (no windows) with
# AddressSanitizer and UBSan into ./build-asan (or $VX_ASAN_BUILD_DIR) and runs
# them. Any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_ASAN_BUILD_DIR:-$root/build-asan}
VX_BUILD_DIR="$build" bash "$root/scripts/build.sh" -DVX_BUILD_UI=OFF -DVX_BUILD_BENCH=OFF -DVX_BUILD_FUZZ=OFF \
  -DVX_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$build"
ctest --output-on-failure --timeout 900 -j"$(nproc)"
