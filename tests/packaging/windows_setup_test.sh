#!/usr/bin/env bash
# Checks what the setup programs of both editions do beyond a plain install, under wine, in a
# wine prefix of its own: each setup program and the Uninstall.exe that it writes carry a
# version record that names the edition; a silent install into a folder that cannot be
# written fails and writes nothing; installing one edition over the other and then
# uninstalling, in either order, leaves one uninstall entry and one Start-menu folder, then
# nothing.
# Usage: tests/packaging/windows_setup_test.sh [BUILD_DIR]   (default build/win32)
set -euo pipefail

source "$(dirname "$0")/windows_test_prelude.sh" windows_setup_test "${1:-}"
objdump=$(cache CMAKE_OBJDUMP)
windres=${objdump%objdump}windres

# Checks the version record of `file` for the edition `name` (as the setup program names it).
check_record() {
  local file=$1 name=$2 original=$3
  cmake "-DFILE=$file" "-DVERSION=$version" "-DWINDRES=$windres" \
    "-DVALUES=ProductName=Telvane;FileDescription=$name;OriginalFilename=$original" \
    -P "$source_dir/cmake/CheckVersionRecord.cmake" >"$work/record.log" 2>&1 ||
    { cat "$work/record.log" >&2; fail "the version record of $file"; }
}

# Each edition's setup program: its file, the name it installs under and its record.
declare -A setup name
for edition in default all-blocks; do
  edition_packaging "$edition"
  name[$edition]="Telvane $version"
  [ "$edition" != all-blocks ] || name[$edition]+=" (all blocks)"
  step "making the setup program of the $edition edition"
  (cd "$build" && cpack -G NSIS "${config[@]}" -B "$work/$edition" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G NSIS failed for the $edition edition"; }
  setup[$edition]="$work/$edition/Telvane-$version$suffix-win32.exe"
  [ -f "${setup[$edition]}" ] || fail "cpack made no ${setup[$edition]}"
  check_record "${setup[$edition]}" "${name[$edition]} Setup" "Telvane-$version$suffix-win32.exe"
done

step "a fresh wine prefix with the null graphics driver"
mkdir -p "$WINEPREFIX"
timeout 240 wineboot --init >"$work/wineboot.log" 2>&1 ||
  { cat "$work/wineboot.log" >&2; fail "wineboot --init failed"; }
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
  fail "cannot select wine's null graphics driver"
wineserver -w
drive_c="$WINEPREFIX/drive_c"
# Files that come and go with wine's own runs, not with the setup programs.
wine_own() { grep -v -e '/Temp/~nsu[^/]*\.tmp\(/[^/]*\)\?$' -e '/windows/logs/' || true; }
find "$drive_c" | LC_ALL=C sort >"$work/before"
# Checks that nothing of Telvane is left in the prefix, after `what`.
nothing_left() {
  find "$drive_c" | LC_ALL=C sort | LC_ALL=C comm -13 "$work/before" - | wine_own >"$work/left"
  [ ! -s "$work/left" ] || { cat "$work/left" >&2; fail "$1 left the files above"; }
  for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvane' \
    'HKLM\Software\Telvane' 'HKCU\Software\Telvane'; do
    if wine reg query "$key" >/dev/null 2>&1; then fail "$1 left the registry key $key"; fi
  done
}

# Runs the setup program of `edition` silently into the folder `folder` (without spaces);
# sets status. Started by wine itself, not by cmd, which does not wait for a GUI program.
install() {
  status=0
  timeout 300 wine "${setup[$1]}" /S "/D=$2" >"$work/setup.log" 2>&1 || status=$?
  wineserver -w
}

step "a silent install into a folder that cannot be written"
# Under wine as root no permission stops a write; a path through a regular file does.
printf 'not a folder\r\n' >"$drive_c/blocker"
find "$drive_c" | LC_ALL=C sort >"$work/before"
for edition in default all-blocks; do
  install "$edition" 'C:\blocker\Telvane'
  [ "$status" = 2 ] || fail "the $edition setup program exited $status into C:\\blocker\\Telvane, not 2"
  nothing_left "the failed install of the $edition edition"
done
rm "$drive_c/blocker"
find "$drive_c" | LC_ALL=C sort >"$work/before"

menus() {
  find "$drive_c" -path '*/Start Menu/Programs/*' -name '*.lnk' | sed 's|.*/Programs/||' |
    LC_ALL=C sort | tr '\n' ' '
}
for order in "default all-blocks" "all-blocks default"; do
  read -r first second <<<"$order"
  step "the $first edition, then the $second edition into C:\\Telvane, then Uninstall.exe /S"
  install "$first" 'C:\Telvane'
  [ "$status" = 0 ] || { cat "$work/setup.log" >&2; fail "the $first setup program failed"; }
  # The same folder, written with a backslash at its end, which NSIS drops.
  install "$second" 'C:\Telvane\'
  [ "$status" = 0 ] || { cat "$work/setup.log" >&2; fail "the $second setup program failed"; }
  check_record "$drive_c/Telvane/Uninstall.exe" "${name[$second]} Setup" \
    "$(basename "${setup[$second]}")"
  wanted="${name[$second]}/Telvane.lnk ${name[$second]}/Uninstall.lnk "
  [ "$(menus)" = "$wanted" ] || fail "after both installs the Start menu holds $(menus)"
  entries=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
    tr -d '\r' | grep -c 'Telvane' || true)
  [ "$entries" = 1 ] || fail "after both installs there are $entries uninstall entries"
  timeout 300 wine 'C:\Telvane\Uninstall.exe' /S >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "the uninstaller failed"; }
  # The uninstaller runs from a copy of itself in the temporary folder and returns at once.
  wineserver -w
  nothing_left "the uninstaller after the $second edition over the $first"
done

step "passed"
