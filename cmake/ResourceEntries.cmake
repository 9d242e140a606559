# What both targets' orv_add_resources share.

# orv_resource_entry(<target> <entry>): splits <TYPE>:<id>:<file> into entry_type,
# entry_id and entry_file (absolute, relative ones taken from the current
# source folder) in the caller's scope.
function(orv_resource_entry target entry)
    if(NOT entry MATCHES "^([A-Za-z0-9_]+):([0-9]+):(.+)$")
        message(FATAL_ERROR "orv_add_resources(${target}): '${entry}' is not <TYPE>:<id>:<file>")
    endif()
    cmake_path(ABSOLUTE_PATH CMAKE_MATCH_3 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
               OUTPUT_VARIABLE file)
    set(entry_type ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(entry_id ${CMAKE_MATCH_2} PARENT_SCOPE)
    set(entry_file ${file} PARENT_SCOPE)
endfunction()

# orv_next_resource_set(<target> <variable>): the number of this call for
# <target>, so that several calls give several generated files.
function(orv_next_resource_set target variable)
    get_property(sets TARGET ${target} PROPERTY ORV_RESOURCE_SETS)
    if(NOT sets)
        set(sets 0)
    endif()
    math(EXPR sets "${sets} + 1")
    set_property(TARGET ${target} PROPERTY ORV_RESOURCE_SETS ${sets})
    set(${variable} ${sets} PARENT_SCOPE)
endfunction()
