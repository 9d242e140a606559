if(ORV_SANITIZE)
    # No vptr check: interface pointers may come from hosts and sinks written
    # in C, whose vtables carry no C++ type information.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ORV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
