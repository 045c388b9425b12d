// The demo under a long random finger (sim_finger.h): main's start-up, then
// its main loop for a million KOVA_Do steps on the simulated clock, with the
// idle passes fast-forwarded as the simulator does; one test case for each of
// a few seeds, so that they run side by side.
//
// Throughout: no pixel is written off the panel; whenever a window becomes
// active again, the heap and the library's RAM count are what they were at
// its first showing (the main window's: after start-up), since the demo
// allocates nothing after start-up; and the windows keep switching. At the
// end no tick was lost and the touch controller's timing was kept.
#include <map>

#include "demo_start.h"
#include "kova_gui_test.h"
#include "sim_finger.h"

namespace {

const uint64_t STEPS = 1000000;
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

bool operator==(const held_t& a, const held_t& b) { return a.heap == b.heap && a.ram == b.ram; }

class DemoSoakTest : public GuiTest, public ::testing::WithParamInterface<uint32_t> {};

}  // namespace

TEST_P(DemoSoakTest, RandomFingerKeepsHeapPanelTicksAndTouchTiming) {
  DemoStart();
  std::map<uint16_t, held_t> first;  // per window, at its first showing
  std::map<uint16_t, uint32_t> showings;
  first[MAIN_WINDOW] = {sim_heap_used(), KOVA_GetUsedRam()};
  uint16_t shown = KOVA_WindowGetActivNr();
  ASSERT_EQ(shown, MAIN_WINDOW);
  uint32_t switches = 0, held_faults = 0, child_to_child = 0;

  sim_finger_start(GetParam(), KOVA_WindowGetActivNr);
  sim_set_frame_hook(sim_finger_step, SIM_CYCLES_PER_MS);
  sim_set_idle_pass_test(KOVA_PassIdle);
  for (uint64_t step = 0; step < STEPS; step++) {
    KOVA_Do();
    const uint16_t now = KOVA_WindowGetActivNr();
    if (now == shown) continue;
    child_to_child += now != MAIN_WINDOW && shown != MAIN_WINDOW ? 1 : 0;
    shown = now;
    switches++;
    showings[now]++;
    ASSERT_TRUE(now == MAIN_WINDOW || (now >= FIRST_CHILD && now <= LAST_CHILD)) << now;
    const held_t held = {sim_heap_used(), KOVA_GetUsedRam()};
    if (first.emplace(now, held).second || first[now] == held) continue;
    if (held_faults++ == 0) {
      ADD_FAILURE() << "window " << now << " at step " << step << ": heap " << held.heap << " (first "
                    << first[now].heap << "), RAM count " << held.ram << " (first " << first[now].ram << ")";
    }
  }
  sim_set_frame_hook(nullptr, 0);
  sim_set_idle_pass_test(nullptr);

  const sim_finger_counts_t f = sim_finger_counts();
  printf("seed %u: %llu KOVA_Do steps, %.1f virtual s, %u window switches, %u presses (%u row, %u OK, "
         "%u scroll, %u taps, %u fast, %u drags with %u moves, %u raw, %u with noise)\n",
         GetParam(), (unsigned long long)STEPS, (double)sim_ms() / 1000.0, switches, f.presses, f.row_taps,
         f.ok_taps, f.scroll_taps, f.taps, f.fast_taps, f.drags, f.moves, f.raw_presses, f.jittered);
  printf("window showings:");
  for (const auto& w : showings) printf(" %u: %u", w.first, w.second);
  printf("\n");
  EXPECT_EQ(held_faults, 0u);
  EXPECT_EQ(sim_lcd_counters().offpanel, 0u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM6), 0u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM5), 0u);
  EXPECT_EQ(sim_touch_timing_violations(), 0u);
  // Every demo window was opened a few times, always from the main
  // window, which came back after each.
  for (uint16_t nr = FIRST_CHILD; nr <= LAST_CHILD; nr++) EXPECT_GE(showings[nr], MIN_SHOWINGS) << nr;
  EXPECT_EQ(child_to_child, 0u);
  // Every kind of gesture was played.
  for (uint32_t n : {f.row_taps, f.ok_taps, f.scroll_taps, f.taps, f.fast_taps, f.drags, f.moves, f.raw_presses,
                     f.jittered}) {
    EXPECT_GT(n, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoSoakTest, ::testing::ValuesIn(SEEDS));
