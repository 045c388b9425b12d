#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the firmware image that the firmware build links (kova_demo.elf:
# the board bring-up, the library and the demo): the vector
# table at the start of flash, the entry point, the memory map in its
# order, software floating point only (single precision), no printf, and
# one heap allocator.
#
#   tests/cmsis_boot/image_test.sh IMAGE.elf TOOL_PREFIX
# TOOL_PREFIX names the cross tools, e.g. arm-none-eabi- (for nm, readelf,
# objdump, objcopy).
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 IMAGE.elf TOOL_PREFIX" >&2
  exit 2
fi
image=$1
prefix=$2
if [ ! -f "$image" ]; then
  echo "FAIL no firmware image at $image: the firmware build (make firmware) links it"
  exit 1
fi
for tool in nm readelf objdump objcopy; do
  command -v "${prefix}${tool}" >/dev/null || { echo "FAIL ${prefix}${tool} not found"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
# check NAME ACTUAL EXPECTED: numbers compared as values, printed in hex
check() {
  if [ $(($2)) -eq $(($3)) ]; then pass "$1"; else fail "$1" "$(printf '0x%08x, expected 0x%08x' $(($2)) $(($3)))"; fi
}

FLASH_START=0x08000000
FLASH_END=0x08100000  # 1 MB
RAM_START=0x20000000
RAM_END=0x20020000    # 128 KB
VECTOR_WORDS=98
STACK_BYTES=2048

# ---- Symbols and sections -------------------------------------------------------

declare -A sym symtype symsize
while read -r addr size type name; do
  sym[$name]=0x$addr
  symsize[$name]=0x$size
  symtype[$name]=$type
done < <("${prefix}nm" -S "$image" | awk 'NF == 4')
while read -r addr type name; do
  [ -n "${sym[$name]+x}" ] && continue
  sym[$name]=0x$addr
  symtype[$name]=$type
done < <("${prefix}nm" "$image" | awk 'NF == 3')

need_symbols() {
  for s in "$@"; do
    [ -n "${sym[$s]+x}" ] || { fail "symbols" "$s is missing"; return 1; }
  done
}

# Allocated sections in address order: name address size.
"${prefix}readelf" -S -W "$image" | sed -n 's/^ *\[ *[0-9]*\] //p' |
  awk 'NF == 10 && $7 ~ /A/ { print $1, "0x" $3, "0x" $5 }' | sort -k2 > "$tmp/sections"
sec_addr() { awk -v n="$1" '$1 == n { print $2 }' "$tmp/sections"; }
sec_size() { awk -v n="$1" '$1 == n { print $3 }' "$tmp/sections"; }

# ---- Vector table -----------------------------------------------------------------

need_symbols Reset_Handler Default_Reset_Handler Default_Handler TIM5_IRQHandler TIM6_DAC_IRQHandler pulStack \
  _sidata _sdata _edata _sbss _ebss _end _eram || finish

check "vector table section at the start of flash" "$(sec_addr .isr_vector)" $FLASH_START
check "vector table of $VECTOR_WORDS words" "$(sec_size .isr_vector)" $((VECTOR_WORDS * 4))

"${prefix}objcopy" -O binary --only-section=.isr_vector "$image" "$tmp/vectors.bin"
mapfile -t words < <(od -An -v -tx4 --endian=little "$tmp/vectors.bin" | tr -s ' ' '\n' | sed '/^$/d; s/^/0x/')
check "vector words read" ${#words[@]} $VECTOR_WORDS

check "word 0: initial stack pointer at the top of pulStack" "${words[0]}" $((sym[pulStack] + STACK_BYTES))
check "pulStack is $STACK_BYTES bytes" "${symsize[pulStack]:-0}" $STACK_BYTES

# Thumb handler address: the function's address with bit 0 set.
thumb() { echo $(($1 | 1)); }
check "word 1: Reset_Handler" "${words[1]}" "$(thumb "${sym[Reset_Handler]}")"
check "Reset_Handler is Default_Reset_Handler" "${sym[Reset_Handler]}" "${sym[Default_Reset_Handler]}"

default=$(thumb "${sym[Default_Handler]}")
bad_reserved=""
bad_default=""
for ((i = 2; i < VECTOR_WORDS; i++)); do
  case $i in
    7 | 8 | 9 | 10 | 13) [ $((words[i])) -eq 0 ] || bad_reserved+=" $i" ;;
    66 | 70) ;;
    *) [ $((words[i])) -eq "$default" ] || bad_default+=" $i" ;;
  esac
done
[ -z "$bad_reserved" ] && pass "reserved words 7 to 10 and 13 are 0" || fail "reserved words" "not 0:$bad_reserved"
[ -z "$bad_default" ] && pass "every other word is Default_Handler" || fail "default handler words" "not Default_Handler:$bad_default"

check "word 66 (interrupt 50): TIM5_IRQHandler" "${words[66]}" "$(thumb "${sym[TIM5_IRQHandler]}")"
check "word 70 (interrupt 54): TIM6_DAC_IRQHandler" "${words[70]}" "$(thumb "${sym[TIM6_DAC_IRQHandler]}")"
for h in TIM5_IRQHandler TIM6_DAC_IRQHandler; do
  if [ "${symtype[$h]}" = T ] && [ $((sym[$h])) -ne $((sym[Default_Handler])) ]; then
    pass "$h is the driver's own handler"
  else
    fail "$h" "still the weak alias of Default_Handler"
  fi
done

# The interfaces that the start-up code and the library name stay functions
# of their own, even where the link inlines across modules.
for f in SystemInit:SystemInit _Z9KOVA_Initv:KOVA_Init _Z7KOVA_Dov:KOVA_Do Reset_Handler:Reset_Handler \
  TIM5_IRQHandler:TIM5_IRQHandler TIM6_DAC_IRQHandler:TIM6_DAC_IRQHandler; do
  s=${f%%:*}
  if [[ "${symtype[$s]:-}" == [TtW] ]] && (($(printf '%d' "${symsize[$s]:-0}") > 0)); then
    pass "${f#*:} is a function of its own"
  else
    fail "${f#*:}" "no function symbol of its own (inlined into its caller?)"
  fi
done

disasm() { "${prefix}objdump" -d --disassemble="$1" "$image" | awk -F'\t' 'NF >= 3 { print $3, $4 }'; }
dh=$(disasm Default_Handler)
if [ "$(echo "$dh" | wc -l)" -eq 1 ] && echo "$dh" | grep -q "<Default_Handler>"; then
  pass "Default_Handler is an endless loop"
else
  fail "Default_Handler" "not a branch to itself: $dh"
fi
disasm Default_Reset_Handler | grep -Eq '^b(l|\.w|\.n)? .*<main>' && pass "the reset code enters main" ||
  fail "reset code" "no call of main"

entry=$("${prefix}readelf" -h "$image" | awk '/Entry point address/ { print $4 }')
check "entry point Reset_Handler" "$entry" "$(thumb "${sym[Reset_Handler]}")"

# ---- Memory map -------------------------------------------------------------------

order=$(awk '{ print $1 }' "$tmp/sections" | grep -Ex '\.isr_vector|\.text|\.rodata|\.data|\.bss|\.stack' | tr '\n' ' ')
[ "$order" = ".isr_vector .text .rodata .data .bss .stack " ] && pass "sections in memory-map order" ||
  fail "section order" "$order"

flash_top=$FLASH_START
ram_sections=""
while read -r name addr size; do
  if ((addr >= FLASH_START && addr + size <= FLASH_END)); then
    ((addr + size > flash_top)) && flash_top=$((addr + size))
  elif ((addr >= RAM_START && addr + size <= RAM_END)); then
    ram_sections+="$name "
  else
    fail "section $name" "$(printf '0x%08x + 0x%x lies outside flash and RAM' $((addr)) $((size)))"
  fi
done < "$tmp/sections"
[ "$ram_sections" = ".data .bss .stack " ] && pass "RAM holds only .data, .bss and the stack" ||
  fail "RAM sections" "$ram_sections"

check "_sidata right after the flash sections" "${sym[_sidata]}" "$flash_top"
check "_sidata word-aligned" $((sym[_sidata] % 4)) 0
load=0
while read -r type offset virt phys rest; do
  [ "$type" = LOAD ] && ((virt == RAM_START)) && load=$phys
done < <("${prefix}readelf" -l -W "$image")
check "initial values of .data loaded at _sidata" "$load" "${sym[_sidata]}"
check "initial values fit in flash" $((sym[_sidata] + $(sec_size .data) <= FLASH_END)) 1
check "_sdata at the start of RAM and of .data" "${sym[_sdata]}" $RAM_START
check "_sdata is .data" "$(sec_addr .data)" $RAM_START
check "_edata at the end of .data" "${sym[_edata]}" $(($(sec_addr .data) + $(sec_size .data)))
check "_sbss at .bss" "${sym[_sbss]}" "$(sec_addr .bss)"
check "_sbss after _edata" $((sym[_sbss] >= sym[_edata])) 1
check "_ebss at the end of .bss" "${sym[_ebss]}" $(($(sec_addr .bss) + $(sec_size .bss)))
check "pulStack right after the zero-initialised variables" "${sym[pulStack]}" $(((sym[_ebss] + 7) / 8 * 8))
check "stack section is pulStack" "$(sec_addr .stack)" "${sym[pulStack]}"
check "_end at the top of pulStack" "${sym[_end]}" $((sym[pulStack] + STACK_BYTES))
check "_eram at the end of RAM" "${sym[_eram]}" $RAM_END

for s in .preinit_array .init_array; do
  size=$(sec_size $s)
  check "no static constructors ($s), the reset code runs none" "${size:-0}" 0
done

# ---- Software floating point --------------------------------------------------------

"${prefix}objdump" -d "$image" | awk -F'\t' 'NF >= 3 { print $3, $4 }' > "$tmp/insns"
fpu=$(grep -Ec '^v[a-z]|^(ldc|stc|mcr|mrc|cdp|mcrr|mrrc)2? p1[01],' "$tmp/insns")
check "no floating-point unit instructions" "$fpu" 0
check "instructions disassembled" $(($(wc -l < "$tmp/insns") > 1000)) 1

"${prefix}readelf" -A "$image" > "$tmp/attributes"
grep -q "Tag_CPU_arch: v7E-M" "$tmp/attributes" && pass "architecture v7E-M (Cortex-M4)" ||
  fail "architecture" "$(grep Tag_CPU_arch: "$tmp/attributes")"
grep -Eq "Tag_FP_arch|Tag_Advanced_SIMD_arch|Tag_MVE_arch" "$tmp/attributes" &&
  fail "floating-point architecture" "$(grep -E 'Tag_FP_arch|Tag_Advanced_SIMD_arch|Tag_MVE_arch' "$tmp/attributes")" ||
  pass "no floating-point architecture in the attributes"
grep -q "Tag_ABI_VFP_args: VFP registers" "$tmp/attributes" && fail "float calling convention" "VFP registers" ||
  pass "soft-float calling convention"
grep -q "Tag_ABI_enum_size: small" "$tmp/attributes" && pass "enumerations in the smallest type" ||
  fail "enumeration size" "$(grep Tag_ABI_enum_size "$tmp/attributes")"

# Single precision only, and no printf: the library computes in float and
# writes its numbers itself, so neither the double-precision routines nor
# the C library's formatter belong in the image.
double=$(printf '%s\n' "${!sym[@]}" | grep -E '^__aeabi_([a-z0-9]*2d|d[a-z0-9]+)$|^__[a-z]+df[0-9a-z]*$' | sort | tr '\n' ' ')
[ -z "$double" ] && pass "no double-precision routines" || fail "double-precision routines" "$double"
formatter=$(printf '%s\n' "${!sym[@]}" | grep -E 'printf' | sort | tr '\n' ' ')
[ -z "$formatter" ] && pass "no printf formatter" || fail "printf formatter" "$formatter"

# One heap: malloc, free, calloc, realloc and the C library's reentrant
# forms (which its strdup and stdio call) all lead to the firmware's
# allocator, so the C library's own allocator and its state are not linked.
need_symbols malloc free _malloc_r _free_r _calloc_r _realloc_r && pass "the C library's allocator calls lead to ours"
c_heap=$(printf '%s\n' "${!sym[@]}" | grep -E '^(__malloc_av_|__malloc_sbrk_base|__malloc_top_pad|__malloc_trim_threshold|_sbrk_r|__malloc_free_list|__malloc_sbrk_start)$' | sort | tr '\n' ' ')
[ -z "$c_heap" ] && pass "no allocator of the C library" || fail "the C library's allocator is linked" "$c_heap"

finish
