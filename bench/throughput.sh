#!/usr/bin/env bash
# Measures the movaro binary against floors measured in the same run: COUNT random numbers
# of the table's blocks (movaro_numbers), one a line, from a file, output to /dev/null, the
# best of ROUNDS (default 5) runs each, taken in rounds. The floors are `cat` and a one-line
# awk script that appends a fixed 50-byte tail to each line; then movaro in each format on one
# thread and with --jobs=0 (one thread per core), and the ratios movaro/awk and
# jobs/one-thread, which hold on any machine where absolute rates do not.
#
# usage: [ROUNDS=5] programs/movaro/throughput.sh [BUILD_DIR] [COUNT]
#        (defaults: build/default 4000000)
set -euo pipefail

build=${1:-build/default}
count=${2:-4000000}
movaro="$build/bin/movaro"
numbers_tool="$build/bin/movaro_numbers"
for file in "$movaro" "$numbers_tool"; do
  [ -x "$file" ] || { echo "throughput.sh: $file is missing; build $build first" >&2; exit 1; }
done
command -v mawk >/dev/null || { echo "throughput.sh: mawk is missing (scripts/install-deps.sh)" >&2; exit 1; }

numbers=$(mktemp "${TMPDIR:-/tmp}/movaro_numbers.XXXXXX")
trap 'rm -f "$numbers"' EXIT
"$numbers_tool" "$count" table >"$numbers"

tail50=$(printf '%050d' 0)
# Runs the command that `name` stands for on the numbers, output to /dev/null.
run() {
  case "$1" in
    cat) cat ;;
    mawk) mawk -v t="$tail50" '{print $0 "\t" t}' ;;
    *" one") "$movaro" --format="${1% one}" ;;
    *" jobs") "$movaro" --format="${1% jobs}" --jobs=0 ;;
  esac <"$numbers" >/dev/null
}
names=(cat mawk)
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
printf '%-26s %8.1f M numbers/s\n' "cat" "$(awk -v r="$cat_rate" 'BEGIN { print r / 1e6 }')"
printf '%-26s %8.1f M numbers/s\n' "mawk, a 50-byte tail" "$(awk -v r="$awk_rate" 'BEGIN { print r / 1e6 }')"
printf '\n%-6s %11s %11s %10s %10s %10s\n' format "one thread" "--jobs=0" "one/awk" "jobs/awk" "jobs/one"
for format in tsv csv json text; do
  one=$(rate "$format one")
  jobs=$(rate "$format jobs")
  awk -v f="$format" -v one="$one" -v jobs="$jobs" -v awk_rate="$awk_rate" -v cat_rate="$cat_rate" \
    'BEGIN { printf "%-6s %9.1f M %9.1f M %9.2f× %9.2f× %9.2f×   (jobs/cat %.2f)\n",
             f, one / 1e6, jobs / 1e6, one / awk_rate, jobs / awk_rate, jobs / one, jobs / cat_rate }'
done
