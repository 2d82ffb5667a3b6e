#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end: the built program copied into empty folders and started for real under Xvfb, first
# without a notification area, then with trayer as the tray host, driven with xdotool; beside
# them, one on a display of its own with a notification service and no tray.
# Usage: run.sh PATH-TO-sorrelwickhaven
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
here=$(dirname "$0")
source "$here/lib.sh"
source "$here/editor.sh"
source "$here/newuser.sh"
source "$here/options.sh"
source "$here/guard.sh"
source "$here/trash.sh"
source "$here/notices.sh"
source "$here/panel.sh"
e2e_start_display

crlf() { printf '%s\r\n' "$@"; }
default_settings=$(crlf '###### Sorrelwickhaven v3.00 SettingData ######' \
  "######  Don't edit this file by manual!  ######" '' 'ShowMainWindow=1' 'ShowBaloon=1' \
  'RegistStartup=0' 'MakeDeleteLog=1' 'SepDeleteLog=0' 'MakeErrorLog=1' 'SepErrorLog=0' \
  'DefaultList=' 'NotDeleteSubFolder=0' | xxd -p)
interval_kind=$(printf '\x8a\xd4\x8a\x75\x8e\x77\x92\xe8') # "間隔指定" in CP932
one_minute=$(printf '1\x95\xaa')                            # "1分"

# write_list FILE TARGET: a list with one "1分" item over TARGET that keeps *keep* files.
write_list() {
  crlf '###### Sorrelwickhaven v3.00 SettingData ######' \
    "######  Don't edit this file by manual!  ######" '' \
    "item,$2,$interval_kind,$one_minute,keep" >"$1"
}

# write_dated_list FILE TARGET TIME: a list with one "日時指定" item over TARGET.
write_dated_list() {
  crlf '###### Sorrelwickhaven v3.00 SettingData ######' \
    "######  Don't edit this file by manual!  ######" '' "item,$2,$date_kind,$3," >"$1"
}
date_kind=$(printf '\x93\xfa\x8e\x9e\x8e\x77\x92\xe8') # "日時指定" in CP932
bad_date='09:10 <2011/2/30>'

# --- A desktop without a notification area, with a notification service: a display and a session
# bus of its own, looked at last.
e2e_notices_start

# --- First start in an empty folder: default setting.ini, main window shown. (The first start of a
# sanitizer build on a busy machine may take long before its window is mapped.)
app=$(e2e_install first)
"$app/sorrelwickhaven" 2>"$E2E_TMP/first.err" &
first=$!
e2e_check "the main window titled Sorrelwickhaven appears" e2e_wait_for 60 e2e_has_window Sorrelwickhaven
# Every later step starts the program on this display as well: without it, end here, saying why.
e2e_has_window Sorrelwickhaven || { e2e_finish || exit 1; }
e2e_check "a byte-exact default setting.ini is written beside the program" \
  test "$(xxd -p "$app/setting.ini")" = "$default_settings"

# --- A second start is refused with its message box and ends with exit code 0.
"$app/sorrelwickhaven" 2>"$E2E_TMP/second.err" &
second=$!
e2e_check "the second start shows the box titled エラー" e2e_wait_for 20 e2e_has_window エラー
e2e_check "the second start waits on its box" e2e_alive $second
e2e_check "OK closes the box" e2e_answer_box エラー Return
e2e_check "OK ends the second start" e2e_wait_for 10 e2e_dead $second
e2e_check "the refused start exits with code 0" test "$(e2e_stop $second)" -eq 0
# A signal while the box waits ends the refused start as well.
"$app/sorrelwickhaven" 2>"$E2E_TMP/third.err" &
second=$!
e2e_check "a third start shows the box titled エラー" e2e_wait_for 20 e2e_has_window エラー
kill -TERM $second
e2e_check "SIGTERM closes the box and ends the refused start" e2e_wait_for 10 e2e_dead $second
e2e_check "the start ended by SIGTERM exits with code 0" test "$(e2e_stop $second)" -eq 0
e2e_check "the first instance runs on" e2e_alive $first
e2e_check "the first instance still shows its window" e2e_wait_for 20 e2e_has_window Sorrelwickhaven

# --- SIGTERM takes the ordinary close path: exit code 0, setting.ini kept whole.
kill -TERM $first
e2e_check "SIGTERM ends the first instance" e2e_wait_for 10 e2e_dead $first
e2e_check "the first instance exits with code 0" test "$(e2e_stop $first)" -eq 0
e2e_check "setting.ini is written again on the way out" \
  test "$(xxd -p "$app/setting.ini")" = "$default_settings"

# --- No notification area: a hidden start shows the list editor, so the program stays reachable.
hidden=$(e2e_install hidden)
crlf 'ShowMainWindow=0' >"$hidden/setting.ini"
"$hidden/sorrelwickhaven" 2>"$E2E_TMP/hidden.err" &
third=$!
e2e_check "without a tray a hidden start still shows the main window" \
  e2e_wait_for 20 e2e_has_window Sorrelwickhaven
kill -TERM $third
e2e_check "it ends on SIGTERM" e2e_wait_for 10 e2e_dead $third
e2e_check "it exits with code 0 on SIGTERM" test "$(e2e_stop $third)" -eq 0

# --- A box at start (an unreadable date) waits in its own loop before the program's loop runs;
# SIGTERM closes it and still takes the exit path.
dated=$(e2e_install dated)
write_dated_list "$dated/list.lst" "$dated/target" "$bad_date"
crlf 'ShowMainWindow=0' "DefaultList=$dated/list.lst" >"$dated/setting.ini"
"$dated/sorrelwickhaven" 2>"$E2E_TMP/dated.err" &
dated_pid=$!
e2e_check "an unreadable date shows the error display" e2e_wait_for 20 e2e_has_window Sorrelwickhaven
kill -TERM $dated_pid
e2e_check "SIGTERM ends the program from the error display" e2e_wait_for 10 e2e_dead $dated_pid
e2e_check "it exits with code 0" test "$(e2e_stop $dated_pid)" -eq 0
e2e_check "it writes setting.ini on the way out" grep -q SettingData "$dated/setting.ini"

# --- A panel that hosts StatusNotifierItems, on a session bus of its own.
e2e_panel_run

# --- A new user's first list, made and saved in the window; its minute runs out during the
# headless runs below.
e2e_new_user_run

# --- Without any display: boxes and the error display are lines on standard error, answered at
# once; nothing waits, and every case ends on SIGTERM with exit code 0.
# headless_start NAME LINE [VAR=VALUE...]: starts the program installed in $E2E_TMP/NAME without a
# display and waits for LINE on its standard error ($E2E_TMP/NAME.err).
headless_start() {
  local name=$1 line=$2
  shift 2
  mkdir -p -m 700 "$E2E_TMP/$name/run"
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$E2E_TMP/$name/run" "$@" \
    "$E2E_TMP/$name/sorrelwickhaven" 2>"$E2E_TMP/$name.err" &
  eval "pid_${name//-/_}=$!"
  e2e_check "headless $name: $line" e2e_wait_for 20 grep -qF -- "$line" "$E2E_TMP/$name.err"
}
headless_stop() {
  local pid
  eval "pid=\$pid_${1//-/_}"
  kill -TERM "$pid"
  e2e_check "headless $1: ends on SIGTERM" e2e_wait_for 10 e2e_dead "$pid"
  e2e_check "headless $1: exits with code 0" test "$(e2e_stop "$pid")" -eq 0
}
unused_display=99
while [ -e /tmp/.X11-unix/X$unused_display ]; do unused_display=$((unused_display + 1)); done

d=$(e2e_install date)
write_dated_list "$d/list.lst" "$d/target" "$bad_date"
crlf 'ShowMainWindow=0' "DefaultList=$d/list.lst" >"$d/setting.ini"
headless_start date "[Sorrelwickhaven] '2011/2/30 09:10"
d=$(e2e_install fifo-list)
mkfifo "$d/list.lst"
crlf 'ShowMainWindow=0' "DefaultList=$d/list.lst" >"$d/setting.ini"
headless_start fifo-list '[注意] 削除リストにアイテムが設定されていません。'
d=$(e2e_install fifo-settings)
mkfifo "$d/setting.ini"
headless_start fifo-settings '[エラー] 設定ファイルを読み込めません（'
d=$(e2e_install no-server)
headless_start no-server "cannot open display \":$unused_display\"" DISPLAY=:$unused_display

# A second start against the FIFO list's instance ends by itself.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$E2E_TMP/fifo-list/run" \
  "$E2E_TMP/fifo-list/sorrelwickhaven" 2>"$E2E_TMP/second-headless.err" &
second=$!
e2e_check "headless a second start ends by itself" e2e_wait_for 10 e2e_dead $second
e2e_check "headless the refused start exits with code 0" test "$(e2e_stop $second)" -eq 0
e2e_check "headless the refused start writes its box as one line" \
  test "$(cat "$E2E_TMP/second-headless.err")" = '[エラー] Sorrelwickhavenが既に起動しています。'

for name in date fifo-list fifo-settings no-server; do headless_stop $name; done
e2e_check "headless the unreadable date's setting.ini is written on the way out" \
  grep -q SettingData "$E2E_TMP/date/setting.ini"
e2e_check "headless the FIFO setting.ini is left as it is" test -p "$E2E_TMP/fifo-settings/setting.ini"
e2e_check "headless a display without a server gives one line, then runs" \
  test "$(grep -c 'display' "$E2E_TMP/no-server.err")" -eq 1

e2e_new_user_check

# --- With a tray: the icon, its menu, run now, pause and resume, exit.
e2e_start_tray

# --- A "1分" item, started hidden: the timer empties its folder a minute later by itself. It runs
# beside the instances below with a lock folder of its own, and is looked at last.
timed=$(e2e_install timed)
mkdir -p "$timed/target/sub"
touch "$timed/target/a.txt" "$timed/target/sub/b.txt" "$timed/target/keep.txt"
write_list "$timed/list.lst" "$timed/target"
crlf 'ShowMainWindow=0' "DefaultList=$timed/list.lst" >"$timed/setting.ini"
mkdir -m 700 "$E2E_TMP/timed-runtime"
XDG_RUNTIME_DIR=$E2E_TMP/timed-runtime "$timed/sorrelwickhaven" 2>"$E2E_TMP/timed.err" &
timed_pid=$!
timed_started=$SECONDS
e2e_guard_start
e2e_trash_start

# --- Headless, with standard error a pipe whose reader has gone (`2>&1 | logger`, and the logger
# ended): every line meets a closed pipe, and the program goes on cleaning. Looked at with the
# timed instance.
piped=$(e2e_install piped)
mkdir -p "$piped/target/sub"
touch "$piped/target/a.txt" "$piped/target/b.txt" "$piped/target/sub/c.txt" "$piped/target/keep.txt"
write_list "$piped/list.lst" "$piped/target"
crlf 'ShowMainWindow=0' "DefaultList=$piped/list.lst" >"$piped/setting.ini"
mkdir -m 700 "$E2E_TMP/piped-runtime"
mkfifo "$E2E_TMP/piped.err"
exec {piped_reader}<>"$E2E_TMP/piped.err" # a reader while the program opens the pipe
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$E2E_TMP/piped-runtime" \
  "$piped/sorrelwickhaven" 2>"$E2E_TMP/piped.err" {piped_reader}<&- &
piped_pid=$!
e2e_check "headless piped: standard error is the pipe" e2e_wait_for 20 test -p /proc/$piped_pid/fd/2
exec {piped_reader}<&- # and now nobody reads

tray=$(e2e_install tray)
mkdir -p "$tray/target"
touch "$tray/target/a.txt" "$tray/target/keep.txt"
write_list "$tray/list.lst" "$tray/target"
crlf 'ShowMainWindow=0' "DefaultList=$tray/list.lst" >"$tray/setting.ini"
"$tray/sorrelwickhaven" 2>"$E2E_TMP/tray.err" &
fourth=$!
e2e_check "the tray icon appears" e2e_wait_for 20 e2e_tray_icon $fourth
e2e_check "a hidden start with a tray shows no window" test -z "$(e2e_window Sorrelwickhaven)"
sleep 0.5 # let the icon be drawn before its picture is taken
running_picture=$(e2e_icon_picture $fourth || true)

before=$(date '+%Y/%m/%d %H:%M')
e2e_check "a press on the icon opens the menu and 今すぐ削除実行(&R) runs" e2e_tray_menu $fourth r
e2e_check "run now empties the target folder" e2e_wait_for 10 test ! -e "$tray/target/a.txt"
after=$(date '+%Y/%m/%d %H:%M')
e2e_check "run now keeps the excluded file" test -e "$tray/target/keep.txt"
header=$(crlf '====================================' 'ItemName : item' "Path : $tray/target" \
  '====================================' | xxd -p)
delete_log_ok() {
  local expected
  for minute in "$before" "$after"; do
    expected=$({ echo "$header" | xxd -r -p; printf '%s\t[File] a.txt\r\n' "$minute"; } | xxd -p)
    [ "$(xxd -p "$tray/ClearLog/item.log")" = "$expected" ] && return 0
  done
  return 1
}
e2e_check "the delete log is byte-exact" delete_log_ok
e2e_check "the error log holds its header alone" \
  test "$(xxd -p "$tray/ErrorLog/item.log")" = "$header"

e2e_check "処理を一時停止(&S) pauses" e2e_tray_menu $fourth s
e2e_check "the paused icon is shown" e2e_wait_for 5 e2e_icon_is_not $fourth "$running_picture"
paused_picture=$(e2e_icon_picture $fourth || true)
e2e_check "処理を再開(&B) resumes" e2e_tray_menu $fourth b
e2e_check "the paused icon goes" e2e_wait_for 5 e2e_icon_is_not $fourth "$paused_picture"
e2e_check "the running icon is back" e2e_wait_for 5 e2e_icon_is $fourth "$running_picture"

e2e_check "終了(&X) asks before ending" e2e_tray_menu $fourth x
e2e_check "the question titled 確認 is shown" e2e_wait_for 10 e2e_has_window 確認
e2e_check "Yes (the default button) closes the question" e2e_answer_box 確認 Return
e2e_check "Yes ends the program" e2e_wait_for 10 e2e_dead $fourth
e2e_check "the program exits with code 0" test "$(e2e_stop $fourth)" -eq 0
e2e_check "setting.ini is written on the way out" grep -q "DefaultList=$tray/list.lst" "$tray/setting.ini"

# --- SIGTERM while the exit question waits: the question is closed and the program ends.
asked=$(e2e_install asked)
crlf 'ShowMainWindow=0' >"$asked/setting.ini"
"$asked/sorrelwickhaven" 2>"$E2E_TMP/asked.err" &
asked_pid=$!
e2e_check "another instance's tray icon appears" e2e_wait_for 20 e2e_tray_icon $asked_pid
e2e_check "終了(&X) asks again" e2e_tray_menu $asked_pid x
e2e_check "the question titled 確認 is shown again" e2e_wait_for 10 e2e_has_window 確認
kill -TERM $asked_pid
e2e_check "SIGTERM ends the program from the question" e2e_wait_for 10 e2e_dead $asked_pid
e2e_check "it exits with code 0" test "$(e2e_stop $asked_pid)" -eq 0
e2e_check "it writes setting.ini on the way out" grep -q SettingData "$asked/setting.ini"
e2e_check "the question is gone with it" e2e_no_window 確認

# --- The list editor window and the options dialog, while the timed instance waits for its minute.
e2e_editor_run
e2e_options_run

# --- The timed instance: its "1分" item runs at the 61st tick.
remaining=$((timed_started + 75 - SECONDS))
e2e_check "a 1分 item empties its folder by itself a minute after start" \
  e2e_wait_for $((remaining > 0 ? remaining : 1)) test ! -e "$timed/target/sub"
e2e_check "not before the minute is up" test $((SECONDS - timed_started)) -ge 55
e2e_check "the timed run keeps the excluded file" test -e "$timed/target/keep.txt"
e2e_check "headless piped: a closed standard error does not stop the cleaning" \
  e2e_wait_for 20 test ! -e "$piped/target/sub"
e2e_check "headless piped: every file but the excluded one is gone" \
  test "$(ls "$piped/target")" = keep.txt
e2e_check "headless piped: it runs on" e2e_alive $piped_pid
kill -TERM $piped_pid
e2e_check "headless piped: ends on SIGTERM" e2e_wait_for 10 e2e_dead $piped_pid
e2e_check "headless piped: exits with code 0" test "$(e2e_stop $piped_pid)" -eq 0
e2e_check "headless piped: writes setting.ini on the way out" grep -q SettingData "$piped/setting.ini"
kill -TERM $timed_pid
e2e_check "the timed instance ends on SIGTERM" e2e_wait_for 10 e2e_dead $timed_pid
e2e_check "the timed instance exits with code 0" test "$(e2e_stop $timed_pid)" -eq 0
e2e_guard_check
e2e_trash_check
e2e_notices_check

e2e_finish
