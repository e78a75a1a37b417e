#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder and starts
# BeatForge there (the example recordings are in its "FPsamples" folder).
set -euo pipefail
program_dir=$(bash "$(dirname "$0")/prepare-program.sh")
cd "$program_dir"
exec ./BeatForge
