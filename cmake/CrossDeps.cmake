# The third-party libraries of the Windows build, cross-built as static
# libraries for the toolchain's triple (ORV_MINGW_TRIPLE) from Debian's
# source packages by scripts/cross-deps (which does nothing when its cache
# under build/ is current). Their install prefixes go
# on the search paths, so that find_package(pugixml), find_package(GTest),
# find_package(Ogg) and find_package(Vorbis) resolve to those libraries and
# not to the build machine's. LAME and twolame install no CMake package: their
# targets are Lame::mp3lame and Twolame::twolame, below.
#
# Include it once from the top-level project after project(), when the target
# is Windows; the windows preset can do so with
#   "CMAKE_PROJECT_INCLUDE": "${sourceDir}/cmake/CrossDeps.cmake"
# Set ORV_CROSS_DEPS_DIR to use a cache folder of your own.
include_guard(GLOBAL)

set(ORV_CROSS_DEPS_DIR "${CMAKE_CURRENT_LIST_DIR}/../build/cross-deps"
    CACHE PATH "Where scripts/cross-deps keeps the cross-built libraries")
cmake_path(ABSOLUTE_PATH ORV_CROSS_DEPS_DIR NORMALIZE)

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "ORV_CROSS_DEPS_DIR=${ORV_CROSS_DEPS_DIR}"
            "${CMAKE_CURRENT_LIST_DIR}/../scripts/cross-deps" ${ORV_MINGW_TRIPLE}
    RESULT_VARIABLE cross_deps_status)
if(NOT cross_deps_status EQUAL 0)
    message(FATAL_ERROR "scripts/cross-deps failed; the Windows build has no third-party libraries")
endif()

include("${ORV_CROSS_DEPS_DIR}/${ORV_MINGW_TRIPLE}/prefixes.cmake")
foreach(prefix IN LISTS CROSS_DEPS_PREFIXES)
    # Both lists: a toolchain may confine package searches to its roots.
    list(APPEND CMAKE_PREFIX_PATH "${prefix}")
    list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()

add_library(Lame::mp3lame STATIC IMPORTED)
set_target_properties(Lame::mp3lame PROPERTIES
    IMPORTED_LOCATION "${CROSS_DEPS_PREFIX_lame}/lib/libmp3lame.a"
    INTERFACE_INCLUDE_DIRECTORIES "${CROSS_DEPS_PREFIX_lame}/include")

add_library(Twolame::twolame STATIC IMPORTED)
set_target_properties(Twolame::twolame PROPERTIES
    IMPORTED_LOCATION "${CROSS_DEPS_PREFIX_twolame}/lib/libtwolame.a"
    INTERFACE_INCLUDE_DIRECTORIES "${CROSS_DEPS_PREFIX_twolame}/include"
    # The header declares its functions as DLL imports unless told otherwise.
    INTERFACE_COMPILE_DEFINITIONS LIBTWOLAME_STATIC)
