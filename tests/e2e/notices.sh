# SPDX-License-Identifier: MIT
# End-to-end run of the notices on a desktop without a notification area, sourced by run.sh: a
# display of its own without a tray, and a private session bus with a notification daemon (dunst)
# on it. A "1分" item's notice reaches the daemon over D-Bus; the calls are recorded with
# dbus-monitor. Started first, looked at after the timed instance.

e2e_notices_start() {
  local app=$E2E_TMP/notices
  e2e_install notices >/dev/null
  mkdir -p -m 700 "$app/run"
  mkdir -p "$app/target"
  touch "$app/target/a.txt" "$app/target/keep.txt"
  write_list "$app/list.lst" "$app/target"
  crlf 'ShowMainWindow=0' "DefaultList=$app/list.lst" >"$app/setting.ini"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_TMP/notices-display" 2>/dev/null &
  NOTICES_XVFB=$!
  e2e_wait_for 10 test -s "$E2E_TMP/notices-display"
  NOTICES_LOG=$E2E_TMP/notices.log
  # The program is the session's last command: when it ends, the bus and the daemon end with it.
  DISPLAY=:$(cat "$E2E_TMP/notices-display") XDG_RUNTIME_DIR=$app/run \
    dbus-run-session -- sh -c '
      dbus-monitor --session "type=method_call,interface=org.freedesktop.Notifications,member=Notify" >"$1" 2>&1 &
      dunst >/dev/null 2>&1 &
      exec "$2/sorrelwickhaven"' sh "$NOTICES_LOG" "$app" 2>"$E2E_TMP/notices.err" &
  NOTICES_PID=$!
  NOTICES_STARTED=$SECONDS
}

notices_sent() { grep -qF "$1" "$NOTICES_LOG"; }

e2e_notices_check() {
  local app=$E2E_TMP/notices remaining
  remaining=$((NOTICES_STARTED + 75 - SECONDS))
  e2e_check "notices: the 1分 item runs without a notification area" \
    e2e_wait_for $((remaining > 0 ? remaining : 1)) test ! -e "$app/target/a.txt"
  e2e_check "notices: its notice reaches the desktop's notification service" \
    e2e_wait_for 10 notices_sent 'string "削除を実行しました。"'
  e2e_check "notices: under the program's name" notices_sent 'string "Sorrelwickhaven"'
  e2e_check "notices: titled as the balloon is" notices_sent 'string "確認"'
  e2e_check "notices: naming its desktop entry" notices_sent 'string "desktop-entry"'
  e2e_check "notices: nothing of it on standard error" \
    e2e_no_line_on_stderr '削除を実行しました' "$E2E_TMP/notices.err"
  kill -TERM "$(pgrep -P "$NOTICES_PID" -x sorrelwickhaven || echo "$NOTICES_PID")" 2>/dev/null || true
  e2e_check "notices: the program ends on SIGTERM" e2e_wait_for 10 e2e_dead "$NOTICES_PID"
  kill "$NOTICES_XVFB" 2>/dev/null || true
}
e2e_no_line_on_stderr() { ! grep -qF "$1" "$2"; }
