#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need. Safe to run again:
# it asks apt only for what is missing.
#   build: what building and running the Linux programs needs (scripts/run.sh)
#   all:   everything the whole test suite needs besides (scripts/test.sh)
set -euo pipefail

want=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools libgl-dev
  fonts-noto-cjk fonts-arphic-uming
  # The HTTP service (Boost.Beast 1.74, libboost-dev: libphonenumber-dev needs that version,
  # and 1.81 conflicts with it), the SQL extensions, the Python package's extension.
  libboost-dev libsqlite3-dev postgresql-server-dev-15 python3-dev
)
case "${1:-all}" in
  build) ;;
  all)
    want+=(
      # The benchmark's geocoder column (the table generator reads vendored data).
      libphonenumber-dev libicu-dev
      # The desktop program's tests on a virtual display.
      xvfb xauth xdotool x11-utils openbox imagemagick python3
      # The 32-bit Windows build, its tests under wine and its installer (man renders
      # tablegen's manual page as the zip's text).
      g++-mingw-w64-i686 binutils-mingw-w64-i686 man-db
      wine wine32:i386 fonts-wine nsis locales
      # Sanitizers, fuzzing and valgrind.
      clang-14 libclang-rt-14-dev llvm-14 valgrind
      # A floor of bench/throughput.sh.
      mawk
      # The Debian packages and their checks.
      dpkg-dev fakeroot file lintian unzip desktop-file-utils
      # The Python package's tests: pytest, pandas, the Dask example and the ports it opens
      # (psutil), the install into a venv.
      python3-pytest python3-pandas python3-dask python3-distributed python3-setuptools
      python3-wheel python3-pip python3-venv python3-psutil
      # The examples in other languages.
      nodejs node-gyp libnode-dev default-jdk-headless libjna-java golang-go mono-mcs mono-runtime
      # The HTTP service's load generator and floor, and its page in a browser.
      wrk nginx
      chromium chromium-driver python3-selenium curl
      # The SQL extensions and the dump's loading into a server.
      sqlite3 postgresql-15
    )
    ;;
  *) echo "usage: $0 [build|all]" >&2; exit 2 ;;
esac

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if printf '%s\n' "${want[@]}" | grep -q ':i386$' &&
   ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  # nginx and PostgreSQL would start system services on ports 80 and 5432; the tests start
  # their own instances, so no package's service is started while installing (policy-rc.d).
  policy=/usr/sbin/policy-rc.d
  placed_policy=
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
    "${sudo[@]}" chmod 755 "$policy"
    placed_policy=1
  fi
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  [ -z "$placed_policy" ] || "${sudo[@]}" rm -f "$policy"
fi
# Where systemd runs, services already installed stay off as well.
if [ "${1:-all}" = all ] && [ -d /run/systemd/system ]; then
  for service in nginx postgresql; do
    if systemctl is-enabled --quiet "$service" 2>/dev/null || systemctl is-active --quiet "$service" 2>/dev/null; then
      "${sudo[@]}" systemctl disable --now "$service" >/dev/null 2>&1 || true
    fi
  done
fi

# Wine shows Chinese window captions only under a Chinese locale (code page 936), which the
# Windows tests give to the wine process alone.
if [ "${1:-all}" = all ] && ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  "${sudo[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
