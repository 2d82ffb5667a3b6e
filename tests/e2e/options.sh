# SPDX-License-Identifier: MIT
# End-to-end run through the options dialog, sourced by run.sh: "スタートアップに登録する" ticked
# with the keyboard and OK pressed give setting.ini the option and the desktop an autostart entry
# for the running program; unticked again, the entry goes.

# e2e_options_dialog WINDOW KEY...: opens 環境設定(&E) from the window's menu, presses the keys in
# the dialog, and waits for it to close.
e2e_options_dialog() {
  local window=$1 dialog
  shift
  e2e_keys "$window" alt+t e
  e2e_wait_for 10 e2e_has_window 環境設定 || return 1
  dialog=$(e2e_window 環境設定)
  e2e_keys "$dialog" "$@"
  e2e_wait_for 10 e2e_no_window 環境設定
}

e2e_options_run() {
  openbox >/dev/null 2>&1 &
  local wm=$!
  e2e_wait_for 10 e2e_wm_up || true

  local app pid window entry
  app=$(e2e_install options)
  echo "$default_settings" | xxd -r -p >"$app/setting.ini"
  export XDG_CONFIG_HOME=$E2E_TMP/config
  entry=$XDG_CONFIG_HOME/autostart/Sorrelwickhaven.desktop
  "$app/sorrelwickhaven" 2>"$E2E_TMP/options.err" &
  pid=$!
  e2e_check "the list editor window appears for the options" \
    e2e_wait_for 20 e2e_has_window Sorrelwickhaven
  window=$(e2e_window Sorrelwickhaven)

  # The focus starts on the page tabs; the third box is "スタートアップに登録する", and OK
  # follows the four log boxes.
  local to_startup=(Tab Tab Tab) to_ok=(Tab Tab Tab Tab Tab)
  e2e_check "環境設定(&E) opens the dialog and OK closes it" \
    e2e_options_dialog "$window" "${to_startup[@]}" space "${to_ok[@]}" space
  e2e_check "setting.ini holds RegistStartup=1" \
    e2e_wait_for 5 grep -q $'^RegistStartup=1\r$' "$app/setting.ini"
  e2e_check "the autostart entry starts this program" \
    grep -qx "Exec=\"$app/sorrelwickhaven\"" "$entry"

  # Every showing starts on the page tabs again, so the same keys reach the same box.
  e2e_check "the dialog opens again and OK closes it" \
    e2e_options_dialog "$window" "${to_startup[@]}" space "${to_ok[@]}" space
  e2e_check "unticked, the autostart entry goes" e2e_wait_for 5 test ! -e "$entry"
  e2e_check "and setting.ini holds RegistStartup=0" grep -q $'^RegistStartup=0\r$' "$app/setting.ini"
  unset XDG_CONFIG_HOME

  kill -TERM $pid
  e2e_check "the options run ends on SIGTERM" e2e_wait_for 10 e2e_dead $pid
  e2e_stop $pid >/dev/null
  kill $wm 2>/dev/null || true
  wait $wm 2>/dev/null || true
}
