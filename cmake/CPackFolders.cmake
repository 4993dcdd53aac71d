# Run by cpack once the package's tree is installed, before it is packed: the installed folders
# are made rwxr-xr-x, as in every Debian package. CMake makes them with the modes the umask leaves
# them, so a build under umask 077 would pack folders no user but root could enter.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER folders EXCLUDE REGEX "^$")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder} AND NOT IS_SYMLINK ${folder})
        file(CHMOD ${folder} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
             GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
