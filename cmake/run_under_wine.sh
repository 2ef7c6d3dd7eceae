#!/bin/sh
# Runs a 32-bit Windows program of the cross build under wine. The cross build names this
# script as its CMAKE_CROSSCOMPILING_EMULATOR, so CTest and the build steps that run a
# program of the build come here.
#
# WINEPREFIX, when set, is the wine prefix to use; it is made on first use, once even when
# several programs start at the same time. When it is unset, a throwaway prefix is made
# for this one run and removed afterwards. cmake/wine-prefix.sh makes a prefix with the
# fonts that the desktop program needs.
#
# MOVARO_WINE_LC_ALL, when set, is the locale of the wine process alone (zh_CN.UTF-8 gives
# wine the Chinese code page, 936, for window captions); this script and the programs it
# starts keep the caller's.
set -eu

if ! command -v wine >/dev/null 2>&1; then
  echo "run_under_wine.sh: wine is not installed, so $1 cannot run on this machine." >&2
  echo "run_under_wine.sh: scripts/install-deps.sh installs wine and wine32:i386." >&2
  exit 1
fi

export WINEDEBUG="${WINEDEBUG:--all}"
# Nothing here needs .NET or HTML; their installers would wait for a user.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

throwaway=
if [ -z "${WINEPREFIX:-}" ]; then
  throwaway=$(mktemp -d "${TMPDIR:-/tmp}/movaro-wine.XXXXXX")
  WINEPREFIX=$throwaway
  export WINEPREFIX
  trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$throwaway"' EXIT
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  log="$WINEPREFIX/movaro-wineboot.log"
  if ! (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || timeout 240 wineboot --init >"$log" 2>&1
  ) 9>"$WINEPREFIX/movaro-wineboot.lock"; then
    echo "run_under_wine.sh: wine cannot start on this machine: 'wineboot --init' failed" \
         "in $WINEPREFIX, so $1 cannot run. Its output:" >&2
    cat "$log" >&2
    exit 1
  fi
fi

status=0
if [ -n "${MOVARO_WINE_LC_ALL:-}" ]; then
  LC_ALL=$MOVARO_WINE_LC_ALL wine "$@" || status=$?
else
  wine "$@" || status=$?
fi
exit "$status"
