# Writes the site's worker, sw.js, from its template: the names, sizes and SHA-256 of the files it
# keeps, which the worker keeps beside them as the build's record, and the build's name, a hash of
# that listing and of the worker's own code, so that any change to any of them makes a build whose
# kept files stay apart from every other build's, and so that any worker can tell a build's own
# record from a damaged one.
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
    file(SIZE "${GREVO_SITE}/${name}" size)
    file(SHA256 "${GREVO_SITE}/${name}" hash)
    string(APPEND listing " ${name} ${size} ${hash}")
endforeach()
string(STRIP "${listing}" GREVO_LISTING)
file(SHA256 "${GREVO_WORKER}" GREVO_CODE)
string(SHA256 build "${GREVO_LISTING} ${GREVO_CODE}")
string(SUBSTRING "${build}" 0 16 GREVO_BUILD)
configure_file("${GREVO_WORKER}" "${GREVO_SITE}/sw.js" @ONLY)
