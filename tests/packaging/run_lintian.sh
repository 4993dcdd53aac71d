#!/bin/sh
# Lintian, Debian's package checker, passes the package in $1 with no tag at all, down to its
# info and pedantic ones; $2 names, comma-separated, the tags this build is allowed (each one
# justified where the test is declared).
set -eu
deb=$(ls "$1"/grevo_*.deb)
allowed=$2
lintian --fail-on error,warning,info,pedantic --display-info --pedantic --display-experimental \
    --no-tag-display-limit --suppress-tags "$allowed" "$deb"
