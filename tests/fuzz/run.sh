#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build for a bounded time each, from their committed seeds.
# Usage: tests/fuzz/run.sh [SECONDS [BUILD_DIR [TARGET | LIBFUZZER_FLAG]...]]
#        (60 s, build/fuzz, every target; arguments that begin with - go to libFuzzer)
# A target is a program BUILD_DIR/bin/*_fuzz. Its seeds are tests/fuzz/corpus/<target>/ and
# what tests/fuzz/<target>.seeds.py writes (seeds that the tree must not hold, made at each
# run); tests/fuzz/<target>.dict, when present, is its dictionary. New inputs go to
# BUILD_DIR/fuzz-corpus/<target>, findings to BUILD_DIR/fuzz-findings/<target>/; the exit
# status is non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
build=${2:-build/fuzz}
shift $(($# < 2 ? $# : 2))
targets=()
libfuzzer_flags=()
for argument in "$@"; do
  case "$argument" in
    -*) libfuzzer_flags+=("$argument") ;;
    *) targets+=("$argument") ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/bin/*_fuzz; do targets+=("$(basename "$program")"); done
fi

# Findings with file and line: the sanitizers look for llvm-symbolizer under its plain name.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

status=0
for target in "${targets[@]}"; do
  seeds=()
  [ -d "tests/fuzz/corpus/$target" ] && seeds+=("tests/fuzz/corpus/$target")
  if [ -f "tests/fuzz/$target.seeds.py" ]; then
    /usr/bin/python3 "tests/fuzz/$target.seeds.py" "$build/fuzz-seeds/$target"
    seeds+=("$build/fuzz-seeds/$target")
  fi
  corpus="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings/$target"
  mkdir -p "$corpus" "$findings"
  flags=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/")
  # Numbers are short; table files need room for a header and a few rows.
  case "$target" in
    movaro_fuzz) flags+=(-max_len=1024) ;;
    *) flags+=(-max_len=4096) ;;
  esac
  [ -f "tests/fuzz/$target.dict" ] && flags+=(-dict="tests/fuzz/$target.dict")
  echo "==== $target for $seconds s"
  # The first directory takes what the fuzzer finds; the committed seeds stay as they are.
  # Flags given later win, so the caller's -max_len overrides the default.
  if ! "$build/bin/$target" "${flags[@]}" ${libfuzzer_flags[@]+"${libfuzzer_flags[@]}"} \
    "$corpus" "${seeds[@]}"; then
    echo "fuzz: $target has a finding in $findings" >&2
    status=1
  fi
  echo "fuzz corpus of $target: $(find "$corpus" -type f | wc -l) inputs in $corpus," \
    "$(find "${seeds[@]}" -type f | wc -l) seeds"
done
exit $status
