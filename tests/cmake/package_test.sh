#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# KOVA taken as a package, both ways docs/packaging.md shows: installed
# (cmake --install of a host and a firmware build into one prefix, then
# find_package(KOVA) from the hello template) and fetched (FetchContent
# from a local archive, file://, and from a SOURCE_DIR). Each way builds
# hello for the simulated board, which runs its touch script headless,
# and for the board, whose image passes the image checks; the installed
# package builds it for the other board configuration too. The designer
# example is built the same ways, its builders made by the package's
# kovagen (installed, or built with the fetched KOVA).
#
#   tests/cmake/package_test.sh CMAKE C_COMPILER CXX_COMPILER BUILD_DIR FW_BUILD_DIR
#
# FW_BUILD_DIR is a firmware build of this tree as make firmware configures
# it (MinSizeRel, cmake/arm-none-eabi.cmake), the one the emulator's tests
# run: it is brought up to date and installed, rather than the same build
# made again here.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 5 "CMAKE C_COMPILER CXX_COMPILER BUILD_DIR FW_BUILD_DIR" "$@"
cmake=$1 cc=$2 cxx=$3 build=$4 fw=$5
repo=$(cd "$here/../.." && pwd)
jobs=3
source "$here/cmake_lib.sh"

host=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx")
prefix=$build/prefix
rm -rf "$prefix"
plain=(-DKOVA_TESTS=OFF -DKOVA_TOOLS=OFF)

# Installed: the library built once per target, both into one prefix.
installed=true
fw_ready=false
mkdir -p "$build"
if grep -q '^CMAKE_BUILD_TYPE:STRING=MinSizeRel$' "$fw/CMakeCache.txt" 2>/dev/null &&
   grep -qx "CMAKE_TOOLCHAIN_FILE:[A-Z]*=$repo/cmake/arm-none-eabi.cmake" "$fw/CMakeCache.txt" &&
   "$cmake" --build "$fw" -j "$jobs" >"$build/kova-fw.log" 2>&1; then
  fw_ready=true
  pass "KOVA (firmware) in $fw: a MinSizeRel firmware build of this tree, up to date"
else
  fail "KOVA (firmware) in $fw" "not a MinSizeRel firmware build of $repo, or it does not build: $(tail -5 "$build/kova-fw.log" 2>/dev/null)"
fi
if build "KOVA (host)" "$build/kova-host" -S "$repo" -DCMAKE_BUILD_TYPE=Release "${plain[@]}" "${host[@]}" && $fw_ready; then
  for b in "$build/kova-host" "$fw"; do
    if ! "$cmake" --install "$b" --prefix "$prefix" >"$build/install.log" 2>&1; then
      fail "KOVA installs from $b" "$(tail -5 "$build/install.log")"
      installed=false
    fi
  done
else
  installed=false
fi
if $installed; then
  pass "KOVA installs for both targets into one prefix"
  if [ -f "$prefix/include/kova/kova_version.h" ] &&
     grep -q '^#define KOVA_VERSION_STRING "[0-9]*\.[0-9]*\.[0-9]*"$' "$prefix/include/kova/kova_version.h"; then
    pass "the installed headers carry kova_version.h"
  else
    fail "the installed headers carry kova_version.h" "$(ls "$prefix/include/kova" 2>&1 | head -5)"
  fi
  # The consumer's tree is a copy away from KOVA's, so that nothing but
  # the package can reach the library.
  cp -r "$repo/examples/hello" "$tmp/hello"
  if build "hello on the installed KOVA" "$build/hello-installed" -S "$tmp/hello" -DKOVA_INSTALLED=ON \
       -DCMAKE_PREFIX_PATH="$prefix" "${host[@]}"; then
    script "hello on the installed KOVA" "$build/hello-installed/hello" "$tmp/hello/tap.txt"
  fi
  if build "hello firmware on the installed KOVA" "$build/hello-installed-fw" -S "$tmp/hello" -DKOVA_INSTALLED=ON \
       -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/KOVA/arm-none-eabi.cmake"; then
    firmware hello "$build/hello-installed-fw" LABEL LED BUTTON TEXT
    if grep -q '^fonts:' "$build/hello-installed-fw/build.log" && grep -qE '^ +[0-9]+ Arial_13x19$' "$build/hello-installed-fw/build.log"; then
      pass "the firmware link prints the image's footprint with its font tables"
    else
      fail "the firmware link prints the image's footprint with its font tables" "$(tail -12 "$build/hello-installed-fw/build.log")"
    fi
  fi
  # The designer example: kova_add_screen runs the installed kovagen, the
  # host build's, for the firmware build too.
  if [ -x "$prefix/bin/kovagen" ]; then
    pass "the host package installs kovagen"
  else
    fail "the host package installs kovagen" "no $prefix/bin/kovagen"
  fi
  cp -r "$repo/examples/designer" "$tmp/designer"
  if build "designer on the installed KOVA" "$build/designer-installed" -S "$tmp/designer" -DKOVA_INSTALLED=ON \
       -DCMAKE_PREFIX_PATH="$prefix" "${host[@]}"; then
    designer "designer on the installed KOVA" "$build/designer-installed/designer"
  fi
  if build "designer firmware on the installed KOVA" "$build/designer-installed-fw" -S "$tmp/designer" \
       -DKOVA_INSTALLED=ON -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/KOVA/arm-none-eabi.cmake"; then
    firmware designer "$build/designer-installed-fw" LABEL TEXT LISTBOX
  fi
  # Another board of the package, named by the functions' BOARD argument:
  # the image links that board's display driver and not the default's, and
  # the host program runs the same script on that board's display model.
  mkdir -p "$tmp/board"
  cp "$repo/examples/hello/main.cpp" "$tmp/board/"
  cat > "$tmp/board/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(hello_board LANGUAGES C CXX)
find_package(KOVA 1.0 REQUIRED CONFIG)
if(CMAKE_CROSSCOMPILING)
  kova_add_firmware(hello BOARD ili9341-fsmc main.cpp)
else()
  kova_add_sim_app(hello MAIN main.cpp BOARD ili9341-fsmc)
endif()
CMAKE
  if build "hello for the ili9341-fsmc board on the installed KOVA" "$build/hello-installed-board" -S "$tmp/board" \
       -DCMAKE_PREFIX_PATH="$prefix" "${host[@]}"; then
    script "hello for the ili9341-fsmc board on the installed KOVA" "$build/hello-installed-board/hello" \
      "$repo/examples/hello/tap.txt"
  fi
  if build "hello firmware for the ili9341-fsmc board on the installed KOVA" "$build/hello-installed-board-fw" \
       -S "$tmp/board" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/KOVA/arm-none-eabi.cmake"; then
    firmware hello "$build/hello-installed-board-fw" LABEL LED BUTTON TEXT
    map=$build/hello-installed-board-fw/hello.map
    if grep -q 'lcd_ili9341\.cpp\.obj' "$map" && ! grep -q 'lcd_st7783\.cpp\.obj' "$map"; then
      pass "BOARD ili9341-fsmc links that board's display driver from the package, not the default's"
    else
      fail "BOARD ili9341-fsmc links that board's display driver from the package, not the default's" \
        "$(grep -o 'lcd_[a-z0-9]*\.cpp\.obj' "$map" | sort -u | tr '\n' ' ')"
    fi
  fi
  # A prefix with only the firmware build does not pass for a host package,
  # and has no kovagen for a firmware build's kova_add_screen.
  rm -rf "$tmp/fwonly"
  if "$cmake" --install "$fw" --prefix "$tmp/fwonly" >/dev/null 2>&1; then
    refused "a host build on a firmware-only package" "$tmp/hello-nohost" "not installed from a host build" \
      -S "$tmp/hello" -DKOVA_INSTALLED=ON -DCMAKE_PREFIX_PATH="$tmp/fwonly" "${host[@]}"
    refused "kova_add_screen in a firmware build on a firmware-only package" "$tmp/designer-nohost" \
      "none was found: install KOVA's host build into $tmp/fwonly too" -S "$tmp/designer" -DKOVA_INSTALLED=ON \
      -DCMAKE_PREFIX_PATH="$tmp/fwonly" -DCMAKE_TOOLCHAIN_FILE="$tmp/fwonly/lib/cmake/KOVA/arm-none-eabi.cmake"
  fi
fi

# Fetched: the tree as an archive (what a release gives) and as a folder.
tar -C "$repo" --exclude=./build --exclude=./.git -czf "$tmp/kova.tar.gz" .
if build "hello on a fetched KOVA (file:// archive)" "$build/fetch-host" -S "$repo/tests/cmake/fetch" \
     -DKOVA_FETCH_URL="file://$tmp/kova.tar.gz" "${host[@]}"; then
  script "hello on a fetched KOVA" "$build/fetch-host/hello" "$repo/examples/hello/tap.txt"
  designer "designer on a fetched KOVA" "$build/fetch-host/designer"
fi
# The firmware build runs the kovagen that the fetched host build made.
if build "hello and designer firmware on a fetched KOVA (SOURCE_DIR)" "$build/fetch-fw" -S "$repo/tests/cmake/fetch" \
     -DKOVA_FETCH_SOURCE_DIR="$repo" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/arm-none-eabi.cmake" \
     -DKOVA_KOVAGEN="$build/fetch-host/_deps/kova-build/tools/kovagen/kovagen"; then
  firmware hello "$build/fetch-fw" LABEL LED BUTTON TEXT
  firmware designer "$build/fetch-fw" LABEL TEXT LISTBOX
fi

finish
