#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder and starts
# VarLab on the bundled example beat file.
set -euo pipefail
program_dir=$(bash "$(dirname "$0")/prepare-program.sh")
cd "$program_dir"
exec ./VarLab "$program_dir/BRHsamples/VX ZAR-Corvantis_example.BRH"
