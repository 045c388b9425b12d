/* SPDX-License-Identifier: MIT */
/* Memory map of the emulator's bare test image: the vector table at the
 * start of flash, code and constants, the initial values of the
 * initialised variables; in RAM those variables, the zero-initialised
 * ones, then the 1024-byte stack array pulStack. */
ENTRY(Reset_Handler)

MEMORY
{
  FLASH (rx)  : ORIGIN = 0x08000000, LENGTH = 1024K
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 128K
}

SECTIONS
{
  .isr_vector : { KEEP(*(.isr_vector)) } > FLASH
  .text : { *(.text .text.*) *(.rodata .rodata.*) . = ALIGN(4); } > FLASH
  .data : { _sdata = .; *(.data .data.*) . = ALIGN(4); _edata = .; } > RAM AT > FLASH
  _sidata = LOADADDR(.data);
  .bss (NOLOAD) : { _sbss = .; *(.bss .bss.* COMMON) . = ALIGN(4); _ebss = .; } > RAM
  .stack (NOLOAD) : { . = ALIGN(8); KEEP(*(.stack)) } > RAM
  /DISCARD/ : { *(.ARM.exidx* .ARM.extab* .comment) }
}
