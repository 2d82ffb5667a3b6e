#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The resident program's cost at rest against the least a Qt tray program costs: minimal_tray (an
# application, a tray icon and its menu, built by CMake beside the program in bench/), all run at
# once under the same display, Xvfb with trayer as the tray host (or Qt's offscreen platform for
# all of them when Xvfb, trayer or xdotool is missing). The program runs twice, with a list of one
# and of 1,000 "1時間" interval items (the timer on, none due within the run). Over SECONDS (60 by
# default), after each has put up its icon and settled, it reads every process's CPU time and, at
# the end, its resident memory now and at its peak, and prints the ratios to the minimal program.
# Usage: rest_bench.sh PATH-TO-sorrelwickhaven [SECONDS]
# ($MINIMAL_TRAY names the peer when it is not bench/minimal_tray beside the program.)
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
seconds=${2:-60}
peer=$(realpath "${MINIMAL_TRAY:-$(dirname "$E2E_PROGRAM")/bench/minimal_tray}")
[ -x "$peer" ] || { echo "rest_bench: no minimal tray program at $peer" >&2; exit 1; }
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"

if command -v Xvfb >/dev/null && command -v trayer >/dev/null && command -v xdotool >/dev/null; then
  e2e_start_display
  e2e_start_tray || { echo "rest_bench: trayer did not come up" >&2; exit 1; }
  mode="Xvfb with trayer"
else
  E2E_TMP=$(mktemp -d)
  trap e2e_cleanup EXIT
  export QT_QPA_PLATFORM=offscreen
  mode="offscreen platform, no tray"
fi

crlf() { printf '%s\r\n' "$@"; }
one_hour=$(printf '\x8a\xd4\x8a\x75\x8e\x77\x92\xe8,1\x8e\x9e\x8a\xd4') # "間隔指定,1時間"
declare -A pid
# start NAME ITEMS: a copy of the program in a folder of its own, with a lock folder of its own
# (one instance runs per user and lock folder) and a list of ITEMS interval items.
start() {
  local dir=$E2E_TMP/$1
  mkdir -p "$dir/target" "$dir/runtime"
  chmod 700 "$dir/runtime"
  cp "$E2E_PROGRAM" "$dir/"
  {
    crlf '###### Sorrelwickhaven v3.00 SettingData ######' \
      "######  Don't edit this file by manual!  ######" ''
    for i in $(seq "$2"); do crlf "item$i,$dir/target,$one_hour,"; done
  } >"$dir/list.lst"
  crlf 'ShowMainWindow=0' 'ShowBaloon=0' "DefaultList=$dir/list.lst" >"$dir/setting.ini"
  XDG_RUNTIME_DIR=$dir/runtime "$dir/sorrelwickhaven" 2>"$dir/err" &
  pid[$1]=$!
}
start one 1
start thousand 1000
"$peer" 2>/dev/null &
pid[peer]=$!

# Up means its icon is in the tray; without a display, three seconds.
icon_up() {
  local w size
  for w in $(xdotool search --all --pid "$1" --onlyvisible '.*' 2>/dev/null); do
    size=$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {print $2}')
    [ "${size%x*}" -le 40 ] && [ "${size#*x}" -le 40 ] && return 0
  done
  return 1
}
for name in peer one thousand; do
  if [ "$mode" = "Xvfb with trayer" ]; then
    e2e_wait_for 60 icon_up "${pid[$name]}" || { echo "rest_bench: no icon for $name" >&2; exit 1; }
  fi
done
sleep 3 # start-up is not rest

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {print n}'; }
kib() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
declare -A before
for name in peer one thousand; do before[$name]=$(cpu_ns "${pid[$name]}"); done
sleep "$seconds"
report=""
for name in peer one thousand; do
  p=${pid[$name]}
  e2e_alive "$p" || { echo "rest_bench: $name ended during the run" >&2; exit 1; }
  report+="$name $(($(cpu_ns "$p") - ${before[$name]})) $(kib "$p" VmRSS) $(kib "$p" VmHWM)"$'\n'
done

awk -v mode="$mode" -v s="$seconds" '
  { cpu[$1] = $2; rss[$1] = $3; peak[$1] = $4 }
  function row(label, name) {
    printf "%-26s %8.1f %9.1f %9.4f %9.4f%%\n", label, rss[name] / 1024, peak[name] / 1024,
      cpu[name] / 1e9, 100 * cpu[name] / 1e9 / s
  }
  function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "n/a" }
  END {
    printf "at rest for %d s (%s), all at once\n", s, mode
    printf "%-26s %8s %9s %9s %10s\n", "", "RSS MiB", "peak MiB", "CPU s", "of a core"
    row("minimal Qt tray program", "peer")
    row("program, 1 item", "one")
    row("program, 1,000 items", "thousand")
    printf "ratios to the minimal tray program: 1 item RSS %s, CPU %s; 1,000 items RSS %s, CPU %s\n",
      ratio(rss["one"], rss["peer"]), ratio(cpu["one"], cpu["peer"]),
      ratio(rss["thousand"], rss["peer"]), ratio(cpu["thousand"], cpu["peer"])
  }' <<<"$report"
