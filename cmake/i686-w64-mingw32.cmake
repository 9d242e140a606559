# Cross build for 32-bit Windows with mingw-w64: the DLLs that 32-bit hosts
# load.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ORV_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
