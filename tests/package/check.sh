#!/usr/bin/env bash
# The Debian package and the installed program, tried for real: the package built as a packager
# builds it (scripts/package), lintian and appstreamcli without a complaint, the installed tree
# (menu entry, icons, manual pages, metadata) and the package holding exactly that tree; an
# installed copy that keeps its data in the per-user folder whoever runs it; and the package
# installed into a throwaway root, run there headless as a normal user, and removed without
# leaving anything behind.
# Usage: check.sh
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/../..")
# The end-to-end tests' checks and polls; no display is started here.
source "$source_dir/tests/e2e/lib.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The normal user below reaches the folders made for it through this one.
chmod 755 "$tmp"
mode_of() { stat -c %a "$1"; }

if ! deb=$("$source_dir"/scripts/package 2>"$tmp/package.log"); then
  cat "$tmp/package.log"
  echo "FAILED: scripts/package builds the package"
  exit 1
fi
build=$source_dir/build-package

# --- the package as Debian's tools see it ---
echo "lintian:"
lintian_ok() {
  lintian --fail-on error,warning --display-info --pedantic "$deb" 2>&1 |
    grep -v 'running with root privileges'
  return "${PIPESTATUS[0]}"
}
e2e_check "lintian finds no error or warning" lintian_ok
# A dpkg-shlibdeps that finds nothing, as when it is missing or Qt is not Debian's own.
no_package_without_libraries() {
  ! (cd "$build" && cpack -G DEB -D SHLIBDEPS_EXECUTABLE=/bin/true -B "$tmp/no-libraries") \
    >/dev/null 2>&1 && ! compgen -G "$tmp/no-libraries/*.deb" >/dev/null
}
e2e_check "without its library dependencies the package build fails and leaves no package" \
  no_package_without_libraries
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic; do
  e2e_check "the package depends on $need" grep -q "$need" <<<"$depends"
done

# --- the tree that `cmake --install` makes, and the package holds ---
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
program_dir=$prefix/lib/sorrelwickhaven
e2e_check "the executable has a folder of its own" test -x "$program_dir/sorrelwickhaven"
e2e_check "beside it, the mark of an installed copy" test -f "$program_dir/installed"
e2e_check "bin/ links to it" test "$(readlink "$prefix/bin/sorrelwickhaven")" = ../lib/sorrelwickhaven/sorrelwickhaven
entry=$prefix/share/applications/sorrelwickhaven.desktop
e2e_check "the menu entry is valid" desktop-file-validate "$entry"
e2e_check "the menu entry starts the program by its name" grep -qx 'Exec=sorrelwickhaven' "$entry"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/sorrelwickhaven.png
  e2e_check "the icon is drawn at ${size}x$size" grep -q "PNG image data, $size x $size," <(file -b "$icon")
done
e2e_check "the icon is there as SVG" grep -q '^SVG' <(file -b "$prefix/share/icons/hicolor/scalable/apps/sorrelwickhaven.svg")
for page in man/man1/sorrelwickhaven.1.gz man/ja/man1/sorrelwickhaven.1.gz; do
  e2e_check "the manual page $page tells the exit codes and signals" \
    test "$(zgrep -c -e '^\.SH "EXIT STATUS"' -e '^\.SH 終了ステータス' -e 'SIGTERM' "$prefix/share/$page")" -ge 2
done
version=$(dpkg-deb -f "$deb" Version)
e2e_check "the changelog's newest entry is the package's version" \
  grep -q "^sorrelwickhaven ($version) " <(zcat "$prefix/share/doc/sorrelwickhaven/changelog.Debian.gz" | head -n 1)
e2e_check "the metadata's newest release is the program's version" \
  grep -q "<release version=\"${version%-*}\"" "$prefix"/share/metainfo/*.metainfo.xml
echo "appstreamcli:"
e2e_check "appstreamcli accepts the metadata with its menu entry" \
  appstreamcli validate-tree --no-net --pedantic "$prefix"
e2e_check "the package holds exactly the installed tree" \
  diff <(dpkg-deb -c "$deb" | awk '{print $6}' | sed -n 's|^\./usr/\(.\)|\1|p' | sed 's|/$||' | sort) \
  <(cd "$prefix" && find . -mindepth 1 | sed 's|^\./||' | sort)

# --- an installed copy keeps its data in the per-user folder, whoever runs it ---
# run_installed PROGRAM HOME [RUNNER...]: starts PROGRAM headless (no display, a session folder
# of the user's own, XDG_DATA_HOME unset) as RUNNER makes it (setpriv for another user), waits
# until it has written its settings, then ends it with SIGTERM; sets $status to its exit code.
run_installed() {
  local program=$1 home=$2
  shift 2
  mkdir -p "$home" "$home.run"
  chmod 700 "$home.run"
  [ $# -eq 0 ] || chown 65534:65534 "$home" "$home.run"
  "$@" env -i HOME="$home" XDG_RUNTIME_DIR="$home.run" PATH=/usr/bin:/bin "$program" \
    2>"$home.stderr" &
  local pid=$!
  e2e_wait_for 30 test -s "$home/.local/share/sorrelwickhaven/setting.ini" || true
  e2e_alive $pid && kill -TERM $pid
  e2e_wait_for 30 e2e_dead $pid || kill -KILL $pid
  status=0
  wait $pid || status=$?
}
# the folder holds what was installed there and nothing more
only_installed_files() { test "$(ls -A "$1" | tr '\n' ' ')" = "installed sorrelwickhaven "; }
settings_in_user_folder() {
  head -n 1 "$1/.local/share/sorrelwickhaven/setting.ini" | grep -q '^###### Sorrelwickhaven v3.00 SettingData ######'
}
private_levels() {
  test "$(mode_of "$1/.local") $(mode_of "$1/.local/share") $(mode_of "$1/.local/share/sorrelwickhaven")" = "700 700 700"
}

home=$tmp/home-installer
run_installed "$prefix/bin/sorrelwickhaven" "$home"
e2e_check "run by $(id -un) with a fresh HOME, its settings land in the per-user folder" settings_in_user_folder "$home"
e2e_check "~/.local, ~/.local/share and the folder are made for the user alone" private_levels "$home"
e2e_check "nothing is written beside the installed program" only_installed_files "$program_dir"
e2e_check "SIGTERM ends it with exit code 0" test "$status" -eq 0
e2e_check "setting.ini is still there after the end" settings_in_user_folder "$home"

home=$tmp/home-blocked
mkdir -p "$home/.local/share"
echo "not a folder" >"$home/.local/share/sorrelwickhaven"
status=0
# A program that runs on regardless is ended after a while, and fails the check.
timeout 30 env -i HOME="$home" PATH=/usr/bin:/bin "$prefix/bin/sorrelwickhaven" \
  2>"$tmp/blocked.stderr" || status=$?
e2e_check "a file where the per-user folder should be ends the program with exit code 1" test "$status" -eq 1
e2e_check "... saying so in one line on standard error" \
  test "$(wc -l <"$tmp/blocked.stderr")" -eq 1 -a -n "$(grep -F "$home/.local/share/sorrelwickhaven" "$tmp/blocked.stderr")"
e2e_check "... and leaving the file as it was" grep -qx "not a folder" "$home/.local/share/sorrelwickhaven"
e2e_check "... and writing nothing beside the installed program" only_installed_files "$program_dir"

# --- the package installed into a throwaway root, run, and removed ---
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# Not root: dpkg runs as root in a user namespace of its own, over the test's own files. What it
# says is shown when it fails.
dpkg_root() {
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(unshare --map-root-user)
  "${as_root[@]}" dpkg --root="$root" --log=/dev/null "$@" >"$tmp/dpkg.log" 2>&1 || {
    cat "$tmp/dpkg.log"
    return 1
  }
}
# The throwaway root has none of the package's dependencies: the machine's own libraries serve.
e2e_check "dpkg installs the package into a throwaway root" dpkg_root --force-depends --install "$deb"
installed_program=$root/usr/bin/sorrelwickhaven
if [ "$(id -u)" -eq 0 ]; then
  home=$tmp/home-nobody
  run_installed "$installed_program" "$home" setpriv --reuid=65534 --regid=65534 --clear-groups
  e2e_check "run headless as a normal user, its settings land in its per-user folder" settings_in_user_folder "$home"
  e2e_check "... and it ends with exit code 0 at SIGTERM" test "$status" -eq 0
  home=$tmp/home-root
  run_installed "$installed_program" "$home"
  e2e_check "run as root, its settings land in root's per-user folder too" settings_in_user_folder "$home"
else
  home=$tmp/home-user
  run_installed "$installed_program" "$home"
  e2e_check "run headless as a normal user, its settings land in its per-user folder" settings_in_user_folder "$home"
  e2e_check "... and it ends with exit code 0 at SIGTERM" test "$status" -eq 0
fi
e2e_check "dpkg removes the package" dpkg_root --remove sorrelwickhaven
left=$(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print)
[ -z "$left" ] || echo "left behind: $left"
e2e_check "nothing of the package is left behind" test -z "$left"

e2e_finish
