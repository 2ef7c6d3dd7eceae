#!/bin/sh
# Makes a wine prefix in which the Windows programs of this build look as they do on a
# Chinese Windows: wine's own fonts (Tahoma, Marlett for the caption buttons) in the
# prefix's Fonts folder, and 宋体 and SimSun drawn with AR PL UMing CN, a Song face with
# half-width Latin, whatever the locale.
#
# Usage: wine-prefix.sh PREFIX [null]
#   null  also selects wine's null graphics driver, so that programs make windows with no
#         display at all (for tests that drive hidden windows with messages).
#
# Running it again on a finished prefix does nothing; several runs at once make it once.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ] || { [ $# -eq 2 ] && [ "$2" != null ]; }; then
  echo "usage: wine-prefix.sh PREFIX [null]" >&2
  exit 2
fi
prefix=$1
driver=${2:-}

if ! command -v wine >/dev/null 2>&1; then
  echo "wine-prefix.sh: wine is not installed; scripts/install-deps.sh installs it." >&2
  exit 1
fi
fonts=/usr/share/wine/fonts
if [ ! -f "$fonts/marlett.ttf" ]; then
  echo "wine-prefix.sh: $fonts/marlett.ttf is missing; install fonts-wine." >&2
  exit 1
fi

mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}"
# Nothing here needs .NET or HTML; their installers would wait for a user.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
ready="$prefix/telvane-prefix-ready"
log="$prefix/telvane-prefix.log"

(
  flock 9
  [ -f "$ready" ] && exit 0
  : >"$log"
  if [ ! -f "$prefix/system.reg" ]; then
    timeout 240 wineboot --init >>"$log" 2>&1
  fi
  mkdir -p "$prefix/drive_c/windows/Fonts"
  for font in "$fonts"/*.ttf; do
    ln -sf "$font" "$prefix/drive_c/windows/Fonts/"
  done
  settings="$prefix/telvane-settings.reg"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"宋体"="AR PL UMing CN"\r\n'
    printf '"SimSun"="AR PL UMing CN"\r\n'
    printf '"NSimSun"="AR PL UMing CN"\r\n\r\n'
    if [ "$driver" = null ]; then
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n'
      printf '"Graphics"="null"\r\n\r\n'
    fi
  } | iconv -f UTF-8 -t UTF-16 >"$settings"
  # A version 5 file is UTF-16, so the Chinese name does not depend on wine's code page.
  timeout 120 wine regedit /S "$settings" >>"$log" 2>&1
  # The registry reaches the files only when the prefix's server ends.
  timeout 60 wineserver -w >>"$log" 2>&1
  touch "$ready"
) 9>"$prefix/telvane-prefix.lock" || {
  echo "wine-prefix.sh: could not make the wine prefix $prefix. Its log:" >&2
  cat "$log" >&2
  exit 1
}
