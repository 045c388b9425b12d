// SPDX-License-Identifier: MIT
// The heap end that the C library's allocator moves through _sbrk, kept
// between a start and a limit. The chip's _sbrk passes the linker's
// bounds (_end, the top of the main stack, and _eram, the end of RAM);
// the host tests pass a buffer.
#ifndef KOVA_SBRK_H
#define KOVA_SBRK_H

#include <stdint.h>

// Moves *heap_end (null before the first call: it starts at heap_start) by
// `incr` bytes and returns the old end. A move past heap_limit or below
// heap_start is refused: *heap_end stays, errno becomes ENOMEM and the
// result is (void*)-1, so the allocator returns null.
void* P_Sbrk(int incr, uint8_t** heap_end, uint8_t* heap_start, uint8_t* heap_limit);

#endif
