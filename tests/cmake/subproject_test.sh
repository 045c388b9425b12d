#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# KOVA as a CMake subproject: configures the consumer project next to this
# script in fresh build directories (it takes KOVA with add_subdirectory),
# builds its screen program with warnings as errors and runs it: once
# plain, once with -DKOVA_SANITIZE=ON, where the sanitizers must reach the
# consumer's own code and link with the library; beside it, builders that
# the subproject's kovagen writes from a screen description.
#
#   tests/cmake/subproject_test.sh CMAKE C_COMPILER CXX_COMPILER BUILD_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 4 "CMAKE C_COMPILER CXX_COMPILER BUILD_DIR" "$@"
cmake=$1 cc=$2 cxx=$3 build=$4
repo=$(cd "$here/../.." && pwd)

# consumer NAME DIR ARGS...: configures the consumer into DIR (emptied
# first) with ARGS, builds it and runs its screen program; the logs stay
# in DIR. Returns non-zero when a step fails.
consumer() {
  local name=$1 dir=$2
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir"
  if ! "$cmake" -S "$here/consumer" -B "$dir" -DKOVA_SOURCE_DIR="$repo" -DCMAKE_C_COMPILER="$cc" \
      -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug "$@" >"$dir/configure.log" 2>&1; then
    fail "$name consumer configures" "$(tail -20 "$dir/configure.log")"
    return 1
  fi
  if ! "$cmake" --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1; then
    fail "$name consumer builds" "$(grep -m5 -E 'error|undefined reference' "$dir/build.log")"
    return 1
  fi
  local out
  if ! out=$("$dir/button_screen" "$dir/button_screen.png" 2>&1); then
    fail "$name consumer's screen" "$out"
    return 1
  fi
  pass "$name consumer built with add_subdirectory and run, screen at $dir/button_screen.png"
  if [ -s "$dir/kova_screen_designer_screen/main_window.cpp" ] && [ -s "$dir/libdesigner_screen.a" ]; then
    pass "$name consumer's kova_add_screen: builders written by kovagen and compiled"
  else
    fail "$name consumer's kova_add_screen: builders written by kovagen and compiled" "$(ls "$dir")"
  fi
}

consumer plain "$build/plain"
if consumer sanitized "$build/sanitized" -DKOVA_SANITIZE=ON; then
  # The consumer's own object is instrumented, not only linked with the runtime.
  obj=$(find "$build/sanitized/CMakeFiles" -name 'button_screen.cpp.o')
  if nm "$obj" | grep -q '__asan_'; then
    pass "the sanitizers reach the consumer's own code"
  else
    fail "the sanitizers reach the consumer's own code" "no __asan_ reference in $obj"
  fi
fi

finish
