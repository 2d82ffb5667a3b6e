#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whether the program answers while it cleans: the program under Xvfb with trayer as the tray host,
# one item over a tree of 100,000 files (on a tmpfs of the bench's own when run as root, else in
# $TMPDIR), and tray_menu_probe timing the tray menu's opening after a click on the icon, at rest
# and during a cleaning started with run-now from that menu. The delete log is on, as by default.
# Usage: responsiveness_bench.sh PATH-TO-sorrelwickhaven PATH-TO-tray_menu_probe [PROBE OPTIONS]
# (--files N --folders M --cycles C --rest-clicks K --timeout S; see tray_menu_probe.cpp)
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
probe=$(realpath "$2")
shift 2
for tool in Xvfb trayer xdotool; do
  command -v $tool >/dev/null || { echo "responsiveness_bench: $tool is missing" >&2; exit 1; }
done
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_start_display

# The tree lives on a tmpfs, so the walk's cost is the program's and not the disk's. A mount of
# our own, since /dev/shm lies inside /dev, whose tree the cleaner refuses to empty.
base=$E2E_TMP/base
mkdir "$base"
mounted=0
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=4g,mode=700 swh-bench "$base" 2>/dev/null; then
  mounted=1
fi
bench_cleanup() {
  local pids
  pids=$(jobs -p) || true
  # shellcheck disable=SC2086 # one word per job
  if [ -n "$pids" ]; then kill $pids 2>/dev/null || true; fi
  wait 2>/dev/null || true
  [ $mounted -eq 0 ] || umount -l "$base" || true
  rm -rf "$E2E_TMP"
}
trap bench_cleanup EXIT
e2e_start_tray || { echo "responsiveness_bench: trayer did not come up" >&2; exit 1; }

app=$base/app
target=$base/target
mkdir -p "$app" "$target"
cp "$E2E_PROGRAM" "$app/sorrelwickhaven"
crlf() { printf '%s\r\n' "$@"; }
# One "12時間" interval item: it never comes due by itself within the run.
crlf '###### Sorrelwickhaven v3.00 SettingData ######' \
  "######  Don't edit this file by manual!  ######" '' \
  "item,$target,$(printf '\x8a\xd4\x8a\x75\x8e\x77\x92\xe8'),$(printf '12\x8e\x9e\x8a\xd4')," \
  >"$app/list.lst"
crlf 'ShowMainWindow=0' 'ShowBaloon=0' "DefaultList=$app/list.lst" >"$app/setting.ini"

"$app/sorrelwickhaven" 2>"$E2E_TMP/program.err" &
pid=$!
e2e_wait_for 20 e2e_tray_icon $pid || { echo "responsiveness_bench: no tray icon" >&2; exit 1; }
icon=$(e2e_tray_icon $pid)

echo "program under Xvfb with trayer; tree on $(stat -f -c %T "$base")" \
  "($([ $mounted -eq 1 ] && echo "a mount of the bench's own" || echo "$base"))"
"$probe" --icon "$icon" --pid $pid --target "$target" --log "$app/ClearLog/item.log" "$@"

e2e_alive $pid || { echo "responsiveness_bench: the program ended during the run" >&2; exit 1; }
kill -TERM $pid
e2e_wait_for 20 e2e_dead $pid || echo "responsiveness_bench: the program did not end on SIGTERM" >&2
