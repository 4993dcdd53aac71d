# Compresses a file as Debian wants its manual pages and changelogs: gzip -9n, the best
# compression and no name or time stamp, so the same text always gives the same bytes.
function(grevo_gzip input output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${input} ${output}
        DEPENDS ${input} VERBATIM)
endfunction()
