#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan (the libraries under
# test instrumented for coverage too), seeds each corpus with files of the
# project's own generators, and runs each target for a few seconds
# (VX_FUZZ_SECONDS). A crash, a leak or a sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${VX_FUZZ_SECONDS:-5}
# The text and CSV seeds hold 10 000 sample lines; the limit admits them whole.
max_len=${VX_FUZZ_MAX_LEN:-1048576}
bash "$root/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DVX_BUILD_UI=OFF -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF -DVX_BUILD_FUZZ=ON -DVX_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
mapfile -t targets < <(find "$build/fuzz" -type f -name '*fuzz*' -perm -u+x | sort)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeds. recgen prints the file it wrote for each format in format order; the
# EDF and EDF90 files both seed the one EDF reader. A format of two files gets
# one seed holding both, cut where the harness cuts them.
separator=$'\n=vx-companion-file=\n'
recordings="$work/recordings"
"$build/tools/recgen/recgen" "$recordings" --seconds 20 --fs 500 --stem rec >"$work/recgen.txt"
readers=(multichannel twofile text csv raw acq wdq grass cva son edf edf poly5 dataquest dsi)
declare -A companion=([twofile]=BPD [grass]=rri [cva]=evn [dataquest]=20A)
mapfile -t written <"$work/recgen.txt"
for i in "${!readers[@]}"; do
  reader=${readers[$i]}
  file=${written[$i]}
  seeds="$work/fuzz_reader_$reader"
  mkdir -p "$seeds"
  if [[ -n "${companion[$reader]:-}" ]]; then
    { cat "$file"; printf '%s' "$separator"; cat "${file%.*}.${companion[$reader]}"; } >"$seeds/$(basename "$file")"
  else
    cp "$file" "$seeds/"
  fi
done
beats="$work/beats"
mkdir -p "$beats" "$work/beat_file_fuzz" "$work/beat_text_fuzz"
"$build/tools/beatgen/beatgen" "$beats/beats.BRH" --minutes 10
cp "$beats/beats.BRH" "$beats/beats.ema" "$work/beat_file_fuzz/"
# Beat lists of other systems: the generator's text table and MS-Excel export.
mkdir -p "$work/beat_list_fuzz"
"$build/tools/beatgen/beatgen" "$work/beat_list_fuzz/list.TXT" --minutes 2 --format text
"$build/tools/beatgen/beatgen" "$work/beat_list_fuzz/list.CSV" --minutes 2 --format csv
# The RR work file and beat file of a real pipeline run, and an edits list.
"$build/beatforge/cli/beatforge-cli" pipeline "${written[2]}" --format text --fs 500 --offset 3 --ecg-gain 1 \
  --out "$work/pipeline" >/dev/null
cp "$work/pipeline/rec.RRI" "$work/pipeline/rec.BRH" "$work/beat_text_fuzz/"
printf '# edits\nadd 1.25\ndelete 3.5\n+ 7\n- 9.125\n' >"$work/beat_text_fuzz/edits.txt"

passed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  mkdir -p "$work/$name"
  echo "fuzz: $name for ${seconds}s from $(ls "$work/$name" | wc -l) seeds"
  (cd "$work" && "$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=0 "$work/$name" \
      >"$work/$name.log" 2>&1) || { tail -n 40 "$work/$name.log"; echo "fuzz: $name FAILED"; exit 1; }
  grep -o 'cov: [0-9]*' "$work/$name.log" | tail -n 1 | sed "s/^/fuzz: $name /" || true
  passed=$((passed + 1))
done
echo "fuzz: ${passed} passed, 0 failed"
