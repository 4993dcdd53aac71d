# Writes the AppStream metadata. It names the home page, and the screenshots under it, only when
# given one: Grevo has no home page until the build is told a real address.
include(${CMAKE_CURRENT_LIST_DIR}/appid.cmake)
set(GREVO_METAINFO_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/../data)

# output: the file to write; version: the release it describes; homepage: the address, or empty.
function(grevo_write_metainfo output version homepage)
    set(PROJECT_VERSION ${version})
    set(GREVO_HOMEPAGE_URL ${homepage})
    set(GREVO_METAINFO_LINKS "")
    if(homepage)
        file(READ ${GREVO_METAINFO_TEMPLATES}/grevo.metainfo-links.xml.in links)
        string(REGEX REPLACE "\n$" "" links "${links}")
        string(CONFIGURE "${links}" GREVO_METAINFO_LINKS @ONLY)
    endif()
    configure_file(${GREVO_METAINFO_TEMPLATES}/grevo.metainfo.xml.in ${output} @ONLY)
endfunction()
