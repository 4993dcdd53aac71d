# Two install layouts from one build. A plain `cmake --install` installs the components `common`
# and `generic` (the program in bin/, the licence file); the Debian package installs `common` and
# `debian` instead, which are excluded from a plain install: the program in games/, where Debian
# keeps its games, and the copyright file and changelog Debian asks for.
set(GREVO_DEBIAN_PREFIX /usr)
set(GREVO_DEBIAN_GAMESDIR games)

# Grevo has no mail address of its own yet: the default names a host under the reserved top-level
# domain .invalid, which never resolves, rather than a domain nobody holds. Whoever publishes the
# package sets a real one.
set(GREVO_PACKAGE_MAINTAINER "The Grevo developers <developers@grevo.invalid>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")
