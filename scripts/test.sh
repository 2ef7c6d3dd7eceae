#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs the whole test suite.
#
# The work runs in two lanes at once, each a sequence of stages: the Linux builds (both table
# editions, the documents' commands, their Debian packages, AddressSanitizer and valgrind),
# and the 32-bit Windows build with its packages, then the fuzzers and ThreadSanitizer. Builds keep the processors busy while the other lane
# waits on wine, dpkg or a single-threaded test. Each lane's output goes to a log that is
# printed when the lane ends; the run fails when either lane does.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh all

jobs=$(nproc)

stage() { printf '\n==== %s ====\n' "$*"; }

logs=$(mktemp -d "${TMPDIR:-/tmp}/movaro-test.XXXXXX")
trap 'rm -rf "$logs"' EXIT
# What every CTest run prints is kept too, for the count at the end.
counted() { "$@" | tee -a "$logs/$lane.ctest"; }

linux_lane() {
  stage "Linux build and tests: both table editions, the desktop program, the tools"
  cmake --preset default
  cmake --build --preset default -j "$jobs"
  # The desktop program's tests need a display; Xvfb gives them one.
  # xvfb-run -a takes the first free display from 99 on; two runs that start together on one
  # machine can both take the same one, and one loses its server when the other ends. A
  # random start makes that unlikely on a machine that other work shares.
  counted xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" \
    ctest --preset default -j "$jobs"

  stage "The documents' commands, as written, against build/default (tests/docs/run_doc_commands.sh)"
  bash tests/docs/run_doc_commands.sh

  # Both editions' packages come from the one build tree: the README's lines install the
  # default edition, then switch to the all-blocks one. See doc/table-editions.md.
  stage "Debian packages of both editions: lintian, apt-get install, use, switch, purge"
  bash tests/packaging/deb_test.sh build/default

  # Reliability: the library, the movaro tool and their tests under the sanitizers and
  # valgrind. See doc/reliability.md.
  stage "AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake --preset asan
  cmake --build --preset asan -j "$jobs"
  counted ctest --preset asan -j "$jobs"

  stage "valgrind: the shared library through a driver and the movaro tool, the library's tests"
  local valgrind=(valgrind --leak-check=full --error-exitcode=1)
  # Loaded and unloaded by a driver, and linked into a program that ends: every block freed.
  "${valgrind[@]}" --errors-for-leak-kinds=all \
    build/default/bin/movaro_library_driver build/default/lib/libMovaro.so
  printf '139393905878\n1899999\n\n,010,北京\n1540000\n' |
    "${valgrind[@]}" --errors-for-leak-kinds=all build/default/bin/movaro >/dev/null
  # Without the sweeps that run the literal lookup for thousands of keys (a scan of the whole
  # table each: seconds natively, hours under valgrind). The out-of-memory children end in the
  # middle of a call: they are held to no leak, but say nothing.
  "${valgrind[@]}" --errors-for-leak-kinds=definite,indirect,possible --child-silent-after-fork=yes \
    build/default/bin/movaro_lookup_test --gtest_brief=1 \
    --gtest_filter=-DifferentialTest.*:LookupTest.RecordsOfTheShippedTableAnswerWithTheirOwnFields
}

windows_lane() {
  stage "32-bit Windows: Movaro.dll of both editions, Telvane.exe and movaro.exe (mingw-w64), tested under wine"
  (
    # One throwaway wine prefix for the build's checker run and for the library's tests; the
    # desktop program's tests make prefixes of their own inside the build tree.
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/movaro-wine.XXXXXX")
    export WINEPREFIX WINEDEBUG=-all
    trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
    cmake --preset win32
    cmake --build --preset win32 -j "$jobs"
    i686-w64-mingw32-objdump -p build/win32/bin/Movaro.dll |
      sed -n '/^Ordinal Base/,/^PE File Base Relocations/{/^PE File/d;p}'
    counted ctest --preset win32 -j "$jobs"
  )

  stage "Windows zips and installers of both editions: silent install under wine, use, silent uninstall; a folder that cannot be written, one edition over the other, the version records"
  bash tests/packaging/windows_packages_test.sh build/win32 default
  bash tests/packaging/windows_packages_test.sh build/win32 all-blocks
  bash tests/packaging/windows_setup_test.sh build/win32

  # Every *_fuzzer of the build, two at a time, each in one process: see doc/fuzzing.md.
  stage "Fuzzing: every target of tests/fuzz (the exports, the movaro tool, the table importers) for 30 seconds each, two at a time"
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  bash tests/fuzz/run.sh 30

  stage "ThreadSanitizer: many threads calling zhm"
  cmake --preset tsan
  cmake --build --preset tsan -j "$jobs"
  counted ctest --preset tsan
}

started=$SECONDS
for lane in linux windows; do
  ( "${lane}_lane"; echo $((SECONDS - started)) >"$logs/$lane.seconds" ) >"$logs/$lane.log" 2>&1 &
  echo $! >"$logs/$lane.pid"
  echo "test.sh: the $lane lane runs, its output in $logs/$lane.log"
done
failed=()
for lane in linux windows; do
  wait "$(cat "$logs/$lane.pid")" || failed+=("$lane")
  cat "$logs/$lane.log"
  if [ -f "$logs/$lane.seconds" ]; then
    printf '\n==== the %s lane passed in %d s ====\n' "$lane" "$(cat "$logs/$lane.seconds")"
  else
    printf '\n==== the %s lane FAILED after %d s ====\n' "$lane" $((SECONDS - started))
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAIL: the ${failed[*]} lane(s) stopped at a failure (their output above)" >&2
  exit 1
fi

# Each stage stops its lane at its first failure, so reaching this line means all passed.
cat "$logs"/*.ctest |
  sed -n 's/^[0-9]*% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' |
  awk '{ total += $1 } END { printf "total: %d passed, 0 failed\n", total }'
