// SPDX-License-Identifier: MIT
// Shared fixture of the tests: a freshly powered simulated board, pixel
// helpers, and the actual frame saved as a PNG when a test fails.
#ifndef KOVA_TEST_H
#define KOVA_TEST_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kova_screen_diff.h"
#include "kova_sim.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Whether a block of the simulated heap is left that nothing refers to any
// more (the board's block table hides its addresses from the leak check).
inline bool LeakFound(void) { return __lsan_do_recoverable_leak_check() != 0; }
#else
inline bool LeakFound(void) { return false; }
#endif

typedef std::set<std::pair<int, int>> PixelSet;

// A copy of the whole screen, row by row, for comparing two moments.
typedef std::vector<uint16_t> ScreenCopy;
inline ScreenCopy CopyScreen(void) { return ScreenCopy(sim_lcd_frame(), sim_lcd_frame() + SIM_LCD_W * SIM_LCD_H); }

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { sim_board_reset(); }

  void TearDown() override {
    if (HasFailure()) SaveFrame();
  }

  // Writes the display to test_output/<suite>.<test>.png and names it in
  // the test log.
  void SaveFrame() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name) {
      if (ch == '/') ch = '_';
    }
    const std::string dir = KOVA_TEST_OUTPUT_DIR;
    (void)system(("mkdir -p '" + dir + "'").c_str());
    const std::string path = dir + "/" + name + ".png";
    if (sim_lcd_write_png(path.c_str())) {
      printf("actual frame written to %s\n", path.c_str());
    }
  }

  // Compares the display with the committed reference PNG
  // tests/reference/<name>.png. On a mismatch it writes the actual frame as
  // <name>.png and a difference image <name>_err.png (differing pixels red
  // over a faded copy) to test_output, and fails. With KOVA_WRITE_REFERENCE
  // set in the environment a missing reference is written instead.
  void ExpectScreenMatches(const std::string& name) {
    const std::string ref = std::string(KOVA_TEST_REFERENCE_DIR) + "/" + name + ".png";
    static uint16_t expected[SIM_LCD_W * SIM_LCD_H];
    if (!sim_read_png(ref.c_str(), expected)) {
      if (getenv("KOVA_WRITE_REFERENCE") != nullptr && sim_lcd_write_png(ref.c_str())) {
        printf("reference written to %s\n", ref.c_str());
        return;
      }
      ADD_FAILURE() << "no reference image " << ref;
      return;
    }
    static uint16_t diff[SIM_LCD_W * SIM_LCD_H];
    const int differing = kova_screen_diff(sim_lcd_frame(), expected, diff);
    if (differing == 0) return;
    const std::string dir = KOVA_TEST_OUTPUT_DIR;
    (void)system(("mkdir -p '" + dir + "'").c_str());
    sim_lcd_write_png((dir + "/" + name + ".png").c_str());
    sim_write_png((dir + "/" + name + "_err.png").c_str(), diff, 1);
    ADD_FAILURE() << differing << " pixels differ from " << ref << "; see " << dir << "/" << name << "_err.png";
  }

  static uint16_t Pixel(int x, int y) { return sim_lcd_pixel((uint16_t)x, (uint16_t)y); }

  // All pixels of colour `c` on the whole display.
  static PixelSet PixelsOf(uint16_t c) {
    PixelSet set;
    for (int y = 0; y < SIM_LCD_H; y++) {
      for (int x = 0; x < SIM_LCD_W; x++) {
        if (Pixel(x, y) == c) set.insert({x, y});
      }
    }
    return set;
  }

  // The pixels of a filled rectangle, for building expectations.
  static PixelSet Rect(int x, int y, int w, int h) {
    PixelSet set;
    for (int yy = y; yy < y + h; yy++) {
      for (int xx = x; xx < x + w; xx++) set.insert({xx, yy});
    }
    return set;
  }

  static int CountOf(uint16_t c) { return CountOfStatic(c); }

 public:
  // Also usable from code that runs outside a test body (hooks).
  static int CountOfStatic(uint16_t c) {
    int n = 0;
    const uint16_t* frame = sim_lcd_frame();
    for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) n += frame[i] == c;
    return n;
  }
};

// Prints a pixel set as a readable list when an expectation fails.
inline std::string Describe(const PixelSet& s) {
  std::string out;
  int n = 0;
  for (const auto& p : s) {
    if (n++ == 40) {
      out += " ...";
      break;
    }
    out += " (" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
  }
  return "{" + out + " } size " + std::to_string(s.size());
}

#define EXPECT_PIXELS(actual, expected) \
  EXPECT_TRUE((actual) == (expected)) << "actual " << Describe(actual) << "\nexpected " << Describe(expected)

#endif
