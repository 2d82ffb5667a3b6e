# SPDX-License-Identifier: MIT
# End-to-end run of the trash option, sourced by run.sh: a headless program with MoveToTrash=1 and
# a "1分" item moves the item's files into the home trash when the item comes due, with records
# that the desktop's own trash tool lists with the places the files came from. It is started
# beside the timed instance and looked at after it.

e2e_trash_start() {
  local app=$E2E_TMP/trash
  e2e_install trash >/dev/null
  TRASH_DATA=$app/data
  mkdir -p "$app/run" "$app/target/sub" "$TRASH_DATA"
  chmod 700 "$app/run"
  touch "$app/target/a.txt" "$app/target/sub/b.txt" "$app/target/keep.txt"
  write_list "$app/list.lst" "$app/target"
  crlf 'ShowMainWindow=0' "DefaultList=$app/list.lst" 'MoveToTrash=1' >"$app/setting.ini"
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$app" XDG_DATA_HOME="$TRASH_DATA" \
    XDG_RUNTIME_DIR="$app/run" "$app/sorrelwickhaven" 2>"$E2E_TMP/trash.err" &
  TRASH_PID=$!
}

# What the desktop's trash lists: "trash:///name<TAB>original path" a line.
trash_listed() {
  XDG_DATA_HOME=$TRASH_DATA HOME=$E2E_TMP/trash timeout 30 \
    dbus-run-session -- gio trash --list 2>/dev/null | grep -qxF "trash:///$1"$'\t'"$2"
}

e2e_trash_check() {
  local app=$E2E_TMP/trash
  e2e_check "trash: the item's folder is emptied" e2e_wait_for 20 test ! -e "$app/target/sub"
  e2e_check "trash: the excluded file stays" test -e "$app/target/keep.txt"
  e2e_check "trash: the files are in the home trash, sub/ whole" \
    test -e "$TRASH_DATA/Trash/files/a.txt" -a -e "$TRASH_DATA/Trash/files/sub/b.txt"
  e2e_check "trash: the desktop's trash lists a.txt where it came from" \
    trash_listed a.txt "$app/target/a.txt"
  e2e_check "trash: and sub/ as one entry" trash_listed sub "$app/target/sub"
  e2e_check "trash: the delete log says what went, as without the trash" \
    grep -qa '\[File\] b.txt' "$app/ClearLog/item.log"
  kill -TERM "$TRASH_PID"
  e2e_check "trash: the program ends on SIGTERM" e2e_wait_for 10 e2e_dead "$TRASH_PID"
  e2e_check "trash: it exits with code 0" test "$(e2e_stop "$TRASH_PID")" -eq 0
  e2e_check "trash: the option is written back on its own line" \
    grep -qa $'^MoveToTrash=1\r$' "$app/setting.ini"
}
