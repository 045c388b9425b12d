# SPDX-License-Identifier: MIT
# cmake -DINPUT=<script> -DNAME=<name> -DOUTPUT=<file.cpp> -P KovaEmbedScript.cmake
#
# Writes the C++ source that defines SIM_DEFAULT_SCRIPT (sim/sim_script.h):
# the bytes of the touch script INPUT, under the file name NAME that the
# script's messages give. kova_add_sim_app runs it at build time whenever
# the script changes.
foreach(var INPUT NAME OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "KovaEmbedScript: ${var} is required")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")

file(WRITE "${OUTPUT}"
  "// Generated at build time by cmake/KovaEmbedScript.cmake from ${NAME}; do not edit.\n"
  "#include \"sim_script.h\"\n\n"
  "namespace {\nconst char TEXT[] = {\n    ${bytes}0x00};\n}  // namespace\n\n"
  "const sim_embedded_script_t SIM_DEFAULT_SCRIPT = {\"${NAME}\", TEXT, ${size}};\n")
