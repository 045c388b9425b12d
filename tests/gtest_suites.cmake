# SPDX-License-Identifier: MIT
# Writes a ctest file with one test per test suite of a GoogleTest
# program: run after the program is built (tests/CMakeLists.txt).
#
#   cmake -DPROGRAM=EXE [-DEXCLUDE=FILTER] [-DPREFIX=PREFIX] -DDIR=WORKDIR -DOUT=FILE -P gtest_suites.cmake
#
# Each test runs in WORKDIR the suite's tests but those EXCLUDE matches (a
# GoogleTest filter), in one process, and is named PREFIX and the suite's
# name.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=*-${EXCLUDE}" OUTPUT_VARIABLE listing
                RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(count 0)
foreach(line IN LISTS lines)
  # A suite's line: its name and a dot, at the start (a typed suite's
  # parameter follows after a '#').
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite ${CMAKE_MATCH_1})
    set(name ${PREFIX}${suite})
    string(APPEND content "add_test([=[${name}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${suite}.*-${EXCLUDE}]=])\n"
           "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${DIR}]=])\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUT}" "${content}")
