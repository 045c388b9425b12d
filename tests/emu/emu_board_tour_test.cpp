// SPDX-License-Identifier: MIT
// The demo firmware built for another board than the default one, on the
// emulated chip with that board's devices: the tour's seventeen screens
// equal the gallery's pixel for pixel, as on the default board, and the
// display controller's model saw no command it does not know and no
// access faster than its bus timing or its waits allow (on SPI1 no frame
// lost or cut short either).
#include <string>

#include "emu_test.h"
#include "kova_sim.h"

namespace {

const size_t TOUR_SCREENS = 17;

class EmuBoardTourTest : public EmuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmuBoardTourTest, TheTourShowsTheGalleryOnTheBoardsDisplay) {
  const std::string board = GetParam();
  ASSERT_TRUE(sim_board_select(board.c_str()));
  const std::string dir = std::string(KOVA_EMU_OUTPUT_DIR) + "/EmuBoardTourTest/" + board;
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  emu_tour_config_t config = {};
  config.image = std::string(KOVA_EMU_FW_DIR) + "/kova_demo_" + board + ".elf";
  config.script = KOVA_TOUR_SCRIPT;
  config.save_dir = dir;
  config.skip_idle = true;
  config.compare_dir = KOVA_GALLERY_DIR;
  config.loop_symbol = "KOVA_Do";
  config.time_limit_ms = 120000;
  emu_tour_result_t tour;
  emu_tour_run(config, &tour);
  WriteTourReport(board, config, tour);
  const SIM_DISPLAY_t display = sim_board_display();
  const sim_ili9341_state_t ili = sim_ili9341_state();
  const uint32_t spi1_violations = sim_spi_violations(&SIM_SPI1);
  sim_board_select("default");
  EXPECT_TRUE(tour.ok) << tour.error;
  ASSERT_EQ(tour.screens.size(), TOUR_SCREENS);
  for (const emu_screen_t& s : tour.screens) {
    printf("%s\n", emu_tour_screen_line(s, tour.stack.size).c_str());
    EXPECT_EQ(s.differing_pixels, 0) << s.name;
    EXPECT_GT(s.repaint_passes, 0u) << s.name;  // every screen is reached by drawing on the board's bus
  }
  if (display == SIM_DISPLAY_ILI9341) {
    EXPECT_GT(ili.commands, 0u);
    EXPECT_EQ(ili.unknown_commands, 0u);
    EXPECT_EQ(ili.wait_violations, 0u);
    EXPECT_EQ(ili.timing_violations, 0u);
    EXPECT_EQ(ili.fast_serial_frames, 0u);  // the boards keep the data sheet's serial clock
    EXPECT_TRUE(ili.display_on);
    EXPECT_FALSE(ili.asleep);
  }
  EXPECT_EQ(spi1_violations, 0u);
}

INSTANTIATE_TEST_SUITE_P(Boards, EmuBoardTourTest, ::testing::Values("ili9341-fsmc", "ili9341-spi"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
