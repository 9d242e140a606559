#!/bin/sh
# under_wine.sh PREFIX MODE PROGRAM [ARGUMENT...]: runs a Windows program
# under Wine in the Wine prefix PREFIX (made on first use).
#   MODE display     under an X server of its own (Xvfb), Wine's windows in
#                    a virtual desktop, so that they have their frames and
#                    captions without a window manager
#   MODE no-display  with no X display at all
#   MODE keys        as display, while keys.sh types keys at the program's
#                    window with xdotool (the rest of the arguments go to it)
# Exits with the program's status; 77 (skipped) when Wine or Xvfb is missing.
set -eu
prefix=$1 mode=$2
shift 2
for tool in wine wineboot wineserver; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
export WINEPREFIX="$prefix" WINEDEBUG=-all
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    wineboot -i >/dev/null 2>&1
fi
# Every window of the prefix in one virtual desktop of the X server.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
wineserver -w
case $mode in
no-display)
    exec env -u DISPLAY -u WAYLAND_DISPLAY wine "$@" ;;
display|keys)
    command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
    if [ $mode = keys ]; then
        command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 77; }
        exec xvfb-run -a -s "-screen 0 1280x1024x24" "$(dirname "$0")/keys.sh" "$@"
    fi
    exec xvfb-run -a -s "-screen 0 1280x1024x24" wine "$@" ;;
*)
    echo "unknown mode '$mode'" >&2; exit 2 ;;
esac
