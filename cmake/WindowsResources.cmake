# orv_add_resources(<target> ENTRIES <TYPE>:<id>:<file>...) for Windows: the
# entries become lines of an .rc file that windres compiles into <target>.
# STRING entries join the STRINGTABLE; an ICON is carried both as the system's
# icon and whole (ICONFILE, for presenters that read .ico bytes); a DIALOG
# description is a named type of its own (DIALOGTEXT), since DIALOG is the
# system's dialog template; other types keep their names.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceEntries.cmake)

function(orv_add_resources target)
    cmake_parse_arguments(ARG "" "" "ENTRIES" ${ARGN})
    set(strings)
    set(lines)
    foreach(entry IN LISTS ARG_ENTRIES)
        orv_resource_entry(${target} ${entry})
        if(entry_type STREQUAL "STRING")
            file(READ ${entry_file} text)
            string(REPLACE "\"" "\"\"" text "${text}")
            string(APPEND strings "    ${entry_id}, L\"${text}\"\n")
        elseif(entry_type STREQUAL "ICON")
            string(APPEND lines "${entry_id} ICON \"${entry_file}\"\n"
                                "${entry_id} ICONFILE \"${entry_file}\"\n")
        elseif(entry_type STREQUAL "DIALOG")
            string(APPEND lines "${entry_id} DIALOGTEXT \"${entry_file}\"\n")
        else()
            string(APPEND lines "${entry_id} ${entry_type} \"${entry_file}\"\n")
        endif()
    endforeach()
    set(rc "#pragma code_page(65001)\n${lines}")
    if(strings)
        string(APPEND rc "STRINGTABLE\nBEGIN\n${strings}END\n")
    endif()
    orv_next_resource_set(${target} sets)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources_${sets}.rc)
    file(WRITE ${output}.new "${rc}")
    file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
    target_sources(${target} PRIVATE ${output})
    # A library of resources alone is still archived and linked as C++.
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()
