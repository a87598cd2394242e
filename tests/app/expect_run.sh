#!/bin/sh
# Runs the game binary and checks its exit status and that its output holds a text.
# usage: expect_run.sh BINARY STATUS TEXT [ARGS...]
binary="$1"; status="$2"; text="$3"
shift 3
out="$("$binary" "$@" 2>&1)"
got=$?
if [ "$got" != "$status" ]; then
    printf 'exit status %s, expected %s\n%s\n' "$got" "$status" "$out"
    exit 1
fi
case "$out" in
    *"$text"*) exit 0 ;;
esac
printf 'the output lacks "%s":\n%s\n' "$text" "$out"
exit 1
