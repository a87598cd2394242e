#!/bin/sh
# Runs the game and kills it outright (SIGKILL, no chance to save on the way out), as a
# crash or a phone's task killer would, once its output holds a whole line MARKER. Passes
# when the game was killed after printing it; fails when it ended first, or took a minute.
# usage: kill_at_marker.sh BINARY MARKER ARGS...
binary="$1"; marker="$2"
shift 2
out="$(mktemp)"
"$binary" "$@" >"$out" 2>&1 &
pid=$!
tries=0
while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 3000 ]; do
    if grep -qxF "$marker" "$out"; then
        kill -KILL "$pid"
        wait "$pid"
        printf 'killed after "%s"\n' "$marker"
        rm -f "$out"
        exit 0
    fi
    sleep 0.02
    tries=$((tries + 1))
done
kill -KILL "$pid" 2>/dev/null
cat "$out"
printf 'the game was not killed after "%s"\n' "$marker"
rm -f "$out"
exit 1
