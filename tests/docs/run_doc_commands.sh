#!/usr/bin/env bash
# Runs the shell commands of README.md, doc/*.md and python/README.md as they are written, so
# that a command the docs got wrong fails the test run. The info string of each fenced shell
# block says what becomes of it:
#
#   ```sh run    run as written: the block in bash -e, from the top of the checkout, against
#                the build tree build/default, which must be built (./scripts/test.sh runs
#                this after building it). Only blocks that reuse that tree and take seconds.
#   ```sh root   installs into the system through sudo: tests/packaging/deb_test.sh runs
#                README.md's, literally; here they are checked as below.
#   ```sh        any other command (a new build tree, wine, an hour of fuzzing, a benchmark
#                of minutes, a path of the reader's own): checked without running it.
#
# Every block is checked: bash -n parses it; each preset that it names exists, a configure
# preset as `cmake --preset NAME -N` resolves it; each path into the checkout that it names
# exists; and a configure command without a preset sets CMAKE_BUILD_TYPE, without which the
# build has no optimisation.
# Usage: tests/docs/run_doc_commands.sh
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"
fail() {
  echo "run_doc_commands: FAIL: $*" >&2
  exit 1
}
step() { printf 'run_doc_commands: %s\n' "$*"; }

[ -x build/default/bin/movaro ] && [ -e build/default/lib/libMovaro.so.1 ] ||
  fail "build/default is not built: cmake --preset default && cmake --build --preset default"

work=$(mktemp -d "${TMPDIR:-/tmp}/movaro-doc-commands.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/blocks"
awk -v out="$work/blocks" -f tests/docs/extract_blocks.awk README.md doc/*.md python/README.md \
  >"$work/manifest"

# The checkout's own top-level folders: a word that begins with one of them names a path
# that must exist. build/ is the reader's.
mapfile -t top_dirs < <(git ls-files | sed -n 's,^\([^/]*\)/.*,\1,p' | sort -u | grep -vx build)
names_of() { cmake --list-presets="$1" 2>/dev/null | sed -n 's/^  "\([^"]*\)".*/\1/p'; }
declare -A presets
for kind in configure build test workflow; do
  presets[$kind]=" $(names_of "$kind" | tr '\n' ' ') "
done

# Prints the commands of block file $1, one a line: continuation lines joined, comments cut.
commands_of() {
  sed -e ':a' -e '/\\$/{N;s/\\\n//;ba' -e '}' "$1" | sed -e 's/\(^\|[[:space:]]\)#.*$//'
}

check_block() {
  local where=$1 block=$2 command word path kind name
  bash -n "$block" 2>"$work/parse.log" || { cat "$work/parse.log" >&2; fail "$where: bash cannot parse the block"; }
  while IFS= read -r command; do
    [ -n "${command// /}" ] || continue
    # Presets, by the command that takes them.
    while read -r kind name; do
      [ -n "$name" ] || continue
      [[ "${presets[$kind]}" == *" $name "* ]] || fail "$where: no $kind preset '$name': $command"
      if [ "$kind" = configure ]; then
        cmake --preset "$name" -N >"$work/preset.log" 2>&1 ||
          { cat "$work/preset.log" >&2; fail "$where: cmake --preset $name -N fails"; }
      fi
    done < <(grep -oE '(cmake --build|ctest|cmake --workflow|cmake) --preset[ =][A-Za-z0-9_-]+' <<<"$command" |
             sed -E 's/^cmake --build --preset[ =]/build /; s/^ctest --preset[ =]/test /;
                     s/^cmake --workflow --preset[ =]/workflow /; s/^cmake --preset[ =]/configure /')
    # A configure command of its own.
    if grep -qE '(^|[;&|(] *)cmake +(-G [A-Za-z]+ +)?-S ' <<<"$command" &&
       ! grep -qE -- '--preset|-DCMAKE_BUILD_TYPE=' <<<"$command"; then
      fail "$where: a configure command without CMAKE_BUILD_TYPE (or a preset): $command"
    fi
    # Paths into the checkout.
    for word in $command; do
      path=${word##*=}
      path=${path#\"} path=${path#\'} path=${path#\$PWD/} path=${path#./}
      path=${path%\"} path=${path%\'} path=${path%[,;:)]}
      case $path in *'*'* | *'…'* | *'$'* | *'~'* | */) continue ;; esac
      for top in "${top_dirs[@]}"; do
        if [[ "$path" == "$top"/* ]]; then
          [ -e "$path" ] || fail "$where: names $path, which the checkout does not have"
        fi
      done
    done
  done < <(commands_of "$block")
}

ran=0
checked=0
while IFS=$'\t' read -r where info block; do
  case $info in
    sh | 'sh run' | 'sh root') ;;
    *) fail "$where: unknown fence '\`\`\`$info': sh, sh run or sh root" ;;
  esac
  check_block "$where" "$block"
  checked=$((checked + 1))
  if [ "$info" = 'sh run' ]; then
    step "$where: running"
    sed 's/^/    /' "$block"
    if ! bash -e -o pipefail "$block" >"$work/run.log" 2>&1; then
      tail -n 40 "$work/run.log" >&2
      fail "$where: the block failed as written"
    fi
    ran=$((ran + 1))
  fi
done <"$work/manifest"

[ $ran -gt 0 ] || fail "no \`\`\`sh run block in the documents"
step "$checked blocks checked, $ran of them run as written: passed"
