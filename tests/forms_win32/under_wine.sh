#!/bin/sh
# under_wine.sh PREFIX MODE PROGRAM [ARGUMENT...]: runs a Windows program
# under Wine in the Wine prefix PREFIX (made on first use).
#   MODE display     under an X server of its own (Xvfb), Wine's windows in
#                    a virtual desktop, so that they have their frames and
#                    captions without a window manager
#   MODE no-display  with no X display at all
#   MODE session     PROGRAM is a shell script, run under an X server of its
#                    own with WINEPREFIX set, that runs Windows programs itself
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
display)
    command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" wine "$@" ;;
session)
    for tool in xvfb-run xdotool; do
        command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@" ;;
*)
    echo "unknown mode '$mode'" >&2; exit 2 ;;
esac
