#!/bin/sh
# The package's copyright file in $1 is in Debian's machine-readable format and says what the
# licence file $2 says: one paragraph covers every file, with the same holders and, as the Expat
# licence, the same terms word for word.
set -eu
copyright=$1
licence=$2
status=0

format='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
[ "$(head -n 1 "$copyright")" = "$format" ] || { echo "the first line is not \"$format\""; status=1; }

paragraph=$(awk 'BEGIN { RS = "" } /(^|\n)Files: \*(\n|$)/' "$copyright")
[ -n "$paragraph" ] || { echo "no paragraph covers every file (Files: *)"; exit 1; }

holders=$(printf '%s\n' "$paragraph" | sed -n 's/^Copyright: //p')
licence_holders=$(sed -n 's/^Copyright (c) //p' "$licence")
[ "$holders" = "$licence_holders" ] || {
    echo "the holders are \"$holders\", the licence names \"$licence_holders\""
    status=1
}

name=$(printf '%s\n' "$paragraph" | sed -n 's/^License: //p')
[ "$name" = Expat ] || { echo "the licence is named \"$name\", not Expat"; status=1; }

# The text continues the License field: every line after it starts with a space, and an empty
# line is written as " .".
terms=$(printf '%s\n' "$paragraph" | sed -n '/^License:/,$p' | sed '1d; s/^ \.$//; s/^ //')
licence_terms=$(sed -n '/^Permission/,$p' "$licence")
[ "$terms" = "$licence_terms" ] || {
    echo "the terms differ from the licence file's:"
    printf '%s\n' "$licence_terms" >"${TMPDIR:-/tmp}/grevo-licence-terms.$$"
    printf '%s\n' "$terms" | diff "${TMPDIR:-/tmp}/grevo-licence-terms.$$" - || true
    rm -f "${TMPDIR:-/tmp}/grevo-licence-terms.$$"
    status=1
}
exit $status
