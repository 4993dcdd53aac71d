# Writes the site's worker, sw.js, from its template: the names and SHA-256 of the files it keeps,
# and the build's name, a hash of all of them and of the worker's own code, so that any change to
# any of them makes a build whose kept files stay apart from every other build's.
#
# Usage: cmake -DGREVO_SITE=DIR -DGREVO_KEPT=name,name,… -DGREVO_WORKER=web/sw.js
#            -P web/keep.cmake
# with the names relative to DIR; writes DIR/sw.js.
foreach(input GREVO_SITE GREVO_KEPT GREVO_WORKER)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "keep.cmake needs -D${input}=…")
    endif()
endforeach()

string(REPLACE "," ";" names "${GREVO_KEPT}")
set(listing "")
foreach(name IN LISTS names)
    # The worker reads the listing as words in a quoted string.
    if(name MATCHES "[ '\"\\\\]")
        message(FATAL_ERROR
            "keep.cmake: the kept file name \"${name}\" holds a space, quote or backslash")
    endif()
    file(SHA256 "${GREVO_SITE}/${name}" hash)
    string(APPEND listing " ${name} ${hash}")
endforeach()
string(STRIP "${listing}" GREVO_LISTING)
file(SHA256 "${GREVO_WORKER}" code)
string(SHA256 build "${GREVO_LISTING} ${code}")
string(SUBSTRING "${build}" 0 16 GREVO_BUILD)
configure_file("${GREVO_WORKER}" "${GREVO_SITE}/sw.js" @ONLY)
