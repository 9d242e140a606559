#!/usr/bin/env bash
# The 32-bit build on a machine without the 32-bit Wine loader: configuring
# stops at once with a message that names the package to install, and a
# program run the way the build runs its tools fails: no step that did
# nothing ends green.
#   missing_loader.sh SOURCE_FOLDER SCRATCH_FOLDER
set -uo pipefail
source=$1 scratch=$2
export ORV_WINE32_LOADER=/nonexistent/wine
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*"
    exit 1
}

said=$(cmake -S "$source" -B "$scratch/build" -G Ninja \
    --toolchain "$source/cmake/i686-w64-mingw32.cmake" -DORV_WINEPREFIX="$scratch/wine" \
    -DORV_TESTS=OFF -DORV_BENCH=OFF -DORV_QT=OFF 2>&1)
status=$?
[ $status -ne 0 ] || fail "configuring the 32-bit build succeeded without the 32-bit loader"
grep -q "wine32:i386" <<<"$said" || fail "configuring stopped without naming wine32:i386: $said"

said=$("$source/scripts/wine-run" 32 "$scratch/wine" "$scratch/tool.exe" 2>&1)
status=$?
[ $status -eq 127 ] || fail "a tool run without the 32-bit loader exited $status, not 127: $said"
grep -q "install the package wine32:i386" <<<"$said" ||
    fail "a tool run without the 32-bit loader did not name wine32:i386: $said"
[ ! -e "$scratch/wine" ] || fail "a prefix was made without the loader"
echo "missing_loader: passed"
