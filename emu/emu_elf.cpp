// SPDX-License-Identifier: MIT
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

// Appends the whole file to `data`, so the caller passes an empty vector. A read error gives false
// with whatever was read before it still in `data`.
bool P_ReadFile(const std::string& path, std::vector<uint8_t>* data) {
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  uint8_t buf[65536];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) data->insert(data->end(), buf, buf + n);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart and has
  // to be asked before the stream is closed.
  const bool ok = ferror(f) == 0;
  fclose(f);
  return ok;
}

// A record of type T at `offset`, if the file holds all of it.
template <typename T>
bool P_At(const std::vector<uint8_t>& data, uint64_t offset, T* out) {
  // The offset is compared first so that the unsigned subtraction cannot wrap. With 100 bytes of
  // data and a 52-byte record at offset 60, 40 bytes remain and the answer is false, with `out`
  // untouched.
  if (offset > data.size() || data.size() - offset < sizeof(T)) return false;
  memcpy(out, data.data() + offset, sizeof(T));
  return true;
}

// A name that does not demangle, such as that of a plain C function, is returned as it stands. A
// C++ function comes out with its parameter list, which emu_image_symbol allows for.
std::string P_Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  if (status != 0 || plain == nullptr) return name;
  std::string out = plain;
  // __cxa_demangle allocates its result with malloc, so it is copied and then released with free.
  free(plain);
  return out;
}

// Always returns false, so that a caller can set the message and leave in one statement.
bool P_Fail(std::string* error, const std::string& path, const std::string& what) {
  *error = path + ": " + what;
  return false;
}

std::string P_Num(uint64_t v) { return std::to_string(v); }

// Whether `count` records of `size` bytes at `offset` lie within the file.
bool P_Within(const std::vector<uint8_t>& data, uint64_t offset, uint64_t count, uint64_t size) {
  // The product is taken in 64 bits and cannot overflow: callers pass either a 16-bit count with a
  // small record size, or a count of 1 with a 32-bit size.
  return offset <= data.size() && count * size <= data.size() - offset;
}

// Checks every field of the header that says where the program and section
// headers are and how large, and the sections and segments they describe,
// against the file and the record sizes, before anything is read by them:
// a record size of 0 would otherwise read one record over and over. True,
// or false with `what` saying which field is wrong.
bool P_CheckHeaders(const std::vector<uint8_t>& data, const Elf32_Ehdr& eh, std::string* what) {
  // `what` must arrive empty, as an empty text is the mark of success throughout. The first
  // mismatch wins. An image without sections (count and offset both 0) passes.
  if (eh.e_ehsize != sizeof(Elf32_Ehdr)) {
    *what = "header size " + P_Num(eh.e_ehsize) + " is not the " + P_Num(sizeof(Elf32_Ehdr)) + " bytes of a record";
  } else if (eh.e_phnum == 0 || eh.e_phnum == PN_XNUM) {
    *what = eh.e_phnum == 0 ? "no program headers: nothing to load" : "extended program header numbering is not supported";
  } else if (eh.e_phentsize != sizeof(Elf32_Phdr)) {
    *what = "program header entry size " + P_Num(eh.e_phentsize) + " is not the " + P_Num(sizeof(Elf32_Phdr)) +
            " bytes of a record";
  } else if (!P_Within(data, eh.e_phoff, eh.e_phnum, sizeof(Elf32_Phdr))) {
    *what = "program header table of " + P_Num(eh.e_phnum) + " entries at offset " + P_Num(eh.e_phoff) +
            " reaches past the end of the file";
  } else if (eh.e_shnum == 0 && eh.e_shoff != 0) {
    *what = "extended section header numbering is not supported";
  } else if (eh.e_shnum != 0 && eh.e_shentsize != sizeof(Elf32_Shdr)) {
    *what = "section header entry size " + P_Num(eh.e_shentsize) + " is not the " + P_Num(sizeof(Elf32_Shdr)) +
            " bytes of a record";
  } else if (!P_Within(data, eh.e_shoff, eh.e_shnum, sizeof(Elf32_Shdr))) {
    *what = "section header table of " + P_Num(eh.e_shnum) + " entries at offset " + P_Num(eh.e_shoff) +
            " reaches past the end of the file";
  } else if (eh.e_shstrndx != SHN_UNDEF && eh.e_shstrndx >= eh.e_shnum) {
    *what = "section name table index " + P_Num(eh.e_shstrndx) + " is not one of the " + P_Num(eh.e_shnum) +
            " sections";
  }
  // The loops below ignore the result of P_At, which is sound only because both header tables are
  // now known to lie within the file.
  if (!what->empty()) return false;

  // Segments may overlap in the file, so each can fit while their sum does not: two of 600 bytes
  // in a 1000-byte file add up to 1200 and are refused. This bounds what P_ReadSegments copies by
  // the size of the file.
  uint64_t loaded = 0;
  for (uint32_t i = 0; i < eh.e_phnum; i++) {
    Elf32_Phdr ph;
    P_At(data, eh.e_phoff + (uint64_t)i * sizeof(Elf32_Phdr), &ph);
    if (ph.p_type != PT_LOAD) continue;
    const std::string seg = "segment " + P_Num(i) + " (" + P_Num(ph.p_filesz) + " bytes at offset " +
                            P_Num(ph.p_offset) + ")";
    // The end address is summed in 64 bits: 16 bytes at 0xFFFFFFF0 end exactly at the limit and
    // pass, 17 do not.
    if (!P_Within(data, ph.p_offset, 1, ph.p_filesz)) {
      *what = seg + " reaches past the end of the file";
    } else if ((uint64_t)ph.p_paddr + ph.p_filesz > 0x100000000ULL) {
      *what = seg + " at address " + P_Num(ph.p_paddr) + " reaches past the end of the address space";
    }
    loaded += ph.p_filesz;
    if (what->empty() && loaded > data.size()) *what = "the loadable segments hold more bytes than the file";
    if (!what->empty()) return false;
  }

  uint32_t symbol_tables = 0;
  for (uint32_t i = 0; i < eh.e_shnum; i++) {
    Elf32_Shdr sh, strings;
    P_At(data, eh.e_shoff + (uint64_t)i * sizeof(Elf32_Shdr), &sh);
    const std::string sec = "section " + P_Num(i) + " (" + P_Num(sh.sh_size) + " bytes at offset " +
                            P_Num(sh.sh_offset) + ")";
    // A NOBITS section (.bss) has a size in memory but no bytes in the file, so its range means
    // nothing here.
    if (sh.sh_type != SHT_NOBITS && sh.sh_type != SHT_NULL && !P_Within(data, sh.sh_offset, 1, sh.sh_size)) {
      *what = sec + " reaches past the end of the file";
    } else if (i == eh.e_shstrndx && i != SHN_UNDEF && sh.sh_type != SHT_STRTAB) {
      *what = "section name table " + P_Num(i) + " is not a string table";
    } else if (sh.sh_type == SHT_SYMTAB) {
      // P_ReadSymbols would take in the symbols of every table it met, hence just one is accepted.
      // The link is range-checked before the header it names is read into `strings`; that string
      // table's own extent is checked when the loop comes to its index.
      if (++symbol_tables > 1) {
        *what = "more than one symbol table";
      } else if (sh.sh_entsize != sizeof(Elf32_Sym)) {
        *what = "symbol table entry size " + P_Num(sh.sh_entsize) + " is not the " + P_Num(sizeof(Elf32_Sym)) +
                " bytes of a record";
      } else if (sh.sh_size % sizeof(Elf32_Sym) != 0) {
        *what = "symbol table size " + P_Num(sh.sh_size) + " is not a whole number of records";
      } else if (sh.sh_link == SHN_UNDEF || sh.sh_link >= eh.e_shnum ||
                 (P_At(data, eh.e_shoff + (uint64_t)sh.sh_link * sizeof(Elf32_Shdr), &strings),
                  strings.sh_type != SHT_STRTAB)) {
        *what = "symbol table's string table " + P_Num(sh.sh_link) + " is not a string table section";
      }
    }
    if (!what->empty()) return false;
  }
  return true;
}

// Relies on P_CheckHeaders having passed, as the ranges are copied unchecked. Only bytes present
// in the file are kept; memory a segment claims beyond them is not recorded.
void P_ReadSegments(const std::vector<uint8_t>& data, const Elf32_Ehdr& eh, emu_image_t* image) {
  for (uint32_t i = 0; i < eh.e_phnum; i++) {
    Elf32_Phdr ph;
    P_At(data, eh.e_phoff + (uint64_t)i * sizeof(Elf32_Phdr), &ph);
    if (ph.p_type != PT_LOAD || ph.p_filesz == 0) continue;
    emu_segment_t seg;
    // The physical address is where the bytes are stored at load time; for initialised data that
    // is normally the copy in flash, not its run-time place in RAM.
    seg.addr = ph.p_paddr;
    seg.bytes.assign(data.begin() + ph.p_offset, data.begin() + ph.p_offset + ph.p_filesz);
    image->segments.push_back(std::move(seg));
  }
}

// Functions and objects of the symbol table (a stripped image has none).
// The headers have been checked: the table and its string table lie
// within the file.
bool P_ReadSymbols(const std::vector<uint8_t>& data, const Elf32_Ehdr& eh, emu_image_t* image) {
  for (uint32_t i = 0; i < eh.e_shnum; i++) {
    Elf32_Shdr sh, strings;
    P_At(data, eh.e_shoff + (uint64_t)i * sizeof(Elf32_Shdr), &sh);
    if (sh.sh_type != SHT_SYMTAB) continue;
    P_At(data, eh.e_shoff + (uint64_t)sh.sh_link * sizeof(Elf32_Shdr), &strings);
    for (uint64_t off = 0; off < sh.sh_size; off += sizeof(Elf32_Sym)) {
      Elf32_Sym sym;
      P_At(data, sh.sh_offset + off, &sym);
      const uint8_t type = ELF32_ST_TYPE(sym.st_info);
      // Untyped symbols are the linker script's (_end, _eram, ...); the
      // assembler's mapping symbols ($t, $d) are untyped too and left out.
      if ((type != STT_FUNC && type != STT_OBJECT && type != STT_NOTYPE) || sym.st_shndx == SHN_UNDEF) continue;
      // A false return may leave symbols already added to the image; the caller fails the load.
      if (sym.st_name >= strings.sh_size) return false;
      const uint64_t name_at = (uint64_t)strings.sh_offset + sym.st_name;
      const char* name = (const char*)data.data() + name_at;
      // Bytes from the name to the end of its table. With a 10-byte table and a name at 7, room is
      // 3: finding no zero within those 3 means the name is unterminated.
      const size_t room = strings.sh_offset + strings.sh_size - name_at;
      if (strnlen(name, room) == room) return false;
      if (type == STT_NOTYPE && (name[0] == 0 || name[0] == '$')) continue;
      // Bit 0 of a function's value marks Thumb code and is not part of the address: 0x08000101 is
      // stored as 0x08000100. Data addresses keep their bit 0.
      const bool function = type == STT_FUNC;
      image->symbols.push_back({P_Demangle(name), function ? sym.st_value & ~1U : sym.st_value, sym.st_size, function});
    }
  }
  // emu_image_function_at needs ascending addresses. Symbols sharing an address keep their table
  // order, so lookups give the same one each time.
  std::stable_sort(image->symbols.begin(), image->symbols.end(),
                   [](const emu_symbol_t& a, const emu_symbol_t& b) { return a.value < b.value; });
  return true;
}

}  // namespace

// The image is reset first, and a failed load can leave it partly filled, so its contents count
// only when the result is true.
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
  // Segments and symbols are used at the addresses given, with no relocation applied, so the image
  // must be fully linked.
  if (eh.e_type != ET_EXEC) return P_Fail(error, path, "not a linked executable");
  image->entry = eh.e_entry;
  std::string what;
  if (!P_CheckHeaders(data, eh, &what)) return P_Fail(error, path, what);
  P_ReadSegments(data, eh, image);
  if (!P_ReadSymbols(data, eh, image)) {
    return P_Fail(error, path, "a symbol's name lies outside its string table or does not end there");
  }
  return true;
}

// Matches the full name or the part before the parameter list: "step" finds "step(int)" but not
// "stepper(int)". Among overloads the lowest address wins. The pointer refers into `image.symbols`
// and lasts only as long as that vector is unchanged.
const emu_symbol_t* emu_image_symbol(const emu_image_t& image, const std::string& name) {
  for (const emu_symbol_t& s : image.symbols) {
    if (s.name == name) return &s;
    if (s.function && s.name.size() > name.size() && s.name.compare(0, name.size(), name) == 0 &&
        s.name[name.size()] == '(') {
      return &s;
    }
  }
  return nullptr;
}

std::string emu_image_function_at(const emu_image_t& image, uint32_t addr) {
  const emu_symbol_t* best = nullptr;
  for (const emu_symbol_t& s : image.symbols) {  // by address
    if (s.value > addr) break;
    if (!s.function) continue;
    // The break above ensures that addr is not below the start, so the difference cannot wrap. A
    // size of 0 never matches here and is left to the fallback below.
    if (addr - s.value < s.size) {
      best = &s;
      break;
    }
    // The nearest function start before it, if it is an unsized one.
    best = s.size == 0 ? &s : nullptr;
  }
  // An unsized function is credited only with addresses less than EMU_UNSIZED_FUNCTION_BYTES past
  // its start. An address in the gap after a sized function gets no name, even if an unsized one
  // lies further back.
  if (best == nullptr || (best->size == 0 && addr - best->value >= EMU_UNSIZED_FUNCTION_BYTES)) return EMU_NO_SYMBOL;
  if (addr == best->value) return best->name;
  // The longest offset text, "+0x" with eight digits and the terminator, takes 12 bytes.
  char offset[16];
  snprintf(offset, sizeof(offset), "+0x%x", addr - best->value);
  return best->name + offset;
}
