// SPDX-License-Identifier: MIT
// The firmware's heap allocator, in place of the C library's: first fit
// over a list of free blocks kept in address order, a freed block merged
// with free neighbours, memory taken from _sbrk when no free block fits.
// The library allocates its records once and rebuilds only the small item
// lists, so a plain list serves, at a third of the C library's code.
#include <stddef.h>
#include <stdint.h>

extern "C" void* _sbrk(int incr);

namespace {

// A block: its size, then the caller's bytes. `size` counts both and is a
// multiple of 8; every block starts 4 bytes past a multiple of 8, so the
// caller's bytes are 8-aligned, fit for any type (the heap starts
// 8-aligned, and the first block leaves 4 bytes of it out). A free block
// keeps the next free block, in address order, in its first word.
struct P_HEAP_BLOCK_t {
  uint32_t size;
  P_HEAP_BLOCK_t* next;  // only while the block is free
};
const uint32_t P_HEAP_HEADER = sizeof(uint32_t);
static_assert(sizeof(P_HEAP_BLOCK_t) == 8, "a free block fits in the smallest block, 8 bytes");

P_HEAP_BLOCK_t* free_list = nullptr;
bool heap_aligned = false;

uint8_t* P_HeapEnd(P_HEAP_BLOCK_t* b) { return (uint8_t*)b + b->size; }

}  // namespace

extern "C" __attribute__((used)) void* malloc(size_t len) {
  if (len > 0x10000000) return nullptr;  // more than the RAM; the sum below stays in range
  const uint32_t need = ((uint32_t)len + P_HEAP_HEADER + 7) & ~7u;
  for (P_HEAP_BLOCK_t** link = &free_list; *link != nullptr; link = &(*link)->next) {
    P_HEAP_BLOCK_t* b = *link;
    if (b->size < need) continue;
    if (b->size - need >= sizeof(P_HEAP_BLOCK_t)) {
      // The block's end stays free.
      P_HEAP_BLOCK_t* rest = (P_HEAP_BLOCK_t*)((uint8_t*)b + need);
      rest->size = b->size - need;
      rest->next = b->next;
      *link = rest;
      b->size = need;
    } else {
      *link = b->next;
    }
    return (uint8_t*)b + P_HEAP_HEADER;
  }
  if (!heap_aligned) {
    if (_sbrk((int)P_HEAP_HEADER) == (void*)-1) return nullptr;
    heap_aligned = true;
  }
  void* mem = _sbrk((int)need);
  if (mem == (void*)-1) return nullptr;
  P_HEAP_BLOCK_t* b = (P_HEAP_BLOCK_t*)mem;
  b->size = need;
  return (uint8_t*)b + P_HEAP_HEADER;
}

extern "C" __attribute__((used)) void free(void* ptr) {
  if (ptr == nullptr) return;
  P_HEAP_BLOCK_t* b = (P_HEAP_BLOCK_t*)((uint8_t*)ptr - P_HEAP_HEADER);
  P_HEAP_BLOCK_t* prev = nullptr;
  P_HEAP_BLOCK_t* next = free_list;
  while (next != nullptr && next < b) {
    prev = next;
    next = next->next;
  }
  if (next != nullptr && P_HeapEnd(b) == (uint8_t*)next) {
    b->size += next->size;
    next = next->next;
  }
  b->next = next;
  if (prev == nullptr) {
    free_list = b;
  } else if (P_HeapEnd(prev) == (uint8_t*)b) {
    prev->size += b->size;
    prev->next = next;
  } else {
    prev->next = b;
  }
}
