#!/bin/sh
# keyboard_session.sh CORE_DLL PROVIDERS_DLL HOST DESCRIPTION STEPS SHOTS,
# under an X server with WINEPREFIX set: registers the two DLLs, works the
# chooser of HOST (keyboard_host.exe) by keys as STEPS says, the X focus on
# the dialog's own window, and unregisters the DLLs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
core=$(winepath -w "$1") providers=$(winepath -w "$2") host=$3 description=$(winepath -w "$4")
wine regsvr32 /s "$core" && wine regsvr32 /s "$providers" || { echo "registration failed"; exit 1; }
"$here/../forms/keyboard/keyboard_walk.sh" focus "$5" "$6" wine "$host" "$description" \
    "FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1"
walked=$?
wine regsvr32 /s /u "$providers"
wine regsvr32 /s /u "$core"
exit $walked
