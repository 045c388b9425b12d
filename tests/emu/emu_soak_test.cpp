// SPDX-License-Identifier: MIT
// The demo's firmware image kova_demo on the emulated chip under the random
// finger (sim/sim_finger.h), the soak of the host's demo tests shortened:
// no fault and no unmodelled access; the windows switch; every window
// becomes active again with the heap of its first showing, and the run
// ends with the heap of the start-up; no tick is lost, the touch timing is
// kept, and the stack keeps half of its 2048 bytes untouched; and the
// skip of idle passes decides over the written pages of RAM as over all of
// it.
#include <string>

#include "demo_finger.h"
#include "emu_test.h"

namespace {

const uint64_t SOAK_MS = 30000;
const uint32_t SEED = 1;
const uint32_t STACK_MARGIN = 1024;

class EmuSoakTest : public EmuTest {
 protected:
  // One run for all tests of the suite.
  static void SetUpTestSuite() {
    emu_tour_config_t config = {};
    config.image = KOVA_EMU_DEMO_IMAGE;
    config.loop_symbol = "KOVA_Do";
    config.skip_idle = true;
    config.check_idle = true;  // every idle comparison checked over all of RAM
    config.time_limit_ms = SOAK_MS + 10000;
    config.stack_margin = STACK_MARGIN;
    config.soak_ms = SOAK_MS;
    config.seed = SEED;
    config.steering = &DEMO_FINGER_STEERING;
    emu_tour_run(config, &g_soak);
    printf("%s\n%s\n", emu_tour_summary_line(g_soak).c_str(), emu_tour_soak_line(g_soak).c_str());
  }

  static emu_tour_result_t g_soak;
};

emu_tour_result_t EmuSoakTest::g_soak;

TEST_F(EmuSoakTest, RunsItsTimeWithoutAFaultAndSwitchesWindows) {
  EXPECT_TRUE(g_soak.ok) << g_soak.error;
  EXPECT_GE(g_soak.ms, SOAK_MS);
  EXPECT_LT(g_soak.ms, SOAK_MS + 1000);
  // The main window comes back after every demo window it opened.
  const emu_soak_t& s = g_soak.soak;
  EXPECT_GE(s.switches, 10u);
  ASSERT_GT(s.showings.count(1), 0u);
  EXPECT_GE(2 * s.showings.at(1) + 1, s.switches);
  EXPECT_GE(s.showings.size(), 5u);
  EXPECT_GT(s.finger.raw_presses, 0u);
  EXPECT_GT(s.finger.fast_taps, 0u);
  EXPECT_GT(s.finger.moves, 0u);
}

TEST_F(EmuSoakTest, TheIdleCheckOverTheWrittenPagesDecidesAsOneOverAllOfRam) {
  EXPECT_TRUE(g_soak.ok) << g_soak.error;
  EXPECT_GT(g_soak.counters.idle_checks_same, 1000u);
}

TEST_F(EmuSoakTest, TheHeapAtTheEndIsTheHeapAfterStartUp) {
  EXPECT_EQ(g_soak.soak.held_faults, 0u);
  EXPECT_GT(g_soak.ram_used, 0u);
  EXPECT_GE(g_soak.heap_taken, g_soak.ram_used);
  EXPECT_EQ(g_soak.soak.ram_used_end, g_soak.ram_used);
  EXPECT_EQ(g_soak.soak.heap_taken_end, g_soak.heap_taken);
}

TEST_F(EmuSoakTest, LosesNoTickKeepsTheTouchTimingAndTheStackMargin) {
  EXPECT_EQ(g_soak.ticks_lost, 0u);
  EXPECT_EQ(g_soak.touch_timing_violations, 0u);
  ASSERT_TRUE(g_soak.stack.known);
  EXPECT_EQ(g_soak.stack.size, 2048u);
  EXPECT_FALSE(g_soak.stack.reached_end);
  EXPECT_LE(g_soak.stack.peak, g_soak.stack.size - STACK_MARGIN);
  EXPECT_GT(g_soak.stack.peak, 128u);
}

}  // namespace
