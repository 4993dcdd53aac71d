# Writes the site's page.css: the rule that pagelook.cpp prints from the game's values, then the
# page's own stylesheet. In: GREVO_EMULATOR, GREVO_LOOK (the printing program), GREVO_STYLE
# (page.css in the sources), GREVO_OUTPUT.
execute_process(COMMAND ${GREVO_EMULATOR} ${GREVO_LOOK}
    OUTPUT_VARIABLE look COMMAND_ERROR_IS_FATAL ANY)
file(READ ${GREVO_STYLE} style)
file(WRITE ${GREVO_OUTPUT} "${look}${style}")
