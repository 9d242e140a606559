#!/usr/bin/env bash
# Runs a Windows host with both DLLs registered: registers them in the Wine
# prefix with regsvr32 and checks the keys the system's registry then holds,
# runs the host, then unregisters them and checks that nothing of theirs is
# left. Fails when any of the three does. The Wine programs are of the
# given bitness, and so is the registry view they see; the script's own
# steps run through scripts/wine-run, which makes a run that Wine itself ended
# once more. The caller's PATH gives the host the loader of that bitness
# (scripts/wine-with).
#   registration.sh 32|64 PREFIX PROVIDERS_DLL LIBRARY_DLL PROGRAM [ARGUMENT...]
set -euo pipefail
# A step that fails without a word still says which it was.
trap 'echo "registration: line ${LINENO} failed (exit $?)" >&2' ERR
bits=$1
export WINEPREFIX=$2 WINEDEBUG=-all
unix_providers=$3 unix_library=$4
shift 4
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run

clsid='{DF35B6D7-EE49-4BCB-A551-440732DAEF86}'
keys=(
    "HKCR\\Orvane.CAudioFormat"
    "HKCR\\Orvane.CAudioFormat.1"
    "HKCR\\CLSID\\$clsid"
    "HKCR\\TypeLib\\{49723168-266E-44AA-AB43-3332EC04374D}"
    "HKCR\\Interface\\{862C148C-0840-464B-B86A-29976273DBB5}"
    "HKCR\\Interface\\{723174DC-B590-474E-8FB7-B875013E186E}"
    "HKCR\\Orvane.TextServices"
    "HKCR\\Orvane.WmaProfileComponent"
    "HKCR\\Orvane.AudioCodecComponent"
)

fail() {
    echo "registration: $*" >&2
    exit 1
}

# The script's own steps; the host runs as itself, with the caller's input.
wine() {
    "${wine_run}" "${bits}" "${WINEPREFIX}" "$@"
}

windows_path() {
    wine winepath -w "$1" | tr -d '\r' || fail "winepath $1 failed"
}

# Whether key exists: reg exits 1 for a missing key; any other failure (a
# crash at exit, say) is no answer, and says so.
exists() {
    local said status=0
    said=$(wine reg query "$1" 2>&1) || status=$?
    case $status in
    0) return 0 ;;
    1) return 1 ;;
    *) fail "reg query $1 gave no answer (exit $status): $(tr -d '\r' <<<"$said")" ;;
    esac
}

value() { # key [name]: the data of a REG_SZ value (the default one without a name)
    if [ $# -eq 1 ]; then
        wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
    else
        wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
    fi
}

register() {
    for dll in "$providers" "$library"; do
        wine regsvr32 /s "$dll" || fail "regsvr32 $dll failed ($?)"
    done
    for key in "${keys[@]}"; do
        exists "$key" || fail "$key is missing"
    done
    [ "$(value "HKCR\\Orvane.CAudioFormat\\CLSID")" = "$clsid" ] ||
        fail "the ProgID does not name the class"
    [ "$(value "HKCR\\CLSID\\$clsid\\InprocServer32")" = "$library" ] ||
        fail "InprocServer32 does not name $library"
    [ "$(value "HKCR\\CLSID\\$clsid\\InprocServer32" ThreadingModel)" = Apartment ] ||
        fail "the class is not apartment-threaded"
    [ "$(value "HKCR\\Orvane.CAudioFormat.1\\CLSID")" = "$clsid" ] ||
        fail "the version-dependent ProgID does not name the class"
    [ "$(value "HKCR\\Orvane.CAudioFormat\\CurVer")" = Orvane.CAudioFormat.1 ] ||
        fail "the ProgID's CurVer is not Orvane.CAudioFormat.1"
}

unregister() {
    for dll in "$library" "$providers"; do
        wine regsvr32 /s /u "$dll" || fail "regsvr32 /u $dll failed ($?)"
    done
    for key in "${keys[@]}"; do
        ! exists "$key" || fail "$key is left behind"
    done
}

providers=$(windows_path "$unix_providers")
library=$(windows_path "$unix_library")
register
status=0
command wine "$@" || status=$?
unregister
exit "${status}"
