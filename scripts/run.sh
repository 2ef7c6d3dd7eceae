#!/usr/bin/env bash
# Installs what is missing, builds the Linux deliverables and shows a first answer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build
cmake --preset default
cmake --build --preset default -j "$(nproc)"
./build/default/bin/movaro 139393905878

# The desktop program needs a display; without one, the movaro tool above answers the same.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here, so the desktop program Telvane is not opened." >&2
  echo "Look numbers up with the command-line tool instead: ./build/default/bin/movaro NUMBER" >&2
  exit 0
fi
# Chromium, inside Telvane's web view, refuses its sandbox to root; a desktop user keeps it.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec ./build/default/bin/telvane
