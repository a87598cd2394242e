#!/bin/sh
# A file option pointed into folders that do not exist: one missing level is made,
# two are refused (exit status 2, naming the folder) and nothing is made.
# usage: file_option_run.sh BINARY OPTION WORK
binary="$1"; option="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work" || exit 1
if ! "$binary" --headless --frames 1 --save-dir "$work/save" "$option" "$work/new/file" >/dev/null 2>&1; then
    echo "$option in one missing folder failed"; exit 1
fi
[ -d "$work/new" ] || { echo "$option did not make its one missing folder"; exit 1; }
out="$("$binary" --headless --frames 1 --save-dir "$work/save" "$option" "$work/typo/deeper/file" 2>&1)"
got=$?
[ "$got" = 2 ] || { printf 'exit status %s, expected 2\n%s\n' "$got" "$out"; exit 1; }
case "$out" in
    *"the folder $work/typo does not exist"*) ;;
    *) printf 'the output does not name the missing folder:\n%s\n' "$out"; exit 1 ;;
esac
[ ! -e "$work/typo" ] || { echo "$option made the folder chain"; exit 1; }
exit 0
