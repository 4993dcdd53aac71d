#!/bin/sh
# Builds the Debian package from the build in $1 and checks what it holds and what it depends on;
# $2 is the application id.
set -eu
build=$1
id=$2
out=$build/tests/packaging/deb
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
deb=$(ls "$out"/grevo_*.deb)
contents=$(dpkg-deb -c "$deb")
status=0
for path in ./usr/bin/grevo \
    ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/$id.png \
    ./usr/share/icons/hicolor/32x32/apps/$id.png \
    ./usr/share/icons/hicolor/48x48/apps/$id.png \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
    if ! printf '%s\n' "$contents" | awk '{print $6}' | grep -qx "$path"; then
        echo "not in the package: $path"
        status=1
    fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    if ! printf '%s\n' "$depends" | grep -q "$library"; then
        echo "Depends lacks $library: $depends"
        status=1
    fi
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "section is not games"; status=1; }
exit $status
