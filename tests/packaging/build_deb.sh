#!/bin/sh
# Builds the Debian package from the build in $1 as the README says, and unpacks it into $2/root
# for the tests that read what it holds. Run from a folder of its own, cpack must leave that folder
# as it was and put the package under the build.
set -eu
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out/elsewhere"
rm -f "$build"/package/grevo_*.deb
# As a user runs it, with no date of their own for the package.
(cd "$out/elsewhere" && env -u SOURCE_DATE_EPOCH cpack --config "$build/CPackConfig.cmake" -G DEB) >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
if [ -n "$(ls -A "$out/elsewhere")" ]; then
    echo "cpack wrote into the folder it was run from:" "$(ls -A "$out/elsewhere")"
    exit 1
fi
cp "$build"/package/grevo_*.deb "$out"
dpkg-deb -x "$out"/grevo_*.deb "$out/root"
