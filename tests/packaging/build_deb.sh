#!/bin/sh
# Builds the Debian package from the build in $1 into $2, and unpacks it into $2/root for the
# tests that read what it holds.
set -eu
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
dpkg-deb -x "$out"/grevo_*.deb "$out/root"
