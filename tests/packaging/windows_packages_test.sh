#!/usr/bin/env bash
# Makes the zip and the setup program of a 32-bit Windows build with cpack and checks them
# under wine: the zip's files; a silent install into a chosen folder with its Start-menu
# shortcut and uninstall entry (NoModify and NoRepair as DWORDs); the installed movaro.exe
# answering; Telvane.exe binding the installed Movaro.dll; a silent uninstall that leaves
# nothing of it behind.
# Usage: tests/packaging/windows_packages_test.sh [BUILD_DIR [EDITION]]
#   (default build/win32 and the edition of its main library; EDITION default or all-blocks)
set -euo pipefail

source "$(dirname "$0")/windows_test_prelude.sh" windows_packages_test "${1:-}"
edition=${2:-$main_edition}
edition_packaging "$edition"
name="Telvane-$version$suffix-win32"
# The edition's library, built beside the programs or in a directory of its own.
library="$build/bin/Movaro.dll"
[ "$edition" = "$main_edition" ] || library="$build/bin/$edition/Movaro.dll"

# Waits up to `seconds` for `pattern` in `file`.
wait_for_line() {
  local file=$1 pattern=$2 deadline=$((SECONDS + $3))
  until grep -q -- "$pattern" "$file" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

step "making $name.zip and $name.exe"
(cd "$build" && cpack -G "ZIP;NSIS" "${config[@]}" -B "$work/packages" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G ZIP;NSIS failed in $build"; }
zip="$work/packages/$name.zip"
setup="$work/packages/$name.exe"
[ -f "$zip" ] || fail "cpack made no $name.zip"
[ -f "$setup" ] || fail "cpack made no $name.exe"

# The bundle holds the programs that this build has, beside the library and the texts.
bundle=(Movaro.dll MovaroUtf8.dll README.txt LICENSE.txt NOTICE.txt)
programs=()
for program in Telvane.exe movaro.exe; do
  if [ -f "$build/bin/$program" ]; then
    programs+=("$program")
  else
    step "SKIP $program: this build has not made it ($build/bin/$program)"
  fi
done
bundle+=("${programs[@]}")
has() { [[ " ${programs[*]} " == *" $1 "* ]]; }
# tablegen.exe comes with movaro.exe: its manual as text and, in tablegen/, its data (less
# the division codes' LICENSE, which NOTICE.txt holds) and the table its import follows.
# The zip lists its folders too.
folders=()
if has movaro.exe; then
  bundle+=(tablegen.exe tablegen.txt tablegen/prefixes.txt)
  folders+=(tablegen/ tablegen/data/)
  while IFS= read -r entry; do
    bundle+=("tablegen/data/$entry")
  done < <(cd "$source_dir/tools/tablegen/data" && find . -type f ! -name LICENSE -printf '%P\n')
  while IFS= read -r entry; do
    folders+=("tablegen/data/$entry/")
  done < <(cd "$source_dir/tools/tablegen/data" && find . -mindepth 1 -type d -printf '%P\n')
fi

step "the zip holds ${bundle[*]} in $name/"
unzip -Z1 "$zip" | LC_ALL=C sort >"$work/zip-files"
printf "$name/%s\n" "${bundle[@]}" "${folders[@]}" | LC_ALL=C sort >"$work/wanted-files"
diff -u "$work/wanted-files" "$work/zip-files" >&2 ||
  fail "the zip's files differ from the bundle (- wanted, + in the zip)"
unzip -p "$zip" "$name/README.txt" >"$work/README.txt"
grep -q '查询中国大陆手机号码的归属地' "$work/README.txt" || fail "README.txt has no Chinese part"
grep -q 'where a mainland-China mobile number was issued' "$work/README.txt" ||
  fail "README.txt has no English part"
[ "$(head -c 3 "$work/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "README.txt does not begin with a UTF-8 byte order mark, which Notepad needs"
! grep -q $'[^\r]$' "$work/README.txt" || fail "README.txt has line ends without CR"

step "a fresh wine prefix with the null graphics driver"
mkdir -p "$WINEPREFIX"
timeout 240 wineboot --init >"$work/wineboot.log" 2>&1 ||
  { cat "$work/wineboot.log" >&2; fail "wineboot --init failed"; }
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
  fail "cannot select wine's null graphics driver"
wineserver -w
drive_c="$WINEPREFIX/drive_c"
find "$drive_c" | LC_ALL=C sort >"$work/before"

folder='C:\Chosen Folder'
installed="$drive_c/Chosen Folder"
step "silent install into $folder"
# NSIS takes /D= only unquoted and last; cmd passes the line on as it stands, space and all.
timeout 300 wine cmd /c "$(winepath -w "$setup") /S /D=$folder" >"$work/setup.log" 2>&1 ||
  { cat "$work/setup.log" >&2; fail "the setup program failed"; }
wineserver -w
for file in "${bundle[@]}" Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "the setup program did not install $folder\\$file"
done
for file in "${bundle[@]}"; do
  built="$build/bin/$file"
  [ "$file" != Movaro.dll ] || built=$library
  if [ -f "$built" ]; then
    cmp -s "$built" "$installed/$file" || fail "the installed $file is not the build's"
  fi
  unzip -p "$zip" "$name/$file" | cmp -s - "$installed/$file" ||
    fail "the installed $file is not the zip's"
done
# What a user gets of the library: exactly its two exports and the project's version.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
objdump=$(cache CMAKE_OBJDUMP)
cmake -DLIBRARY="$installed/Movaro.dll" -DOBJDUMP="$objdump" \
  -P "$source_dir/cmake/CheckWindowsLibrary.cmake" >"$work/exports.log" 2>&1 ||
  { cat "$work/exports.log" >&2; fail "the installed Movaro.dll fails the interface check"; }
cmake -DVERSION="$version" -DHEADER="$source_dir/lookup/include/movaro.h" \
  -DLIBRARY="$installed/Movaro.dll" -DWINDRES="${objdump%objdump}windres" \
  -P "$source_dir/cmake/CheckVersion.cmake" >"$work/version.log" 2>&1 ||
  { cat "$work/version.log" >&2; fail "the installed Movaro.dll states another version"; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvane'
wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' >"$work/entry" || true
grep -q "REG_SZ *$version\$" "$work/entry" ||
  fail "the uninstall entry $uninstall_key has no DisplayVersion $version"
# Windows reads these two as DWORDs: a string "1" does not hide Modify and Repair.
for flag in NoModify NoRepair; do
  wine reg query "$uninstall_key" /v $flag 2>/dev/null | tr -d '\r' >"$work/flag" || true
  grep -q "^ *$flag *REG_DWORD *0x1\$" "$work/flag" ||
    fail "the uninstall entry $uninstall_key has no $flag REG_DWORD 1: $(grep $flag "$work/flag")"
done
if has Telvane.exe; then
  shortcuts=$(find "$drive_c" -path '*/Start Menu/Programs/*' -name Telvane.lnk)
  [ -n "$shortcuts" ] || fail "the setup program made no Start-menu shortcut Telvane.lnk"
fi

if has movaro.exe; then
  step "the installed movaro.exe answers"
  expected=$'【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n【类  别】河南移动全球通卡'
  answer=$(timeout 120 wine "$folder\\movaro.exe" 13939390587 </dev/null | tr -d '\r') ||
    fail "the installed movaro.exe failed"
  [ "$answer" = "$expected" ] || fail "the installed movaro.exe answered '$answer'"
  said=$(timeout 120 wine "$folder\\movaro.exe" --version </dev/null | tr -d '\r') ||
    fail "the installed movaro.exe --version failed"
  [[ "$said" == *"$version"* ]] || fail "movaro.exe --version says '$said', not $version"
  [[ "$said" == *"table: $edition edition: "* ]] ||
    fail "movaro.exe --version says '$said', not the $edition edition's table"
  said=$(timeout 120 wine "$folder\\tablegen.exe" --version </dev/null | tr -d '\r') ||
    fail "the installed tablegen.exe --version failed"
  [[ "$said" == *"data: libphonenumber data via "* ]] ||
    fail "tablegen.exe --version says '$said'"
  # 187 is a block of the all-blocks edition only.
  area=$(timeout 120 wine "$folder\\movaro.exe" 18712345678 </dev/null | tr -d '\r' |
         sed -n 's/^【区  号】//p') || fail "the installed movaro.exe 18712345678 failed"
  if [ "$edition" = all-blocks ]; then
    [ "$area" = 0564 ] || fail "movaro.exe 18712345678 gave area code '$area', not 0564"
  else
    [ -z "$area" ] || fail "movaro.exe 18712345678 gave area code '$area', not none"
  fi
fi

if has Telvane.exe; then
  step "Telvane.exe binds the installed Movaro.dll"
  # The loader's trace names each DLL as it is loaded; Telvane binds the library while its
  # main window loads, and then waits for a user, so it is ended here.
  WINEDEBUG=-all,+loaddll wine "$folder\\Telvane.exe" >"$work/telvane.log" 2>&1 &
  wait_for_line "$work/telvane.log" 'Movaro\.dll' 120 ||
    { cat "$work/telvane.log" >&2; fail "Telvane.exe loaded no Movaro.dll within 120 s"; }
  loaded=$(grep -o 'Loaded L"[^"]*Movaro\.dll"' "$work/telvane.log" | head -n 1)
  [ "$loaded" = 'Loaded L"C:\\Chosen Folder\\Movaro.dll"' ] ||
    fail "Telvane.exe loaded $loaded, not the installed C:\\Chosen Folder\\Movaro.dll"
  wineserver -k
  wait || true
fi

step "silent uninstall"
timeout 300 wine "$folder\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "the uninstaller failed"; }
# The uninstaller runs from a copy of itself in the temporary folder and returns at once.
wineserver -w
# That copy, ~nsu*.tmp, is the only file allowed to stay: Windows removes it at the next
# start.
find "$drive_c" | LC_ALL=C sort | LC_ALL=C comm -13 "$work/before" - |
  grep -v '/Temp/~nsu[^/]*\.tmp\(/[^/]*\)\?$' >"$work/left" || true
[ ! -s "$work/left" ] || { cat "$work/left" >&2; fail "the uninstaller left the files above"; }
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstaller left the registry key $uninstall_key"
fi
if wine reg query 'HKLM\Software\Telvane' >/dev/null 2>&1; then
  fail "the uninstaller left the registry key HKLM\\Software\\Telvane"
fi

step "passed"
