# SPDX-License-Identifier: MIT
# End-to-end run of the engine's guard, sourced by run.sh: a headless program whose list names the
# home folder directly, through a link and (as root) through a bind mount, and a tmpfs mounted
# inside /sys, empties none of them when their "1分" items come due, and writes one error-log line
# naming each folder. It is started beside the timed instance and looked at after it.

e2e_guard_start() {
  local app=$E2E_TMP/guard
  e2e_install guard >/dev/null
  GUARD_HOME=$app/home
  mkdir -p "$GUARD_HOME" "$app/run"
  chmod 700 "$app/run"
  touch "$GUARD_HOME/a.txt"
  ln -s "$GUARD_HOME" "$app/homelink"
  GUARD_ITEMS=("home,$GUARD_HOME" "homelink,$app/homelink")

  # As root in a mount namespace of its own: a bind mount of the home folder, and a tmpfs over a
  # folder of /sys, as /sys/fs/cgroup is on many systems. Neither is seen outside the program.
  local launch=("$app/sorrelwickhaven")
  if [ "$(id -u)" -eq 0 ] && [ -d /sys/fs/cgroup ] && unshare -m true 2>/dev/null; then
    mkdir -p "$app/bind"
    GUARD_ITEMS+=("homebind,$app/bind" "systmp,/sys/fs/cgroup")
    launch=(unshare -m --propagation private sh -c "mount --bind '$GUARD_HOME' '$app/bind' &&
      mount -t tmpfs none /sys/fs/cgroup && touch /sys/fs/cgroup/x && exec '$app/sorrelwickhaven'")
  else
    echo "note: not root or no mount namespaces; the bind-mount and /sys cases are skipped"
  fi

  local item
  {
    crlf '###### Sorrelwickhaven v3.00 SettingData ######' \
      "######  Don't edit this file by manual!  ######" ''
    for item in "${GUARD_ITEMS[@]}"; do crlf "${item%%,*},${item#*,},$interval_kind,$one_minute,"; done
  } >"$app/list.lst"
  crlf 'ShowMainWindow=0' "DefaultList=$app/list.lst" >"$app/setting.ini"
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$GUARD_HOME" XDG_RUNTIME_DIR="$app/run" "${launch[@]}" \
    2>"$E2E_TMP/guard.err" &
  GUARD_PID=$!
}

# The item's error log: its header and one line naming the folder.
guard_logged() {
  local log=$E2E_TMP/guard/ErrorLog/$1.log
  [ -f "$log" ] && [ "$(grep -c '\[DIR\]' "$log")" -eq 1 ] && grep -qF "[DIR] $2"$'\r' "$log"
}

guard_nothing_deleted() { ! grep -qa '\[File\]' "$E2E_TMP"/guard/ClearLog/*.log; }

e2e_guard_check() {
  local item
  for item in "${GUARD_ITEMS[@]}"; do
    e2e_check "guard: the ${item%%,*} item is refused and named in its error log" \
      e2e_wait_for 20 guard_logged "${item%%,*}" "${item#*,}"
  done
  e2e_check "guard: every file of the home folder is in place" test -e "$GUARD_HOME/a.txt"
  e2e_check "guard: nothing was deleted" guard_nothing_deleted
  if [[ "${GUARD_ITEMS[*]}" == *systmp* ]]; then
    e2e_check "guard: the tmpfs inside /sys keeps its file" test -e "/proc/$GUARD_PID/root/sys/fs/cgroup/x"
  fi
  kill -TERM "$GUARD_PID"
  e2e_check "guard: the program ends on SIGTERM" e2e_wait_for 10 e2e_dead "$GUARD_PID"
  e2e_check "guard: it exits with code 0" test "$(e2e_stop "$GUARD_PID")" -eq 0
}
