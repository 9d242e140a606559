#!/usr/bin/env bash
# Checks that each program or DLL imports only what Windows itself provides,
# the DLLs of the prefix's system folder of its bitness: no runtime of the
# toolchain, no library of our own or of a third party.
#   system_imports.sh SYSTEM_FOLDER OBJDUMP FILE...
set -euo pipefail
system=$1
objdump=$2
shift 2

status=0
for file in "$@"; do
    imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    if [ -z "$imports" ]; then
        echo "FAILED: $file imports nothing, or objdump could not read it"
        status=1
    fi
    for name in $imports; do
        if [ -z "$(find "$system" -maxdepth 1 -iname "$name" -print -quit)" ]; then
            echo "FAILED: $(basename "$file") imports $name, which is not a system DLL"
            status=1
        fi
    done
done
exit $status
