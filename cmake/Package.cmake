# The installed package: find_package(Orvane) gives a host the header, the
# platform runtime (Orvane::platform) and the library (Orvane::orvcore1); a
# pkg-config file does the same for other build systems.
include(CMakePackageConfigHelpers)

set_target_properties(orvplatform PROPERTIES EXPORT_NAME platform)
set_target_properties(orvane_headers PROPERTIES EXPORT_NAME headers)

install(TARGETS orvplatform orvane_headers orvcore1
    EXPORT OrvaneTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT OrvaneTargets NAMESPACE Orvane:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfig.cmake.in [=[
@PACKAGE_INIT@
include("${CMAKE_CURRENT_LIST_DIR}/OrvaneTargets.cmake")
if(NOT TARGET Orvane::Orvane)
    add_library(Orvane::Orvane INTERFACE IMPORTED)
    set_target_properties(Orvane::Orvane PROPERTIES INTERFACE_LINK_LIBRARIES "Orvane::headers;Orvane::platform")
endif()
]=])
configure_package_config_file(${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/OrvaneConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)

configure_file(${CMAKE_CURRENT_LIST_DIR}/orvane.pc.in ${CMAKE_CURRENT_BINARY_DIR}/orvane.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
