#!/usr/bin/env bash
# Installs what is missing, builds the Linux deliverables and shows a first answer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh all
cmake --preset default
cmake --build --preset default -j "$(nproc)"
./build/default/bin/movaro 139393905878
