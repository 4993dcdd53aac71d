# The hardening Debian builds its programs with: checked string and memory calls where the
# optimiser can see the sizes, and every symbol bound at start so the relocations can be made
# read-only.

# True in the build types that optimise; only those can check calls.
set(GREVO_OPTIMISED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<${GREVO_OPTIMISED}:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
