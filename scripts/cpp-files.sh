#!/usr/bin/env bash
# Prints the project's own C++ sources and headers, one a line, relative to the
# repository root: no build folders, no vendored code.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -- '*.cpp' '*.cc' '*.h' '*.hpp'
else
  find . \( -path './build*' -o -path './.git' -o -path './.cache' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) -print | sed 's|^\./||' | sort
fi | grep -Ev '^(build[^/]*|third_party|vendor|external)/'
