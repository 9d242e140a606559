# orv_add_resources(<target> ENTRIES <TYPE>:<id>:<file>...)
#
# Packs the files at build time into a resource directory that <target>
# carries as an ELF note (orvcom/resources.h reads it). Relative files are
# taken from the current source folder. A target may be given resources by
# several calls; every type and id must stay unique across them.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceEntries.cmake)

function(orv_add_resources target)
    cmake_parse_arguments(ARG "" "" "ENTRIES" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_ENTRIES)
        message(FATAL_ERROR "orv_add_resources(${target} ENTRIES <TYPE>:<id>:<file>...)")
    endif()
    set(entries)
    set(files)
    foreach(entry IN LISTS ARG_ENTRIES)
        orv_resource_entry(${target} ${entry})
        list(APPEND entries "${entry_type}:${entry_id}:${entry_file}")
        list(APPEND files ${entry_file})
    endforeach()
    orv_next_resource_set(${target} sets)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources_${sets}.cpp)
    add_custom_command(OUTPUT ${output}
        COMMAND orv_pack_resources ${output} ${entries}
        DEPENDS orv_pack_resources ${files}
        COMMENT "Packing resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
