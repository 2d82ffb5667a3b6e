# SPDX-License-Identifier: MIT
# End-to-end run of a new user, sourced by run.sh: the program started for the first time (no
# setting.ini), a "1分" item made in the list editor with the keyboard and saved with Ctrl+S under a
# name; its folder is then cleaned by the schedule alone. No tray runs yet, so nothing could have
# been picked from its menu. The cleaning is looked at after the headless runs, which need no
# display, so the wait for the minute overlaps them; the program ends before the tray starts.

# e2e_window_of PID: the visible main window of the program started as PID ("*" marks unsaved
# changes in its title).
e2e_window_of() {
  xdotool search --all --pid "$1" --onlyvisible --name '^\*?Sorrelwickhaven$' 2>/dev/null | head -n 1
}
e2e_has_window_of() { [ -n "$(e2e_window_of "$1")" ]; }
# e2e_title_is PID TITLE: the program's main window carries TITLE.
e2e_title_is() { [ "$(xdotool getwindowname "$(e2e_window_of "$1")" 2>/dev/null)" = "$2" ]; }

e2e_new_user_run() {
  openbox >/dev/null 2>&1 &
  local wm=$!
  e2e_wait_for 10 e2e_wm_up || true

  new_user_app=$(e2e_install newuser)
  mkdir -p "$new_user_app/target/sub" "$E2E_TMP/newuser-runtime"
  chmod 700 "$E2E_TMP/newuser-runtime"
  touch "$new_user_app/target/a.txt" "$new_user_app/target/sub/b.txt"
  XDG_RUNTIME_DIR=$E2E_TMP/newuser-runtime "$new_user_app/sorrelwickhaven" \
    2>"$E2E_TMP/newuser.err" &
  new_user_pid=$!
  e2e_check "new user: the list editor window is shown at the first start" \
    e2e_wait_for 20 e2e_has_window_of $new_user_pid
  local window
  window=$(e2e_window_of $new_user_pid)

  # The name has the focus: name, folder, then past the browse button and the interval radio button
  # to the interval list ("1分" is the entry after the placeholder), then to "登録".
  e2e_keys "$window" ctrl+a
  xdotool type --delay 10 daily
  e2e_keys "$window" Tab
  xdotool type --delay 10 "$new_user_app/target"
  e2e_keys "$window" Tab Tab Tab Down Tab space
  e2e_check "new user: the registered item marks the title as unsaved" \
    e2e_wait_for 5 e2e_title_is $new_user_pid '*Sorrelwickhaven'

  e2e_keys "$window" ctrl+s
  e2e_check "new user: Ctrl+S asks for a name and saves the list" \
    e2e_file_dialog 名前を付けて保存 "$new_user_app/daily"
  new_user_saved=$SECONDS
  e2e_check "new user: the list is saved with the item" \
    e2e_wait_for 5 grep -qa "^daily,$new_user_app/target," "$new_user_app/daily.lst"
  e2e_check "new user: setting.ini names it as the current list" \
    e2e_wait_for 5 grep -qa "DefaultList=$new_user_app/daily.lst" "$new_user_app/setting.ini"
  e2e_check "new user: the title's mark goes with the save" \
    e2e_wait_for 5 e2e_title_is $new_user_pid Sorrelwickhaven
  kill $wm 2>/dev/null || true
  wait $wm 2>/dev/null || true
}

e2e_new_user_check() {
  local remaining=$((new_user_saved + 120 - SECONDS))
  e2e_check "new user: the item's folder is cleaned within two minutes of the save, by itself" \
    e2e_wait_for $((remaining > 0 ? remaining : 1)) test ! -e "$new_user_app/target/sub"
  e2e_check "new user: the file in it is gone too" test ! -e "$new_user_app/target/a.txt"
  e2e_check "new user: the folder itself stays" test -d "$new_user_app/target"
  e2e_check "new user: the cleaning is in the delete log" \
    grep -qa '\[File\] a.txt' "$new_user_app/ClearLog/daily.log"
  kill -TERM $new_user_pid
  e2e_check "new user: ends on SIGTERM" e2e_wait_for 10 e2e_dead $new_user_pid
  e2e_check "new user: exits with code 0" test "$(e2e_stop $new_user_pid)" -eq 0
}
