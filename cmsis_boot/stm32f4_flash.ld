/* SPDX-License-Identifier: MIT */
/* Memory map of the KOVA firmware on the STM32F407 (1 MB flash, 128 KB of
 * main SRAM at 0x20000000: SRAM1 and SRAM2 in one block; the 64 KB
 * core-coupled RAM is not used).
 *
 * flash  0x08000000  vector table, code, constant data (fonts, images),
 *                    then the initial values of the initialised variables
 *                    (_sidata)
 * RAM    0x20000000  initialised variables (_sdata to _edata),
 *                    zero-initialised variables (_sbss to _ebss),
 *                    the 2048-byte main stack pulStack, growing down
 *                    towards them, its top is _end,
 *                    the heap from _end up to _eram (end of RAM), grown
 *                    by _sbrk. */

ENTRY(Reset_Handler)

MEMORY
{
  FLASH (rx)  : ORIGIN = 0x08000000, LENGTH = 1024K
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 128K
}

_eram = ORIGIN(RAM) + LENGTH(RAM);

SECTIONS
{
  /* The core fetches the initial stack pointer and the reset vector from
   * the first two words of flash. */
  .isr_vector :
  {
    KEEP(*(.isr_vector))
  } > FLASH

  .text :
  {
    . = ALIGN(4);
    *(.text .text.* .gnu.linkonce.t.*)
    *(.glue_7 .glue_7t .vfp11_veneer .v4_bx)
    KEEP(*(.init))
    KEEP(*(.fini))
    . = ALIGN(4);
  } > FLASH

  .rodata :
  {
    . = ALIGN(4);
    *(.rodata .rodata.* .gnu.linkonce.r.*)
    . = ALIGN(4);  /* the initial values that follow are copied as words */
  } > FLASH

  /* Unwind tables of the C library's objects (the firmware's own code is
   * built without exceptions). */
  .ARM.extab :
  {
    *(.ARM.extab* .gnu.linkonce.armextab.*)
  } > FLASH

  .ARM.exidx :
  {
    __exidx_start = .;
    *(.ARM.exidx* .gnu.linkonce.armexidx.*)
    __exidx_end = .;
  } > FLASH

  /* Constructor and destructor lists. The reset code runs none of them:
   * the firmware has no static constructors (the image check keeps it so). */
  .preinit_array :
  {
    PROVIDE_HIDDEN(__preinit_array_start = .);
    KEEP(*(.preinit_array*))
    PROVIDE_HIDDEN(__preinit_array_end = .);
  } > FLASH

  .init_array :
  {
    PROVIDE_HIDDEN(__init_array_start = .);
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array*))
    PROVIDE_HIDDEN(__init_array_end = .);
  } > FLASH

  .fini_array :
  {
    PROVIDE_HIDDEN(__fini_array_start = .);
    KEEP(*(SORT(.fini_array.*)))
    KEEP(*(.fini_array*))
    PROVIDE_HIDDEN(__fini_array_end = .);
  } > FLASH

  /* Initialised variables: run in RAM, loaded in flash right after the
   * constant data; the reset code copies them word by word. */
  .data :
  {
    . = ALIGN(4);
    _sdata = .;
    *(.data .data.* .gnu.linkonce.d.*)
    . = ALIGN(4);
    _edata = .;
  } > RAM AT > FLASH

  _sidata = LOADADDR(.data);

  /* Zero-initialised variables, cleared word by word by the reset code. */
  .bss (NOLOAD) :
  {
    . = ALIGN(4);
    _sbss = .;
    *(.bss .bss.* .gnu.linkonce.b.*)
    *(COMMON)
    . = ALIGN(4);
    _ebss = .;
  } > RAM

  /* The main stack follows the zero-initialised variables; the reset code
   * leaves it alone. */
  .stack (NOLOAD) :
  {
    . = ALIGN(8);
    KEEP(*(.stack))
  } > RAM

  /* Heap from the top of the stack to the end of RAM. */
  _end = .;

  ASSERT(_end <= _eram, "the variables and the stack do not fit in RAM")
  ASSERT(SIZEOF(.stack) == 2048, "the main stack must be 2048 bytes")

  /* Build attributes of the objects (architecture, float ABI), not loaded. */
  .ARM.attributes 0 : { KEEP(*(.ARM.attributes)) }
}
