#!/usr/bin/env bash
# Measures the movaro binary against floors measured in the same run: COUNT random numbers
# of the table's blocks (movaro_numbers), one a line, from a file, output to /dev/null, the
# best of ROUNDS (default 5) runs each, taken in rounds. The floors are `cat`, the plain awk
# one-liner `mawk '{print $0 "\t" $0}'` and movaro_zhm_loop, a C loop that reads each line,
# calls zhm and writes the line and the answer; then movaro in each format on one thread and
# with --jobs=0 (one thread per core). The ratios to the floors hold from machine to machine
# where the absolute rates do not.
#
# usage: [ROUNDS=5] [MOVARO=binary] bench/throughput.sh [BUILD_DIR] [COUNT]
#        (defaults: build/default 4000000; MOVARO, the binary measured, BUILD_DIR/bin/movaro,
#        so that two builds of the tool can be measured against the same floors)
set -euo pipefail

build=${1:-build/default}
count=${2:-4000000}
movaro=${MOVARO:-$build/bin/movaro}
numbers_tool="$build/bin/movaro_numbers"
zhm_loop="$build/bin/movaro_zhm_loop"
for file in "$movaro" "$numbers_tool" "$zhm_loop"; do
  [ -x "$file" ] || { echo "throughput.sh: $file is missing; build $build first" >&2; exit 1; }
done
command -v mawk >/dev/null || { echo "throughput.sh: mawk is missing (scripts/install-deps.sh)" >&2; exit 1; }

numbers=$(mktemp "${TMPDIR:-/tmp}/movaro_numbers.XXXXXX")
trap 'rm -f "$numbers"' EXIT
"$numbers_tool" "$count" table >"$numbers"

# Runs the command that `name` stands for on the numbers, output to /dev/null.
run() {
  case "$1" in
    cat) cat ;;
    mawk) mawk '{print $0 "\t" $0}' ;;
    zhm) "$zhm_loop" ;;
    *" one") "$movaro" --format="${1% one}" ;;
    *" jobs") "$movaro" --format="${1% jobs}" --jobs=0 ;;
  esac <"$numbers" >/dev/null
}
names=(cat mawk zhm)
for format in tsv csv json text; do names+=("$format one" "$format jobs"); done
# The best time of each, in nanoseconds, over ROUNDS rounds in which each runs once in turn:
# on a shared machine the best run is the least disturbed, and every command meets the
# machine in the same states as the others.
declare -A best
for _ in $(seq "${ROUNDS:-5}"); do
  for name in "${names[@]}"; do
    start=$(date +%s%N)
    run "$name"
    end=$(date +%s%N)
    time=$((end - start))
    if [ -z "${best[$name]:-}" ] || [ "$time" -lt "${best[$name]}" ]; then best[$name]=$time; fi
  done
done
# Prints the rate of the best run of `name`, in numbers a second.
rate() { awk -v n="$count" -v ns="${best[$1]}" 'BEGIN { printf "%.0f", n / (ns / 1e9) }'; }

model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo "$count numbers, $(nproc) cores ($model), $(uname -m), load average $(cut -d' ' -f1-3 /proc/loadavg)"
cat_rate=$(rate cat)
awk_rate=$(rate mawk)
zhm_rate=$(rate zhm)
echo "measured: $movaro"
for floor in "cat:$cat_rate" "mawk, plain:$awk_rate" "C loop over zhm:$zhm_rate"; do
  printf '%-26s %8.1f M numbers/s\n' "${floor%%:*}" "$(awk -v r="${floor##*:}" 'BEGIN { print r / 1e6 }')"
done
printf '\n%-6s %11s %11s %9s %9s %9s %9s\n' format "one thread" "--jobs=0" "one/awk" "one/zhm" \
  "jobs/one" "jobs/cat"
for format in tsv csv json text; do
  one=$(rate "$format one")
  jobs=$(rate "$format jobs")
  awk -v f="$format" -v one="$one" -v jobs="$jobs" -v awk_rate="$awk_rate" -v zhm_rate="$zhm_rate" \
    -v cat_rate="$cat_rate" \
    'BEGIN { printf "%-6s %9.1f M %9.1f M %8.2f× %8.2f× %8.2f× %8.2f×\n",
             f, one / 1e6, jobs / 1e6, one / awk_rate, one / zhm_rate, jobs / one, jobs / cat_rate }'
done
