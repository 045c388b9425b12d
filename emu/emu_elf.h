// SPDX-License-Identifier: MIT
// Firmware images for the emulated chip: an ARM ELF executable read with
// glibc's <elf.h> records, its loadable contents as flashing would write
// them, and its symbols for naming code addresses.
#ifndef EMU_ELF_H
#define EMU_ELF_H

#include <stdint.h>

#include <string>
#include <vector>

typedef struct {
  uint32_t addr;  // load address: where flashing writes it
  std::vector<uint8_t> bytes;
} emu_segment_t;

typedef struct {
  std::string name;  // demangled, with the parameter list for C++ functions
  uint32_t value;    // address; the Thumb bit of functions cleared
  uint32_t size;
  bool function;
} emu_symbol_t;

typedef struct {
  std::string path;
  uint32_t entry;
  std::vector<emu_segment_t> segments;  // in file order, contents only (no zero fill)
  std::vector<emu_symbol_t> symbols;    // functions and objects, by address
} emu_image_t;

// Reads the ELF file at `path`: a 32-bit little-endian ARM executable.
// False with `error` set when it is not one or cannot be read.
bool emu_image_load(const std::string& path, emu_image_t* image, std::string* error);

// The symbol named `name` (C++ functions match without their parameter
// list), or null.
const emu_symbol_t* emu_image_symbol(const emu_image_t& image, const std::string& name);

#define EMU_NO_SYMBOL "no symbol"
// A function without a size (hand-written code that does not give one) is
// taken to hold this many bytes from its start, or up to the next function.
#define EMU_UNSIZED_FUNCTION_BYTES 256

// The function whose code holds `addr`, as "name" or "name+0xOFFSET";
// EMU_NO_SYMBOL when no function holds it (an address in RAM, in a
// peripheral, or in flash outside the code of every function).
std::string emu_image_function_at(const emu_image_t& image, uint32_t addr);

#endif
