# What the Windows package tests share, sourced by each as
#   source "$(dirname "$0")/windows_test_prelude.sh" NAME [BUILD_DIR]
# It sets source_dir, build (BUILD_DIR, default build/win32), version and main_edition from the
# build's cache; fail and step, whose lines begin with NAME; and work, a scratch folder with a
# wine prefix of its own (WINEPREFIX), which goes with wine's server when the test ends.
# edition_packaging EDITION sets suffix (what the edition's package names add) and config (the
# cpack arguments that pick the edition's packaging).

test_name=$1
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${2:-$source_dir/build/win32}" && pwd)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
main_edition=$(cache MOVARO_TABLE)

fail() {
  echo "$test_name: FAIL: $*" >&2
  exit 1
}
step() { printf '%s: %s\n' "$test_name" "$*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/movaro-$test_name.XXXXXX")
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# The all-blocks edition's packages say so in their names; an edition other than the build's
# main one has a packaging configuration of its own.
edition_packaging() {
  suffix=
  [ "$1" != all-blocks ] || suffix=-all-blocks
  config=()
  [ "$1" = "$main_edition" ] || config=(--config "$build/CPackConfig-$1.cmake")
}
