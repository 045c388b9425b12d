# SPDX-License-Identifier: MIT
# Install rules and the CMake package. `cmake --install BUILD --prefix P`
# puts into P:
#   include/kova/          the library's, the peripheral layer's, the device facts' headers,
#                          kova_version.h and, on the host, the simulator's
#   include/kova/host|chip the board's own headers of this build
#   lib/kova/host|fw/      the libraries, each board's display-controller objects in
#                          lcd/<board>/ and, on the chip, the boot objects in boot/
#   share/kova/            the linker script and tools/footprint.sh (firmware build)
#   bin/kovagen            screen descriptions to builders (host build), which
#                          kova_add_screen runs for either build of the prefix
#   lib/cmake/KOVA/        the package: find_package(KOVA) gives kova::host and
#                          kova_add_sim_app (host build) or kova::fw, kova::boot and
#                          kova_add_firmware (cross build), kova::pictures and
#                          kova_add_screen with the host build's kova::kovagen;
#                          kova::host / kova::fw are the library on the board this
#                          build's KOVA_BOARD names, kova::host_<board> /
#                          kova::fw_<board> on each board of the tree
# A host and a firmware build may be installed into the same prefix: the
# package picks the one that matches the consumer's build.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(kova_pkg ${CMAKE_INSTALL_LIBDIR}/cmake/KOVA)
if(CMAKE_CROSSCOMPILING)
  set(kova_flavor fw)
else()
  set(kova_flavor host)
endif()
# The library of this build and, for each board, its display-controller
# objects (an object library, installed as its objects) and the target that
# links both, as lib/CMakeLists.txt builds them.
set(kova_library_targets ${KOVA_LIBRARY} kova_${kova_flavor})
foreach(board ${KOVA_BOARDS})
  list(APPEND kova_library_targets kova_${kova_flavor}_${board})
  install(TARGETS kova_lcd_${kova_flavor}_${board} EXPORT KovaTargets
          OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/kova/${kova_flavor}/lcd/${board})
endforeach()
file(GLOB kova_headers CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/lib/*.h ${PROJECT_SOURCE_DIR}/lib/gui/*.h ${PROJECT_SOURCE_DIR}/lib/devices/*.h
  ${PROJECT_SOURCE_DIR}/platform/include/*.h)
install(FILES ${kova_headers} ${PROJECT_BINARY_DIR}/include/kova_version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kova)

if(CMAKE_CROSSCOMPILING)
  file(GLOB kova_board_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/chip/*.h)
  install(FILES ${kova_board_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kova/chip)
  install(TARGETS ${kova_library_targets} kova_pictures kova_boot EXPORT KovaTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}/kova/fw
          OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/kova/fw/boot)
  install(FILES ${PROJECT_SOURCE_DIR}/cmsis_boot/stm32f4_flash.ld ${PROJECT_SOURCE_DIR}/tools/footprint.sh
          DESTINATION ${CMAKE_INSTALL_DATADIR}/kova)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/KovaFirmware.cmake ${PROJECT_SOURCE_DIR}/cmake/KovaBuildFlags.cmake
          DESTINATION ${kova_pkg})
else()
  file(GLOB kova_board_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/host/*.h)
  file(GLOB kova_sim_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sim/sim_*.h)
  install(FILES ${kova_board_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kova/host)
  install(FILES ${kova_sim_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kova)
  install(TARGETS ${kova_library_targets} kova_sim_models kova_sanitize kova_pictures kova_sim_script
                  kova_sim_click kova_simfront
          EXPORT KovaTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}/kova/host)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/KovaSimApp.cmake ${PROJECT_SOURCE_DIR}/cmake/KovaEmbedScript.cmake
          DESTINATION ${kova_pkg})
  # kovagen in a file of its own, which the firmware package reads too.
  install(TARGETS kovagen EXPORT KovaToolTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(EXPORT KovaToolTargets NAMESPACE kova:: DESTINATION ${kova_pkg} FILE KovaToolTargets.cmake)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/arm-none-eabi.cmake ${PROJECT_SOURCE_DIR}/cmake/KovaScreen.cmake
        DESTINATION ${kova_pkg})
if(kova_flavor STREQUAL "fw")
  install(EXPORT KovaTargets NAMESPACE kova:: DESTINATION ${kova_pkg} FILE KovaFwTargets.cmake)
else()
  install(EXPORT KovaTargets NAMESPACE kova:: DESTINATION ${kova_pkg} FILE KovaHostTargets.cmake)
endif()

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KOVAConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KOVAConfig.cmake INSTALL_DESTINATION ${kova_pkg})
# Any architecture: the firmware package is found from a host CMake run too.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KOVAConfigVersion.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/KOVAConfig.cmake ${PROJECT_BINARY_DIR}/KOVAConfigVersion.cmake
        DESTINATION ${kova_pkg})
