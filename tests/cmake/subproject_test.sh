#!/usr/bin/env bash
# KOVA as a CMake subproject: configures the consumer project next to this
# script in a fresh build directory (it takes KOVA with add_subdirectory),
# builds its screen program with warnings as errors and runs it.
#
#   tests/cmake/subproject_test.sh CMAKE C_COMPILER CXX_COMPILER BUILD_DIR
set -eu

[ $# -eq 4 ] || { echo "usage: $0 CMAKE C_COMPILER CXX_COMPILER BUILD_DIR" >&2; exit 2; }
cmake=$1 cc=$2 cxx=$3 build=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)

rm -rf "$build"
mkdir -p "$build"
"$cmake" -S "$here/consumer" -B "$build" -DKOVA_SOURCE_DIR="$repo" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; echo "FAIL the consumer project does not configure"; exit 1; }
"$cmake" --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 ||
  { cat "$build/build.log"; echo "FAIL the consumer project does not build"; exit 1; }
"$build/button_screen" "$build/button_screen.png" || { echo "FAIL the screen program's screen is wrong"; exit 1; }
echo "PASS consumer built with add_subdirectory, screen at $build/button_screen.png"
