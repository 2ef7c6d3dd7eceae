#!/bin/sh
# Where movaro.exe takes Movaro.dll from, under wine: from its own folder alone, by its full
# path. A stand-in Movaro.dll in the current folder, on PATH or in System32 is never bound
# when the program's folder has none, and a missing, broken or foreign Movaro.dll ends the run
# with a message that names the file and status 1.
#
# Usage: windows_binding_test.sh MOVARO_EXE MOVARO_DLL STAND_IN_DLL WITHOUT_ZHM_DLL WORK
#   STAND_IN_DLL answers every number with the area code 9999; WITHOUT_ZHM_DLL exports no zhm.
# Prints each failure and "N passed, M failed".
set -u

if [ $# -ne 5 ]; then
  echo "usage: windows_binding_test.sh MOVARO_EXE MOVARO_DLL STAND_IN_DLL WITHOUT_ZHM_DLL WORK" >&2
  exit 2
fi
exe=$1 dll=$2 stand_in=$3 without_zhm=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)

# A prefix of its own: the cases plant a DLL in its System32.
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
sh "$here/../../../cmake/run_under_wine.sh" cmd /c exit 0 >/dev/null 2>&1 || {
  echo "windows_binding_test.sh: wine cannot start in $WINEPREFIX" >&2
  exit 1
}
drive=$WINEPREFIX/drive_c
system32=$drive/windows/system32

passed=0
failed=0
check() {
  if [ "$1" = 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $2"
  fi
}

# Runs C:\M1\movaro.exe --format=tsv --lf 13939390587 in the folder $1 (under C:\) with
# WINEPATH $2; sets status, out and err.
run() {
  (cd "$drive/$1" && WINEPATH=$2 wine 'C:\M1\movaro.exe' --format=tsv --lf 13939390587 \
    >"$work/out" 2>"$work/err")
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# Expects status 1, no output and a message that holds $2, for the case $1.
refused() {
  test "$status" = 1 && test -z "$out" && case $err in *"$2"*) true ;; *) false ;; esac
  check $? "$1: status $status, output '$out', message '$err' (wanted one with '$2')"
}

setup() {
  rm -rf "$drive/M1" "$drive/M2" "$drive/M3" "$system32/Movaro.dll"
  mkdir -p "$drive/M1" "$drive/M2" "$drive/M3"
  cp "$exe" "$drive/M1/movaro.exe"
}

# The program's folder has no Movaro.dll; a stand-in lies where a search by name looks.
setup
cp "$stand_in" "$drive/M2/Movaro.dll"
run M2 ''
refused "stand-in in the current folder" 'C:\M1'
setup
cp "$stand_in" "$drive/M2/Movaro.dll"
run M3 'C:\M2'
refused "stand-in on PATH" 'C:\M1'
setup
cp "$stand_in" "$system32/Movaro.dll"
run M3 ''
refused "stand-in in System32" 'C:\M1'

# The program's folder has a Movaro.dll that cannot serve.
setup
printf 'not a DLL\r\n' >"$drive/M1/Movaro.dll"
run M3 ''
refused "a Movaro.dll that is no DLL" 'cannot load C:\M1\Movaro.dll (system error 193)'
setup
cp "$without_zhm" "$drive/M1/Movaro.dll"
run M3 ''
refused "a Movaro.dll without zhm" 'C:\M1\Movaro.dll has no function zhm'

# Its own Movaro.dll answers, whatever lies in the other places.
setup
cp "$dll" "$drive/M1/Movaro.dll"
for place in "$drive/M2" "$drive/M3" "$system32"; do cp "$stand_in" "$place/Movaro.dll"; done
run M2 'C:\M3'
test "$status" = 0 && case $out in *"	1393939	0393	"*) true ;; *) false ;; esac
check $? "its own Movaro.dll answers: status $status, output '$out', message '$err'"

echo "$passed passed, $failed failed"
test "$failed" = 0
