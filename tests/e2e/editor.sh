# SPDX-License-Identifier: MIT
# End-to-end run through the list editor window, sourced by run.sh after its tray checks: open a
# list, add an item, save the list under a new name, check the files byte for byte, open the help
# page from the help menu, close the window with the title-bar button and find the program still
# in the tray, then exit from the window's menu. A window manager (openbox) runs for this part only: the title-bar close reaches
# the program through it.

e2e_wm_up() { wmctrl -m >/dev/null 2>&1; }

# e2e_keys WINDOW KEY...: presses the keys in the window, which is raised and focused first.
e2e_keys() {
  local w=$1
  shift
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  local key
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.2
  done
}

# e2e_file_dialog TITLE PATH: types PATH into the file dialog titled TITLE and accepts it.
e2e_file_dialog() {
  e2e_wait_for 10 e2e_has_window "$1" || return 1
  sleep 0.5
  xdotool type --delay 10 "$2"
  xdotool key Return
  e2e_wait_for 10 e2e_no_window "$1"
}

# e2e_show_from_tray PID: picks メインウィンドウを表示する(&W) in the tray menu. The shown window is
# as tall as the menu, so success is the window itself, not the menu's closing.
e2e_show_from_tray() {
  local icon try
  icon=$(e2e_tray_icon "$1") || return 1
  for try in 1 2 3; do
    xdotool mousemove --window "$icon" 11 15 click 1
    sleep 0.6
    xdotool key w
    e2e_wait_for 3 e2e_has_window Sorrelwickhaven && return 0
    xdotool key Escape
  done
  return 1
}

e2e_editor_run() {
  openbox >/dev/null 2>&1 &
  local wm=$!
  e2e_wait_for 10 e2e_wm_up || true

  local app pid window
  app=$(e2e_install editor)
  mkdir -p "$app/target" "$app/target2"
  touch "$app/target/a.txt" "$app/target/keep.txt" "$app/target2/b.txt"
  write_list "$app/first.lst" "$app/target"
  echo "$default_settings" | xxd -r -p >"$app/setting.ini"
  # The help page beside the program, as in the build tree; the desktop's browser is a stand-in
  # that notes the address it is given, found where Qt looks for it (xdg-open on the PATH).
  cp -r "$(dirname "$E2E_PROGRAM")/help" "$app/help"
  mkdir -p "$E2E_TMP/browser"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$E2E_TMP/browser/opened" >"$E2E_TMP/browser/xdg-open"
  chmod +x "$E2E_TMP/browser/xdg-open"
  PATH="$E2E_TMP/browser:$PATH" "$app/sorrelwickhaven" 2>"$E2E_TMP/editor.err" &
  pid=$!
  e2e_check "the list editor window appears" e2e_wait_for 20 e2e_has_window Sorrelwickhaven
  e2e_check "its tray icon appears" e2e_wait_for 20 e2e_tray_icon $pid
  window=$(e2e_window Sorrelwickhaven)

  e2e_keys "$window" alt+f o
  e2e_check "削除リストを開く(&O)... opens a list" e2e_file_dialog 開く "$app/first.lst"
  e2e_check "the opened list becomes the current list" \
    e2e_wait_for 5 grep -q "DefaultList=$app/first.lst" "$app/setting.ini"

  # The editor has the focus: name, folder, then past the browse button and the interval radio
  # button to the interval list ("1分" is the entry after the placeholder), then to "登録".
  e2e_keys "$window" ctrl+a
  xdotool type --delay 10 second
  e2e_keys "$window" Tab
  xdotool type --delay 10 "$app/target2"
  e2e_keys "$window" Tab Tab Tab Down Tab space

  e2e_keys "$window" alt+f a
  e2e_check "削除リストに名前を付けて保存(&A)... saves the list" \
    e2e_file_dialog 名前を付けて保存 "$app/second"
  local expected_list expected_settings
  expected_list=$({
    crlf '###### Sorrelwickhaven v3.00 SettingData ######' \
      "######  Don't edit this file by manual!  ######" '' \
      "item,$app/target,$interval_kind,$one_minute,keep" \
      "second,$app/target2,$interval_kind,$one_minute,"
  } | xxd -p)
  expected_settings=$(echo "$default_settings" | xxd -r -p |
    sed "s|^DefaultList=\r\$|DefaultList=$app/second.lst\r|" | xxd -p)
  # The save follows the dialog's closing: each poll reads the file again.
  e2e_check "the list is saved byte-exact as second.lst" \
    e2e_wait_for 5 e2e_bytes_are "$app/second.lst" "$expected_list"
  e2e_check "setting.ini names second.lst as the current list, byte-exact" \
    e2e_wait_for 5 e2e_bytes_are "$app/setting.ini" "$expected_settings"
  e2e_check "the opened list is left as it was" \
    test "$(grep -c , "$app/first.lst")" -eq 1
  e2e_check "nothing is cleaned before run-now (the first minute is not up)" \
    test -e "$app/target2/b.txt"

  e2e_keys "$window" alt+t r
  e2e_check "今すぐ削除実行(&R) cleans the saved list's new item" \
    e2e_wait_for 10 test ! -e "$app/target2/b.txt"
  e2e_check "and its first item, keeping the excluded file" \
    test ! -e "$app/target/a.txt" -a -e "$app/target/keep.txt"

  e2e_keys "$window" alt+h h
  e2e_check "Sorrelwickhavenヘルプ(&H) opens the help page in the desktop's browser" \
    e2e_wait_for 10 grep -q "^file://$app/help/index.html\$" "$E2E_TMP/browser/opened"

  wmctrl -c Sorrelwickhaven
  e2e_check "the title-bar close hides the window" e2e_wait_for 10 e2e_no_window Sorrelwickhaven
  sleep 1
  e2e_check "the program stays running" e2e_alive $pid
  e2e_check "its tray icon stays" e2e_wait_for 5 e2e_tray_icon $pid
  e2e_check "メインウィンドウを表示する(&W) shows the window again" e2e_show_from_tray $pid

  window=$(e2e_window Sorrelwickhaven)
  e2e_keys "$window" alt+f x
  e2e_check "終了(&X) asks before ending" e2e_wait_for 10 e2e_has_window 確認
  e2e_check "Yes closes the question" e2e_answer_box 確認 Return
  e2e_check "Yes ends the program" e2e_wait_for 10 e2e_dead $pid
  e2e_check "it exits with code 0" test "$(e2e_stop $pid)" -eq 0
  e2e_check "setting.ini still names second.lst" \
    test "$(xxd -p "$app/setting.ini")" = "$expected_settings"

  kill $wm 2>/dev/null || true
  wait $wm 2>/dev/null || true
}
