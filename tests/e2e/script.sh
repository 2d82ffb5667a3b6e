#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cleaner from a script, without a display: --preview lists exactly what --run then removes;
# --run leaves the same files and log lines as the resident cleaner's own run of the same tree;
# a list that cannot be read and an unknown item are refused with status 2; a target another
# process is cleaning is left with a line and status 1; SIGTERM stops a run with 143 and its logs
# whole. The resident copy's "1分" item runs while the other checks go on.
# Usage: script.sh PATH-TO-sorrelwickhaven
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
here=$(dirname "$0")
source "$here/lib.sh"
E2E_TMP=$(mktemp -d)
trap e2e_cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

crlf() { printf '%s\r\n' "$@"; }
interval_kind=$(printf '\x8a\xd4\x8a\x75\x8e\x77\x92\xe8') # "間隔指定" in CP932
one_minute=$(printf '1\x95\xaa')                            # "1分"
mkdir -m 700 "$E2E_TMP/run"
environment=(PATH="$PATH" HOME="$E2E_TMP" XDG_RUNTIME_DIR="$E2E_TMP/run" XDG_DATA_HOME="$E2E_TMP/data" LANG=C.UTF-8)

# write_list FILE NAME:TARGET...: a list of "1分" items that keep *keep* files.
write_list() {
  local file=$1 item
  shift
  {
    crlf '###### Sorrelwickhaven v3.00 SettingData ######' "######  Don't edit this file by manual!  ######" ''
    for item in "$@"; do crlf "${item%%:*},${item#*:},$interval_kind,$one_minute,keep"; done
  } >"$file"
}
# write_settings APP LIST [EXTRA-LINE]: setting.ini naming LIST, the logs on, balloons off.
write_settings() {
  crlf '###### Sorrelwickhaven v3.00 SettingData ######' "######  Don't edit this file by manual!  ######" '' \
    'ShowMainWindow=0' 'ShowBaloon=0' 'RegistStartup=0' 'MakeDeleteLog=1' 'SepDeleteLog=0' \
    'MakeErrorLog=1' 'SepErrorLog=0' "DefaultList=$2" 'NotDeleteSubFolder=0' ${3:+"$3"} >"$1/setting.ini"
}
# make_tree FOLDER: files, kept files, sub-folders, an empty folder and a link out of the tree.
make_tree() {
  mkdir -p "$1/sub/deeper" "$1/held" "$1/empty"
  echo a >"$1/a.txt"
  echo b >"$1/sub/b.txt"
  echo c >"$1/sub/deeper/c.txt"
  echo k >"$1/held/x.keep"
  echo h >"$1/held/h.txt"
  echo k >"$1/top.keep"
  ln -s "$E2E_TMP/outside" "$1/link"
}
tree_of() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }
run() { env -i "${environment[@]}" "$@"; }
# In the background env itself is started, so that $! is the program's own process (env execs
# it), not a shell's that a signal would end in its place.
# The log's lines without their stamps, in order.
log_lines() { sed 's/^[0-9/]* [0-9:]*\t//' "$1" | tr -d '\r'; }

mkdir -p "$E2E_TMP/outside"
echo keep >"$E2E_TMP/outside/precious"

# --- The resident cleaner's own run of a tree, started first: its minute runs while the rest goes on.
resident=$(e2e_install resident)
make_tree "$E2E_TMP/by-resident"
write_list "$resident/list.lst" "same:$E2E_TMP/by-resident"
write_settings "$resident" "$resident/list.lst"
env -i "${environment[@]}" "$resident/sorrelwickhaven" 2>"$E2E_TMP/resident.err" &
resident_pid=$!

# --- --preview lists exactly what --run then removes, and changes nothing.
app=$(e2e_install script)
make_tree "$E2E_TMP/target"
write_list "$app/list.lst" "same:$E2E_TMP/target" "gone:$E2E_TMP/not-there"
write_settings "$app" "$app/list.lst"
before=$(tree_of "$E2E_TMP/target")
status=0
run "$app/sorrelwickhaven" --preview --item same >"$E2E_TMP/preview.out" 2>"$E2E_TMP/preview.err" || status=$?
e2e_check "--preview exits 0" test $status -eq 0
e2e_check "--preview changes nothing" test "$(tree_of "$E2E_TMP/target")" = "$before"
e2e_check "--preview writes no log" test ! -e "$app/ClearLog"
previewed=$(awk -F'\t' '$1 ~ /^[0-9]+$/ {print $2}' "$E2E_TMP/preview.out" | sed "s|^$E2E_TMP/target|.|; s|/$||" | LC_ALL=C sort)
e2e_check "--preview names the kept files with their pattern" grep -q "^kept	$E2E_TMP/target/held/x.keep	kept by the pattern \"keep\"" "$E2E_TMP/preview.out"
status=0
run "$app/sorrelwickhaven" --run >"$E2E_TMP/run.out" 2>"$E2E_TMP/run.err" || status=$?
e2e_check "--run of the default list exits 0" test $status -eq 0
removed=$(comm -23 <(echo "$before") <(tree_of "$E2E_TMP/target"))
e2e_check "--run removed exactly what --preview listed" test "$removed" = "$previewed"
e2e_check "--run kept the kept files and their folder" test "$(tree_of "$E2E_TMP/target")" = "$(printf './held\n./held/x.keep\n./top.keep')"
e2e_check "--run never followed the link out" test "$(cat "$E2E_TMP/outside/precious")" = keep
# Four files of two bytes, and the link, whose size is the length of the path it holds.
freed="$((8 + ${#E2E_TMP} + 8)) B"
e2e_check "--run prints a line per item and a total" test "$(cat "$E2E_TMP/run.out")" = "$(printf '%s\n' \
  "same: 5 gone (0 into the trash), 2 kept, 0 failed, $freed freed" "gone: no folder at $E2E_TMP/not-there" \
  "total: 2 items, 5 gone (0 into the trash), 2 kept, 0 failed, $freed freed")"
e2e_check "--run says nothing on standard error" test ! -s "$E2E_TMP/run.err"

# --- A list that cannot be read, an unknown item: status 2 and a line naming it, nothing touched.
make_tree "$E2E_TMP/untouched"
untouched=$(tree_of "$E2E_TMP/untouched")
write_list "$app/other.lst" "other:$E2E_TMP/untouched"
status=0
run "$app/sorrelwickhaven" --run "$E2E_TMP/no-such.lst" >/dev/null 2>"$E2E_TMP/unreadable.err" || status=$?
e2e_check "an unreadable list: status 2" test $status -eq 2
e2e_check "an unreadable list is named with the reason" test "$(cat "$E2E_TMP/unreadable.err")" = \
  "sorrelwickhaven: cannot read the list $E2E_TMP/no-such.lst: No such file or directory"
# setting.ini there but unreadable: the defaults in its place would delete for good what the
# user sends to the trash.
mv "$app/setting.ini" "$app/setting.saved"
mkfifo "$app/setting.ini"
status=0
run "$app/sorrelwickhaven" --run "$app/other.lst" >/dev/null 2>"$E2E_TMP/settings.err" || status=$?
rm "$app/setting.ini"
mv "$app/setting.saved" "$app/setting.ini"
e2e_check "unreadable settings: status 2" test $status -eq 2
e2e_check "unreadable settings are named" grep -q "^sorrelwickhaven: cannot read the settings $app/setting.ini: " "$E2E_TMP/settings.err"
status=0
run "$app/sorrelwickhaven" --run "$app/other.lst" --item other --item nosuch >/dev/null 2>"$E2E_TMP/unknown.err" || status=$?
e2e_check "an unknown item: status 2" test $status -eq 2
e2e_check "an unknown item is named" test "$(cat "$E2E_TMP/unknown.err")" = 'sorrelwickhaven: the list has no item named "nosuch"'
e2e_check "an unknown item: nothing of the list is cleaned" test -e "$E2E_TMP/untouched/a.txt"

# --- A target another process is cleaning: left, said, status 1; cleaned once it is free.
identity=$(stat -c '%d-%i' "$E2E_TMP/untouched")
mkdir -m 700 -p "$E2E_TMP/run/sorrelwickhaven"
status=0
flock "$E2E_TMP/run/sorrelwickhaven/target-$identity.lock" \
  env -i "${environment[@]}" "$app/sorrelwickhaven" --run "$app/other.lst" >"$E2E_TMP/busy.out" 2>"$E2E_TMP/busy.err" || status=$?
e2e_check "a busy target: status 1" test $status -eq 1
e2e_check "a busy target is said" grep -qx "sorrelwickhaven: other: skipped: another process is cleaning $E2E_TMP/untouched" "$E2E_TMP/busy.err"
e2e_check "a busy target is left whole" test "$(tree_of "$E2E_TMP/untouched")" = "$untouched"
status=0
run "$app/sorrelwickhaven" --run "$app/other.lst" >/dev/null 2>&1 || status=$?
e2e_check "once free, it is cleaned" test $status -eq 0 -a ! -e "$E2E_TMP/untouched/a.txt"

# --- Into the trash and back: --undo-last-run puts the last run's entries back; a second has
# nothing to take back; a run that deleted for good cannot be taken back.
undo=$(e2e_install undo)
make_tree "$E2E_TMP/undone"
before=$(tree_of "$E2E_TMP/undone")
write_list "$undo/list.lst" "u:$E2E_TMP/undone"
write_settings "$undo" "$undo/list.lst" 'MoveToTrash=1'
run "$undo/sorrelwickhaven" --run >/dev/null 2>&1
e2e_check "a run into the trash leaves only the kept files" test -z "$(find "$E2E_TMP/undone" -name '*.txt')"
status=0
run "$undo/sorrelwickhaven" --undo-last-run --item u >"$E2E_TMP/undo.out" 2>"$E2E_TMP/undo.err" || status=$?
e2e_check "--undo-last-run exits 0 when all came back" test $status -eq 0
e2e_check "--undo-last-run puts the tree back as it was" test "$(tree_of "$E2E_TMP/undone")" = "$before"
e2e_check "--undo-last-run says how many came back" grep -q '^[0-9]* entries put back$' "$E2E_TMP/undo.out"
e2e_check "--undo-last-run leaves the trash as it found it" test -z "$(ls -A "$E2E_TMP/data/Trash/files")"
status=0
run "$undo/sorrelwickhaven" --undo-last-run >/dev/null 2>"$E2E_TMP/undo2.err" || status=$?
e2e_check "a second undo has nothing to take back: status 1" test $status -eq 1
e2e_check "a second undo says so" grep -q 'nothing to take back' "$E2E_TMP/undo2.err"
write_settings "$undo" "$undo/list.lst"
run "$undo/sorrelwickhaven" --run >/dev/null 2>&1
status=0
run "$undo/sorrelwickhaven" --undo-last-run >/dev/null 2>"$E2E_TMP/undo3.err" || status=$?
e2e_check "a run that deleted for good cannot be taken back: status 1" test $status -eq 1
e2e_check "and that is said" grep -q 'deleted for good' "$E2E_TMP/undo3.err"

# --- Rules of an item's own beside the list: one item switched off is passed over unless named,
# one goes into the trash while the options delete for good; a line that cannot be read is said
# and passed over; a rules file that cannot be read stops the run (a trash would become a delete).
own=$(e2e_install rules)
make_tree "$E2E_TMP/r-on"
make_tree "$E2E_TMP/r-off"
off_before=$(tree_of "$E2E_TMP/r-off")
write_list "$own/list.lst" "on:$E2E_TMP/r-on" "off:$E2E_TMP/r-off"
write_settings "$own" "$own/list.lst"
printf '[on]\nMoveToTrash=1\nColour=red\n\n[off]\nEnabled=0\n' >"$own/list.lst.rules"
status=0
run "$own/sorrelwickhaven" --run >/dev/null 2>"$E2E_TMP/rules.err" || status=$?
e2e_check "rules: the run exits 0" test $status -eq 0
e2e_check "rules: an item switched off is passed over" test "$(tree_of "$E2E_TMP/r-off")" = "$off_before"
e2e_check "rules: an item's own trash rule holds" test -e "$E2E_TMP/data/Trash/files/a.txt"
e2e_check "rules: a line that cannot be read is said" grep -qx "sorrelwickhaven: $own/list.lst.rules:3: cannot read \"Colour=red\"; passed over" "$E2E_TMP/rules.err"
run "$own/sorrelwickhaven" --run --item off >/dev/null 2>&1
e2e_check "rules: an item switched off is cleaned when named" test ! -e "$E2E_TMP/r-off/a.txt"
mv "$own/list.lst.rules" "$own/rules.saved"
mkfifo "$own/list.lst.rules"
echo a >"$E2E_TMP/r-off/a.txt"
status=0
run "$own/sorrelwickhaven" --run --item off >/dev/null 2>"$E2E_TMP/rules2.err" || status=$?
e2e_check "rules unreadable: status 2" test $status -eq 2
e2e_check "rules unreadable: said" grep -q "^sorrelwickhaven: cannot read the rules $own/list.lst.rules: " "$E2E_TMP/rules2.err"
e2e_check "rules unreadable: nothing cleaned" test -e "$E2E_TMP/r-off/a.txt"

# --- SIGTERM mid-run: status 143, the logs whole, every logged file gone.
big=$E2E_TMP/big
mkdir -p "$big"
python3 -c "
import os, sys
for d in range(200):
    os.mkdir(f'$big/d{d}')
    for f in range(1000):
        open(f'$big/d{d}/f{f}', 'w').close()
"
write_list "$app/big.lst" "big:$big"
env -i "${environment[@]}" "$app/sorrelwickhaven" --run "$app/big.lst" >/dev/null 2>"$E2E_TMP/term.err" &
term=$!
e2e_wait_for 30 test -s "$app/ClearLog/big.log" || true
sleep 0.2
kill -TERM $term
status=0
wait $term || status=$?
e2e_check "SIGTERM ends the run with 143" test $status -eq 143
e2e_check "SIGTERM stopped it where it was (files remain)" test -n "$(find "$big" -type f -print -quit)"
e2e_check "every log line is whole" test "$(grep -vc $'\r$' "$app/ClearLog/big.log")" -eq 0
e2e_check "no logged folder is still there" test -z "$(grep -a '\[DIR\]' "$app/ClearLog/big.log" | sed 's/.*\[DIR\] //; s/\r$//' | while read -r d; do [ -e "$big/$d" ] && echo "$d"; done)"

# --- The resident's run of the same tree: the same files left, the same log lines.
e2e_check "the resident cleaner ran its item within its minute" e2e_wait_for 75 test -s "$resident/ClearLog/same.log"
resident_lines() { [ "$(log_lines "$resident/ClearLog/same.log" | wc -l)" -ge 9 ]; }
e2e_wait_for 10 resident_lines || true
e2e_check "the resident left what --run left" test "$(tree_of "$E2E_TMP/by-resident")" = "$(tree_of "$E2E_TMP/target")"
resident_log=$(log_lines "$resident/ClearLog/same.log" | sed "s|by-resident|TARGET|" | LC_ALL=C sort)
script_log=$(log_lines "$app/ClearLog/same.log" | sed "s|/target\$|/TARGET|" | LC_ALL=C sort)
e2e_check "the resident logged what --run logged" test "$resident_log" = "$script_log"
[ "$resident_log" = "$script_log" ] || diff <(echo "$resident_log") <(echo "$script_log") || true
kill -TERM $resident_pid
e2e_check "the resident ends on SIGTERM" e2e_wait_for 10 e2e_dead $resident_pid
wait $resident_pid || true
e2e_finish
