#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Footprint of a firmware image: flash taken by code, fonts and images,
# static RAM (.data + .bss), the stack and the heap left between the
# stack's top and the end of RAM, what takes the static RAM, and a table
# of every font and image the image holds, the built-in ones and the
# application's own alike.
#
# A font or an image is a record NAME (ZR_Font, ZR_Image) with its pixel
# table NAME_Table, as tools/fontgen and tools/png2kova write them: a
# record NAME_Image is an image, any other such pair a font.
#
#   tools/footprint.sh IMAGE.elf [TOOL_PREFIX]    (TOOL_PREFIX: arm-none-eabi-)
set -euo pipefail

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 IMAGE.elf [TOOL_PREFIX]" >&2
  exit 2
fi
elf=$1
nm="${2:-arm-none-eabi-}nm"

# Symbol table: address, size, type, name (sizes in hex; C++ names kept raw).
symbols=$("$nm" -S "$elf")
addr() { echo "$symbols" | awk -v s="$1" '$NF == s { print "0x" $1; exit }'; }
# Sum of the sizes of the symbols whose name matches a regular expression.
sum() {
  local n=0 size
  for size in $(echo "$symbols" | awk -v re="$1" 'NF == 4 && $4 ~ re { print $2 }'); do n=$((n + 0x$size)); done
  echo "$n"
}

flash_start=0x08000000
sidata=$(addr _sidata)
sdata=$(addr _sdata)
edata=$(addr _edata)
sbss=$(addr _sbss)
ebss=$(addr _ebss)
stack=$(addr pulStack)
end=$(addr _end)
eram=$(addr _eram)

data=$((edata - sdata))
bss=$((ebss - sbss))
flash=$((sidata - flash_start + data))
# The tables with their record: "font|image SIZE NAME", largest first.
tables=$(echo "$symbols" | awk '
  NF == 4 { size[$4] = $2; type[$4] = $3 }
  END {
    for (s in size) {
      if (s !~ /_Table$/ || type[s] !~ /^[rRdD]$/) continue
      base = substr(s, 1, length(s) - 6)
      if (!(base in size)) continue
      print (base ~ /_Image$/ ? "image" : "font"), size[s], base
    }
  }' | while read -r kind size name; do echo "$kind $((0x$size)) $name"; done | sort -k2,2nr -k3)
kind_sum() { echo "$tables" | awk -v k="$1" '$1 == k { n += $2 } END { print n + 0 }'; }
fonts=$(kind_sum font)
images=$(kind_sum image)
code=$((sidata - flash_start - fonts - images))

printf 'flash  %7d bytes in all: code and constants %d, fonts %d, images %d, initial data %d\n' \
  "$flash" "$code" "$fonts" "$images" "$data"
printf 'RAM    %7d bytes static (.data %d + .bss %d, ending at 0x%08x), stack %d, heap left %d (0x%08x..0x%08x)\n' \
  $((data + bss)) "$data" "$bss" "$ebss" $((end - stack)) $((eram - end)) "$end" "$eram"

# The largest static variables: the widget registries and the window table.
echo "largest static variables:"
echo "$symbols" | awk 'NF == 4 && $3 ~ /^[BbDd]$/ && $4 != "pulStack" { print $2, $4 }' |
  while read -r size name; do printf '  %6d %s\n' $((0x$size)) "$name"; done | sort -rn | head -8

# Each font and image table, as the image links them.
for kind in font image; do
  echo "${kind}s:"
  rows=$(echo "$tables" | awk -v k="$kind" '$1 == k { printf "  %6d %s\n", $2, $3 }')
  if [ -n "$rows" ]; then echo "$rows"; else echo "  (none)"; fi
done
