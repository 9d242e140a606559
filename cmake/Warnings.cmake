# The system's interfaces on Windows declare no destructor, protected or virtual.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Werror
                    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<PLATFORM_ID:Windows>>>:-Wnon-virtual-dtor>)
# GCC 12's optimiser reports, at -O2 and above, string copies inside
# libstdc++ as overlapping (-Wrestrict) and the members of strings built in
# aggregate initialisers as maybe uninitialised; both reports are about the
# library's inlined code, so they stay warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-error=restrict -Wno-error=maybe-uninitialized)
endif()
