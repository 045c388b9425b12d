// Reading firmware images: what flashing loads, the entry, the symbols that
// name code and data, and the files that are not ARM images.
#include "emu_elf.h"

#include <string>

#include "emu_test.h"
#include "stm32f4xx_addr.h"

namespace {

class EmuElfTest : public EmuTest {};

TEST_F(EmuElfTest, TheBareImageLoadsIntoFlashWithItsSymbols) {
  emu_image_t image;
  std::string error;
  ASSERT_TRUE(emu_image_load(Image("plain"), &image, &error)) << error;
  ASSERT_FALSE(image.segments.empty());
  // The vector table comes first, at the start of flash; every loaded byte
  // lies in flash (the initial values of the variables too).
  EXPECT_EQ(image.segments[0].addr, FLASH_BASE);
  for (const emu_segment_t& s : image.segments) {
    EXPECT_GE(s.addr, FLASH_BASE);
    EXPECT_LE(s.addr + s.bytes.size(), FLASH_BASE + FLASH_SIZE);
  }
  const emu_symbol_t* reset = emu_image_symbol(image, "Reset_Handler");
  ASSERT_NE(reset, nullptr);
  EXPECT_TRUE(reset->function);
  EXPECT_EQ(image.entry & ~1U, reset->value);
  EXPECT_EQ(reset->value & 1, 0u);  // the Thumb bit is not part of the address
  // Word 1 of the vector table is the reset entry with the Thumb bit.
  uint32_t word1 = 0;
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
  EXPECT_EQ(emu_image_function_at(image, step->value + 6), "bare_step+0x6");
  // C++ names are demangled, and found without their parameter list.
  const emu_symbol_t* fill = emu_image_symbol(image, "(anonymous namespace)::P_Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(emu_image_function_at(image, fill->value),
            "(anonymous namespace)::P_Fill(unsigned short, unsigned short, unsigned short, unsigned short, "
            "unsigned short)");
  EXPECT_EQ(emu_image_function_at(image, FLASH_BASE - 2), "?");
}

struct BadFile {
  const char* what;
  std::string path;
  const char* message;
};

TEST_F(EmuElfTest, FilesThatAreNoArmImageAreRefused) {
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

}  // namespace
