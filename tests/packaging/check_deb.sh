#!/bin/sh
# Checks the control fields of the Debian package in $1 (built by build_deb.sh): what it depends
# on and recommends, its section, the newest version in its changelog and its date on every file,
# and the home page the build was told in $2, if any.
set -eu
out=$1
homepage=$2
deb=$(ls "$out"/grevo_*.deb)
status=0

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libudev1 libevdev2 fonts-lato; do
    if ! printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$package\b"; then
        echo "Depends lacks $package: $depends"
        status=1
    fi
done

# Qt's Wayland platform, for a native window on a Wayland desktop.
recommends=$(dpkg-deb -f "$deb" Recommends)
printf '%s\n' "$recommends" | tr ',' '\n' | grep -q "^ *qt6-wayland\b" ||
    { echo "Recommends lacks qt6-wayland: $recommends"; status=1; }

[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "section is not games"; status=1; }

gunzip -c "$out/root/usr/share/doc/grevo/changelog.gz" >"$out/changelog"
newest=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
version=$(dpkg-deb -f "$deb" Version)
[ "$newest" = "$version" ] || {
    echo "the changelog's newest entry is $newest, the package is $version"
    status=1
}

# Every file is dated by the changelog's newest entry, as Debian's tools date a package, not by
# the time it was built.
stamp=$(TZ=UTC date -d "@$(dpkg-parsechangelog -l "$out/changelog" -S Timestamp)" '+%Y-%m-%d %H:%M')
others=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv | grep -vF " $stamp " || true)
[ -z "$others" ] || { echo "dated otherwise than the changelog's $stamp:"; echo "$others"; status=1; }

[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || {
    echo "Homepage is \"$(dpkg-deb -f "$deb" Homepage)\", the build was told \"$homepage\""
    status=1
}
exit $status
