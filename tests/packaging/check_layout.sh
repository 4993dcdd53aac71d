#!/bin/sh
# Checks the tree installed under $1 in the layout $2: "generic", a plain `cmake --install` with
# the prefix /usr, or "debian", the unpacked package. Each layout holds the shared files and its
# own, not the other's, and its menu entry starts the program it installs. $3 is the application
# id.
set -eu
root=$1
layout=$2
id=$3

shared="usr/share/applications/$id.desktop
usr/share/metainfo/$id.metainfo.xml
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man6/grevo.6.gz"
case $layout in
generic)
    program=usr/bin/grevo
    own="usr/share/doc/grevo/LICENSE"
    other="usr/games usr/share/doc/grevo/copyright usr/share/doc/grevo/changelog.gz"
    ;;
debian)
    program=usr/games/grevo
    own="usr/share/doc/grevo/copyright usr/share/doc/grevo/changelog.gz"
    other="usr/bin usr/share/doc/grevo/LICENSE"
    ;;
*)
    echo "unknown layout: $layout"
    exit 2
    ;;
esac

status=0
for path in $program $shared $own; do
    [ -f "$root/$path" ] || { echo "not installed: $path"; status=1; }
done
for path in $other; do
    [ ! -e "$root/$path" ] || { echo "installed, but not in the $layout layout: $path"; status=1; }
done

# The command of the menu entry, as a desktop runs it: a full path, or a name looked up on a PATH
# that holds the prefix's bin/.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
command=${exec_line%% *}
case $command in
/*) started=${command#/} ;;
*) started=usr/bin/$command ;;
esac
if [ "$started" != "$program" ]; then
    echo "the menu entry runs \"$exec_line\", not /$program"
    status=1
elif [ ! -x "$root/$started" ]; then
    echo "the menu entry runs /$started, which is not an installed program"
    status=1
fi
exit $status
