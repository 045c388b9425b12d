// SPDX-License-Identifier: MIT
// An application with its own start-up (tests/emu/image/own_boot.c: vector
// table, reset code, SystemInit, _sbrk), linked with kova_add_firmware's
// NO_BOOT: the image holds none of KOVA's bring-up, its vectors lead to the
// library's two timer handlers, and on the emulated chip the button image
// runs on it. Its empty SystemInit leaves the clocks at 16 MHz, so the
// timers run 84 / 16 times slower: the finger is held for seconds.
#include <string>

#include "emu_elf.h"
#include "emu_test.h"

namespace {

class EmuOwnBootTest : public EmuTest {};

const uint32_t VECTOR_TIM5 = 16 + 50, VECTOR_TIM6 = 16 + 54;

uint32_t Word(const emu_image_t& image, uint32_t addr) {
  for (const emu_segment_t& s : image.segments) {
    if (addr >= s.addr && addr + 4 <= s.addr + s.bytes.size()) {
      const uint8_t* b = &s.bytes[addr - s.addr];
      return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    }
  }
  return 0;
}

TEST_F(EmuOwnBootTest, TheImageLinksWithoutKovasBringUpAndRuns) {
  const std::string path = std::string(KOVA_EMU_IMAGE_DIR) + "/own_boot_image.elf";
  emu_image_t image;
  std::string error;
  ASSERT_TRUE(emu_image_load(path, &image, &error)) << error;
  // KOVA's bring-up: its default handler and reset entry, its stack, its
  // clock start-up's helper and its bounded heap end.
  for (const char* name : {"Default_Handler", "Default_Reset_Handler", "pulStack", "SetSysClock", "P_Sbrk"}) {
    EXPECT_EQ(emu_image_symbol(image, name), nullptr) << name;
  }
  const emu_symbol_t* vectors = emu_image_symbol(image, "own_boot_vectors");
  ASSERT_NE(vectors, nullptr);
  for (const char* name : {"Reset_Handler", "SystemInit", "_sbrk", "KOVA_Do", "TIM5_IRQHandler", "TIM6_DAC_IRQHandler"}) {
    EXPECT_NE(emu_image_symbol(image, name), nullptr) << name;
  }
  const emu_symbol_t* reset = emu_image_symbol(image, "Reset_Handler");
  const emu_symbol_t* tim5 = emu_image_symbol(image, "TIM5_IRQHandler");
  const emu_symbol_t* tim6 = emu_image_symbol(image, "TIM6_DAC_IRQHandler");
  ASSERT_TRUE(reset != nullptr && tim5 != nullptr && tim6 != nullptr);
  EXPECT_EQ(Word(image, vectors->value + 4) & ~1U, reset->value);
  EXPECT_EQ(Word(image, vectors->value + 4 * VECTOR_TIM5) & ~1U, tim5->value);
  EXPECT_EQ(Word(image, vectors->value + 4 * VECTOR_TIM6) & ~1U, tim6->value);

  // The button (x 40..199, y 120..199) toggles from red to blue on a press.
  const emu_tour_result_t r =
      Run(path, "wait 3000\nsave off.png\npress 120 160\nwait 3000\nrelease\nwait 3000\nsave on.png\n", 20000, "KOVA_Do");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.screens.size(), 2u);
  EXPECT_EQ(Screen("off.png")[160 * SIM_LCD_W + 120], 0xF800);
  EXPECT_EQ(Screen("on.png")[160 * SIM_LCD_W + 120], 0x001F);
}

}  // namespace
