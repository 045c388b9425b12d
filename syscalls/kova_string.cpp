// SPDX-License-Identifier: MIT
// The string and memory functions the image calls, as plain byte
// loops. The C library's versions work a word at a time and are several
// times larger (its strlen also wants 64-byte alignment, which leaves a
// padding hole after our code); the strings and records KOVA handles are
// short, so the byte loop costs nothing that shows on the screen.
#include <stddef.h>

// Without the optimize attribute the compiler would see the loop in memset
// as a memset and turn it into a call to itself. `used` keeps them through
// link-time optimisation, which emits calls to them only after it has
// dropped what looked unreferenced.
#define KOVA_NO_LIBCALL __attribute__((used, optimize("no-tree-loop-distribute-patterns")))

extern "C" KOVA_NO_LIBCALL void* memset(void* dst, int value, size_t len) {
  unsigned char* p = (unsigned char*)dst;
  while (len-- != 0) *p++ = (unsigned char)value;
  return dst;
}

extern "C" KOVA_NO_LIBCALL void* memcpy(void* dst, const void* src, size_t len) {
  unsigned char* d = (unsigned char*)dst;
  const unsigned char* s = (const unsigned char*)src;
  while (len-- != 0) *d++ = *s++;
  return dst;
}

extern "C" KOVA_NO_LIBCALL size_t strlen(const char* s) {
  const char* p = s;
  while (*p != '\0') p++;
  return (size_t)(p - s);
}

extern "C" KOVA_NO_LIBCALL char* strcpy(char* dst, const char* src) {
  char* d = dst;
  while ((*d++ = *src++) != '\0') {
  }
  return dst;
}
