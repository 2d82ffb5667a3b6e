# SPDX-License-Identifier: MIT
# End-to-end run under a panel that hosts StatusNotifierItems (KDE Plasma, most Wayland panels),
# sourced by run.sh: a stand-in watcher on a session bus of its own (sni_watcher.py) sees the
# program's item register with its menu, reads the menu, and activates the item as a left press
# on the panel does; under X11 that opens the menu at the pointer.

e2e_panel_run() {
  local app=$E2E_TMP/panel program
  e2e_install panel >/dev/null
  mkdir -p -m 700 "$app/run"
  # A list too large to load, named with markup: its notice names it, and must show it as written.
  truncate -s 65M "$app/<b>big.lst"
  crlf 'ShowMainWindow=0' "DefaultList=$app/<b>big.lst" >"$app/setting.ini"
  PANEL_LOG=$E2E_TMP/panel.log
  # The watcher first: the program looks for a panel as it starts. The program is the session's
  # last command, so the bus and the watcher end with it.
  XDG_RUNTIME_DIR=$app/run dbus-run-session -- sh -c '
      /usr/bin/python3 "$1" "$2" >"$2.ready" 2>"$2.err" &
      dbus-monitor --session "type=method_call,interface=org.freedesktop.Notifications,member=Notify" >"$2.notify" 2>&1 &
      i=0
      while [ ! -s "$2.ready" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
      exec "$3/sorrelwickhaven"' sh "$here/sni_watcher.py" "$PANEL_LOG" "$app" \
    2>"$E2E_TMP/panel.err" &
  PANEL_PID=$!
  e2e_check "panel: the item registers with the panel" \
    e2e_wait_for 30 grep -q '^item ' "$PANEL_LOG"
  e2e_check "panel: with a menu the panel can show" e2e_wait_for 10 grep -q '^menu /' "$PANEL_LOG"
  e2e_check "panel: the menu holds the program's commands" \
    e2e_wait_for 10 grep -q '^label 今すぐ削除実行' "$PANEL_LOG"
  e2e_check "panel: and its exit" grep -q '^label 終了' "$PANEL_LOG"
  e2e_check "panel: a panel's own tray needs no window at start" test -z "$(e2e_window Sorrelwickhaven)"
  e2e_check "panel: a notice names the list as written, not as markup" \
    e2e_wait_for 10 grep -q '&lt;b&gt;big.lst' "$PANEL_LOG.notify"
  program=$(pgrep -P "$PANEL_PID" -x sorrelwickhaven || true)
  e2e_check "panel: the program runs in the session" test -n "$program"
  e2e_check "panel: a left press (activation) under X11 opens the menu at the pointer" \
    e2e_wait_for 10 e2e_menu_open "${program:-$PANEL_PID}"
  xdotool key Escape
  kill -TERM "${program:-$PANEL_PID}" 2>/dev/null || true
  e2e_check "panel: the program ends on SIGTERM" e2e_wait_for 10 e2e_dead "$PANEL_PID"
  wait "$PANEL_PID" 2>/dev/null || true
}
