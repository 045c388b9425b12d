// SPDX-License-Identifier: MIT
/* The start-up of an application that brings its own, as a vendor-generated
 * project does: vector table, reset code, an empty SystemInit (the clocks
 * stay on the internal 16 MHz oscillator) and the heap end, on KOVA's
 * linker script as its layout. Linked with kova_add_firmware's NO_BOOT,
 * without KOVA's start-up. Only the vectors the image
 * uses are filled: the two timers of the library; any other interrupt or
 * fault stops in own_boot_fault. */
#include <stdint.h>

extern uint32_t _sidata[], _sdata[], _edata[], _sbss[], _ebss[];
extern uint8_t _end[], _eram[];

int main(void);

/* The main stack, where the linker script places it; the stack pointer
 * starts at its top (_end). */
__attribute__((section(".stack"), aligned(8), used)) uint32_t own_boot_stack[512];
void TIM5_IRQHandler(void);
void TIM6_DAC_IRQHandler(void);

void own_boot_fault(void) {
  for (;;) {
  }
}

void Reset_Handler(void) {
  const uint32_t* src = _sidata;
  for (uint32_t* dst = _sdata; dst < _edata; dst++) *dst = *src++;
  for (uint32_t* dst = _sbss; dst < _ebss; dst++) *dst = 0;
  main();
}

void SystemInit(void) {}

void* _sbrk(int incr) {
  static uint8_t* heap_end;
  if (heap_end == 0) heap_end = _end;
  uint8_t* const old = heap_end;
  if (incr > _eram - heap_end) return (void*)-1;
  heap_end += incr;
  return old;
}

#define VECTORS 98 /* the stack pointer, 15 system exceptions, interrupts 0..81 */
#define IRQ(n) (16 + (n))

__attribute__((section(".isr_vector"), used)) void (*const own_boot_vectors[VECTORS])(void) = {
    [0] = (void (*)(void))_end, /* initial stack pointer */
    [1] = Reset_Handler,
    [2 ... 15] = own_boot_fault,
    [IRQ(0)... IRQ(81)] = own_boot_fault,
    [IRQ(50)] = TIM5_IRQHandler,
    [IRQ(54)] = TIM6_DAC_IRQHandler,
};
