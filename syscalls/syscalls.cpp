// SPDX-License-Identifier: MIT
// The system calls that the C library needs from the board: the heap end,
// growing from the top of the main stack (_end) up to the end of RAM
// (_eram), both set by the linker script, and malloc and free, the
// firmware's own allocator (kova_heap.h) over it in place of the C
// library's. calloc and realloc are there for an application that calls
// them, and the C library's own entry points (_malloc_r and the others,
// which its strdup and stdio call) lead to the same heap: a block from the
// C library's allocator freed by ours would corrupt both.
#include <stddef.h>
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

extern "C" void* calloc(size_t n, size_t size) { return P_HeapCalloc(&heap, n, size, _sbrk); }

extern "C" void* realloc(void* ptr, size_t len) { return P_HeapRealloc(&heap, ptr, len, _sbrk); }

// The C library's reentrant forms; the reentrancy record is not needed, as
// the heap is only used from the main loop.
struct _reent;

extern "C" __attribute__((used)) void* _malloc_r(struct _reent*, size_t len) { return P_HeapAlloc(&heap, len, _sbrk); }

extern "C" __attribute__((used)) void _free_r(struct _reent*, void* ptr) { P_HeapFree(&heap, ptr); }

extern "C" __attribute__((used)) void* _calloc_r(struct _reent*, size_t n, size_t size) {
  return P_HeapCalloc(&heap, n, size, _sbrk);
}

extern "C" __attribute__((used)) void* _realloc_r(struct _reent*, void* ptr, size_t len) {
  return P_HeapRealloc(&heap, ptr, len, _sbrk);
}
