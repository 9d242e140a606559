#!/bin/sh
# chooser_session.sh CORE_DLL PROVIDERS_DLL SHOTS, under an X server with
# WINEPREFIX set: registers the two DLLs, runs show_format_chooser.vbs with a
# scripted user and typed_keys_chooser.vbs with keys typed by xdotool, and
# unregisters the DLLs. Exits non-zero when any of it fails.
set -u
here=$(cd "$(dirname "$0")" && pwd)
core=$(winepath -w "$1") providers=$(winepath -w "$2") shots=$3
mkdir -p "$shots"
wine regsvr32 /s "$core" && wine regsvr32 /s "$providers" || { echo "registration failed"; exit 1; }
script=$(mktemp "${TMPDIR:-/tmp}/orvane_chooser_XXXXXX")
ORVANE_SCRIPTED_INPUT=$(winepath -w "$script") wine cscript //nologo \
    "$(winepath -w "$here/show_format_chooser.vbs")" "$(winepath -w "$script")" "$(winepath -w "$shots")"
scripted=$?
rm -f "$script"
"$here/keys.sh" "Choose Audio Format" "Up Up Return" cscript //nologo "$(winepath -w "$here/typed_keys_chooser.vbs")"
typed=$?
wine regsvr32 /s /u "$providers"
wine regsvr32 /s /u "$core"
[ $scripted -eq 0 ] && [ $typed -eq 0 ]
