#!/usr/bin/env bash
# Runs the exports fuzzer of a fuzz build for a bounded time, from the committed seed corpus.
# Usage: tests/fuzz/run.sh [SECONDS [BUILD_DIR [LIBFUZZER_FLAGS...]]]   (60 s, build/fuzz)
# New inputs go to BUILD_DIR/fuzz-corpus, findings to BUILD_DIR/fuzz-findings/; the exit
# status is non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
build=${2:-build/fuzz}
shift $(($# < 2 ? $# : 2))

# Findings with file and line: the sanitizers look for llvm-symbolizer under its plain name.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
mkdir -p "$corpus" "$findings"
# The first directory takes what the fuzzer finds; the committed seeds stay as they are.
"$build/bin/movaro_fuzz" -max_total_time="$seconds" -max_len=1024 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$corpus" tests/fuzz/corpus
echo "fuzz corpus: $(find "$corpus" -type f | wc -l) inputs in $corpus," \
  "$(find tests/fuzz/corpus -type f | wc -l) seeds"
