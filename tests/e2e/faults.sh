#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Faults the sweep (scripts/sweep) once found, each replayed with its shim failing one call, so
# that they stay fixed: a listing of the target cut short by an I/O error cleans nothing of what
# it did not see and is said; a failing listing of a sub-folder is said with its own reason.
# Usage: faults.sh PATH-TO-sorrelwickhaven PATH-TO-swh_fault_shim.so
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
shim=$(realpath "$2")
here=$(dirname "$0")
source "$here/lib.sh"
E2E_TMP=$(mktemp -d)
trap e2e_cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

crlf() { printf '%s\r\n' "$@"; }
interval_kind=$(printf '\x8a\xd4\x8a\x75\x8e\x77\x92\xe8') # "間隔指定" in CP932
one_minute=$(printf '1\x95\xaa')                            # "1分"
mkdir -m 700 "$E2E_TMP/run"
app=$(e2e_install faults)
crlf '###### Sorrelwickhaven v3.00 SettingData ######' "######  Don't edit this file by manual!  ######" '' \
  'ShowMainWindow=0' 'ShowBaloon=0' 'RegistStartup=0' 'MakeDeleteLog=1' 'SepDeleteLog=0' \
  'MakeErrorLog=1' 'SepErrorLog=0' "DefaultList=$app/list.lst" 'NotDeleteSubFolder=0' >"$app/setting.ini"
crlf '###### Sorrelwickhaven v3.00 SettingData ######' "######  Don't edit this file by manual!  ######" '' \
  "t,$E2E_TMP/target,$interval_kind,$one_minute," >"$app/list.lst"

# fail CALL NTH: --run with the NTH call of CALL (from any place of the program) failing with EIO.
fail() {
  status=0
  env -i PATH="$PATH" HOME="$E2E_TMP" XDG_RUNTIME_DIR="$E2E_TMP/run" XDG_DATA_HOME="$E2E_TMP/data" \
    LANG=C.UTF-8 LD_PRELOAD="$shim" SWH_FAULT_CALL="$1" SWH_FAULT_NTH="$2" SWH_FAULT_ERRNO=5 \
    SWH_FAULT_FIRED="$E2E_TMP/fired" "$app/sorrelwickhaven" --run >"$E2E_TMP/run.out" 2>"$E2E_TMP/run.err" || status=$?
}

# The target's listing is the program's first; its second read fails, after the first gave its
# names, so names were listed and the end of the folder was never seen.
mkdir -p "$E2E_TMP/target"
for f in 1 2 3 4 5 6; do echo "$f" >"$E2E_TMP/target/f$f"; done
fail getdents64 2
e2e_check "a listing cut short: the fault fired" test -e "$E2E_TMP/fired"
e2e_check "a listing cut short: status 1" test $status -eq 1
e2e_check "a listing cut short: said on standard error" grep -q "$E2E_TMP/target" "$E2E_TMP/run.err"
e2e_check "a listing cut short: nothing of it deleted" test "$(ls "$E2E_TMP/target" | wc -l)" -eq 6
e2e_check "a listing cut short: named in the error log" grep -aq "$E2E_TMP/target" "$app/ErrorLog/t.log"

# A sub-folder's listing fails: the folder stays, said with the listing's reason.
rm -rf "$E2E_TMP/target" "$E2E_TMP/fired" "$app/ErrorLog"
mkdir -p "$E2E_TMP/target/sub"
echo x >"$E2E_TMP/target/sub/x"
fail getdents64 3 # the target's names and its end, then the sub-folder's first
e2e_check "a sub-folder unread: the fault fired" test -e "$E2E_TMP/fired"
e2e_check "a sub-folder unread: status 1" test $status -eq 1
e2e_check "a sub-folder unread: it stays" test -e "$E2E_TMP/target/sub/x"
e2e_check "a sub-folder unread: said with why" grep -q 'Input/output error' "$E2E_TMP/run.err"
e2e_finish
