# A Debian changelog's date as seconds since 1970, the way dpkg-parsechangelog reads its
# Timestamp: from the trailer line of the newest entry (" -- Name <mail>  Tue, 22 Dec 2026
# 12:00:00 +0000").

# in: the changelog; out: in `variable`, the seconds.
function(grevo_changelog_epoch changelog variable)
    file(READ ${changelog} text)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT text MATCHES "\n -- [^\n]*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])")
        message(FATAL_ERROR "${changelog} has no trailer line with a date")
    endif()
    set(sign ${CMAKE_MATCH_7})
    list(FIND months ${CMAKE_MATCH_2} month)
    if(month EQUAL -1)
        message(FATAL_ERROR "${changelog}: no month \"${CMAKE_MATCH_2}\"")
    endif()
    math(EXPR month "${month} + 1")
    set(year ${CMAKE_MATCH_3})
    foreach(name_group day:1 hour:4 minute:5 second:6 offset_hours:8 offset_minutes:9)
        string(REPLACE ":" ";" name_group ${name_group})
        list(GET name_group 0 name)
        list(GET name_group 1 group)
        set(${name} "${CMAKE_MATCH_${group}}")
    endforeach()
    # math() would read a leading zero as octal.
    foreach(name day hour minute second offset_hours offset_minutes)
        string(REGEX REPLACE "^0+([0-9])" "\\1" ${name} "${${name}}")
    endforeach()

    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted in eras of
    # 400 years from a year that starts in March, so that a leap day ends its year.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR shifted "${month} + 9")
    else()
        math(EXPR shifted "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
        "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR seconds "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} \
${sign} -1 * (${offset_hours} * 3600 + ${offset_minutes} * 60)")
    set(${variable} ${seconds} PARENT_SCOPE)
endfunction()
