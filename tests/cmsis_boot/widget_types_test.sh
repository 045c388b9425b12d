#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a firmware image holds only the widget types its application
# uses: for each type named, its module (functions, type record) and its
# registry in .bss; for every other widget type of the library, not one
# symbol of its module and no registry. The types are read from the
# library's sources: each widget module defines a type record
# KOVA_<NAME>_TYPE = {&KOVA_<NAME>.update, KOVA_<Stem>Init, ...}, and its
# functions are named KOVA_<Stem>... and P_KOVA_<Stem>....
#
#   tests/cmsis_boot/widget_types_test.sh IMAGE.elf TOOL_PREFIX SOURCE_DIR NAME...
# NAME: a linked type's registry name without KOVA_, e.g. BUTTON.
set -u

if [ $# -lt 4 ]; then
  echo "usage: $0 IMAGE.elf TOOL_PREFIX SOURCE_DIR NAME..." >&2
  exit 2
fi
image=$1 prefix=$2 src=$3
shift 3
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"

if [ ! -f "$image" ]; then
  fail "firmware image" "none at $image: the firmware build (make firmware) links it"
  finish
  exit
fi

# NAME Stem, one line per widget type of the library.
sed -n 's/^const KOVA_WIDGET_TYPE_t KOVA_\([A-Z]*\)_TYPE = {&KOVA_[A-Z]*\.update, KOVA_\([A-Za-z]*\)Init,.*/\1 \2/p' \
  "$src"/lib/gui/kova_*.cpp > "$tmp/types"
declare -A linked
for name in "$@"; do
  if grep -q "^$name " "$tmp/types"; then
    linked[$name]=1
  else
    fail "type $name" "no widget module defines KOVA_${name}_TYPE"
  fi
done
[ -s "$tmp/types" ] || fail "widget types" "no type record found in $src/lib/gui"

# Symbols: size (decimal), type, name; demangled, with parameters and anonymous
# namespaces taken off, so that each line starts with the plain name.
"${prefix}nm" -C -S -t d "$image" | awk 'NF >= 4 { $1 = ""; print }' |
  sed 's/^ //; s/(anonymous namespace):://; s/(.*//' > "$tmp/symbols"
[ -s "$tmp/symbols" ] || fail "symbols" "none read from $image"
"${prefix}nm" -S -t d "$image" | awk 'NF == 4' > "$tmp/sizes"  # address, size, type, raw name
# Names of the symbols of type $1 (a bracket expression) that start with $2.
names() { awk -v t="$1" -v p="$2" '$2 ~ t && index($3, p) == 1 { print $3 }' "$tmp/symbols" | sort -u | tr '\n' ' '; }

registries=" KOVA_WINDOW "
while read -r name stem; do
  module=$(names '.' "KOVA_$stem")$(names '.' "P_KOVA_$stem")
  record=$(names '^[RrDd]$' "KOVA_${name}_TYPE")
  registry=$(awk -v s="KOVA_$name" '$3 == s && $2 ~ /^[Bb]$/ { print $3 }' "$tmp/symbols")
  if [ -n "${linked[$name]+x}" ]; then
    registries+="KOVA_$name "
    [ -n "$module" ] && pass "$stem: its functions are linked" || fail "$stem" "no function KOVA_$stem... linked"
    [ -n "$record" ] && pass "$stem: its type record is linked" || fail "$stem" "no KOVA_${name}_TYPE"
    [ -n "$registry" ] && pass "$stem: its registry KOVA_$name is in .bss" || fail "$stem" "no KOVA_$name in .bss"
  else
    others=$(awk -v s="KOVA_$name" '$3 == s { print $3 }' "$tmp/symbols")
    [ -z "$module$record$others" ] && pass "$stem: nothing of its module is linked" ||
      fail "$stem is not used but linked" "$module$record$others"
  fi
done < "$tmp/types"

# Every variable in .data or .bss as large as a registry is the window
# table or the registry of a linked type.
addr() { "${prefix}nm" -t d "$image" | awk -v s="$1" '$3 == s { print $1 }'; }
sdata=$(addr _sdata) ebss=$(addr _ebss)
smallest=$(awk -v r="$registries" 'index(r, " " $4 " ") && $3 ~ /^[Bb]$/ { print $2 + 0 }' "$tmp/sizes" |
  sort -n | head -1)
large=$(awk -v n="${smallest:-1}" -v lo="${sdata:-0}" -v hi="${ebss:-0}" \
  '$3 ~ /^[BbDd]$/ && $1 + 0 >= lo && $1 + 0 < hi && $2 + 0 >= n { print $4 }' "$tmp/sizes" | sort | tr '\n' ' ')
[ "$large" = "$(tr ' ' '\n' <<<"$registries" | sed '/^$/d' | sort | tr '\n' ' ')" ] &&
  pass "static RAM holds the window table and the linked types' registries, no other registry" ||
  fail "static variables as large as a registry" "$large (expected:$registries)"

finish
