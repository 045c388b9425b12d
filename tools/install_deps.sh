#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing KOVA
# needs, skipping what is already there. Run as root or with sudo.
set -euo pipefail

packages=(
  cmake make g++                       # host build
  ccache                               # the tests that build the library again compile each source once
  libgtest-dev                         # tests
  libbenchmark-dev                     # the simulator's benchmark (make bench)
  libpng-dev                           # PNG output of the simulated display, image tools
  libfreetype-dev fonts-liberation2    # font generator and the built-in fonts' source
  fonts-dejavu-core                    # the font the generator's test makes a font from
  libsdl2-dev libx11-dev               # simulator window; the window test's close helper
  xvfb xauth xdotool                   # window test under a virtual X server
  gcc-arm-none-eabi libnewlib-arm-none-eabi libstdc++-arm-none-eabi-newlib  # firmware
  libunicorn-dev pkg-config            # the emulated chip that runs the firmware image
  clang libclang-rt-14-dev             # fuzz targets: clang with libFuzzer and the sanitizer runtimes
  emscripten                           # the WebAssembly page (make web)
  chromium                             # the page's browser tests (headless)
)
# The browser tests' driver (puppeteer-core) comes from npm; a node that
# brings its own npm needs no Debian one.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
