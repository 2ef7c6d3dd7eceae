#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need. Safe to run again:
# it asks apt only for what is missing.
set -euo pipefail

want=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libphonenumber-dev
  nlohmann-json3-dev
)
case "${1:-all}" in
  core) ;;
  all)
    want+=(
      qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools libgl-dev
      xvfb xauth fonts-noto-cjk xdotool
      g++-mingw-w64-i686 binutils-mingw-w64-i686
      wine wine32:i386
      clang-14 libclang-rt-14-dev llvm-14 valgrind
    )
    ;;
  *) echo "usage: $0 [core|all]" >&2; exit 2 ;;
esac

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if printf '%s\n' "${want[@]}" | grep -q ':i386$' &&
   ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
