#!/bin/sh
# Builds the Debian package twice from one tree with the README's commands, each time from a
# copy of the sources in a folder of its own, and holds the two packages to be the same byte for
# byte. The builds differ in all a packager's machine may: the folder, the umask, the time zone,
# the locale, the time of the build and the time stamps of the checked-out files.
#
# Usage: check_reproducible.sh SOURCE_DIR WORK_DIR CMAKE CPACK
set -eu
src=$1 work=$2 cmake=$3 cpack=$4
rm -rf "${work:?}"
mkdir -p "$work"

# out: the files of the tree as a fresh checkout holds them, each dated now.
copy_sources() {
    mkdir -p "$1"
    if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$src" ls-files -z --cached --others --exclude-standard --deduplicate |
            tar -C "$src" --null --ignore-failed-read -T - -cf - 2>/dev/null
    else
        tar -C "$src" --exclude=./build -cf - .
    fi | tar -C "$1" -xmf -
}

# in: the copy's folder, then the environment the build runs in. out: the package's path.
build() {
    tree=$1
    shift
    # shellcheck disable=SC2016 # expanded by the inner shell
    env -u SOURCE_DATE_EPOCH "$@" CMAKE_BUILD_PARALLEL_LEVEL=4 sh -c '
        cd "$0" && "$1" --workflow --preset game && "$2" --preset game' "$tree" "$cmake" "$cpack" \
        >"$tree.log" 2>&1 || { cat "$tree.log" >&2; exit 1; }
    ls "$tree"/build/game/package/grevo_*.deb
}

first_tree=$work/a/grevo
copy_sources "$first_tree"
first=$(build "$first_tree" sh -c 'umask 022 && exec env "$@"' umask TZ=UTC LC_ALL=C)

# A longer folder, a checkout from another day and another umask, time zone and locale.
second_tree=$work/second-checkout/of/grevo
copy_sources "$second_tree"
find "$second_tree" -exec touch -h -d '2001-02-03 04:05:06' {} +
second=$(build "$second_tree" sh -c 'umask 077 && exec env "$@"' umask TZ=Asia/Kathmandu \
    LC_ALL=C.UTF-8)

if cmp -s "$first" "$second"; then
    exit 0
fi
echo "the two builds made different packages: $first $second"
# What differs: the outer archive's members, what the data holds, and the program's build ID.
for deb in "$first" "$second"; do
    echo "== $deb"
    ar tv "$deb"
    dpkg-deb -c "$deb"
    dir=$deb.root
    dpkg-deb -x "$deb" "$dir"
    find "$dir" -type f -perm -u+x -exec file {} +
done
exit 1
