#!/usr/bin/env bash
# Measures how many numbers a second the movaro binary answers: COUNT random eleven-digit
# numbers on standard input, the output in tsv (and the other formats) to /dev/null, the best
# of three runs each. It runs the tool on the stand-in library, whose lookups cost next to
# nothing, so that the tool's own share shows, and then on the real library, on one thread
# and with --jobs (0: one per core).
#
# usage: programs/movaro/throughput.sh [BUILD_DIR] [COUNT]    (defaults: build/default 5000000)
set -euo pipefail

build=${1:-build/default}
count=${2:-5000000}
movaro="$build/bin/movaro"
stand_in="$build/programs/movaro/libmovaro_stand_in.so"
for file in "$movaro" "$stand_in"; do
  [ -e "$file" ] || { echo "throughput.sh: $file is missing; build $build first" >&2; exit 1; }
done

numbers=$(mktemp "${TMPDIR:-/tmp}/movaro_numbers.XXXXXX")
trap 'rm -f "$numbers"' EXIT
# Prefixes 130 to 189, the range of the table, then eight random digits.
awk -v n="$count" 'BEGIN { srand(1); for (i = 0; i < n; i++)
  printf "1%d%d%08d\n", 3 + int(rand() * 6), int(rand() * 10), int(rand() * 100000000) }' \
  >"$numbers"

# Prints the rate of the best of three runs: label, then the command and its arguments.
measure() {
  local label=$1
  shift
  local best=0 start end
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" <"$numbers" >/dev/null
    end=$(date +%s%N)
    if [ "$best" -eq 0 ] || [ $((end - start)) -lt "$best" ]; then best=$((end - start)); fi
  done
  awk -v n="$count" -v ns="$best" -v label="$label" \
    'BEGIN { printf "%-28s %10.0f numbers/s  (%.2f s)\n", label, n / (ns / 1e9), ns / 1e9 }'
}

echo "$count numbers, $(nproc) cores, $(uname -m)"
for format in tsv csv json text; do
  measure "stand-in library, $format" env LD_PRELOAD="$stand_in" "$movaro" --format="$format"
done
measure "stand-in library, tsv, gbk" env LD_PRELOAD="$stand_in" "$movaro" -f tsv -e gbk
measure "real library, tsv" "$movaro" --format=tsv
for jobs in 2 4 8 0; do
  measure "real library, tsv, --jobs=$jobs" "$movaro" --format=tsv --jobs="$jobs"
done
