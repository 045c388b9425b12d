/* Test boot code of the emulator's demo image, until the board's own
 * bring-up is part of the build: vector table, reset (copy the initial
 * values, clear the zero-initialised variables, enter main), the 2048-byte
 * stack pulStack, the heap end for the C library's allocator (bounded by
 * the end of RAM), and a SystemInit that leaves the clocks at reset. */
#include <errno.h>
#include <stdint.h>

extern uint32_t _sidata[], _sdata[], _edata[], _sbss[], _ebss[], _end[], _eram[];
int main(void);
void TIM5_IRQHandler(void);
void TIM6_DAC_IRQHandler(void);

#define STACK_WORDS 512
__attribute__((section(".stack"), used)) uint32_t pulStack[STACK_WORDS];

void Default_Handler(void) {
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
  static char* heap_end = 0;
  if (heap_end == 0) heap_end = (char*)_end;
  if (incr > (char*)_eram - heap_end) {
    errno = ENOMEM;
    return (void*)-1;
  }
  char* old = heap_end;
  heap_end += incr;
  return old;
}

typedef void (*VECTOR_t)(void);

__attribute__((section(".isr_vector"), used)) const VECTOR_t VECTORS[98] = {
    [0] = (VECTOR_t)(pulStack + STACK_WORDS),
    [1] = Reset_Handler,
    [2 ... 6] = Default_Handler,
    [11 ... 12] = Default_Handler,
    [14 ... 97] = Default_Handler,
    [16 + 50] = TIM5_IRQHandler,
    [16 + 54] = TIM6_DAC_IRQHandler,
};
