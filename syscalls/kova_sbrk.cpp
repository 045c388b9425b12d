// SPDX-License-Identifier: MIT
// Bounded heap end for the C library's allocator.
#include "kova_sbrk.h"

#include <errno.h>
#include <stddef.h>

void* P_Sbrk(int incr, uint8_t** heap_end, uint8_t* heap_start, uint8_t* heap_limit) {
  if (*heap_end == nullptr) *heap_end = heap_start;
  uint8_t* const end = *heap_end;
  // Room above and below the end, compared before any pointer moves: no
  // out-of-range pointer arithmetic and no overflow for any incr.
  const ptrdiff_t room = heap_limit - end;
  const ptrdiff_t used = end - heap_start;
  if ((incr > 0 && (ptrdiff_t)incr > room) || (incr < 0 && (ptrdiff_t)incr < -used)) {
    errno = ENOMEM;
    return (void*)-1;
  }
  *heap_end = end + incr;
  return end;
}
