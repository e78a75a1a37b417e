#!/usr/bin/env bash
# Fails (and names the files) when any C++ file of the project differs from
# what scripts/format.sh would make of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
if ! bash scripts/cpp-files.sh | xargs -r -d '\n' -P"$(nproc)" -n 50 clang-format --dry-run --Werror --ferror-limit=1 --style=file; then
  echo "Formatting differs: run scripts/format.sh." >&2
  exit 1
fi
