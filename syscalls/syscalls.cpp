// SPDX-License-Identifier: MIT
// The system calls that the C library needs from the board: the heap end
// for malloc, growing from the top of the main stack (_end) up to the end
// of RAM (_eram), both set by the linker script.
#include <stdint.h>

#include "kova_sbrk.h"

extern "C" uint8_t _end[];
extern "C" uint8_t _eram[];

extern "C" void* _sbrk(int incr) {
  static uint8_t* heap_end = nullptr;
  return P_Sbrk(incr, &heap_end, _end, _eram);
}
