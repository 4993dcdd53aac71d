# The same program and package from one commit, wherever and whenever it is built: the build's
# folders are left out of the debug information (from which the program's build ID is made), and
# the files the build generates carry the package's date rather than the time of the build.
# cmake/Packaging.cmake does the same for the package.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake)

# The newest entry of the changelog dates the package, as Debian's own tools date one.
grevo_changelog_epoch(${PROJECT_SOURCE_DIR}/data/debian/changelog.in GREVO_SOURCE_DATE_EPOCH)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/data/debian/changelog.in)

# The build folder may lie inside the source folder: the map given last wins, so it comes second.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# Qt's resource compiler writes each file's time into the program unless it is given a date.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${GREVO_SOURCE_DATE_EPOCH}")
