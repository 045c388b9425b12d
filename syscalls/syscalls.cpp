// SPDX-License-Identifier: MIT
// The system calls that the C library needs from the board: the heap end,
// growing from the top of the main stack (_end) up to the end of RAM
// (_eram), both set by the linker script, and malloc and free, the
// firmware's own allocator (kova_heap.h) over it in place of the C
// library's.
#include <stdint.h>

#include "kova_heap.h"
#include "kova_sbrk.h"

extern "C" uint8_t _end[];
extern "C" uint8_t _eram[];

extern "C" void* _sbrk(int incr) {
  static uint8_t* heap_end = nullptr;
  return P_Sbrk(incr, &heap_end, _end, _eram);
}

namespace {

P_HEAP_t heap;

}  // namespace

extern "C" __attribute__((used)) void* malloc(size_t len) { return P_HeapAlloc(&heap, len, _sbrk); }

extern "C" __attribute__((used)) void free(void* ptr) { P_HeapFree(&heap, ptr); }
