// SPDX-License-Identifier: MIT
// Reading firmware images: what flashing loads, the entry, the symbols that
// name code and data, and the files that are not ARM images.
#include "emu_elf.h"

#include <elf.h>
#include <string.h>

#include <string>
#include <vector>

#include "emu_test.h"
#include "stm32f4xx_addr.h"

namespace {

// Checks the ELF loader and its symbol lookups from both sides: images that must load and files
// that must be refused. The first tests load the "plain" image and compare its segments, entry and
// symbols with each other, so they hold for any layout the linker picks. The damage test reads
// that same image as raw bytes, and each case changes a fresh copy, writes it out and expects one
// particular message. The helpers between them find a record through the file's own header, so a
// case must locate its record before it damages the fields that lead there.
class EmuElfTest : public EmuTest {};

TEST_F(EmuElfTest, TheBareImageLoadsIntoFlashWithItsSymbols) {
  emu_image_t image;
  std::string error;
  ASSERT_TRUE(emu_image_load(Image("plain"), &image, &error)) << error;
  // Stops the test here, because segments[0] is read without a further check below.
  ASSERT_FALSE(image.segments.empty());
  // The vector table comes first, at the start of flash; every loaded byte
  // lies in flash (the initial values of the variables too).
  EXPECT_EQ(image.segments[0].addr, FLASH_BASE);
  for (const emu_segment_t& s : image.segments) {
    EXPECT_GE(s.addr, FLASH_BASE);
    // The end is exclusive, so a segment that fills flash to its last byte still passes.
    EXPECT_LE(s.addr + s.bytes.size(), FLASH_BASE + FLASH_SIZE);
  }
  const emu_symbol_t* reset = emu_image_symbol(image, "Reset_Handler");
  ASSERT_NE(reset, nullptr);
  EXPECT_TRUE(reset->function);
  // The mask lets the entry match whether or not it carries the Thumb bit; the symbol's value
  // never does, as the next line checks.
  EXPECT_EQ(image.entry & ~1U, reset->value);
  EXPECT_EQ(reset->value & 1, 0u);  // the Thumb bit is not part of the address
  // Word 1 of the vector table is the reset entry with the Thumb bit.
  uint32_t word1 = 0;
  // Bytes 4 to 7 are word 1, behind the initial stack pointer in word 0. The copy keeps the byte
  // order of the file, so the comparison needs a little-endian host.
  memcpy(&word1, &image.segments[0].bytes[4], 4);
  EXPECT_EQ(word1, reset->value | 1);
  const emu_symbol_t* stack = emu_image_symbol(image, "pulStack");
  ASSERT_NE(stack, nullptr);
  EXPECT_FALSE(stack->function);
  EXPECT_EQ(stack->size, 1024u);
  EXPECT_GE(stack->value, SRAM_BASE);
}

TEST_F(EmuElfTest, CodeAddressesAreNamedByTheirFunction) {
  emu_image_t image;
  std::string error;
  ASSERT_TRUE(emu_image_load(Image("plain"), &image, &error)) << error;
  const emu_symbol_t* step = emu_image_symbol(image, "bare_step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(emu_image_function_at(image, step->value), "bare_step");
  // Holds only while bare_step is longer than 6 bytes; a shorter one would put this address
  // outside it.
  EXPECT_EQ(emu_image_function_at(image, step->value + 6), "bare_step+0x6");
  // C++ names are demangled, and found without their parameter list.
  const emu_symbol_t* fill = emu_image_symbol(image, "(anonymous namespace)::P_Fill");
  ASSERT_NE(fill, nullptr);
  // The lookup by name took the short form, but the way back from an address gives the full name
  // with its parameters.
  EXPECT_EQ(emu_image_function_at(image, fill->value),
            "(anonymous namespace)::P_Fill(unsigned short, unsigned short, unsigned short, unsigned short, "
            "unsigned short)");
}

// A pc that no function holds is named as such, not as the nearest
// function at a huge offset.
TEST_F(EmuElfTest, AddressesOutsideEveryFunctionHaveNoSymbol) {
  emu_image_t image;
  std::string error;
  ASSERT_TRUE(emu_image_load(Image("plain"), &image, &error)) << error;
  const emu_symbol_t* last = nullptr;
  for (const emu_symbol_t& s : image.symbols) {
    // Picks the function with the highest start, so that no other function can begin behind its
    // end and claim the addresses tried below.
    if (s.function && (last == nullptr || s.value > last->value)) last = &s;
  }
  ASSERT_NE(last, nullptr);
  // With a size of 2 the offset below would be 0, and a function's start is named without an
  // offset.
  ASSERT_GT(last->size, 2u);
  char offset[16];
  snprintf(offset, sizeof offset, "+0x%x", last->size - 2);
  // The last halfword still belongs to the function: for a size of 0x20 the expected name ends in
  // +0x1e.
  EXPECT_EQ(emu_image_function_at(image, last->value + last->size - 2), last->name + offset);
  // The second address, value + size, is the first one outside the function and catches a bound
  // that is off by one. The others lie before flash, in its unused end, in RAM and far above it.
  const uint32_t CASES[] = {FLASH_BASE - 2, last->value + last->size, last->value + last->size + 0x1000,
                            FLASH_BASE + FLASH_SIZE - 2, SRAM_BASE, SRAM_BASE + 0x100, 0x40000000, 0xE000ED00,
                            0xFFFFFFFE};
  for (uint32_t addr : CASES) EXPECT_EQ(emu_image_function_at(image, addr), "no symbol") << std::hex << addr;
}

// The message is compared whole, after "PATH: ".
struct BadFile {
  const char* what;
  std::string path;
  const char* message;
};

TEST_F(EmuElfTest, FilesThatAreNoArmImageAreRefused) {
  // The name ends in .elf although the content is text, so the refusal has to come from the
  // content.
  const std::string text = Script("not an image\n", "text.elf");
  const BadFile CASES[] = {
      {"missing", OutDir() + "/missing.elf", "cannot be read"},
      {"text", text, "not an ELF file"},
      {"host program", KOVA_EMU_TOOL, "not a 32-bit little-endian ARM image"},
  };
  for (const BadFile& c : CASES) {
    SCOPED_TRACE(c.what);
    emu_image_t image;
    std::string error;
    EXPECT_FALSE(emu_image_load(c.path, &image, &error));
    EXPECT_EQ(error, c.path + ": " + c.message);
  }
}

// ---- Damaged headers ---------------------------------------------------------

// The record of type T at `offset` of `file`, changed by `edit`.
template <typename T, typename F>
void Edit(std::vector<uint8_t>* file, uint64_t offset, F edit) {
  // Works on a copy because an offset into a byte vector need not be aligned for T.
  T record;
  // A failed assertion leaves only this function: the file stays unchanged and the calling case
  // goes on.
  ASSERT_LE(offset + sizeof(T), file->size());
  memcpy(&record, file->data() + offset, sizeof(T));
  edit(&record);
  memcpy(file->data() + offset, &record, sizeof(T));
}

Elf32_Ehdr Header(const std::vector<uint8_t>& file) {
  Elf32_Ehdr eh;
  memcpy(&eh, file.data(), sizeof(eh));
  return eh;
}

// The index is widened before the multiplication, so a large one cannot wrap at 32 bits. The
// stride is the record's size, not the header's e_shentsize.
uint64_t SectionAt(const std::vector<uint8_t>& file, uint32_t index) {
  return Header(file).e_shoff + (uint64_t)index * sizeof(Elf32_Shdr);
}

// Index of the symbol table section.
uint32_t SymbolTable(const std::vector<uint8_t>& file) {
  for (uint32_t i = 0; i < Header(file).e_shnum; i++) {
    Elf32_Shdr sh;
    memcpy(&sh, file.data() + SectionAt(file, i), sizeof(sh));
    if (sh.sh_type == SHT_SYMTAB) return i;
  }
  return 0;
}

// These three take plain function pointers, so a lambda passed to them cannot capture; a case that
// needs a captured value calls Edit itself.
void EditHeader(std::vector<uint8_t>* f, void (*edit)(Elf32_Ehdr*)) { Edit<Elf32_Ehdr>(f, 0, edit); }
void EditSymbolTable(std::vector<uint8_t>* f, void (*edit)(Elf32_Shdr*)) {
  Edit<Elf32_Shdr>(f, SectionAt(*f, SymbolTable(*f)), edit);
}
void EditFirstSegment(std::vector<uint8_t>* f, void (*edit)(Elf32_Phdr*)) {
  Edit<Elf32_Phdr>(f, Header(*f).e_phoff, edit);
}

// Only a part of the message is given where the rest, such as an offset or a section count,
// depends on how the image was linked.
struct Damage {
  const char* what;
  void (*damage)(std::vector<uint8_t>* file);
  const char* message;  // the message after "PATH: ", or a part of it
};

// Values are chosen to reach one check and pass those before it. The size 0x7FFFFFF0 is a multiple
// of 16, so it counts as whole records and fails for its length alone. The offset 0xFFFFFFF0 plus
// 3 entries of 32 bytes would wrap to 80 in 32 bits and look valid. The messages also fix the
// layout of the plain image: three program headers, directly behind the 52-byte file header.
TEST_F(EmuElfTest, DamagedHeadersAreRefusedBeforeTheyAreUsed) {
  const Damage CASES[] = {
      {"header size 0", [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_ehsize = 0; }); },
       "header size 0 is not the 52 bytes of a record"},
      {"program header entry size 0",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_phentsize = 0; }); },
       "program header entry size 0 is not the 32 bytes of a record"},
      {"program header entry size 16",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_phentsize = 16; }); },
       "program header entry size 16 is not the 32 bytes of a record"},
      {"no program headers", [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_phnum = 0; }); },
       "no program headers: nothing to load"},
      {"65535 program headers",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_phnum = 0xFFFF; }); },
       "extended program header numbering is not supported"},
      {"2000 program headers",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_phnum = 2000; }); },
       "program header table of 2000 entries at offset 52 reaches past the end of the file"},
      {"program headers past the end",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_phoff = 0xFFFFFFF0; }); },
       "program header table of 3 entries at offset 4294967280 reaches past the end of the file"},
      {"section header entry size 0",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_shentsize = 0; }); },
       "section header entry size 0 is not the 40 bytes of a record"},
      {"60000 sections", [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_shnum = 60000; }); },
       "section header table of 60000 entries at offset"},
      {"section count 0 with a table",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_shnum = 0; }); },
       "extended section header numbering is not supported"},
      {"section name table index past the sections",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_shstrndx = 200; }); },
       "section name table index 200 is not one of the"},
      {"section name table that holds code",
       [](std::vector<uint8_t>* f) { EditHeader(f, [](Elf32_Ehdr* h) { h->e_shstrndx = 1; }); },
       "section name table 1 is not a string table"},
      {"symbol table entry size 0",
       [](std::vector<uint8_t>* f) { EditSymbolTable(f, [](Elf32_Shdr* s) { s->sh_entsize = 0; }); },
       "symbol table entry size 0 is not the 16 bytes of a record"},
      {"symbol table of part of a record",
       [](std::vector<uint8_t>* f) { EditSymbolTable(f, [](Elf32_Shdr* s) { s->sh_size -= 3; }); },
       "is not a whole number of records"},
      {"symbol table past the end",
       [](std::vector<uint8_t>* f) { EditSymbolTable(f, [](Elf32_Shdr* s) { s->sh_size = 0x7FFFFFF0; }); },
       " (2147483632 bytes at offset"},
      {"symbol table at an offset past the end",
       [](std::vector<uint8_t>* f) { EditSymbolTable(f, [](Elf32_Shdr* s) { s->sh_offset = 0xFFFFFF00; }); },
       " bytes at offset 4294967040) reaches past the end of the file"},
      {"symbol names in a code section",
       [](std::vector<uint8_t>* f) { EditSymbolTable(f, [](Elf32_Shdr* s) { s->sh_link = 1; }); },
       "symbol table's string table 1 is not a string table section"},
      {"symbol names in no section",
       [](std::vector<uint8_t>* f) { EditSymbolTable(f, [](Elf32_Shdr* s) { s->sh_link = 5000; }); },
       "symbol table's string table 5000 is not a string table section"},
      {"two symbol tables",
       [](std::vector<uint8_t>* f) {
         // The header in front is overwritten rather than a new one added, so the section count
         // and the table's length stay valid and the duplicate is what remains to be found.
         const uint32_t symtab = SymbolTable(*f);
         memcpy(f->data() + SectionAt(*f, symtab - 1), f->data() + SectionAt(*f, symtab), sizeof(Elf32_Shdr));
       },
       "more than one symbol table"},
      {"segment past the end",
       [](std::vector<uint8_t>* f) { EditFirstSegment(f, [](Elf32_Phdr* p) { p->p_filesz = 0x7FFFFFFF; }); },
       "segment 0 (2147483647 bytes at offset"},
      {"segment past the address space",
       [](std::vector<uint8_t>* f) { EditFirstSegment(f, [](Elf32_Phdr* p) { p->p_paddr = 0xFFFFFF00; }); },
       "at address 4294967040 reaches past the end of the address space"},
      {"segments that hold more than the file",
       [](std::vector<uint8_t>* f) {
         const uint32_t size = (uint32_t)f->size();
         for (uint32_t i = 0; i < Header(*f).e_phnum; i++) {
           // Each segment alone fits the file exactly and passes the check of its end. Together
           // they exceed it: three segments of a 100000-byte file claim 300000 bytes.
           Edit<Elf32_Phdr>(f, Header(*f).e_phoff + i * sizeof(Elf32_Phdr), [size](Elf32_Phdr* p) {
             p->p_type = PT_LOAD;
             p->p_offset = 0;
             p->p_filesz = size;
           });
         }
       },
       "the loadable segments hold more bytes than the file"},
  };
  std::vector<uint8_t> plain;
  {
    FILE* f = fopen(Image("plain").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    uint8_t buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) plain.insert(plain.end(), buf, buf + n);
    fclose(f);
  }
  for (const Damage& c : CASES) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that damage does not add up.
    std::vector<uint8_t> file = plain;
    c.damage(&file);
    const std::string path = OutDir() + "/damaged.elf";
    FILE* out = fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(fwrite(file.data(), 1, file.size(), out), file.size());
    // Closing writes out the buffered bytes; before that the loader could see a shortened file and
    // refuse it for the wrong reason.
    fclose(out);
    emu_image_t image;
    std::string error;
    EXPECT_FALSE(emu_image_load(path, &image, &error));
    // One line that names the file and the field.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The two extra characters are the ": " behind the path.
    EXPECT_EQ(error.compare(0, path.size() + 2, path + ": "), 0) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A file cannot hold more symbols than its size divided by 16 bytes, so a false table size
    // must not have filled the list before the refusal.
    EXPECT_LE(image.symbols.size(), file.size() / sizeof(Elf32_Sym));
  }
}

}  // namespace
