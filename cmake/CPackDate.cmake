# Read by cpack before it packs: every time stamp in the package is the changelog's date, as
# Debian's tools take it, unless the caller gives one of their own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_GREVO_SOURCE_DATE_EPOCH})
endif()
