// SPDX-License-Identifier: MIT
// An image that links one widget type (tests/emu/image/button_image.cpp:
// one push-pull button in a main window) on the emulated chip: with the
// other fifteen types missing from its type table, start-up, the window
// repaint, the update chain and the touch chain still run the button.
#include <string>

#include "emu_test.h"

namespace {

const uint16_t WINDOW_BACK = 0xD69A;
const uint16_t BLACK = 0x0000, RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F;
// The button: x 40..199, y 120..199; its face lies inside the 2-pixel 3D frame.
const int BX = 40, BY = 120, BW = 160, BH = 80, FRAME = 2;

class EmuButtonImageTest : public EmuTest {};

TEST_F(EmuButtonImageTest, EachTapTogglesTheButtonAndCallsItsCallback) {
  const std::string image = std::string(KOVA_EMU_IMAGE_DIR) + "/button_image.elf";
  const int cx = BX + BW / 2, cy = BY + BH / 2;
  const std::string tap = "tap " + std::to_string(cx) + " " + std::to_string(cy) + "\n";
  const emu_tour_result_t r =
      Run(image, "wait 500\nsave off.png\n" + tap + "save on.png\n" + tap + "save off_again.png\n", 10000, "KOVA_Do");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.screens.size(), 3u);

  struct {
    const char* screen;
    uint16_t face;    // the button's face
    uint16_t marker;  // the callback's square
  } const cases[] = {
      {"off.png", RED, WINDOW_BACK},
      {"on.png", BLUE, GREEN},
      {"off_again.png", RED, BLACK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::vector<uint16_t> frame = Screen(c.screen);
    ExpectRect(frame, BX + FRAME, BY + FRAME, BX + BW - 1 - FRAME, BY + BH - 1 - FRAME, c.face, "button face");
    ExpectRect(frame, 0, 0, 19, 19, c.marker, "callback marker");
    // The window background around the button and below the marker.
    ExpectRect(frame, 0, 20, SIM_LCD_W - 1, BY - 1, WINDOW_BACK, "window above the button");
    ExpectRect(frame, 0, BY + BH, SIM_LCD_W - 1, SIM_LCD_H - 1, WINDOW_BACK, "window below the button");
  }
}

}  // namespace
