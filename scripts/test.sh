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

stage "32-bit Windows Movaro.dll (mingw-w64), tested under wine"
(
  # One throwaway wine prefix for the build's checker run and for the tests.
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/movaro-wine.XXXXXX")
  export WINEPREFIX WINEDEBUG=-all
  trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
  cmake --preset win32
  cmake --build --preset win32 -j "$jobs"
  i686-w64-mingw32-objdump -p build/win32/bin/Movaro.dll |
    sed -n '/^Ordinal Base/,/^PE File Base Relocations/{/^PE File/d;p}'
  ctest --preset win32 -j "$jobs"
)
