# The installed package: find_package(Orvane) gives a host the header, the
# platform runtime (Orvane::platform) and the library (Orvane::orvcore1); a
# pkg-config file does the same for other build systems.
#
# It holds the contract and nothing else: the host header, the platform
# declarations it stands on (valid C and C++), and the owners a C++ host uses
# (ComPtr, Bstr). Every other header of the platform stays inside the build.
include(CMakePackageConfigHelpers)

add_library(Orvane::orvcore1 ALIAS orvcore1)
set_target_properties(orvplatform PROPERTIES EXPORT_NAME platform)
set_target_properties(orvane_headers PROPERTIES EXPORT_NAME headers)

set(orv_com ${PROJECT_SOURCE_DIR}/platform/com)
# On Windows the contract is the system's, which types.h reaches.
if(WIN32)
    set(orv_contract com.h runtime.h types.h variant.h)
    list(TRANSFORM orv_contract PREPEND ${orv_com}/windows/include/orvcom/)
else()
    set(orv_contract com.h bstr.h connection_points.h contract_types.h dispatch.h error_info.h
                     runtime.h unknown.h variant.h)
    list(TRANSFORM orv_contract PREPEND ${orv_com}/linux/include/orvcom/)
endif()
install(FILES
    ${PROJECT_SOURCE_DIR}/include/orvane/orvane.h
    ${PROJECT_SOURCE_DIR}/include/orvane/orvane_members.h
    ${PROJECT_SOURCE_DIR}/include/orvane/interface_id.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvane)
install(FILES
    ${orv_com}/include/orvcom/bstr_owner.h
    ${orv_com}/include/orvcom/com_ptr.h
    ${orv_com}/include/orvcom/interface_id.h
    ${orv_com}/include/orvcom/ole_text.h
    ${orv_contract}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvcom)

install(TARGETS orvplatform orvane_headers orvcore1
    EXPORT OrvaneTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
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
