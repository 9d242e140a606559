# orv_server_exports(<target>): <target>, an in-process server DLL, exports
# the four entry points by name only, through a module-definition file. On
# 32-bit Windows a __stdcall function's symbol carries its argument bytes
# (DllGetClassObject@12); the file maps each plain name onto that symbol, so
# that the linker has nothing to guess.
function(orv_server_exports target)
    set(entry_points DllCanUnloadNow:0 DllGetClassObject:12 DllRegisterServer:0 DllUnregisterServer:0)
    set(lines)
    foreach(entry IN LISTS entry_points)
        string(REPLACE ":" ";" entry ${entry})
        list(GET entry 0 name)
        list(GET entry 1 bytes)
        if(CMAKE_SIZEOF_VOID_P EQUAL 4)
            string(APPEND lines "    ${name} = ${name}@${bytes} PRIVATE\n")
        else()
            string(APPEND lines "    ${name} PRIVATE\n")
        endif()
    endforeach()
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
    file(CONFIGURE OUTPUT ${def} CONTENT "LIBRARY ${target}.dll\nEXPORTS\n${lines}" @ONLY)
    target_sources(${target} PRIVATE ${def})
    set_target_properties(${target} PROPERTIES PREFIX "")
endfunction()
