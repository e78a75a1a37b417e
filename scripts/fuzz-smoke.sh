#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each one for
# a few seconds (VX_FUZZ_SECONDS) from an empty corpus. A crash, a leak or a
# sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${VX_FUZZ_SECONDS:-5}
bash "$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVX_BUILD_UI=OFF -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF -DVX_BUILD_FUZZ=ON -DVX_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
mapfile -t targets < <(find "$build/fuzz" -type f -name '*fuzz*' -perm -u+x | sort)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  mkdir -p "$work/$name"
  echo "fuzz: $name for ${seconds}s"
  (cd "$work" && "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$work/$name" \
      >"$work/$name.log" 2>&1) || { tail -n 40 "$work/$name.log"; echo "fuzz: $name FAILED"; exit 1; }
  passed=$((passed + 1))
done
echo "fuzz: ${passed} passed, 0 failed"
