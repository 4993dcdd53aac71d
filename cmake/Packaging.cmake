# The Debian package, in Debian's layout (cmake/Debian.cmake): `cpack --preset game`, or
# `cpack --config <build>/CPackConfig.cmake` from anywhere. Its dependencies come from the
# libraries the program links, the two it loads when it looks for pads, and the font its labels
# fall back to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grevo)
set(CPACK_PACKAGE_VENDOR "The Grevo developers")
set(CPACK_PACKAGE_CONTACT "${GREVO_PACKAGE_MAINTAINER}")
# Two packages: the desktop game, and the game in a terminal, grevo-terminal, which a server
# without a display or Qt installs alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};grevo;ALL;/")
set(CPACK_COMPONENTS_ALL common debian terminal-manual terminal-debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENT_COMMON_GROUP game)
set(CPACK_COMPONENT_DEBIAN_GROUP game)
set(CPACK_COMPONENT_TERMINAL-MANUAL_GROUP terminal)
set(CPACK_COMPONENT_TERMINAL-DEBIAN_GROUP terminal)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME grevo)
set(CPACK_DEBIAN_TERMINAL_PACKAGE_NAME grevo-terminal)
set(CPACK_DEBIAN_TERMINAL_PACKAGE_DEPENDS "")
# Each package's description follows the summary both share.
set(CPACK_DEBIAN_TERMINAL_DESCRIPTION [[
Grevo in a terminal, at home or over SSH, with no display and no Qt: the
field in half blocks, in 24-bit, 256 or 16 colours or none.]])
set(CPACK_PACKAGING_INSTALL_PREFIX ${GREVO_DEBIAN_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: steer a line that never shrinks")
# Debian shows the description in lines of at most 80 characters, each after a space.
set(CPACK_PACKAGE_DESCRIPTION [[
Grevo is a one-player arcade game. You steer a line across a walled field
with the arrow keys; it never shrinks, and running into a wall, the trail or
an obstacle ends the game. Every 1000 cells complete a level, and the
obstacles come faster.]])
set(CPACK_DEBIAN_GAME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package and CPack's scratch files go under the build, wherever cpack is run from.
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GREVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GREVO_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where Arial Black is missing the labels are drawn in Lato Black Italic; without Lato they would
# fall back to a face neither heavy nor italic enough.
# libudev and libevdev are loaded once the window is on the screen (window/pads/padlibraries.cpp),
# so the shared libraries' scan does not see them: the versions are the oldest that have every call
# the pads make.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-lato, libudev1 (>= 183), libevdev2 (>= 0.9.1)")
# Qt's Wayland platform, without which the game runs through Xwayland on a Wayland desktop.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS qt6-wayland)
# The same package from one commit wherever, whenever and under whatever umask it is built
# (cmake/Reproducible.cmake makes the program the same).
set(CPACK_GREVO_SOURCE_DATE_EPOCH ${GREVO_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackDate.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackFolders.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebMembers.cmake)
include(CPack)
