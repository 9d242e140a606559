#!/bin/sh
# keys.sh TITLE KEYS PROGRAM [ARGUMENT...], under an X server: runs PROGRAM
# under Wine, waits for its window named TITLE, types KEYS (xdotool key
# names, separated by spaces) at it as a person at the keyboard would, and
# exits with the program's status.
set -u
title=$1 keys=$2
shift 2
wine "$@" &
program=$!
window=""
for attempt in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 $program 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "keys.sh: no window named '$title' appeared"
    kill $program 2>/dev/null
    wait $program
    exit 1
fi
# The keyboard goes to the X window that has the focus.
xdotool windowfocus --sync "$window"
sleep 1
for key in $keys; do
    xdotool key "$key"
    sleep 0.2
done
# A program whose window ignored the keys would wait for ever.
for attempt in $(seq 1 100); do
    kill -0 $program 2>/dev/null || break
    sleep 0.1
done
if kill -0 $program 2>/dev/null; then
    echo "keys.sh: the program is still running after the keys '$keys'"
    kill $program
fi
wait $program
