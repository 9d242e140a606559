#!/usr/bin/env bash
# Both bitnesses' DLLs in one WoW64 prefix, as on 64-bit Windows: a script
# host finds the pair of its own bitness only, and registering or
# unregistering one pair leaves what the other bitness sees as it was.
#   both_bitnesses.sh WINE_WITH PREFIX FILE DESCRIPTION CORE_64 PROVIDERS_64 CORE_32 PROVIDERS_32
# WINE_WITH is scripts/wine-with; FILE an audio file that both hosts read,
# DESCRIPTION what they print for it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_with=$1 prefix=$2 file=$3 description=$4
declare -A core=([64]=$5 [32]=$7) providers=([64]=$6 [32]=$8)
[ -f "${core[64]}" ] || { echo "both_bitnesses: skipped: no 64-bit build at ${core[64]}"; exit 77; }

in_wine() { # bits command...
    local bits=$1
    shift
    "$wine_with" "$bits" "$prefix" "$@"
}
windows_path() { in_wine 64 winepath -w "$1"; }

fail() {
    echo "FAILED: $*"
    exit 1
}

script=$(windows_path "$here/describe_file.vbs")
audio=$(windows_path "$file")
expect_host() { # bits expected why: what the bitness's script host prints
    local got status=0 complaint
    complaint=$(mktemp)
    got=$(in_wine "$1" wine cscript //nologo "$script" "$audio" 2>"$complaint") || status=$?
    got=$(tr -d '\r' <<<"$got")
    [ "$got" = "$2" ] || fail "$3: the $1-bit host printed '$got' (exit $status$(
        [ -s "$complaint" ] && printf ', standard error: %s' "$(cat "$complaint")")), expected '$2'"
    rm -f "$complaint"
}

register() { # bits
    local dll
    for dll in "${providers[$1]}" "${core[$1]}"; do
        in_wine "$1" wine regsvr32 /s "$(windows_path "$dll")" || fail "regsvr32 of the $1-bit $dll"
    done
}
unregister() { # bits
    local dll
    for dll in "${core[$1]}" "${providers[$1]}"; do
        in_wine "$1" wine regsvr32 /s /u "$(windows_path "$dll")" ||
            fail "regsvr32 /u of the $1-bit $dll"
    done
}

# Neither pair registered, before and after, whatever an earlier run left.
unregister_all() {
    local bits dll
    for bits in 32 64; do
        for dll in "${core[$bits]}" "${providers[$bits]}"; do
            in_wine "$bits" wine regsvr32 /s /u "$(windows_path "$dll")" || true
        done
    done
}
unregister_all
trap unregister_all EXIT

# Everything of ours that a process of the bitness sees: the class and
# interface keys of its view, the keys both share and its type library path.
libid='{49723168-266E-44AA-AB43-3332EC04374D}'
keys=(
    'CLSID\{DF35B6D7-EE49-4BCB-A551-440732DAEF86}'
    'Interface\{862C148C-0840-464B-B86A-29976273DBB5}'
    'Interface\{723174DC-B590-474E-8FB7-B875013E186E}'
)
for progid in CAudioFormat AudioCodecComponent WmaProfileComponent FileServices TextServices \
    ListControlServices; do
    keys+=("Orvane.$progid" "Orvane.$progid.1")
done
# One export of the view, filtered to our keys: each section whose key is
# one of them or below one, with its values. The type library's version key
# is shared; the other bitness's path key below it is not this one's.
seen_by() { # bits
    local export other
    [ "$1" = 64 ] && other=win32 || other=win64
    export=$(mktemp "${TMPDIR:-/tmp}/both_bitnesses_XXXXXX.reg")
    in_wine "$1" wine reg export HKCR "$(windows_path "$export")" /y >/dev/null ||
        fail "reg export of the $1-bit view"
    python3 - "$export" "TypeLib\\$libid\\1.2\\0\\$other" "${keys[@]}" "TypeLib\\$libid" <<'PYTHON'
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16")
others = sys.argv[2].upper()
wanted = [key.upper() for key in sys.argv[3:]]
keep = False
for line in text.replace("\r", "").splitlines():
    if line.startswith("[HKEY_CLASSES_ROOT\\"):
        key = line[len("[HKEY_CLASSES_ROOT\\"):-1].upper()
        keep = any(key == w or key.startswith(w + "\\") for w in wanted) and key != others
    if keep and line:
        print(line)
PYTHON
    rm -f "$export"
}
expect_seen() { # bits expected why
    local got
    got=$(seen_by "$1")
    [ "$got" = "$2" ] || fail "$3: what the $1-bit side sees changed:
$(diff <(echo "$2") <(echo "$got") || true)"
}

expect_host 64 "error 429" "nothing registered"
expect_host 32 "error 429" "nothing registered"

register 64
expect_host 64 "$description" "the 64-bit pair registered"
expect_host 32 "error 429" "only the 64-bit pair registered"
alone64=$(seen_by 64)

register 32
expect_seen 64 "$alone64" "registering the 32-bit pair"
expect_host 32 "$description" "both pairs registered"
expect_host 64 "$description" "both pairs registered"
alone32=$(seen_by 32)

unregister 32
expect_seen 64 "$alone64" "unregistering the 32-bit pair"
expect_host 64 "$description" "the 32-bit pair unregistered"
expect_host 32 "error 429" "the 32-bit pair unregistered"

register 32
unregister 64
expect_seen 32 "$alone32" "unregistering the 64-bit pair"
expect_host 32 "$description" "the 64-bit pair unregistered"
expect_host 64 "error 429" "only the 32-bit pair registered"

unregister 32
expect_seen 32 "" "unregistering both pairs"
expect_seen 64 "" "unregistering both pairs"
echo "both_bitnesses: passed"
