#!/usr/bin/env bash
# Formats every C++ file of the project in place with .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/cpp-files.sh | xargs -r -d '\n' -P"$(nproc)" -n 50 clang-format -i --style=file
