// SPDX-License-Identifier: MIT
// Shared helpers of the emulator's tests: the bare test images, scripts
// written to the test's output directory, and frames read back from the
// screens a run saved.
#ifndef EMU_TEST_H
#define EMU_TEST_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "emu_tour.h"
#include "kova_sim.h"

class EmuTest : public ::testing::Test {
 protected:
  // The bare test image built with variant `name` (tests/emu/CMakeLists.txt).
  static std::string Image(const std::string& name) {
    return std::string(KOVA_EMU_IMAGE_DIR) + "/bare_" + name + ".elf";
  }

  // A directory of its own for the running test.
  std::string OutDir() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name) {
      if (ch == '/') ch = '_';
    }
    const std::string dir = std::string(KOVA_EMU_OUTPUT_DIR) + "/" + name;
    EXPECT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
    return dir;
  }

  // Writes `text` as a script file in the test's directory.
  std::string Script(const std::string& text, const std::string& name = "script.txt") {
    const std::string path = OutDir() + "/" + name;
    FILE* f = fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
      fputs(text.c_str(), f);
      fclose(f);
    }
    return path;
  }

  // Runs `image` with the script `text`; the screens go to OutDir().
  emu_tour_result_t Run(const std::string& image, const std::string& text, uint64_t limit_ms = 10000,
                        const std::string& loop = "bare_step", bool skip_idle = true, bool check_idle = false) {
    emu_tour_config_t config = {};
    config.image = image;
    config.script = Script(text);
    config.save_dir = OutDir();
    config.skip_idle = skip_idle;
    config.check_idle = check_idle;
    config.loop_symbol = loop;
    config.time_limit_ms = limit_ms;
    emu_tour_result_t result;
    emu_tour_run(config, &result);
    return result;
  }

  // A screen the run saved.
  std::vector<uint16_t> Screen(const std::string& name) {
    std::vector<uint16_t> frame(SIM_LCD_W * SIM_LCD_H, 0);
    EXPECT_TRUE(sim_read_png((OutDir() + "/" + name).c_str(), frame.data())) << name;
    return frame;
  }
};

// Writes what kova_emu prints for a tour of the demo on `board` to
// KOVA_EMU_TOUR_DIR/BOARD.txt, where docs.measurements takes the tours'
// figures instead of running each tour a second time.
inline void WriteTourReport(const std::string& board, const emu_tour_config_t& config,
                            const emu_tour_result_t& tour) {
  const std::string path = std::string(KOVA_EMU_TOUR_DIR) + "/" + board + ".txt";
  ASSERT_EQ(system(("mkdir -p '" KOVA_EMU_TOUR_DIR "' && rm -f '" + path + "'").c_str()), 0);
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  fputs(emu_tour_report(config, tour).c_str(), f);
  fclose(f);
}

// Every pixel of the rectangle (inclusive corners) shows `color`.
inline void ExpectRect(const std::vector<uint16_t>& frame, int x0, int y0, int x1, int y1, uint16_t color,
                       const char* what) {
  int wrong = 0, first_x = -1, first_y = -1;
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) {
      if (frame[(size_t)y * SIM_LCD_W + x] == color) continue;
      if (wrong++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what << ": " << wrong << " pixels are not 0x" << std::hex << color << std::dec
                      << ", the first at (" << first_x << ", " << first_y << ")";
}

// Colours of the bare image.
const uint16_t BARE_BLUE = 0x001F, BARE_GREEN = 0x07E0, BARE_RED = 0xF800;

#endif
