#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package and the installed program, tried for real: the package built from debian/ as
# Debian builds its packages (scripts/package), lintian (pedantic, experimental) and appstreamcli
# without a complaint, a -dbgsym package, dates clamped to the changelog's and the size declared
# right, the installed tree (menu entry, icons, manual pages, metadata, bash completion, example
# systemd units that systemd accepts) and the package holding exactly that tree; an installed copy that keeps its data in the per-user folder whoever runs it;
# and the package installed into a throwaway root, run there headless as a normal user, and
# removed without leaving anything behind.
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

# The unit and widget tests have run in this build already: the package is built without them
# (dh_auto_test honours nocheck).
if ! built=$(DEB_BUILD_OPTIONS=nocheck "$source_dir"/scripts/package 2>"$tmp/package.log"); then
  cat "$tmp/package.log"
  echo "FAILED: scripts/package builds the package"
  exit 1
fi
deb=$(head -n 1 <<<"$built")
dbgsym=$(sed -n 2p <<<"$built")
changes=$(dirname "$deb")/$(basename "$deb" .deb).changes
build=$(dirname "$deb")/sorrelwickhaven-$(dpkg-deb -f "$deb" Version)/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)

# --- the package as Debian's tools see it ---
echo "lintian:"
lintian_silent() {
  lintian --pedantic -I -E --display-experimental --fail-on error,warning,info,pedantic,experimental \
    "$changes" 2>&1 | grep -v 'running with root privileges'
  return "${PIPESTATUS[0]}"
}
e2e_check "lintian, pedantic and experimental, finds nothing that is not overridden with a reason" \
  lintian_silent
e2e_check "a -dbgsym package holds the program's debugging symbols" \
  grep -q "^sorrelwickhaven (= $(dpkg-deb -f "$deb" Version))" <(dpkg-deb -f "$dbgsym" Depends)
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 'fonts-ipafont-gothic | fonts-japanese-gothic'; do
  e2e_check "the package depends on $need" grep -qF "$need" <<<"$depends"
done
e2e_check "no hand-written Qt plugin package among its dependencies" \
  test -z "$(grep -o qt6-qpa-plugins <<<"$depends")"
e2e_check "it recommends Qt's Wayland plugin and xdg-utils" \
  grep -q 'qt6-wayland.*xdg-utils' <(dpkg-deb -f "$deb" Recommends)

# Reproducible: every date is the changelog's, and the size it declares is the size it holds.
epoch=$(cd "$(dirname "$deb")"/sorrelwickhaven-*/ && dpkg-parsechangelog -STimestamp)
dates_clamped() {
  local newest
  newest=$(dpkg-deb --fsys-tarfile "$deb" | tar -t -v --full-time --utc | awk '{print $4" "$5}' |
    sort | tail -n 1)
  [ "$(date -u -d "$newest" +%s)" -le "$epoch" ]
}
e2e_check "no file in the package is dated after the changelog's entry" dates_clamped
# dpkg's own reckoning: each file's and link's size in KiB rounded up, a KiB for each folder, and
# one more for the package's control folder, which it walks too.
declared_size_right() {
  local held
  held=$(dpkg-deb --fsys-tarfile "$deb" | tar -t -v | awk '
    $1 ~ /^[-l]/ { kib += int(($3 + 1023) / 1024) } $1 ~ /^d/ { kib += 1 } END { print kib + 1 }')
  [ "$held" -eq "$(dpkg-deb -f "$deb" Installed-Size)" ]
}
e2e_check "Installed-Size is what the package holds" declared_size_right

# --- the tree that `cmake --install` makes, and the package holds ---
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share/sorrelwickhaven
e2e_check "the executable is in bin/ itself" test -x "$prefix/bin/sorrelwickhaven" -a ! -L "$prefix/bin/sorrelwickhaven"
e2e_check "the mark of an installed copy is in share/sorrelwickhaven/" test -f "$share/installed"
e2e_check "so is the help page" test -f "$share/help/index.html"
entry=$prefix/share/applications/sorrelwickhaven.desktop
e2e_check "the menu entry is valid" desktop-file-validate "$entry"
e2e_check "the menu entry starts the program by its name" grep -qx 'Exec=sorrelwickhaven' "$entry"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/sorrelwickhaven.png
  e2e_check "the icon is drawn at ${size}x$size" grep -q "PNG image data, $size x $size," <(file -b "$icon")
done
e2e_check "the icon is there as SVG" grep -q '^SVG' <(file -b "$prefix/share/icons/hicolor/scalable/apps/sorrelwickhaven.svg")
version=$(dpkg-deb -f "$deb" Version)
for page in man/man1/sorrelwickhaven.1 man/ja/man1/sorrelwickhaven.1; do
  e2e_check "the manual page $page tells the exit codes and signals" \
    test "$(grep -c -e '^\.SH "EXIT STATUS"' -e '^\.SH 終了ステータス' -e 'SIGTERM' "$prefix/share/$page")" -ge 2
  e2e_check "the manual page $page names the version $version" \
    grep -q "^\.TH .*\"Sorrelwickhaven $version\"" "$prefix/share/$page"
done
e2e_check "the changelog's newest entry is the package's version" \
  grep -q "^sorrelwickhaven ($version) " <(dpkg-deb --fsys-tarfile "$deb" |
    tar -xO ./usr/share/doc/sorrelwickhaven/changelog.gz | zcat | head -n 1)
e2e_check "the metadata's newest release is the program's version" \
  grep -q "<release version=\"$version\"" "$prefix"/share/metainfo/*.metainfo.xml
e2e_check "the metadata names the project's licence" \
  grep -q '<project_license>MIT</project_license>' "$prefix"/share/metainfo/*.metainfo.xml
echo "appstreamcli:"
e2e_check "appstreamcli accepts the metadata with its menu entry" \
  appstreamcli validate-tree --no-net --pedantic "$prefix"
# The package holds the installed tree, its manual pages compressed, and Debian's own documents;
# the examples among those are checked one by one below.
packaged_tree() {
  dpkg-deb -c "$deb" | awk '{print $6}' | sed -n 's|^\./usr/\(.\)|\1|p' | sed 's|/$||' |
    sed 's|\.1\.gz$|.1|' |
    grep -v -e '^share/doc' -e '^share/lintian' | sort
}
e2e_check "the package holds exactly the installed tree, and Debian's documents" \
  diff <(packaged_tree) <(cd "$prefix" && find . -mindepth 1 | sed 's|^\./||' | grep -v '^share/doc' | sort)
# bash-completion's completionsdir, where it looks for a command's completion by the command's name
e2e_check "the bash completion is where bash-completion loads it for the command" \
  grep -qx "./usr/share/bash-completion/completions/sorrelwickhaven" <(dpkg-deb -c "$deb" | awk '{print $6}')
e2e_check "... and names the program it completes" \
  grep -q '^ *complete -F _sorrelwickhaven sorrelwickhaven$' "$prefix/share/bash-completion/completions/sorrelwickhaven"
examples=share/doc/sorrelwickhaven/examples
for example in sorrelwickhaven-run.service sorrelwickhaven-run.timer; do
  e2e_check "the package holds the example $example, as installed" \
    cmp -s <(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/$examples/$example") "$prefix/$examples/$example"
done
e2e_check "the example service runs the packaged program" \
  grep -qx 'ExecStart=/usr/bin/sorrelwickhaven --run %h/lists/downloads.lst' "$prefix/$examples/sorrelwickhaven-run.service"
e2e_check "the example timer makes up a missed run" grep -qx 'Persistent=true' "$prefix/$examples/sorrelwickhaven-run.timer"
# systemd reads the units as a user's manager would, with the service pointed at the program here.
units_accepted() {
  local units=$tmp/units out
  mkdir -p "$units/examples" "$units/run"
  chmod 700 "$units/run"
  sed "s|^ExecStart=/usr/bin/sorrelwickhaven |ExecStart=$prefix/bin/sorrelwickhaven |" \
    "$prefix/$examples/sorrelwickhaven-run.service" >"$units/examples/sorrelwickhaven-run.service"
  cp "$prefix/$examples/sorrelwickhaven-run.timer" "$units/examples/"
  out=$(XDG_RUNTIME_DIR=$units/run systemd-analyze verify --user --man=no "$units"/examples/* 2>&1) &&
    [ -z "$out" ] || { echo "$out"; return 1; }
}
e2e_check "systemd-analyze accepts the example units without a word" units_accepted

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
# the folders hold what was installed there and nothing more
only_installed_files() {
  test "$(ls -A "$1/bin")" = sorrelwickhaven -a "$(ls -A "$1/share/sorrelwickhaven" | tr '\n' ' ')" = "help installed "
}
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
e2e_check "nothing is written beside the installed program" only_installed_files "$prefix"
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
e2e_check "... and writing nothing beside the installed program" only_installed_files "$prefix"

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
