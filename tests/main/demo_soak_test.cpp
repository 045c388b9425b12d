// SPDX-License-Identifier: MIT
// The demo under a long random finger (sim_finger.h): main's start-up, then
// its main loop for a million KOVA_Do steps on the simulated clock, with the
// idle passes fast-forwarded as the simulator does; one test case for each of
// a few seeds, so that they run side by side.
//
// Throughout: no pixel is written off the panel; the touch snapshot the
// widgets see lies on the screen; whenever a window becomes active again,
// the heap and the library's RAM count are what they were at its first
// showing (the main window's: after start-up), since the demo allocates
// nothing after start-up; and the windows keep switching. At the end no
// tick was lost and the touch controller's timing was kept.
#include <map>
#include <vector>

#include "demo_build.h"
#include "kova_gui_test.h"
#include "demo_finger.h"
#include "sim_finger.h"

namespace {

// About 280 window switches a million steps, so each demo window opens some
// nine times a million; two million keep a window from staying under
// MIN_SHOWINGS by chance when a change to the code shifts the finger's
// timing (at one million, one window of one seed came to 2).
const uint64_t STEPS = 2000000;
const uint32_t SEEDS[] = {1, 2, 3};
// The windows of the demo: the main window and the sixteen demo windows.
const uint16_t MAIN_WINDOW = 1, FIRST_CHILD = 10, LAST_CHILD = 25;
// Each demo window must have been opened at least this often in a case.
const uint32_t MIN_SHOWINGS = 3;

// Heap and RAM count while a window is active.
typedef struct {
  size_t heap;
  uint32_t ram;
} held_t;

bool P_Same(const held_t& a, const held_t& b) { return a.heap == b.heap && a.ram == b.ram; }

// What one soak saw.
typedef struct {
  uint32_t switches;
  uint32_t child_to_child;  // switches from one demo window straight to another
  std::map<uint16_t, uint32_t> showings;
  uint32_t held_faults;     // showings with another heap than the window's first
  uint32_t off_screen;      // steps after which the touch snapshot lay off the screen
  uint32_t edge_steps;      // steps after which it was pressed on the screen's outermost rows or columns
  sim_finger_counts_t finger;
  uint64_t ms;
  std::vector<uint16_t> frame;
} soak_t;

// main's start-up, then `steps` passes of its loop with the finger.
soak_t P_Soak(uint32_t seed, uint64_t steps) {
  soak_t s = {};
  DemoBuild();
  std::map<uint16_t, held_t> first;  // per window, at its first showing
  uint16_t shown = KOVA_WindowGetActivNr();
  first[shown] = {sim_heap_used(), KOVA_GetUsedRam()};
  sim_finger_start(seed, KOVA_WindowGetActivNr, &DEMO_FINGER_STEERING);
  sim_set_frame_hook(sim_finger_step, SIM_CYCLES_PER_MS);
  sim_set_idle_pass_test(KOVA_PassIdle);
  for (uint64_t step = 0; step < steps; step++) {
    KOVA_Do();
    const KOVA_TOUCH_t& t = KOVA.touch;
    s.off_screen += t.xp >= SIM_LCD_W || t.yp >= SIM_LCD_H ? 1 : 0;
    s.edge_steps += t.pressed && (t.xp == 0 || t.yp == 0 || t.xp == SIM_LCD_W - 1 || t.yp == SIM_LCD_H - 1);
    const uint16_t now = KOVA_WindowGetActivNr();
    if (now == shown) continue;
    s.child_to_child += now != MAIN_WINDOW && shown != MAIN_WINDOW ? 1 : 0;
    shown = now;
    s.switches++;
    s.showings[now]++;
    const held_t held = {sim_heap_used(), KOVA_GetUsedRam()};
    if (first.emplace(now, held).second || P_Same(first[now], held)) continue;
    if (s.held_faults++ == 0) {
      ADD_FAILURE() << "window " << now << " at step " << step << ": heap " << held.heap << " (first "
                    << first[now].heap << "), RAM count " << held.ram << " (first " << first[now].ram << ")";
    }
  }
  sim_set_frame_hook(nullptr, 0);
  sim_set_idle_pass_test(nullptr);
  s.finger = sim_finger_counts();
  s.ms = sim_ms();
  s.frame = CopyScreen();
  return s;
}

class DemoSoakTest : public GuiTest, public ::testing::WithParamInterface<uint32_t> {};
class DemoSoakSeedTest : public GuiTest {};

}  // namespace

TEST_P(DemoSoakTest, RandomFingerKeepsHeapPanelTicksAndTouchTiming) {
  const soak_t s = P_Soak(GetParam(), STEPS);
  const sim_finger_counts_t& f = s.finger;
  printf("seed %u: %llu KOVA_Do steps, %.1f virtual s, %u window switches, %u presses (%u row, %u OK, "
         "%u scroll, %u taps, %u fast, %u drags with %u moves, %u raw, %u with noise), %u steps pressed at the edge\n",
         GetParam(), (unsigned long long)STEPS, (double)s.ms / 1000.0, s.switches, f.presses,
         f.target_taps[DEMO_FINGER_LIST], f.target_taps[DEMO_FINGER_OK], f.scroll_taps, f.taps, f.fast_taps, f.drags, f.moves, f.raw_presses, f.jittered, s.edge_steps);
  printf("window showings:");
  for (const auto& w : s.showings) printf(" %u: %u", w.first, w.second);
  printf("\n");
  EXPECT_EQ(s.held_faults, 0u);
  EXPECT_EQ(sim_lcd_counters().offpanel, 0u);
  EXPECT_EQ(s.off_screen, 0u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM6), 0u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM5), 0u);
  EXPECT_EQ(sim_touch_timing_violations(), 0u);
  // Every demo window was opened a few times, always from the main
  // window, which came back after each; and nothing but these windows.
  for (uint16_t nr = FIRST_CHILD; nr <= LAST_CHILD; nr++) EXPECT_GE(s.showings.at(nr), MIN_SHOWINGS) << nr;
  EXPECT_EQ(s.child_to_child, 0u);
  EXPECT_EQ(s.showings.size(), 1u + LAST_CHILD - FIRST_CHILD + 1u);
  // Every kind of gesture was played; presses beyond the panel reached the
  // widgets at the screen's edge.
  for (uint32_t n : {f.target_taps[DEMO_FINGER_LIST], f.target_taps[DEMO_FINGER_OK], f.scroll_taps, f.taps, f.fast_taps, f.drags, f.moves, f.raw_presses,
                     f.jittered}) {
    EXPECT_GT(n, 0u);
  }
  EXPECT_GT(s.edge_steps, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoSoakTest, ::testing::ValuesIn(SEEDS));

// One seed gives one run: the same again on a fresh board, another seed
// another run.
TEST_F(DemoSoakSeedTest, OneSeedGivesOneRun) {
  const uint64_t steps = 40000;
  const soak_t a = P_Soak(7, steps);
  GuiTest::SetUp();
  const soak_t b = P_Soak(7, steps);
  GuiTest::SetUp();
  const soak_t c = P_Soak(8, steps);
  EXPECT_GT(a.finger.presses, 10u);
  EXPECT_GT(a.switches, 0u);
  EXPECT_EQ(a.ms, b.ms);
  EXPECT_EQ(a.switches, b.switches);
  EXPECT_EQ(a.finger.presses, b.finger.presses);
  EXPECT_EQ(a.finger.moves, b.finger.moves);
  EXPECT_TRUE(a.frame == b.frame);
  EXPECT_FALSE(a.finger.presses == c.finger.presses && a.finger.moves == c.finger.moves && a.frame == c.frame);
}
