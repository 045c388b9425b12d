// SPDX-License-Identifier: MIT
// The demo's firmware image kova_demo on the emulated chip with the
// simulator's tour (sim/tour.txt): every screen it saves equals, pixel for
// pixel, the screen of the same name that the simulator (kova_sim
// --headless) saves with the same script; and the stack's deepest point
// over the whole tour leaves half of the 2048-byte pulStack untouched.
#include <string>

#include "emu_test.h"

namespace {

const uint32_t STACK_MARGIN = 1024;
const size_t TOUR_SCREENS = 17;  // the main window and the 16 demo windows

class EmuDemoTest : public EmuTest {
 protected:
  // Both runs once, for all tests of the suite.
  static void SetUpTestSuite() {
    const std::string dir = std::string(KOVA_EMU_OUTPUT_DIR) + "/EmuDemoTest";
    g_host_status = system(("mkdir -p '" + dir + "/host' '" + dir + "/emu' && cd '" + dir + "/host' && '" +
                            KOVA_SIM_TOOL + "' --headless '" + KOVA_TOUR_SCRIPT + "' > kova_sim.log")
                               .c_str());
    emu_tour_config_t config = {};
    config.image = KOVA_EMU_DEMO_IMAGE;
    config.script = KOVA_TOUR_SCRIPT;
    config.save_dir = dir + "/emu";
    config.skip_idle = true;
    config.check_idle = true;
    config.compare_dir = dir + "/host";
    config.loop_symbol = "KOVA_Do";
    config.time_limit_ms = 120000;
    emu_tour_run(config, &g_tour);
    WriteTourReport("default", config, g_tour);
  }

  static int g_host_status;
  static emu_tour_result_t g_tour;
};

int EmuDemoTest::g_host_status = -1;
emu_tour_result_t EmuDemoTest::g_tour;

TEST_F(EmuDemoTest, EveryScreenOfTheTourEqualsTheHostSimulatorsScreen) {
  ASSERT_EQ(g_host_status, 0);
  EXPECT_TRUE(g_tour.ok) << g_tour.error;
  ASSERT_EQ(g_tour.screens.size(), TOUR_SCREENS);
  for (const emu_screen_t& s : g_tour.screens) {
    printf("%s\n", emu_tour_screen_line(s, g_tour.stack.size).c_str());
    EXPECT_EQ(s.differing_pixels, 0) << s.name;
    EXPECT_GT(s.repaint_passes, 0u) << s.name;
  }
  printf("%s\n", emu_tour_summary_line(g_tour).c_str());
}

// The touch samples, on the chip's own instruction timing, are short
// enough that no tick waits through a second one, and their serial frames
// keep the controller's minimum times; the tour does press the panel.
TEST_F(EmuDemoTest, TheTourLosesNoTickAndKeepsTheTouchTiming) {
  ASSERT_TRUE(g_tour.ok) << g_tour.error;
  EXPECT_GT(g_tour.counters.handler_insns, 1000000u);
  EXPECT_EQ(g_tour.ticks_lost, 0u);
  EXPECT_EQ(g_tour.touch_timing_violations, 0u);
}

TEST_F(EmuDemoTest, TheStackKeepsHalfOfItsSpaceUntouched) {
  ASSERT_TRUE(g_tour.stack.known);
  EXPECT_EQ(g_tour.stack.size, 2048u);
  EXPECT_FALSE(g_tour.stack.reached_end);
  EXPECT_LE(g_tour.stack.peak, g_tour.stack.size - STACK_MARGIN);
  // The figure is real: start-up and drawing take a few hundred bytes.
  EXPECT_GT(g_tour.stack.peak, 128u);
}

// The simulated board charges every main-loop pass SIM_LOOP_PASS_HCLK,
// the figure measured on the emulated chip: every idle pass of the tour,
// in the main window and in each demo window, costs exactly that, as its
// instructions at SIM_EMU_HCLK_PER_INSN each.
TEST_F(EmuDemoTest, EveryIdlePassCostsWhatTheSimulatedBoardCharges) {
  const emu_counters_t& c = g_tour.counters;
  ASSERT_GT(c.skipped_passes, 0u) << "the tour found no idle pass";
  EXPECT_EQ(c.idle_pass_insns_min, c.idle_pass_insns_max) << "idle passes of different lengths";
  EXPECT_EQ(c.idle_pass_insns_min * SIM_EMU_HCLK_PER_INSN, SIM_LOOP_PASS_HCLK)
      << "the idle pass takes " << c.idle_pass_insns_min << " instructions on the emulated chip";
  EXPECT_EQ(c.idle_pass_insns_max * SIM_EMU_HCLK_PER_INSN, SIM_LOOP_PASS_HCLK);
}

// The skip compares only the pages of RAM that were ever written; the
// tour runs with every comparison made once more over all of RAM
// (check_idle), which would have ended it at the first disagreement.
TEST_F(EmuDemoTest, TheIdleCheckOverTheWrittenPagesDecidesAsOneOverAllOfRam) {
  EXPECT_TRUE(g_tour.ok) << g_tour.error;
  EXPECT_GT(g_tour.counters.idle_checks_same, 1000u);
}

// After its start-up the demo holds its windows, widgets, item lists and
// graph data on the heap: the allocator has handed out at least the bytes
// the library counts for them (each block is as large as counted or
// larger, plus the allocator's own header).
TEST_F(EmuDemoTest, TheAllocatorHoldsAtLeastWhatTheLibraryCountsAfterStartUp) {
  EXPECT_GT(g_tour.ram_used, 0u);
  EXPECT_GE(g_tour.heap_taken, g_tour.ram_used);
  EXPECT_LT(g_tour.heap_taken, 128u * 1024);
}

}  // namespace
