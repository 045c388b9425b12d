#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds png2kova and btnface and regenerates the committed pictures:
# lib/pictures/btn1.png and btn2.png (button faces) and the RGB565 tables
# lib/pictures/btn1_image.cpp, btn2_image.cpp and emo2_image.cpp.
#
#   tools/regenerate_images.sh [BUILD_DIR]     (default: build/tools)
#
# The outputs are deterministic; after a run `git status` shows no change
# unless a tool or a command below changed.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$repo/build/tools}
mkdir -p "$build"
build=$(cd "$build" && pwd)

for tool in png2kova btnface; do
  cmake -S "$repo/tools/$tool" -B "$build/$tool" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build/$tool" >/dev/null
done
png2kova=$build/png2kova/png2kova
btnface=$build/btnface/btnface

# Relative paths, so that the headers of the tables do not depend on where
# the repository is checked out.
cd "$repo"
set -x
"$btnface" lib/pictures/btn1.png D02020
"$btnface" lib/pictures/btn2.png 20A020
"$png2kova" lib/pictures/btn1.png lib/pictures/btn1_image.cpp Btn1 \
  --source-note "Drawn by tools/btnface: btnface lib/pictures/btn1.png D02020 (red face, white plus)"
"$png2kova" lib/pictures/btn2.png lib/pictures/btn2_image.cpp Btn2 \
  --source-note "Drawn by tools/btnface: btnface lib/pictures/btn2.png 20A020 (green face, white plus)"
# The centre of the square photograph would cut off the top of the head;
# the 4:3 crop starts at the top edge and keeps the face in the middle.
"$png2kova" /usr/lib/python3/dist-packages/skimage/data/astronaut.png lib/pictures/emo2_image.cpp Emo2 \
  --crop 56,0,400,300 --size 160x120 \
  --source-note "From Debian package python3-skimage; NASA photograph of astronaut Eileen Collins, public domain"
