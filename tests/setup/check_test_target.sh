#!/bin/sh
# Configures the game alone, with the tests off, as Debian's dh configures it, and runs its test
# target as dh_auto_test runs it with Ninja: the target must be there and pass with no test.
#
# Usage: check_test_target.sh SOURCE_DIR WORK_DIR CMAKE CXX NINJA
set -eu
src=$1 work=$2 cmake=$3 cxx=$4 ninja=$5
rm -rf "${work:?}"
"$cmake" -S "$src" -B "$work" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" -DCMAKE_CXX_COMPILER="$cxx" \
    -DGREVO_BUILD_TESTS=OFF >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
"$ninja" -C "$work" test
