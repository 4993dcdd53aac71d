# The AppStream metadata names no address unless it is given a home page; given one, it names it
# and the screenshots under it, and both forms pass AppStream's validator offline.
# cmake -DOUT=<scratch dir> -DVERSION=<release> -P metainfo_links.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/metainfo.cmake)

file(REMOVE_RECURSE ${OUT})
set(homepage "https://example.org/grevo")
set(failures "")
foreach(form without with)
    set(given "")
    if(form STREQUAL with)
        set(given ${homepage})
    endif()
    set(file ${OUT}/${form}/${GREVO_APP_ID}.metainfo.xml)
    grevo_write_metainfo(${file} ${VERSION} "${given}")

    execute_process(COMMAND appstreamcli validate --no-net ${file}
        RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(NOT result EQUAL 0)
        string(APPEND failures "${form} a home page, the validator says:\n${report}\n")
    endif()

    file(READ ${file} text)
    string(REGEX MATCHALL "<url[^>]*>[^<]*</url>|<image>[^<]*</image>" addresses "${text}")
    if(form STREQUAL without)
        set(expected "")
    else()
        set(expected "<url type=\"homepage\">${homepage}</url>"
            "<image>${homepage}/docs/screenshot-play.png</image>"
            "<image>${homepage}/docs/screenshot-start.png</image>")
    endif()
    if(NOT "${addresses}" STREQUAL "${expected}")
        string(APPEND failures
            "${form} a home page, the addresses are \"${addresses}\", not \"${expected}\"\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
