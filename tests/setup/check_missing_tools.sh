#!/bin/sh
# Configures the project where none of the programs on the PATH can be found. With the tests on,
# the configure must stop with one line that names Debian packages, each one that
# `scripts/bootstrap --tests` installs; the game alone must configure without any of them.
#
# Usage: check_missing_tools.sh SOURCE_DIR WORK_DIR CMAKE CXX NINJA PKG_CONFIG
set -eu
src=$1 work=$2 cmake=$3 cxx=$4 ninja=$5 pkg_config=$6

# Every folder a program could be found in, as find_program searches them.
hidden=$(printf '%s' "$PATH:/usr/local/bin:/usr/local/sbin:/usr/bin:/usr/sbin:/bin:/sbin:/usr/games" |
    tr ':' ';')
configure() {
    name=$1
    shift
    rm -rf "${work:?}/$name"
    "$cmake" -S "$src" -B "$work/$name" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" \
        -DCMAKE_CXX_COMPILER="$cxx" -DPKG_CONFIG_EXECUTABLE="$pkg_config" \
        "-DCMAKE_IGNORE_PATH=$hidden" "$@"
}
status=0

if ! configure game >"$work/game.log" 2>&1; then
    echo "the game alone did not configure without the tests' programs:"
    cat "$work/game.log"
    status=1
fi

if configure tests -DGREVO_BUILD_TESTS=ON -DGREVO_BUILD_BENCHMARKS=ON >/dev/null 2>"$work/tests.err"
then
    echo "the tests configured with none of their programs to be found"
    exit 1
fi
lines=$(grep -c 'apt-get install' "$work/tests.err" || true)
if [ "$lines" -ne 1 ]; then
    echo "$lines lines say what to install, not one:"
    cat "$work/tests.err"
    exit 1
fi
named=$(sed -n 's/.*apt-get install //p' "$work/tests.err")
installed=$("$src/scripts/bootstrap" --tests --list)
for package in $named; do
    if ! printf '%s\n' "$installed" | grep -qx "$package"; then
        echo "the configure asks for $package, which scripts/bootstrap --tests does not install"
        status=1
    fi
done
# The X and Wayland desktops, the packaging tools and the browser each run a program of their own.
for package in xvfb sway lintian chromium; do
    # shellcheck disable=SC2086 # the list is meant to split into words
    if ! printf '%s\n' $named | grep -qx "$package"; then
        echo "the configure does not name $package, whose program it could not find"
        status=1
    fi
done
exit $status
