#!/usr/bin/env bash
# Makes the Debian packages of a Linux build with cpack, checks them with lintian and
# deb_contents_test.sh, installs them with apt-get on this machine, uses what they installed,
# then purges them and checks that no file of theirs and no "rc" entry is left. The install
# and purge are the README's own lines (its ```sh root blocks), run as written from a
# checkout whose build tree holds the packages. Where the build made both editions, the
# README's switch line then installs the all-blocks edition's library over the default one.
# Needs root (or sudo) and a machine on which these packages may come and go.
# Usage: tests/packaging/deb_test.sh [BUILD_DIR]   (default build/default)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$source_dir/build/default}" && pwd)
# The all-blocks edition's library is libmovaro1-all-blocks, which replaces libmovaro1.
edition=$(sed -n 's/^MOVARO_TABLE:[A-Z]*=//p' "$build/CMakeCache.txt")
library=libmovaro1
[ "$edition" != all-blocks ] || library=libmovaro1-all-blocks
packages=(libmovaro1 libmovaro1-all-blocks libmovaro-utf8-1 libmovaro-dev movaro telvane
  python3-movaro postgresql-15-movaro movaro-server)

fail() {
  echo "deb_test: FAIL: $*" >&2
  exit 1
}
step() { printf 'deb_test: %s\n' "$*"; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/movaro-deb-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

step "making the packages in $work/packages"
(cd "$build" && cpack -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed in $build"; }
shopt -s nullglob
debs=("$work"/packages/*.deb)
[ ${#debs[@]} -gt 0 ] || fail "cpack made no .deb in $work/packages"
made=()
for deb in "${debs[@]}"; do made+=("$(dpkg-deb -f "$deb" Package)"); done
step "made: ${made[*]}"
# What the install line installs: the main edition's library, not the other's, and the rest.
wanted=()
wanted_debs=()
for deb in "${debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  if [[ $package == libmovaro1* && $package != "$library" ]]; then continue; fi
  wanted+=("$package")
  wanted_debs+=("$deb")
done
for package in "$library" libmovaro-utf8-1 libmovaro-dev movaro python3-movaro; do
  [[ " ${made[*]} " == *" $package "* ]] || fail "cpack made no package $package"
done
[[ " ${made[*]} " == *" telvane "* ]] ||
  step "SKIP telvane: this build has no Telvane target (MOVARO_BUILD_FRONTEND=OFF?)"

step "lintian (errors and warnings fail; kept warnings are overridden with a reason)"
lintian --fail-on error,warning --tag-display-limit 0 "${debs[@]}" ||
  fail "lintian reports the tags above"
bash "$source_dir/tests/packaging/deb_contents_test.sh" "$work/packages" ||
  fail "the packages' metadata is wrong (deb_contents_test.sh)"

# The README's install, purge and edition-switch lines, run from a checkout whose build tree
# of this build's name holds the packages, with apt-get answering yes as a user would.
mkdir "$work/readme"
awk -v out="$work/readme" -f "$source_dir/tests/docs/extract_blocks.awk" "$source_dir/README.md" \
  >"$work/readme-blocks"
readme_block() {
  local info block
  while IFS=$'\t' read -r _ info block; do
    if [ "$info" = "sh root" ] && grep -qE -- "$1" "$block"; then
      echo "$block"
      return
    fi
  done <"$work/readme-blocks"
  fail "README.md has no \`\`\`sh root block with '$1'"
}
readme_install=$(readme_block 'apt-get install \./')
readme_purge=$(readme_block 'apt-get purge ')
readme_switch=$(readme_block 'apt-get install --purge ')
mkdir -p "$work/tree/build"
ln -s "$work/packages" "$work/tree/build/$(basename "$build")"
printf 'APT::Get::Assume-Yes "true";\nDPkg::Lock::Timeout "300";\n' >"$work/apt.conf"
# Whether every package file that README block $1 names is in the tree.
names_made() {
  local file
  for file in $(grep -oE '\./build/[^ ]+\.deb' "$1"); do
    [ -e "$work/tree/$file" ] || return 1
  done
}
run_readme() {
  local block=$1 log=$2
  echo "deb_test: README.md, as written:" && sed 's/^/    /' "$block"
  (
    cd "$work/tree"
    sudo() {
      local run=(env DEBIAN_FRONTEND=noninteractive "APT_CONFIG=$work/apt.conf" "$@")
      if [ "$(id -u)" -eq 0 ]; then "${run[@]}"; else command sudo "${run[@]}"; fi
    }
    set -e
    # shellcheck disable=SC1090
    source "$block"
  ) >"$log" 2>&1 || { cat "$log" >&2; fail "the README's lines above failed"; }
}
installed() {
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null || true)" = "ii " ]
}

# Expected contents, beyond the copyright and changelog of every package.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
check_contains() {
  local package=$1 listing
  shift
  listing=$(dpkg-deb -c "$work"/packages/"${package}"_*.deb | awk '{ print $6 }')
  for path in "$@" "./usr/share/doc/$package/copyright" \
              "./usr/share/doc/$package/changelog.Debian.gz"; do
    grep -qxF "$path" <<<"$listing" || fail "$package does not hold $path"
  done
}
for package in libmovaro1 libmovaro1-all-blocks; do
  [[ " ${made[*]} " == *" $package "* ]] || continue
  check_contains "$package" "./usr/lib/$multiarch/libMovaro.so.1" \
    "./usr/lib/$multiarch/libMovaro.so.1.0.0" "./usr/share/doc/$package/NOTICE"
done
check_contains libmovaro-dev "./usr/lib/$multiarch/libMovaro.so" ./usr/include/movaro.h \
  "./usr/lib/$multiarch/pkgconfig/movaro.pc" "./usr/lib/$multiarch/cmake/Movaro/MovaroConfig.cmake" \
  "./usr/lib/$multiarch/cmake/Movaro/MovaroConfigVersion.cmake" \
  "./usr/lib/$multiarch/libmovaro-utf8.so" ./usr/include/movaro_utf8.h \
  "./usr/lib/$multiarch/pkgconfig/movaro-utf8.pc"
check_contains libmovaro-utf8-1 "./usr/lib/$multiarch/libmovaro-utf8.so.1" \
  "./usr/lib/$multiarch/libmovaro-utf8.so.1.0.0"
check_contains python3-movaro ./usr/lib/python3/dist-packages/movaro/__init__.py \
  ./usr/lib/python3/dist-packages/movaro/py.typed \
  ./usr/lib/python3/dist-packages/movaro-1.0.0.dist-info/METADATA
check_contains movaro ./usr/bin/movaro ./usr/share/man/man1/movaro.1.gz ./usr/bin/tablegen \
  ./usr/share/man/man1/tablegen.1.gz ./usr/share/movaro/tablegen/prefixes.txt \
  "./usr/lib/$multiarch/movaro/movaro_sqlite.so"
if [[ " ${made[*]} " == *" postgresql-15-movaro "* ]]; then
  check_contains postgresql-15-movaro ./usr/lib/postgresql/15/lib/movaro.so \
    ./usr/share/postgresql/15/extension/movaro.control \
    ./usr/share/postgresql/15/extension/movaro--1.0.sql
fi
if [[ " ${made[*]} " == *" movaro-server "* ]]; then
  check_contains movaro-server ./usr/bin/movaro-server ./usr/share/man/man1/movaro-server.1.gz \
    ./lib/systemd/system/movaro-server.service ./etc/default/movaro-server
fi
if [[ " ${made[*]} " == *" telvane "* ]]; then
  check_contains telvane ./usr/bin/telvane ./usr/share/applications/telvane.desktop \
    ./usr/share/icons/hicolor/128x128/apps/telvane.png
fi

# A run that stopped half-way may have left them installed.
for package in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -qv '^unknown\|not-installed'; then
    step "purging $package, left installed by an earlier run"
    apt_get purge "$package" >/dev/null
  fi
done

# Every file under these trees before the install, to compare with what the purge leaves.
snapshot() {
  find /usr /etc /var/lib/dpkg/info /var/lib/dpkg/triggers -xdev 2>/dev/null | LC_ALL=C sort
}
snapshot >"$work/before"

readme_installed=no
if names_made "$readme_install"; then
  step "the README's install line"
  run_readme "$readme_install" "$work/apt-install.log"
  readme_installed=yes
else
  step "apt-get install ${wanted[*]} (the README's install line names another edition's)"
  apt_get install "${wanted_debs[@]}" >"$work/apt-install.log" 2>&1 ||
    { cat "$work/apt-install.log" >&2; fail "apt-get install of the packages failed"; }
fi
for package in "${wanted[@]}"; do
  installed "$package" || fail "$package is not installed after the install line"
done
for package in "${wanted[@]}"; do dpkg -L "$package"; done | LC_ALL=C sort -u >"$work/owned"

step "/usr/bin/movaro 13939390587"
expected=$'【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n【类  别】河南移动全球通卡'
answer=$(/usr/bin/movaro 13939390587 | tr -d '\r') || fail "/usr/bin/movaro 13939390587 failed"
[ "$answer" = "$expected" ] ||
  fail "/usr/bin/movaro 13939390587 answered '$answer', expected '$expected'"
# 187 is a block of the all-blocks edition only.
answer=$(/usr/bin/movaro 18712345678 | sed -n 's/^【区  号】//p' | tr -d '\r') ||
  fail "/usr/bin/movaro 18712345678 failed"
if [ "$library" = libmovaro1-all-blocks ]; then
  [ "$answer" = 0564 ] || fail "/usr/bin/movaro 18712345678 gave area code '$answer', not 0564"
else
  [ -z "$answer" ] || fail "/usr/bin/movaro 18712345678 gave area code '$answer', not none"
fi
step "the installed SQLite extension"
city=$(sqlite3 :memory: ".load /usr/lib/$multiarch/movaro/movaro_sqlite" \
  "SELECT movaro_city('13939390587')") || fail "sqlite3 could not load the installed movaro_sqlite"
[ "$city" = 濮阳市 ] || fail "the installed movaro_sqlite gave the city '$city', not 濮阳市"
version=$(/usr/bin/movaro --version) || fail "/usr/bin/movaro --version failed"
[[ "$version" == *"1.0.0"* ]] || fail "movaro --version says '$version', not 1.0.0"
if [ "$library" = libmovaro1-all-blocks ]; then
  installed_edition=all-blocks
else
  installed_edition=default
fi
[[ "$version" == *"table: $installed_edition edition: "* ]] ||
  fail "movaro --version says '$version', not the $installed_edition edition's table"
/usr/bin/tablegen --version | grep -q '^data: libphonenumber data via ' ||
  fail "/usr/bin/tablegen --version does not name its data"
library=$(ldd /usr/bin/movaro | awk '$1 == "libMovaro.so.1" { print $3 }')
# With a merged /usr, the loader may name the same file through /lib.
[ -n "$library" ] &&
  [ "$(readlink -f "$library")" = "$(readlink -f "/usr/lib/$multiarch/libMovaro.so.1")" ] ||
  fail "/usr/bin/movaro loads libMovaro.so.1 from '$library', not /usr/lib/$multiarch"

step "SONAME of the installed library"
soname=$(readelf -d "/usr/lib/$multiarch/libMovaro.so" |
         sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
[ "$soname" = libMovaro.so.1 ] || fail "the installed library's SONAME is '$soname'"

step "a pkg-config client compiles and runs"
[ "$(pkg-config --modversion movaro)" = 1.0.0 ] ||
  fail "pkg-config --modversion movaro says '$(pkg-config --modversion movaro)'"
cat >"$work/example.c" <<'EOF'
#include <stdio.h>
#include <string.h>
#include <movaro.h>

int main(void) {
  char buffer[MOVARO_MAX_ANSWER + 1];
  memset(buffer, 0, sizeof buffer);   /* zhm writes no NUL: start from zeros */
  zhm("13939390587", buffer);
  fputs(buffer, stdout);              /* GBK text; pipe through iconv -f GBK on a UTF-8 terminal */
  fputs(VFzhm("1899999"), stdout);
  printf("%d.%d.%d\n", MOVARO_VERSION_MAJOR, MOVARO_VERSION_MINOR, MOVARO_VERSION_PATCH);
  return 0;
}
EOF
# shellcheck disable=SC2046
cc "$work/example.c" $(pkg-config --cflags --libs movaro) -o "$work/example" ||
  fail "the pkg-config client does not build"
readelf -d "$work/example" | grep -qF '[libMovaro.so.1]' ||
  fail "the client does not record libMovaro.so.1"
client=$("$work/example" | iconv -f GBK -t UTF-8 | tr -d '\r') || fail "the client failed"
[[ "$client" == "$expected"$'\n'* ]] || fail "the client printed '$client'"
[ "$(tail -n 1 <<<"$client")" = 1.0.0 ] ||
  fail "the client's MOVARO_VERSION_* macros say $(tail -n 1 <<<"$client"), not 1.0.0"

step "a CMake project finds the package with find_package(Movaro 1.0 CONFIG REQUIRED)"
consumer_log="$work/consumer.log"
{ cmake -S "$source_dir/tests/cmake_consumer/project" -B "$work/consumer" &&
  cmake --build "$work/consumer"; } >"$consumer_log" 2>&1 ||
  { cat "$consumer_log" >&2; fail "the CMake consumer does not build against /usr"; }
grep -qF "Movaro 1.0.0 from /usr/lib/$multiarch/cmake/Movaro" "$consumer_log" ||
  { cat "$consumer_log" >&2; fail "the CMake consumer did not find /usr/lib/$multiarch/cmake/Movaro"; }
readelf -d "$work/consumer/consumer" | grep -qF '[libMovaro.so.1]' ||
  fail "the CMake consumer does not record libMovaro.so.1"
"$work/consumer/consumer" | grep -qF "consumer: Movaro 1.0.0 answers 1300000" ||
  fail "the CMake consumer did not answer"

step "/usr/bin/python3: import movaro, which loads libMovaro.so.1 by the system's search"
python_answer=$(cd "$work" && env -u MOVARO_LIBRARY -u PYTHONPATH /usr/bin/python3 -c '
import movaro
print(movaro.__file__)
print(movaro.lookup("+86 139-3939-0587"))') || fail "/usr/bin/python3 cannot use movaro"
expected_python="/usr/lib/python3/dist-packages/movaro/__init__.py
Answer(prefix='1393939', area_code='0393', province='河南省', city='濮阳市', card_type='河南移动全球通卡', carrier='移动', found=True)"
[ "$python_answer" = "$expected_python" ] ||
  fail "python3 -c 'import movaro' printed '$python_answer', expected '$expected_python'"

if [[ " ${made[*]} " == *" telvane "* ]]; then
  step "/usr/bin/telvane binds the installed libMovaro.so.1"
  if ldd /usr/bin/telvane | grep -F 'not found'; then fail "/usr/bin/telvane misses libraries"; fi
  # The loader's trace names the library as the program loads it, while its main window
  # loads; the program then waits for a user and is ended here.
  QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 LD_DEBUG=files \
    /usr/bin/telvane >"$work/telvane.log" 2>&1 &
  telvane=$!
  bound="calling init: /usr/lib/$multiarch/libMovaro.so.1"
  deadline=$((SECONDS + 120))
  until grep -qF "$bound" "$work/telvane.log"; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 $telvane 2>/dev/null; then
      kill $telvane 2>/dev/null || true
      cat "$work/telvane.log" >&2
      fail "/usr/bin/telvane did not load /usr/lib/$multiarch/libMovaro.so.1"
    fi
    sleep 0.2
  done
  kill $telvane
  wait $telvane || true
fi

# Switching editions: the README's line installs the other edition's library over this one,
# which must then be gone, without an "rc" entry. It runs where one build made both.
switched=no
if [ "$readme_installed" = yes ] && names_made "$readme_switch"; then
  step "the README's edition switch"
  run_readme "$readme_switch" "$work/apt-switch.log"
  installed libmovaro1-all-blocks || fail "libmovaro1-all-blocks is not installed after the switch"
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' libmovaro1 2>/dev/null || true)
  [ -z "$status" ] || [ "${status:0:2}" = "un" ] ||
    fail "libmovaro1 is still known to dpkg after the switch (status '$status')"
  answer=$(/usr/bin/movaro 18712345678 | sed -n 's/^【区  号】//p' | tr -d '\r')
  [ "$answer" = 0564 ] || fail "after the switch, movaro 18712345678 gave area code '$answer'"
  dpkg -L libmovaro1-all-blocks | LC_ALL=C sort -u - "$work/owned" -o "$work/owned"
  switched=yes
else
  step "SKIP the README's edition switch: this build did not make the packages it names"
fi

if [ "$readme_installed" = yes ] && [ "$switched" = no ]; then
  step "the README's purge line"
  run_readme "$readme_purge" "$work/apt-purge.log"
else
  purged=()
  for package in "${packages[@]}"; do ! installed "$package" || purged+=("$package"); done
  step "apt-get purge ${purged[*]}"
  apt_get purge "${purged[@]}" >"$work/apt-purge.log" 2>&1 ||
    { cat "$work/apt-purge.log" >&2; fail "apt-get purge failed"; }
fi
# Neither the packages made nor the other edition's library may be left, not even as "rc".
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  [ -z "$status" ] || [ "${status:0:2}" = "un" ] ||
    fail "$package is still known to dpkg after the purge (status '$status')"
done
left=()
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  # A path under /lib (the systemd unit's) is one under /usr/lib where /usr is merged.
  grep -qxF "$path" "$work/before" || grep -qxF "$(readlink -f -- "$path")" "$work/before" ||
    left+=("$path")
done <"$work/owned"
# Files that no package listed, such as caches that a maintainer script made.
while IFS= read -r path; do left+=("$path"); done < <(
  snapshot | LC_ALL=C comm -13 "$work/before" - | grep -iE 'movaro|telvane' || true)
[ ${#left[@]} -eq 0 ] || fail "the purge left: ${left[*]}"

step "passed"
