# What the page's labels' face is cut from and with: Lato Black Italic and its licence from
# Debian's fonts-lato, and Debian's fonttools and brotli. The browser build stops at configure
# time when one is missing; the native build, which builds the site for the browser tests, adds
# the package to the one line that names everything the tests lack.

# in: the Debian package that is missing, and the sentence that says so where nothing collects them.
macro(grevo_label_face_missing package sentence)
    if(COMMAND grevo_missing)
        grevo_missing(${package})
    else()
        message(FATAL_ERROR "${sentence}")
    endif()
endmacro()

find_file(GREVO_LABEL_FONT Lato-BlackItalic.ttf
    PATHS /usr/share/fonts/truetype/lato NO_CMAKE_FIND_ROOT_PATH)
find_file(GREVO_LABEL_FONT_LICENCE copyright
    PATHS /usr/share/doc/fonts-lato NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT GREVO_LABEL_FONT OR NOT GREVO_LABEL_FONT_LICENCE)
    grevo_label_face_missing(fonts-lato "The page ships Lato Black Italic and its licence from \
Debian's fonts-lato, which is not installed; scripts/bootstrap installs it.")
endif()
# The face is cut down with Debian's fonttools and packed as WOFF2 with its brotli, both run by
# Debian's own Python, which is where its packages install them.
find_program(GREVO_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GREVO_PYTHON)
    grevo_label_face_missing(python3 "The page's face is cut with Debian's python3, which is not \
installed; scripts/bootstrap installs it.")
else()
    foreach(needed IN ITEMS "fontTools|python3-fonttools" "brotli|python3-brotli")
        string(REPLACE "|" ";" needed "${needed}")
        list(GET needed 0 module)
        list(GET needed 1 package)
        execute_process(COMMAND ${GREVO_PYTHON} -c "import ${module}"
            RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
        if(missing)
            grevo_label_face_missing(${package} "The page's face is cut with Debian's ${package}, \
which is not installed; scripts/bootstrap installs it.")
        endif()
    endforeach()
endif()
