#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build, two at a time (FUZZ_JOBS), each for a bounded time from
# its committed seeds.
# Usage: tests/fuzz/run.sh [SECONDS [BUILD_DIR [LIBFUZZER_FLAGS...]]]   (60 s each, build/fuzz)
#
# A fuzzer is every executable BUILD_DIR/tests/fuzz/<name>_fuzzer. It starts from the seeds in
# tests/fuzz/corpus/<name>/ and those that tests/fuzz/<name>.seeds.py writes (seeds that the
# tree must not hold, made at each run), with the dictionary tests/fuzz/<name>.dict and the libFuzzer
# flags of tests/fuzz/<name>.options (one a line) when they exist; flags given here come after
# them. FUZZERS="lines options" runs only the fuzzers named. New inputs go to
# BUILD_DIR/fuzz-corpus/<name>/, findings to BUILD_DIR/fuzz-findings/<name>/, each run's
# output to BUILD_DIR/fuzz-logs/<name>.log, which is printed when the run ends. The exit
# status is non-zero when any fuzzer found something; all of them run all the same.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
build=${2:-build/fuzz}
shift $(($# < 2 ? $# : 2))

# Findings with file and line: the sanitizers look for llvm-symbolizer under its plain name.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

fuzzers=()
for fuzzer in "$build"/tests/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer" _fuzzer)
  if [ -n "${FUZZERS:-}" ] && [[ " $FUZZERS " != *" $name "* ]]; then continue; fi
  fuzzers+=("$name")
done
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "run.sh: no fuzzer in $build/tests/fuzz${FUZZERS:+ named $FUZZERS};" \
    "build them with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
  exit 1
fi

mkdir -p "$build/fuzz-logs"
jobs=${FUZZ_JOBS:-2}

# Runs the fuzzer `name` into its log and leaves its status in fuzz-logs/<name>.status.
run_fuzzer() {
  local name=$1 corpus="$build/fuzz-corpus/$1" findings="$build/fuzz-findings/$1"
  local log="$build/fuzz-logs/$1.log" flags=() seeds=() status=0
  mkdir -p "$corpus" "$findings"
  if [ -f "tests/fuzz/$name.options" ]; then
    while read -r flag; do
      [ -z "$flag" ] || [[ $flag == \#* ]] || flags+=("$flag")
    done <"tests/fuzz/$name.options"
  fi
  [ -f "tests/fuzz/$name.dict" ] && flags+=("-dict=tests/fuzz/$name.dict")
  [ -d "tests/fuzz/corpus/$name" ] && seeds+=("tests/fuzz/corpus/$name")
  if [ -f "tests/fuzz/$name.seeds.py" ]; then
    /usr/bin/python3 "tests/fuzz/$name.seeds.py" "$build/fuzz-seeds/$name"
    seeds+=("$build/fuzz-seeds/$name")
  fi
  # The first directory takes what the fuzzer finds; the committed seeds stay as they are.
  "$build/tests/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${flags[@]}" "${extra[@]}" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  echo "$status" >"$build/fuzz-logs/$name.status"
}

# Prints the log of the fuzzer `name` and adds it to the summary.
report() {
  local name=$1 log="$build/fuzz-logs/$1.log" last totals seed_count=0 seeds=()
  printf '\n---- %s_fuzzer for %s s ----\n' "$name" "$seconds"
  cat "$log"
  [ "$(cat "$build/fuzz-logs/$name.status")" -eq 0 ] ||
    failed+=("$name (see $log and $build/fuzz-findings/$name/)")
  # The last status line of libFuzzer: "#<executions> ... cov: <edges> ft: <features> ...".
  last=$(grep -E '^#[0-9]+.*cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1 || true)
  totals=$(sed -E 's/^#([0-9]+).*cov: ([0-9]+) ft: ([0-9]+).*/\1 executions, cov \2, ft \3/' \
    <<<"${last:-#0 cov: 0 ft: 0}")
  [ -d "tests/fuzz/corpus/$name" ] && seeds+=("tests/fuzz/corpus/$name")
  [ -d "$build/fuzz-seeds/$name" ] && seeds+=("$build/fuzz-seeds/$name")
  [ ${#seeds[@]} -eq 0 ] || seed_count=$(find "${seeds[@]}" -type f | wc -l)
  summary+=("$name: $totals; $(find "$build/fuzz-corpus/$name" -type f | wc -l) inputs found, $seed_count seeds")
}

extra=("$@")
summary=()
failed=()
# `jobs` fuzzers at a time, in the order of their names; each is reported when its turn ends.
for ((i = 0; i < ${#fuzzers[@]}; i += jobs)); do
  batch=("${fuzzers[@]:i:jobs}")
  for name in "${batch[@]}"; do run_fuzzer "$name" & done
  wait
  for name in "${batch[@]}"; do report "$name"; done
done

printf '\n---- fuzzing: %s s each, %s at a time ----\n' "$seconds" "$jobs"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'finding: %s\n' "${failed[@]}" >&2
  exit 1
fi
