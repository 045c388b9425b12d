// SPDX-License-Identifier: MIT
// The test card against its reviewed reference image: a change anywhere
// in the drawing stack (display model, primitives, fonts, images, screen
// layer) shows up as a difference image.
#include "kova_test.h"
#include "lcd_st7783.h"
#include "testcard_screen.h"

TEST_F(BoardTest, TestCardMatchesItsReference) {
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  KOVA_SimDrawTestCard();
  ExpectScreenMatches("testcard");
}

TEST_F(BoardTest, PngRoundTripKeepsEveryColour) {
  // Every RGB565 value survives writing and reading back.
  static uint16_t frame[SIM_LCD_W * SIM_LCD_H], back[SIM_LCD_W * SIM_LCD_H];
  for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) frame[i] = (uint16_t)(i * 7 + (i >> 16));
  const std::string path = std::string(KOVA_TEST_OUTPUT_DIR) + "/roundtrip.png";
  (void)system(("mkdir -p '" KOVA_TEST_OUTPUT_DIR "'"));
  ASSERT_TRUE(sim_write_png(path.c_str(), frame, 1));
  ASSERT_TRUE(sim_read_png(path.c_str(), back));
  int differing = 0;
  for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) differing += frame[i] != back[i];
  EXPECT_EQ(differing, 0);
  EXPECT_FALSE(sim_read_png("/nonexistent/file.png", back));
}
