#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end on X displays that misbehave between the program's first look at them and Qt's
# connection, each a proxy (display_proxy.py) in front of a private Xvfb: one that takes a single
# connection and turns every later one away, one that resets when its last client leaves, as Xvfb
# and a bare xinit session do, and one that drops the first connection. The program never dies
# of it: it is on the display, or it says in one line that it runs without one and then runs as
# the headless cleaner; either way SIGTERM ends it with status 0.
# Usage: display.sh PATH-TO-sorrelwickhaven
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
here=$(dirname "$0")
source "$here/lib.sh"
E2E_TMP=$(mktemp -d)
trap e2e_cleanup EXIT
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The server behind the proxies never resets itself: what the program meets is the proxy's doing
# alone, the same on every run.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$E2E_TMP/xvfb-display" \
  2>"$E2E_TMP/Xvfb.log" &
e2e_wait_for 10 test -s "$E2E_TMP/xvfb-display" || { echo "FAILED: Xvfb starts" >&2; exit 1; }
export DISPLAY=:$(cat "$E2E_TMP/xvfb-display")
e2e_check "Xvfb answers on '$DISPLAY'" e2e_wait_for 10 xdpyinfo

# start NAME PATTERN: a proxy with PATTERN (see display_proxy.py) and the program installed in
# $E2E_TMP/NAME on it, its standard error in $E2E_TMP/NAME.err.
start() {
  local name=$1 log=$E2E_TMP/$1.proxy
  python3 "$here/display_proxy.py" "/tmp/.X11-unix/X${DISPLAY#:}" "$2" "$log" &
  e2e_wait_for 10 grep -q '^display ' "$log" || { echo "FAILED: the proxy for $name listens" >&2; exit 1; }
  local app
  app=$(e2e_install "$name")
  mkdir -m 700 "$app/run"
  DISPLAY=:$(sed -n 's/^display //p' "$log") XDG_RUNTIME_DIR=$app/run \
    "$app/sorrelwickhaven" 2>"$E2E_TMP/$name.err" &
  pid=$!
}
said() { grep -qF -- "$2" "$E2E_TMP/$1.err"; }
ends_on_sigterm() {
  kill -TERM "$pid" 2>/dev/null || true
  e2e_check "$1: SIGTERM ends it" e2e_wait_for 10 e2e_dead "$pid"
  e2e_check "$1: it exits with status 0, not by a signal" test "$(e2e_stop "$pid")" -eq 0
}

# --- One connection taken, every later one turned away: the program's look at the display is
# the one, and Qt is turned away.
start refused FD
proxy=$(sed -n 's/^display //p' "$E2E_TMP/refused.proxy")
e2e_check "refused: it says that the display cannot be opened" e2e_wait_for 30 said refused \
  "sorrelwickhaven: cannot open display \":$proxy\"; running without a display"
e2e_check "refused: it runs on as the headless cleaner" e2e_wait_for 10 said refused \
  '[注意] 削除リストを読み込めません。'
e2e_check "refused: Qt's connection was the one turned away" grep -qx '2 dropped' "$E2E_TMP/refused.proxy"
e2e_check "refused: one line about the display, nothing of Qt's failed try" \
  test "$(grep -c -e display -e qt.qpa "$E2E_TMP/refused.err")" -eq 1
e2e_check "refused: it is still running" e2e_alive "$pid"
ends_on_sigterm refused

# --- A display that resets when its last client leaves, and one that drops the first connection
# it gets: the program is on the display all the same, its window shown.
for shape in reset:F+reset dropped-first:DF; do
  name=${shape%%:*}
  start "$name" "${shape#*:}"
  e2e_check "$name: the window titled Sorrelwickhaven appears" \
    e2e_wait_for 60 e2e_has_window Sorrelwickhaven
  e2e_check "$name: nothing is said about the display" \
    test "$(grep -c -e display -e qt.qpa "$E2E_TMP/$name.err")" -eq 0
  ends_on_sigterm "$name"
  e2e_check "$name: the window goes with it" e2e_wait_for 10 e2e_no_window Sorrelwickhaven
done

e2e_finish
