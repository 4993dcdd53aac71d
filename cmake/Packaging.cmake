# The Debian package of the installed tree: `cpack --config <build>/CPackConfig.cmake`. Its
# dependencies come from the libraries the program links.
set(GREVO_PACKAGE_MAINTAINER "The Grevo developers <developers@grevo.org>" CACHE STRING
    "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grevo)
set(CPACK_PACKAGE_VENDOR "The Grevo developers")
set(CPACK_PACKAGE_CONTACT "${GREVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: steer a line that never shrinks")
set(CPACK_PACKAGE_DESCRIPTION
    "Grevo is a one-player arcade game. You steer a line across a walled field with the arrow\n keys; it never shrinks, and running into a wall, the trail or an obstacle ends the game.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GREVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GREVO_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
