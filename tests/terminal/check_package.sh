#!/bin/sh
# The terminal's package, as the package build leaves it under $1: grevo-terminal holds the
# program in /usr/games and its manual page, and depends on ncurses' and the C++ runtime's
# libraries alone: no Qt, no X11, no Wayland. With "sanitized" as $2 the build is the sanitizers'
# and its program needs their runtimes too.
set -eu
deb=$(ls "$1"/grevo-terminal_*.deb)
sanitized=${2:-}
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in $(echo "$depends" | sed 's/([^)]*)//g; s/,/ /g'); do
    case $dependency in
        libc6 | libgcc-s1 | libstdc++6 | libtinfo6 | libncursesw6) ;;
        libasan[0-9]* | libubsan[0-9]*) [ "$sanitized" = sanitized ] || {
            echo "grevo-terminal depends on a sanitizer's runtime: $depends"; exit 1; } ;;
        *) echo "grevo-terminal depends on $dependency: $depends"; exit 1 ;;
    esac
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/games/grevo-term ./usr/share/man/man6/grevo-term.6.gz \
    ./usr/share/doc/grevo-terminal/copyright; do
    echo "$contents" | grep -qx "$file" || { echo "grevo-terminal lacks $file"; exit 1; }
done
if echo "$contents" | grep -q 'usr/games/grevo$'; then
    echo "grevo-terminal holds the desktop program"
    exit 1
fi
