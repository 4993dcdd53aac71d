# Configure stops with one sentence naming the Debian package when a tool that cuts the labels'
# face is missing: a Python without fontTools, then one with fontTools but without brotli; and
# goes on with Debian's own Python, which has both.
#
# Usage: cmake -DSOURCE=REPOSITORY -DWORK=FOLDER -P face_tools.cmake
file(MAKE_DIRECTORY ${WORK})
foreach(case IN ITEMS "fontTools|python3-fonttools" "brotli|python3-brotli")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 module)
    list(GET case 1 package)
    # Debian's Python, but refusing to import the one module.
    set(python ${WORK}/python-without-${module})
    file(WRITE ${python}
        "#!/bin/sh\ncase \"$2\" in *${module}*) exit 1 ;; esac\nexec /usr/bin/python3 \"$@\"\n")
    file(CHMOD ${python} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DGREVO_PYTHON=${python} -P ${SOURCE}/cmake/LabelFace.cmake
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(FATAL_ERROR "Without ${module} configure went on.")
    endif()
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(NOT output MATCHES "cut with Debian's ${package}, which is not installed; scripts/bootstrap")
        message(FATAL_ERROR "Without ${module} configure said: ${output}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -P ${SOURCE}/cmake/LabelFace.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "With every tool there configure stopped: ${output}")
endif()
