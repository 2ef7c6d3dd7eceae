#!/usr/bin/env bash
# Checks what the Debian packages that cpack made say about themselves, without installing
# them: Installed-Size against the unpacked files, the .desktop file against
# desktop-file-validate, movaro.pc as pkg-config reads it under /usr, and no maintainer
# script in the library package (so that a removal, such as one edition's library replacing
# the other's, leaves no "rc" entry). deb_test.sh runs it on the packages it makes.
# Usage: tests/packaging/deb_contents_test.sh DIR   (a folder of the .deb files)
set -euo pipefail

dir=$(cd "${1:?usage: $0 DIR_OF_DEBS}" && pwd)
fail() {
  echo "deb_contents_test: FAIL: $*" >&2
  exit 1
}
step() { printf 'deb_contents_test: %s\n' "$*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/movaro-deb-contents.XXXXXX")
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
debs=("$dir"/*.deb)
[ ${#debs[@]} -gt 0 ] || fail "no .deb in $dir"

# Debian policy: the bytes of the files and symbolic links (a link's size is the length of
# the path it holds), divided by 1024 and rounded up.
step "Installed-Size is the unpacked size in KiB"
for deb in "${debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  mkdir "$work/$package"
  dpkg-deb -x "$deb" "$work/$package"
  bytes=$(find "$work/$package" \( -type f -o -type l \) -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  expected=$(((bytes + 1023) / 1024))
  declared=$(dpkg-deb -f "$deb" Installed-Size)
  [ "$declared" = "$expected" ] ||
    fail "$package says Installed-Size: $declared, its $bytes bytes are $expected KiB"
done

step "the library package has no maintainer script"
for library in "$work"/libmovaro1 "$work"/libmovaro1-all-blocks; do
  [ -d "$library" ] || continue
  scripts=$(dpkg-deb --ctrl-tarfile "$dir/$(basename "$library")"_*.deb | tar -t |
            grep -E '^\./(preinst|postinst|prerm|postrm)$' || true)
  [ -z "$scripts" ] || fail "$(basename "$library") has maintainer scripts: $scripts"
done

if [ -d "$work/libmovaro-dev" ]; then
  # The package's files hold /usr as it is: read from where they were unpacked, movaro.pc
  # gives what it gives installed, which pkg-config leaves the system's directories out of.
  step "pkg-config --cflags --libs movaro, of libmovaro-dev under /usr"
  pc_dir=$(dirname "$(find "$work/libmovaro-dev" -name movaro.pc)")
  flags=$(PKG_CONFIG_LIBDIR=$pc_dir pkg-config --cflags --libs movaro) ||
    fail "pkg-config cannot read $pc_dir/movaro.pc"
  flags=$(xargs <<<"$flags")
  [ "$flags" = -lMovaro ] || fail "pkg-config --cflags --libs movaro gives '$flags', not -lMovaro"
else
  fail "no libmovaro-dev in $dir"
fi

if [ -d "$work/telvane" ]; then
  step "desktop-file-validate telvane.desktop"
  command -v desktop-file-validate >/dev/null ||
    fail "desktop-file-validate is missing (Debian: desktop-file-utils, scripts/install-deps.sh)"
  desktop-file-validate "$work/telvane/usr/share/applications/telvane.desktop" ||
    fail "desktop-file-validate rejects telvane.desktop"
fi

step "passed"
