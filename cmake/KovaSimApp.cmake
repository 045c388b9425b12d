# kova_add_sim_app(NAME MAIN <main.cpp> [SOURCES <file>...] [LIBRARIES <target>...])
#
# Builds an application for the simulated board as the program NAME. The
# application's MAIN source is compiled unchanged, with `main` renamed to
# `kova_app_main`; the simulator front end (kova_simfront) brings the
# program's own main, which reads the command line, powers the board and
# then calls the application's main. SOURCES are the application's other
# files, LIBRARIES anything else it links (the KOVA library comes with the
# front end).
function(kova_add_sim_app name)
  cmake_parse_arguments(PARSE_ARGV 1 APP "" "MAIN" "SOURCES;LIBRARIES")
  if(NOT APP_MAIN)
    message(FATAL_ERROR "kova_add_sim_app(${name}): MAIN <file> is required")
  endif()
  if(APP_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kova_add_sim_app(${name}): unexpected arguments ${APP_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${APP_MAIN} ${APP_SOURCES})
  set_property(SOURCE ${APP_MAIN} TARGET_DIRECTORY ${name} APPEND PROPERTY COMPILE_DEFINITIONS main=kova_app_main)
  target_link_libraries(${name} PRIVATE kova_simfront ${APP_LIBRARIES})
endfunction()
