// ELF images for the emulated chip, read with the records of glibc's
// <elf.h>: program headers for what is loaded where, the symbol table for
// the names of code and data.
#include "emu_elf.h"

#include <cxxabi.h>
#include <elf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace {

// Appends to `data`, so the caller passes an empty vector. fread returns 0 both at the end of the
// file and on an error; only ferror tells them apart, and it must be asked before fclose.
bool P_ReadFile(const std::string& path, std::vector<uint8_t>* data) {
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  uint8_t buf[65536];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) data->insert(data->end(), buf, buf + n);
  const bool ok = ferror(f) == 0;
  fclose(f);
  return ok;
}

// A record of type T at `offset`, if the file holds all of it.
template <typename T>
bool P_At(const std::vector<uint8_t>& data, uint64_t offset, T* out) {
  // The offset is compared first so that the subtraction cannot wrap, and offset + sizeof(T) is
  // never formed, which could. With 100 bytes of data and a 52-byte record, offset 48 passes and
  // offset 49 fails.
  if (offset > data.size() || data.size() - offset < sizeof(T)) return false;
  // Copied rather than cast, since a record may lie at an offset that is not aligned for T.
  memcpy(out, data.data() + offset, sizeof(T));
  return true;
}

// Names that are not mangled, such as those of C functions, make __cxa_demangle fail and come back
// unchanged. Its result is malloc'ed, hence the free.
std::string P_Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  if (status != 0 || plain == nullptr) return name;
  std::string out = plain;
  free(plain);
  return out;
}

bool P_Fail(std::string* error, const std::string& path, const std::string& what) {
  *error = path + ": " + what;
  return false;
}

bool P_ReadSegments(const std::vector<uint8_t>& data, const Elf32_Ehdr& eh, emu_image_t* image) {
  for (uint32_t i = 0; i < eh.e_phnum; i++) {
    Elf32_Phdr ph;
    // The step is the entry size the header gives, in 64-bit arithmetic so that large header
    // values cannot wrap back into the file.
    if (!P_At(data, (uint64_t)eh.e_phoff + (uint64_t)i * eh.e_phentsize, &ph)) return false;
    // A segment without file contents, such as zeroed RAM, has nothing to flash.
    if (ph.p_type != PT_LOAD || ph.p_filesz == 0) continue;
    if ((uint64_t)ph.p_offset + ph.p_filesz > data.size()) return false;
    emu_segment_t seg;
    // The physical address, not p_vaddr: initialised data runs in RAM but is stored in flash, from
    // where the startup code copies it.
    seg.addr = ph.p_paddr;
    seg.bytes.assign(data.begin() + ph.p_offset, data.begin() + ph.p_offset + ph.p_filesz);
    image->segments.push_back(std::move(seg));
  }
  return true;
}

// Functions and objects of the symbol table (a stripped image has none).
bool P_ReadSymbols(const std::vector<uint8_t>& data, const Elf32_Ehdr& eh, emu_image_t* image) {
  for (uint32_t i = 0; i < eh.e_shnum; i++) {
    Elf32_Shdr sh, strings;
    if (!P_At(data, (uint64_t)eh.e_shoff + (uint64_t)i * eh.e_shentsize, &sh)) return false;
    if (sh.sh_type != SHT_SYMTAB) continue;
    // For a symbol table, sh_link is the index of the section that holds its names.
    if (!P_At(data, (uint64_t)eh.e_shoff + (uint64_t)sh.sh_link * eh.e_shentsize, &strings)) return false;
    for (uint64_t off = 0; off + sizeof(Elf32_Sym) <= sh.sh_size; off += sizeof(Elf32_Sym)) {
      Elf32_Sym sym;
      if (!P_At(data, sh.sh_offset + off, &sym)) return false;
      const uint8_t type = ELF32_ST_TYPE(sym.st_info);
      // Untyped symbols are the linker script's (_end, _eram, ...); the
      // assembler's mapping symbols ($t, $d) are untyped too and left out.
      if ((type != STT_FUNC && type != STT_OBJECT && type != STT_NOTYPE) || sym.st_shndx == SHN_UNDEF) continue;
      const uint64_t name_at = (uint64_t)strings.sh_offset + sym.st_name;
      if (sym.st_name >= strings.sh_size || name_at >= data.size()) return false;
      const char* name = (const char*)data.data() + name_at;
      // The name must end before the file does, as it is used as a C string from here on.
      if (strnlen(name, data.size() - name_at) == data.size() - name_at) return false;
      if (type == STT_NOTYPE && (name[0] == 0 || name[0] == '$')) continue;
      const bool function = type == STT_FUNC;
      // Bit 0 of a function's address marks Thumb code and is no part of the address: 0x08000101
      // is stored as 0x08000100. Data symbols keep their value.
      image->symbols.push_back({P_Demangle(name), function ? sym.st_value & ~1U : sym.st_value, sym.st_size, function});
    }
  }
  // emu_image_function_at relies on this order to find the nearest function before an address.
  // Symbols with equal addresses stay in table order.
  std::stable_sort(image->symbols.begin(), image->symbols.end(),
                   [](const emu_symbol_t& a, const emu_symbol_t& b) { return a.value < b.value; });
  return true;
}

}  // namespace

// The image is cleared first; after a failure it may hold the part read so far, so use it only on
// true.
bool emu_image_load(const std::string& path, emu_image_t* image, std::string* error) {
  *image = emu_image_t{};
  image->path = path;
  std::vector<uint8_t> data;
  if (!P_ReadFile(path, &data)) return P_Fail(error, path, "cannot be read");
  Elf32_Ehdr eh;
  if (!P_At(data, 0, &eh) || memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return P_Fail(error, path, "not an ELF file");
  if (eh.e_ident[EI_CLASS] != ELFCLASS32 || eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_machine != EM_ARM) {
    return P_Fail(error, path, "not a 32-bit little-endian ARM image");
  }
  // Only a linked executable has final addresses; object files and shared libraries are refused.
  if (eh.e_type != ET_EXEC) return P_Fail(error, path, "not a linked executable");
  image->entry = eh.e_entry;
  if (!P_ReadSegments(data, eh, image)) return P_Fail(error, path, "program headers reach past the end of the file");
  if (!P_ReadSymbols(data, eh, image)) return P_Fail(error, path, "symbol table reaches past the end of the file");
  return true;
}

// The result points into image.symbols and holds only while that vector is unchanged. Among
// overloads, the one at the lowest address is returned.
const emu_symbol_t* emu_image_symbol(const emu_image_t& image, const std::string& name) {
  for (const emu_symbol_t& s : image.symbols) {
    if (s.name == name) return &s;
    // The character after the match must be the opening parenthesis: "run" finds "run(int)" but
    // not "runner()". The size test comes first so that this character exists.
    if (s.function && s.name.size() > name.size() && s.name.compare(0, name.size(), name) == 0 &&
        s.name[name.size()] == '(') {
      return &s;
    }
  }
  return nullptr;
}

std::string emu_image_function_at(const emu_image_t& image, uint32_t addr) {
  const emu_symbol_t* best = nullptr;
  for (const emu_symbol_t& s : image.symbols) {
    // Later starts are skipped, so addr - s.value below cannot wrap.
    if (!s.function || s.value > addr) continue;
    // Inside a function's code; else the nearest function start before.
    if (addr - s.value < s.size || best == nullptr || s.value >= best->value) best = &s;
    // A symbol that really covers the address ends the search, so a later label inside its code
    // cannot replace it. A function of size 0 never covers anything but can still be the nearest
    // one.
    if (addr - s.value < s.size) break;
  }
  if (best == nullptr) return "?";
  if (addr == best->value) return best->name;
  char offset[16];
  snprintf(offset, sizeof(offset), "+0x%x", addr - best->value);
  return best->name + offset;
}
