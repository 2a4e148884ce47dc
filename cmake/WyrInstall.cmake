# Installing (cmake --install <build> --prefix <prefix>) puts:
#   lib/libWyrLib60.so.<version> with its soname link and development link
#   lib/libZynToolkit.so   beside the library, where the library looks for it first
#   bin/ZynViewer          finding both in ../lib
#   include/WyrLib60/      the public headers
#   lib/pkgconfig/wyrlib60.pc and lib/cmake/WyrLib60/ (find_package(WyrLib60): WyrLib60::WyrLib60)
include(CMakePackageConfigHelpers)

install(TARGETS WyrLib60 EXPORT WyrLib60Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/WyrLib60)
install(DIRECTORY ${WYRLIB_PUBLIC_INCLUDE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/WyrLib60)
if(TARGET ZynToolkit)
  install(TARGETS ZynToolkit LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
if(TARGET ZynViewer)
  file(RELATIVE_PATH viewer_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(ZynViewer PROPERTIES INSTALL_RPATH "$ORIGIN/${viewer_to_lib}")
  install(TARGETS ZynViewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(WYRLIB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/WyrLib60)
install(EXPORT WyrLib60Targets NAMESPACE WyrLib60:: DESTINATION ${WYRLIB_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/WyrLib60Config.cmake.in
                              ${PROJECT_BINARY_DIR}/cmake/WyrLib60Config.cmake
                              INSTALL_DESTINATION ${WYRLIB_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/WyrLib60ConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/WyrLib60Config.cmake
              ${PROJECT_BINARY_DIR}/cmake/WyrLib60ConfigVersion.cmake
        DESTINATION ${WYRLIB_CMAKE_DIR})

# The pkg-config file finds the prefix from its own place, so the installed tree can be moved.
set(WYRLIB_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH WYRLIB_PC_TO_PREFIX /${WYRLIB_PC_DIR} /)
string(REGEX REPLACE "/$" "" WYRLIB_PC_TO_PREFIX "${WYRLIB_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/wyrlib60.pc.in ${PROJECT_BINARY_DIR}/cmake/wyrlib60.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cmake/wyrlib60.pc DESTINATION ${WYRLIB_PC_DIR})
