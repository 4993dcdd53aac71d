# What the tests and benchmarks need of the system. Each group says what it runs where it is
# configured; the configure then stops once, with one line naming every Debian package missing,
# rather than building tests that cannot run or leaving a group out unsaid.

# in: a Debian package that is not installed.
function(grevo_missing package)
    set_property(GLOBAL APPEND PROPERTY GREVO_MISSING_PACKAGES ${package})
endfunction()

# in: the cache variable to hold the program's path, the program, and the Debian package that
# installs it.
function(grevo_need_program variable program package)
    find_program(${variable} ${program})
    if(NOT ${variable})
        grevo_missing(${package})
    endif()
endfunction()

# in: pairs of a program that tests run from the PATH and the Debian package that installs it.
function(grevo_need_programs)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs program package)
        grevo_need_program(GREVO_PROGRAM_${program} ${program} ${package})
    endwhile()
endfunction()

# out: in `line`, the one line that says what to install, or nothing when nothing is missing.
function(grevo_missing_line line)
    get_property(missing GLOBAL PROPERTY GREVO_MISSING_PACKAGES)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing " " packages)
    if(packages)
        # The leading space keeps CMake from wrapping the line.
        set(${line} " The tests need Debian packages that are not installed; install them with \
scripts/bootstrap --tests, or: apt-get install ${packages}" PARENT_SCOPE)
    else()
        set(${line} "" PARENT_SCOPE)
    endif()
endfunction()
