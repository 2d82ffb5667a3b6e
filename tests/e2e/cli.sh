#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line: --help and --version answer at once and touch nothing, even beside a running
# copy; a usage error (of --run and --preview too) is refused with status 2 and one line that says
# what is wrong; the manual pages list the options that --help lists; the bash completion offers
# the options, lists and the item names of a list. No display is needed.
# Usage: cli.sh PATH-TO-sorrelwickhaven
set -euo pipefail
E2E_PROGRAM=$(realpath "$1")
here=$(dirname "$0")
source "$here/lib.sh"
E2E_TMP=$(mktemp -d)
trap e2e_cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY

app=$(e2e_install cli)
mkdir -m 700 "$E2E_TMP/run"
home=$E2E_TMP/home
mkdir "$home"
environment=(PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$E2E_TMP/run")
run() { env -i "${environment[@]}" LANG="${LANG_FOR_RUN:-C.UTF-8}" "$app/sorrelwickhaven" "$@"; }
nothing_made() { [ "$(ls -A "$app")" = sorrelwickhaven ] && [ -z "$(find "$E2E_TMP/run" "$home" -mindepth 1)" ]; }

status=0
out=$(run --version 2>"$E2E_TMP/err") || status=$?
e2e_check "--version exits 0" test $status -eq 0
e2e_check "--version prints the version" test "$out" = "sorrelwickhaven $(sed -n 's/^project(Sorrelwickhaven VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")"
e2e_check "--version writes nothing on standard error" test ! -s "$E2E_TMP/err"
e2e_check "--version makes no folder, no settings, no lock" nothing_made

status=0
help=$(run --help 2>"$E2E_TMP/err") || status=$?
e2e_check "--help exits 0" test $status -eq 0
e2e_check "--help prints its usage" grep -qx 'Usage: sorrelwickhaven \[--help | --version\]' <<<"$help"
e2e_check "--help makes nothing either" nothing_made
status=0
japanese=$(LANG_FOR_RUN=ja_JP.UTF-8 run --help) || status=$?
e2e_check "--help speaks Japanese in a Japanese locale" grep -q '使い方' <<<"$japanese"

# refused LINE ARGUMENT...: the arguments are refused before anything happens, with status 2 and
# LINE alone on standard error (in $LANG_FOR_RUN's language).
refused() {
  local line=$1 status=0 out
  shift
  out=$(run "$@" 2>"$E2E_TMP/err") || status=$?
  e2e_check "[$*] is refused with status 2" test $status -eq 2
  e2e_check "[$*]: standard error says: $line" test "$(cat "$E2E_TMP/err")" = "sorrelwickhaven: $line"
  e2e_check "[$*]: nothing on standard output, nothing made" test -z "$out" -a -n "$(nothing_made && echo yes)"
}
see=" (see sorrelwickhaven --help)"
refused "unknown option '-platform'$see" -platform offscreen
refused "unknown option '--nosuch'$see" --run --nosuch
refused "'list.lst' is given only with --run or --preview$see" list.lst
refused "'--item' is given only with --run or --preview$see" --item tmp
refused "'--run', '--preview' and '--undo-last-run' are given one at a time$see" --run --preview
refused "'--item' needs an item name$see" --preview a.lst --item
refused "a second list 'b.lst'; one list at a time$see" --run a.lst b.lst
refused "a second list '-b.lst'; one list at a time$see" --run a.lst -- -b.lst
refused "the list's name is empty$see" --run ""
refused "'--help' takes no other argument$see" --help --run
LANG_FOR_RUN=ja_JP.UTF-8 refused "リストは 1 つだけです（2 つめの「b.lst」）（sorrelwickhaven --help を参照）" --run a.lst b.lst

# Beside a running copy, --help is still answered rather than refused as a second start.
env -i "${environment[@]}" "$app/sorrelwickhaven" 2>"$E2E_TMP/running.err" &
running=$!
e2e_check "a copy runs headless" e2e_wait_for 20 test -s "$app/setting.ini"
status=0
out=$(run --help 2>"$E2E_TMP/err") || status=$?
e2e_check "--help beside a running copy exits 0" test $status -eq 0
e2e_check "--help beside a running copy prints help, not the second start's message" \
  test "$out" = "$help" -a ! -s "$E2E_TMP/err"
kill -TERM $running
e2e_check "the copy ends on SIGTERM" e2e_wait_for 10 e2e_dead $running
wait $running || true

# The manual pages name exactly the options that --help lists.
options() { grep -o -- '--[a-z]\+' | sort -u; }
listed=$(options <<<"$help")
for page in sorrelwickhaven.1 sorrelwickhaven.ja.1; do
  in_page=$(sed -n '/^\.SH \(OPTIONS\|オプション\)/,/^\.SH /p' "$here/../../packaging/$page.in" | sed 's/\\-/-/g' | options)
  e2e_check "$page lists the options of --help" test "$in_page" = "$listed"
done

# --- the bash completion, as bash-completion loads it ---
completion=$(realpath "$here/../../packaging/sorrelwickhaven.bash-completion")
lists=$E2E_TMP/lists
mkdir -p "$lists/sub" "$lists/リスト"
# A list in CP932 whose names hold a blank and what a shell would run if it expanded them.
{
  printf '###### Sorrelwickhaven v3.00 SettingData ######\r\n'
  printf "######  Don't edit this file by manual!  ######\r\n\r\n"
  printf 'ダウンロード,/tmp/a,間隔指定,1分,\r\nダウン ロード,/tmp/b,間隔指定,1分,\\.txt$\r\n'
  printf '$(touch PWNED),/tmp/c,間隔指定,1分,\r\ntmp,/tmp/d,間隔指定,1分,\r\n'
} | iconv -f UTF-8 -t CP932 >"$lists/a.lst"
sed 's/^tmp,/other,/' "$lists/a.lst" >"$lists/リスト/b.lst"
touch "$lists/notes.txt"
mkfifo "$lists/pipe.lst"
# An installed copy keeps setting.ini in the per-user folder, a built one beside itself.
mkdir -p "$E2E_TMP/prefix/bin" "$E2E_TMP/prefix/share/sorrelwickhaven" "$E2E_TMP/data/sorrelwickhaven" "$E2E_TMP/built"
cp "$E2E_PROGRAM" "$E2E_TMP/prefix/bin/sorrelwickhaven"
cp "$E2E_PROGRAM" "$E2E_TMP/built/sorrelwickhaven"
touch "$E2E_TMP/prefix/share/sorrelwickhaven/installed"
printf 'ClearLog=1\r\nDefaultList=%s\r\n' "$lists/リスト/b.lst" | iconv -f UTF-8 -t CP932 \
  >"$E2E_TMP/data/sorrelwickhaven/setting.ini"
printf 'DefaultList=%s\r\n' "$lists/a.lst" >"$E2E_TMP/built/setting.ini"
# completions [--in BIN-FOLDER] WORD...: what the completion offers for the last word, sorted, one a
# line; the words as bash splits a line ("--item=x" is "--item" "=" "x").
completions() {
  local bin=$E2E_TMP/prefix/bin
  [ "$1" != --in ] || { bin=$2; shift 2; }
  (cd "$lists" && env -i PATH="$bin:/usr/bin:/bin" HOME="$home" XDG_DATA_HOME="$E2E_TMP/data" \
    LANG=C.UTF-8 timeout 10 bash --norc -c '
      source /usr/share/bash-completion/bash_completion
      source "$0"
      COMP_WORDS=(sorrelwickhaven "$@")
      COMP_CWORD=$#
      COMP_LINE=sorrelwickhaven
      for word; do
        if [[ $word == = || $COMP_LINE == *= ]]; then COMP_LINE+=$word; else COMP_LINE+=" $word"; fi
      done
      COMP_POINT=${#COMP_LINE}
      _sorrelwickhaven sorrelwickhaven "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}"' "$completion" "$@") | sed '/^$/d' | sort
}
# offers 'EXPECTED|...' WORD...: the completion offers exactly these for the last word.
offers() {
  local expected got
  expected=$(tr '|' '\n' <<<"$1" | sed '/^$/d' | sort)
  shift
  got=$(completions "$@") || { echo "the completion failed, or hung for 10 s"; return 1; }
  [ "$got" = "$expected" ] || { echo "offered: $(tr '\n' '|' <<<"$got")"; return 1; }
}
e2e_check "bash-completion is there to load the completion" test -f /usr/share/bash-completion/bash_completion
e2e_check "the first word offers every option" offers "--run|--preview|--undo-last-run|--item|--help|--version" ""
e2e_check "an action offers the lists and folders" offers "a.lst|pipe.lst|sub|リスト" --run ""
e2e_check "--item offers the list's names, quoted for the shell" \
  offers 'ダウンロード|ダウン\ ロード|\$\(touch\ PWNED\)|tmp' --run a.lst --item ""
e2e_check "... and no name was run as a command" test ! -e "$lists/PWNED"
e2e_check "--item=PREFIX offers the names that start with it" \
  offers 'ダウンロード|ダウン\ ロード' --preview a.lst --item = ダウン
e2e_check "without a list, --item offers the names of an installed copy's default list" \
  offers "other" --run --item o
e2e_check "... and of a built copy's default list, from the setting.ini beside it" \
  offers "tmp" --in "$E2E_TMP/built" --run --item t
e2e_check "a pipe named as the list is not read, and the shell is not held up" \
  offers "" --run pipe.lst --item ""
e2e_check "after the list, only options" offers "--item|--" --run a.lst ""

e2e_finish
