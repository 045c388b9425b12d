// SPDX-License-Identifier: MIT
// The firmware's heap allocator, in place of the C library's: first fit
// over a list of free blocks kept in address order, a freed block merged
// with free neighbours, memory taken from an sbrk-like grow function when
// no free block fits. The library allocates its records once and rebuilds
// only the small item lists, so a plain list serves, at a third of the C
// library's code. The chip's malloc and free run it over _sbrk; the host
// tests over a buffer.
#ifndef KOVA_HEAP_H
#define KOVA_HEAP_H

#include <stddef.h>
#include <stdint.h>

// A block: its size, then the caller's bytes. `size` counts both and is a
// multiple of P_HEAP_ALIGN; every block starts P_HEAP_HEADER bytes past a
// multiple of P_HEAP_ALIGN, so the caller's bytes are P_HEAP_ALIGN-aligned,
// fit for any type (the heap starts aligned, and the first block leaves
// P_HEAP_HEADER bytes of it out). A free block keeps the next free block,
// in address order, in the word after its size. On the chip a 4-byte
// header, 8-byte blocks and 8-aligned results; on a 64-bit host twice that.
struct P_HEAP_BLOCK_t {
  size_t size;
  P_HEAP_BLOCK_t* next;  // only while the block is free
};
const size_t P_HEAP_HEADER = sizeof(size_t);
const size_t P_HEAP_ALIGN = sizeof(P_HEAP_BLOCK_t);  // also the smallest block
static_assert(P_HEAP_ALIGN == 2 * P_HEAP_HEADER, "a free block is a header and a link");
// Longer requests are refused before any arithmetic: more than the RAM,
// and the rounded size stays in range of size_t and of grow's int.
const size_t P_HEAP_MAX_LEN = 0x10000000;

// Moves the heap end by `incr` bytes and returns the old end, or (void*)-1
// when refused: _sbrk's contract.
typedef void* (*P_HEAP_GROW_f)(int incr);

// A heap: its free blocks and whether its first block's offset is taken.
// All zero is an empty heap. The grow function is passed with each
// allocation rather than kept here, so that the chip's record stays in
// zeroed RAM and its one caller calls _sbrk directly.
struct P_HEAP_t {
  P_HEAP_BLOCK_t* free_list;  // in address order
  bool aligned;               // the first block's P_HEAP_HEADER bytes taken
};

// `len` bytes, P_HEAP_ALIGN-aligned, from the first free block that fits
// (its end stays free when a block's worth is left), else from new memory
// that `grow` adds at the heap end; null when len exceeds P_HEAP_MAX_LEN or
// grow refuses, the heap then unchanged. len 0 gives a block of its own.
void* P_HeapAlloc(P_HEAP_t* heap, size_t len, P_HEAP_GROW_f grow);

// n blocks of `size` bytes each, zeroed; null when n * size overflows or
// the allocation fails.
void* P_HeapCalloc(P_HEAP_t* heap, size_t n, size_t size, P_HEAP_GROW_f grow);

// The block at `ptr` holding `len` bytes: kept in place when it is large
// enough already, else moved to a new block with its bytes copied and the
// old block freed. A null ptr allocates. Null when the new block cannot be
// had, and then the old block is left as it was.
void* P_HeapRealloc(P_HEAP_t* heap, void* ptr, size_t len, P_HEAP_GROW_f grow);

// Returns the block at `ptr` (from P_HeapAlloc on the same heap) to the
// free list, merged with a free block just before or after it. Ignores null.
void P_HeapFree(P_HEAP_t* heap, void* ptr);

#endif
