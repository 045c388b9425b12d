// SPDX-License-Identifier: MIT
// First-fit heap allocator over an address-ordered free list.
#include "kova_heap.h"

namespace {

// Blocks carry their size in front of the caller's bytes, so freeing and resizing find it from the
// pointer alone. Allocation searches the free list before growing the heap; freeing walks the same
// list to keep its address order, which makes adjacent free blocks list neighbours that can merge.
// The zeroing and resizing calls build on these two.
uint8_t* P_HeapEnd(P_HEAP_BLOCK_t* b) { return (uint8_t*)b + b->size; }

}  // namespace

void* P_HeapAlloc(P_HEAP_t* heap, size_t len, P_HEAP_GROW_f grow) {
  if (len > P_HEAP_MAX_LEN) return nullptr;
  // With a 4-byte header and 8-byte alignment, len 5 gives 16 and len 0 gives 8.
  const size_t need = (len + P_HEAP_HEADER + P_HEAP_ALIGN - 1) & ~(P_HEAP_ALIGN - 1);
  // Holding the address of the link lets the list head and later blocks be replaced alike.
  for (P_HEAP_BLOCK_t** link = &heap->free_list; *link != nullptr; link = &(*link)->next) {
    P_HEAP_BLOCK_t* b = *link;
    if (b->size < need) continue;
    // Sizes are multiples of P_HEAP_ALIGN, so a smaller remainder can only be 0.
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
  if (!heap->aligned) {
    if (grow((int)P_HEAP_HEADER) == (void*)-1) return nullptr;
    // Stays set even if the next grow is refused, so a retry does not shift the alignment.
    heap->aligned = true;
  }
  void* mem = grow((int)need);
  if (mem == (void*)-1) return nullptr;
  P_HEAP_BLOCK_t* b = (P_HEAP_BLOCK_t*)mem;
  b->size = need;
  return (uint8_t*)b + P_HEAP_HEADER;
}

void P_HeapFree(P_HEAP_t* heap, void* ptr) {
  if (ptr == nullptr) return;
  P_HEAP_BLOCK_t* b = (P_HEAP_BLOCK_t*)((uint8_t*)ptr - P_HEAP_HEADER);
  P_HEAP_BLOCK_t* prev = nullptr;
  P_HEAP_BLOCK_t* next = heap->free_list;
  while (next != nullptr && next < b) {
    prev = next;
    next = next->next;
  }
  // Merging forward first lets the step below join three blocks into one.
  if (next != nullptr && P_HeapEnd(b) == (uint8_t*)next) {
    b->size += next->size;
    next = next->next;
  }
  b->next = next;
  if (prev == nullptr) {
    heap->free_list = b;
  } else if (P_HeapEnd(prev) == (uint8_t*)b) {
    prev->size += b->size;
    prev->next = next;
  } else {
    prev->next = b;
  }
}

void* P_HeapCalloc(P_HEAP_t* heap, size_t n, size_t size, P_HEAP_GROW_f grow) {
  if (size != 0 && n > P_HEAP_MAX_LEN / size) return nullptr;
  uint8_t* const p = (uint8_t*)P_HeapAlloc(heap, n * size, grow);
  if (p != nullptr) {
    for (size_t k = 0; k < n * size; k++) p[k] = 0;
  }
  return p;
}

void* P_HeapRealloc(P_HEAP_t* heap, void* ptr, size_t len, P_HEAP_GROW_f grow) {
  if (ptr == nullptr) return P_HeapAlloc(heap, len, grow);
  const size_t room = ((P_HEAP_BLOCK_t*)((uint8_t*)ptr - P_HEAP_HEADER))->size - P_HEAP_HEADER;
  if (len <= room) return ptr;
  uint8_t* const p = (uint8_t*)P_HeapAlloc(heap, len, grow);
  if (p == nullptr) return nullptr;
  // Here len exceeds room, so the whole old content fits.
  for (size_t k = 0; k < room; k++) p[k] = ((const uint8_t*)ptr)[k];
  P_HeapFree(heap, ptr);
  return p;
}
