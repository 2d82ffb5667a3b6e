#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end on a Wayland session: a headless weston, the program running natively on it (Qt's
# Wayland plugin): a first start shows its list editor window, its notices go to standard error
# where neither a panel nor a notification service exists, and SIGTERM ends it cleanly. The window
# is seen in the client's own protocol log (WAYLAND_DEBUG), as the compositor is asked for it.
# Usage: wayland.sh PATH-TO-sorrelwickhaven
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
here=$(dirname "$0")
source "$here/lib.sh"
E2E_TMP=$(mktemp -d)
trap e2e_cleanup EXIT
unset DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

runtime=$E2E_TMP/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=swh-wayland \
  --width=1280 --height=800 --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
weston=$!
e2e_check "weston runs headless" e2e_wait_for 30 test -S "$runtime/swh-wayland"

app=$(e2e_install first)
WAYLAND_DISPLAY=swh-wayland XDG_RUNTIME_DIR=$runtime WAYLAND_DEBUG=client \
  "$app/sorrelwickhaven" 2>"$E2E_TMP/first.err" &
first=$!
e2e_check "the program runs on Wayland itself" \
  e2e_wait_for 60 grep -qa 'xdg_toplevel@[0-9]*\.set_title("Sorrelwickhaven")' "$E2E_TMP/first.err"
e2e_check "the compositor shows the window" \
  e2e_wait_for 30 grep -qa 'xdg_toplevel@[0-9]*\.configure(' "$E2E_TMP/first.err"
e2e_check "a first start writes setting.ini" e2e_wait_for 10 test -s "$app/setting.ini"
e2e_check "without a panel or a notification service, the notice goes to standard error" \
  e2e_wait_for 10 grep -qa '^\[注意\] 削除リストを読み込めません。' "$E2E_TMP/first.err"
kill -TERM $first
e2e_check "SIGTERM ends it" e2e_wait_for 10 e2e_dead $first
e2e_check "it exits with code 0" test "$(e2e_stop $first)" -eq 0
e2e_check "the window goes with it" grep -qa 'xdg_toplevel@[0-9]*\.destroy()' "$E2E_TMP/first.err"
kill $weston 2>/dev/null || true

e2e_finish
