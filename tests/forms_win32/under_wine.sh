#!/bin/sh
# under_wine.sh PREFIX MODE PROGRAM [ARGUMENT...]: runs a Windows program
# under Wine in the Wine prefix PREFIX (which scripts/wine-with makes).
#   MODE display     under an X server of its own (Xvfb), Wine's windows in
#                    a virtual desktop, so that they have their frames and
#                    captions without a window manager
#   MODE session     PROGRAM is a shell script, run as in display mode with
#                    WINEPREFIX set, that runs Windows programs itself
#   MODE no-display  with no X display at all
# Exits with the program's status; 77 (skipped) when Wine or Xvfb is missing.
set -eu
prefix=$1 mode=$2
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all
case $mode in
inside-display|inside-session)
    # On the X server now: a virtual desktop of this run's own, made by the
    # first window on it, so that no desktop of an earlier run (and its X
    # server, gone by now) serves this one.
    desktop=orvane-$$
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /d 1024x768 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$desktop" /f >/dev/null 2>&1
    if [ $mode = inside-display ]; then
        exec wine "$@"
    fi
    exec "$@" ;;
esac
for tool in wine wineboot; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
case $mode in
no-display)
    # No virtual desktop either: the display runs' own are gone with their X servers.
    unset DISPLAY WAYLAND_DISPLAY
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
    exec wine "$@" ;;
display|session)
    command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
    if [ $mode = session ]; then
        command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 77; }
    fi
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$prefix" inside-$mode "$@" ;;
*)
    echo "unknown mode '$mode'" >&2; exit 2 ;;
esac
