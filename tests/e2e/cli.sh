#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line: --help and --version answer at once and touch nothing, even beside a running
# copy; any other argument is refused by name with status 2; the manual pages list the options
# that --help lists. No display is needed.
# Usage: cli.sh PATH-TO-sorrelwickhaven
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
here=$(dirname "$0")
source "$here/lib.sh"
E2E_TMP=$(mktemp -d)
trap e2e_cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY

app=$(e2e_install cli)
mkdir -m 700 "$E2E_TMP/run"
home=$E2E_TMP/home
mkdir "$home"
environment=(PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$E2E_TMP/run")
run() { env -i "${environment[@]}" LANG="${LANG_FOR_RUN:-C.UTF-8}" "$app/sorrelwickhaven" "$@"; }
nothing_made() { [ "$(ls -A "$app")" = sorrelwickhaven ] && [ -z "$(find "$E2E_TMP/run" "$home" -mindepth 1)" ]; }

status=0
out=$(run --version 2>"$E2E_TMP/err") || status=$?
e2e_check "--version exits 0" test $status -eq 0
e2e_check "--version prints the version" test "$out" = "sorrelwickhaven $(sed -n 's/^project(Sorrelwickhaven VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")"
e2e_check "--version writes nothing on standard error" test ! -s "$E2E_TMP/err"
e2e_check "--version makes no folder, no settings, no lock" nothing_made

status=0
help=$(run --help 2>"$E2E_TMP/err") || status=$?
e2e_check "--help exits 0" test $status -eq 0
e2e_check "--help prints its usage" grep -qx 'Usage: sorrelwickhaven \[--help | --version\]' <<<"$help"
e2e_check "--help makes nothing either" nothing_made
status=0
japanese=$(LANG_FOR_RUN=ja_JP.UTF-8 run --help) || status=$?
e2e_check "--help speaks Japanese in a Japanese locale" grep -q '使い方' <<<"$japanese"

for argument in -platform --nosuch list.lst; do
  status=0
  out=$(run "$argument" 2>"$E2E_TMP/err") || status=$?
  e2e_check "$argument is refused with status 2" test $status -eq 2
  e2e_check "$argument: one line on standard error names it" \
    test "$(wc -l <"$E2E_TMP/err")" -eq 1 -a -n "$(grep -F -- "'$argument'" "$E2E_TMP/err")"
  e2e_check "$argument: nothing on standard output, nothing made" test -z "$out" -a "$(ls -A "$app")" = sorrelwickhaven
done

# Beside a running copy, --help is still answered rather than refused as a second start.
env -i "${environment[@]}" "$app/sorrelwickhaven" 2>"$E2E_TMP/running.err" &
running=$!
e2e_check "a copy runs headless" e2e_wait_for 20 test -s "$app/setting.ini"
status=0
out=$(run --help 2>"$E2E_TMP/err") || status=$?
e2e_check "--help beside a running copy exits 0" test $status -eq 0
e2e_check "--help beside a running copy prints help, not the second start's message" \
  test "$out" = "$help" -a ! -s "$E2E_TMP/err"
kill -TERM $running
e2e_check "the copy ends on SIGTERM" e2e_wait_for 10 e2e_dead $running
wait $running || true

# The manual pages name exactly the options that --help lists.
options() { grep -o -- '--[a-z]\+' | sort -u; }
listed=$(options <<<"$help")
for page in sorrelwickhaven.1 sorrelwickhaven.ja.1; do
  in_page=$(sed -n '/^\.SH \(OPTIONS\|オプション\)/,/^\.SH /p' "$here/../../packaging/$page.in" | sed 's/\\-/-/g' | options)
  e2e_check "$page lists the options of --help" test "$in_page" = "$listed"
done

e2e_finish
