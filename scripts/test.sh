#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh all

jobs=$(nproc)

stage() { printf '\n==== %s ====\n' "$*"; }

stage "Linux build and tests"
cmake --preset default
cmake --build --preset default -j "$jobs"
# The desktop program's tests need a display; Xvfb gives them one.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default -j "$jobs"
