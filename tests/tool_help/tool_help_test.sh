#!/usr/bin/env bash
# tool_help_test.sh VARLAB_CLI BEATGEN VX_INSTALL
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CORVANTIS_REGISTRY="$work/registry.ini"
mkdir "$work/run"
cd "$work/run"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for tool in "$@"; do
  name=$(basename "$tool")
  for help in --help -h; do
    out=$("$tool" "$help" 2>/dev/null)
    status=$?
    [[ $status -eq 0 ]] || fail "$name $help: exit status $status"
    [[ "$out" == usage:* ]] || fail "$name $help: no usage on standard output: $out"
  done
  # --help after other arguments is still a request for the usage.
  "$tool" something --help >/dev/null 2>&1 || fail "$name something --help: non-zero exit"
done

# Options in the place of an output name are not created as files.
"$2" --minutes 1 >/dev/null 2>&1 && fail "beatgen --minutes 1: accepted"
"$2" -x >/dev/null 2>&1 && fail "beatgen -x: accepted"
"$3" --version >/dev/null 2>&1 && fail "vx-install --version: accepted"

leftovers=$(ls -A "$work/run")
[[ -z "$leftovers" ]] || fail "files created: $leftovers"
[[ -e "$CORVANTIS_REGISTRY" ]] && fail "the registry file was written"
exit $failed
