#!/bin/bash
# keyboard_walk.sh FOCUS STEPS SHOTS HOST [ARGUMENT...], under an X server:
# runs HOST, a program that opens the chooser and reports on standard output
# each control that takes the focus ("focus NAME X Y WIDTH HEIGHT", its place
# in the window), and works the chooser with real keys typed by xdotool,
# nothing else, as STEPS says. Exits 0 when every step held.
#
# FOCUS says how the window gets the X focus before the first key, stated
# rather than left to whatever the X server's other clients do:
#   focus     the X input focus set on the window itself (no window manager;
#             a Wine virtual desktop passes the keys of its windows on)
#   activate  the window manager asked to activate the window (openbox, which
#             this script starts), which gives it the input focus
# Either way the script checks that the window holds the X focus.
#
# STEPS, one a line (# starts a comment):
#   start NAME          the focus rests on NAME once the window shows
#   KEY NAME            types KEY (an xdotool key name), then waits for the
#                       focus to rest on NAME; "-" for a key that leaves it
#   shot IMAGE CONTROL  the pixels around CONTROL, once the window has drawn
#                       them, as SHOTS/IMAGE.png; without CONTROL, the window
#   same A B, differ A B  two shots alike to the pixel, or not
#   end OUTCOME         the host ends, its last line OUTCOME
# Exits 77 (skipped) where a tool it needs is not installed.
set -u
focus_handling=$1 steps=$2 shots=$3
shift 3
tools="xdotool import compare"
[ "$focus_handling" = activate ] && tools="$tools openbox"
for tool in $tools; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
mkdir -p "$shots"
# How long a step may take before it counts as failed: a passing step ends
# at once, and a machine busy with builds can be slow to draw.
patience=30
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane_keys_XXXXXX")
report=$work/report wm="" host=""
finish() {
    [ -n "$host" ] && kill "$host" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "keyboard_walk.sh: $steps: $*"
    echo "--- what the host reported:"
    cat "$report" "$report.err" 2>/dev/null
    exit 1
}

if [ "$focus_handling" = activate ]; then
    openbox >/dev/null 2>&1 &
    wm=$!
    # Ready once it keeps the desktops: a window mapped before it manages
    # windows would be left to itself.
    for attempt in $(seq 1 600); do
        xdotool get_desktop >/dev/null 2>&1 && break
        kill -0 "$wm" 2>/dev/null || fail "the window manager did not start"
        sleep 0.05
    done
    xdotool get_desktop >/dev/null 2>&1 || fail "the window manager never became ready"
fi
"$@" >"$report" 2>"$report.err" &
host=$!

window=""
for attempt in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name '^Choose Audio Format$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$host" 2>/dev/null || fail "the host ended before its window showed"
    sleep 0.05
done
[ -n "$window" ] || fail "no window named 'Choose Audio Format' appeared; on the display: $(xdotool search --name . getwindowname %@ 2>&1 | tr '\n' ',')"

deadline=$((SECONDS + patience))
while [ $SECONDS -lt $deadline ]; do
    case $focus_handling in
    focus) xdotool windowfocus --sync "$window" 2>/dev/null ;;
    activate) xdotool windowactivate --sync "$window" 2>/dev/null ;;
    esac
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.05
done
[ "$(xdotool getwindowfocus)" = "$window" ] || fail "the window never held the X focus"

# What the host reported so far, without the carriage returns of a Windows
# program's text output.
reported() {
    tr -d '\r' <"$report"
}
focused() {
    reported | grep '^focus ' | tail -n 1 | cut -d' ' -f2
}
wait_focus() { # NAME WHAT
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ]; do
        [ "$(focused)" = "$1" ] && return 0
        sleep 0.02
    done
    [ "$(focused)" = "$1" ] && return 0
    fail "$2: the focus rests on '$(focused)', not on '$1'"
}
# The pixels around a control, or the whole window, once two captures in a
# row agree.
shot() { # IMAGE [CONTROL]
    local place x y w h crop=() previous=$work/previous.png image=$shots/$1.png
    if [ -n "$2" ]; then
        place=$(reported | grep "^focus $2 " | tail -n 1)
        [ -n "$place" ] || fail "shot $1: '$2' never had the focus, so its place is not known"
        read -r _ _ x y w h <<<"$place"
        for number in "$x" "$y" "$w" "$h"; do
            [[ $number =~ ^-?[0-9]+$ ]] || fail "shot $1: '$place' gives no place"
        done
        x=$((x > 3 ? x - 3 : 0)) y=$((y > 3 ? y - 3 : 0)) w=$((w + 6)) h=$((h + 6))
        crop=(-crop "${w}x${h}+${x}+${y}" +repage)
    fi
    rm -f "$previous"
    local deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ]; do
        import -window "$window" "${crop[@]}" "$image" 2>/dev/null
        if [ -f "$previous" ] && [ "$(difference "$image" "$previous")" = 0 ]; then
            return 0
        fi
        cp "$image" "$previous" 2>/dev/null
        sleep 0.05
    done
    fail "shot $1: the window never stopped drawing"
}
difference() {
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

ended=no
while read -r word first second; do
    case $word in
    '' | '#'*) continue ;;
    start) wait_focus "$first" "once the window showed" ;;
    shot) shot "$first" "$second" ;;
    same)
        pixels=$(difference "$shots/$first.png" "$shots/$second.png")
        [ "$pixels" = 0 ] || fail "$first and $second differ in $pixels pixels" ;;
    differ)
        pixels=$(difference "$shots/$first.png" "$shots/$second.png")
        [ "$pixels" -ge 8 ] 2>/dev/null || fail "$first and $second differ in only $pixels pixels" ;;
    end)
        deadline=$((SECONDS + patience))
        while [ $SECONDS -lt $deadline ]; do
            kill -0 "$host" 2>/dev/null || break
            sleep 0.02
        done
        kill -0 "$host" 2>/dev/null && fail "the host is still running at the end"
        wait "$host"
        host=""
        outcome=$(reported | tail -n 1)
        [ "$outcome" = "$first${second:+ $second}" ] ||
            fail "the host ended with '$outcome', not '$first${second:+ $second}'"
        ended=yes ;;
    *)
        xdotool key "$word"
        [ "$first" = - ] || wait_focus "$first" "after $word" ;;
    esac
done <"$steps"
# A step that broke off the loop must not pass for all of them.
[ $ended = yes ] || fail "the steps broke off before their end"
echo "$(basename "$steps"): every step held"
