# Run by cpack on the packages it made: CPack gives the three members of a .deb's outer archive
# the modes of its scratch files, which follow the umask; dpkg-deb writes them rw-r--r--, as every
# member is written here. An ar member's header is 60 characters: its mode is the 8 from the 40th,
# its size the 10 from the 48th, and its data is padded to an even length.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE ${deb} size)
    set(mode_file ${deb}.mode)
    file(WRITE ${mode_file} "100644  ")
    # After the archive's magic "!<arch>\n".
    set(header 8)
    while(header LESS size)
        file(READ ${deb} fields OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${fields}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_at "${header} + 40")
        execute_process(
            COMMAND dd if=${mode_file} of=${deb} bs=1 seek=${mode_at} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE ${mode_file})
endforeach()
