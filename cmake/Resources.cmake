# orv_add_resources(<target> ENTRIES <TYPE>:<id>:<file>...)
#
# Packs the files at build time into a resource directory that <target>
# carries as an ELF note (orvcom/resources.h reads it). Relative files are
# taken from the current source folder. A target may be given resources by
# several calls; every type and id must stay unique across them.
function(orv_add_resources target)
    cmake_parse_arguments(ARG "" "" "ENTRIES" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_ENTRIES)
        message(FATAL_ERROR "orv_add_resources(${target} ENTRIES <TYPE>:<id>:<file>...)")
    endif()
    set(entries)
    set(files)
    foreach(entry IN LISTS ARG_ENTRIES)
        if(NOT entry MATCHES "^([A-Za-z0-9_]+):([0-9]+):(.+)$")
            message(FATAL_ERROR "orv_add_resources(${target}): '${entry}' is not <TYPE>:<id>:<file>")
        endif()
        set(type ${CMAKE_MATCH_1})
        set(id ${CMAKE_MATCH_2})
        cmake_path(ABSOLUTE_PATH CMAKE_MATCH_3 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                   OUTPUT_VARIABLE file)
        list(APPEND entries "${type}:${id}:${file}")
        list(APPEND files ${file})
    endforeach()
    get_property(sets TARGET ${target} PROPERTY ORV_RESOURCE_SETS)
    if(NOT sets)
        set(sets 0)
    endif()
    math(EXPR sets "${sets} + 1")
    set_property(TARGET ${target} PROPERTY ORV_RESOURCE_SETS ${sets})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources_${sets}.cpp)
    add_custom_command(OUTPUT ${output}
        COMMAND orv_pack_resources ${output} ${entries}
        DEPENDS orv_pack_resources ${files}
        COMMENT "Packing resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
