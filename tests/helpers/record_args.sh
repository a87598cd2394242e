#!/bin/sh
# Stands in for the desktop's link opener: writes how many arguments it got and
# each one NUL-terminated to the file named by its first argument, then renames
# it into place so a reader never sees half of it.
out="$1"
shift
{ printf '%s\n' "$#"; for arg in "$@"; do printf '%s\0' "$arg"; done; } > "$out.part"
mv "$out.part" "$out"
