#!/usr/bin/env bash
# The installed layout and the Debian package: the executable in a folder of its own with a link
# in bin/, a valid application-menu entry, the icon in the hicolor theme, and a package that
# names what the program loads at run time.
# Usage: check.sh BUILD-DIR
set -euo pipefail
build=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
passes=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passes=$((passes + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >/dev/null
root=$tmp/root/usr
check "the executable has a folder of its own" test -x "$root/lib/sorrelwickhaven/sorrelwickhaven"
check "bin/ links to it" test "$(readlink "$root/bin/sorrelwickhaven")" = ../lib/sorrelwickhaven/sorrelwickhaven
check "the menu entry is valid" desktop-file-validate "$root/share/applications/sorrelwickhaven.desktop"
check "the menu entry starts the program by its name" \
  grep -qx 'Exec=sorrelwickhaven' "$root/share/applications/sorrelwickhaven.desktop"
check "the icon is in the hicolor theme" test -s "$root/share/icons/hicolor/32x32/apps/sorrelwickhaven.png"

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null)
deb=$(ls "$tmp"/deb/sorrelwickhaven_*.deb)
check "cpack builds a Debian package" test -s "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic; do
  check "the package depends on $need" grep -q "$need" <<<"$depends"
done
check "the package holds the installed tree" \
  test "$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -c -e 'sorrelwickhaven$' -e '\.desktop$' -e '\.png$')" -eq 4

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
