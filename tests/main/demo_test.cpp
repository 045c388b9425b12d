// SPDX-License-Identifier: MIT
// The demo application through the simulated touch controller: its start
// screen, the listbox that opens every demo window, and the OK button
// that brings the main window back.
#include "demo.h"

#include "demo_build.h"
#include "kova_gui_test.h"
#include "kova_listbox.h"
#include "kova_window.h"
#include "reliability/kova_api_table.h"
#include "sim_player.h"
#include "sim_timing.h"

#include <vector>

namespace {

// Main window geometry: the listbox at (10, 80), 150 x 130, 3D, rows of
// 15 pixels from y + 2, the scroll column at its right 20 pixels.
const uint16_t LIST_X = 10, LIST_Y = 80, LIST_W = 150, LIST_H = 130, ROW_H = 15;
// The OK button of every child window: (30, 190), 50 x 25 on the screen.
const uint16_t OK_X = 55, OK_Y = 202;

class DemoTest : public GuiTest {
 protected:
  // What main does before its endless loop.
  void SetUp() override {
    GuiTest::SetUp();
    DemoBuild();
  }

  // Scrolls the listbox as a user would, with taps on the lower half of
  // its scroll column, until `item` is in a visible row, then taps it.
  void TapItem(uint16_t item) {
    while (item >= lb->item_first + 8) tap(LIST_X + LIST_W - 5, LIST_Y + LIST_H - 10);
    while (item < lb->item_first) tap(LIST_X + LIST_W - 5, LIST_Y + 10);
    tap(50, (uint16_t)(LIST_Y + 2 + (item - lb->item_first) * ROW_H + ROW_H / 2));
  }
};

bool g_tour_done = false;
void TourSave(const sim_cmd_t&) {}
void TourFail(const std::string& message) { ADD_FAILURE() << message; }
void TourDone(void) { g_tour_done = true; }
const sim_player_t TOUR_PLAYER = {TourSave, TourFail, TourDone};

}  // namespace

TEST_F(DemoTest, TheFirstStepPaintsTheMainWindowAlthoughWindow25WasCreatedLast) {
  KOVA_Do();
  EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
  EXPECT_EQ(KOVA_ListboxGetItemCnt(lb), 16);
  // The main window's grey background, the listbox's text and its
  // lowered frame are there; the child windows' area shows no frame.
  EXPECT_EQ(Pixel(5, 300), 0xD69A);
  EXPECT_EQ(Pixel(LIST_X, LIST_Y), 0x0000);
  EXPECT_EQ(Pixel(LIST_X + 1, LIST_Y + 1), 0x8410);
  EXPECT_EQ(Pixel(20, 20), 0xD69A);
}

TEST_F(DemoTest, EveryItemOpensItsWindowAndOkReturnsToTheMainWindow) {
  wait_ms(100);
  for (uint16_t item = 0; item < 16; item++) {
    SCOPED_TRACE(item);
    TapItem(item);
    EXPECT_EQ(KOVA_WindowGetActivNr(), 10 + item);
    EXPECT_EQ(Pixel(20, 20), 0x0000);  // the child window's black frame
    tap(OK_X, OK_Y);
    EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
    EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), -1);
  }
}

TEST_F(DemoTest, AfterOkTheSameItemOpensTheSameWindowAgain) {
  wait_ms(100);
  TapItem(3);
  tap(OK_X, OK_Y);
  TapItem(3);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 13);
}

TEST_F(DemoTest, PressingOkAndSlidingOffBeforeLiftingStillReturns) {
  wait_ms(100);
  TapItem(0);
  press(OK_X, OK_Y);
  move(200, 300);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 10);
  release();
  EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
}

// When the heap cannot take a window's record, that window's builder
// builds nothing more (its widgets would land in the window created
// before it): each builder in turn, after those before it, with its first
// allocation, the window record, failing.
TEST(DemoBuildTest, ABuilderWhoseWindowFailsCreatesNothing) {
  const size_t builders = sizeof(DEMO_CREATE) / sizeof(DEMO_CREATE[0]);
  for (size_t k = 0; k < builders; k++) {
    SCOPED_TRACE("builder " + std::to_string(k));
    sim_board_reset();
    KOVA_Init();
    for (size_t b = 0; b < k; b++) DEMO_CREATE[b]();
    std::vector<uint16_t> before;
    for (const API_TYPE_t& type : API_Types()) before.push_back(*type.akt_anz);
    const uint16_t windows = KOVA_WINDOW.akt_anz;
    const uint32_t allocations = sim_heap_allocations();
    const uint32_t ram = KOVA_GetUsedRam();
    sim_heap_fail_at(1);
    DEMO_CREATE[k]();
    EXPECT_EQ(sim_heap_allocations(), allocations + 1);
    EXPECT_EQ(KOVA_WINDOW.akt_anz, windows);
    EXPECT_EQ(KOVA_GetUsedRam(), ram);
    for (size_t t = 0; t < API_Types().size(); t++) {
      EXPECT_EQ(*API_Types()[t].akt_anz, before[t]) << API_Types()[t].name;
    }
    if (k == 0) {
      EXPECT_EQ(lb, nullptr);  // not the listbox of an earlier build
    }
  }
}

TEST_F(DemoTest, AnItemNumberAbove15OpensNothing) {
  wait_ms(100);
  lb_fkt(16);
  lb_fkt(65535);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
  lb_fkt(15);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 25);
}

// Repainting a window costs little more than one bus access per pixel:
// rectangles, images, discs, text and frames stream after one cursor
// placement. Counted on the bus: index and data writes per pixel the
// controller stored. Prints the figures of every window.
TEST_F(DemoTest, EveryWindowRepaintsWithAtMost105BusAccessesPerPixel) {
  const uint16_t windows[] = {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  for (uint16_t nr : windows) {
    SCOPED_TRACE(nr);
    KOVA_WindowShow(nr);
    sim_lcd_reset_counters();
    KOVA_Do();
    const sim_lcd_counters_t c = sim_lcd_counters();
    const uint32_t accesses = c.index_writes + c.data_writes + c.data_reads;
    const double per_pixel = (double)accesses / c.pixel_writes;
    printf("window %2u: %6u pixels, %6u accesses, %.3f per pixel\n", nr, c.pixel_writes, accesses, per_pixel);
    EXPECT_EQ(KOVA_WindowGetActivNr(), nr);
    EXPECT_GT(c.pixel_writes, 0u);
    EXPECT_LE(per_pixel, 1.05);
  }
}

namespace {

// The demo's endless main loop, pass by pass, for 1.5 s of virtual time:
// the frame hook taps "Button" in the listbox (down at 300 ms, up at
// 700 ms), which opens window 10. Returns the clock at the start of every
// pass that painted (the listbox's highlight, the window), then the tick
// count.
uint64_t g_hook_ms = 0;

void P_TapButtonItem(void) {
  g_hook_ms++;
  if (g_hook_ms == 300) sim_panel_press(50, 89);
  if (g_hook_ms == 700) sim_touch_release();
}

std::vector<uint64_t> P_RunMainLoop(bool fast_forward) {
  g_hook_ms = 0;
  sim_set_frame_hook(P_TapButtonItem, SIM_CYCLES_PER_MS);
  sim_set_idle_pass_test(fast_forward ? KOVA_PassIdle : nullptr);
  std::vector<uint64_t> busy;
  const uint64_t end = 1500 * SIM_CYCLES_PER_MS * SIM_HCLK_PER_CYCLE;
  while (sim_hclk() < end) {
    const uint64_t start = sim_hclk();
    const uint32_t writes = sim_lcd_counters().data_writes;
    KOVA_Do();
    if (sim_lcd_counters().data_writes != writes) busy.push_back(start);
  }
  busy.push_back(sim_irq_count(TIM6));
  sim_set_frame_hook(nullptr, 0);
  sim_set_idle_pass_test(nullptr);
  return busy;
}


}  // namespace

// Charging the idle passes up to the next event at once gives the same
// clock at every pass that does work (the touch polls, the repaints), the
// same ticks and the same screen.
TEST_F(DemoTest, IdlePassFastForwardKeepsTheClockAndTheScreen) {
  const std::vector<uint64_t> slow = P_RunMainLoop(false);
  const uint64_t slow_end = sim_hclk();
  const ScreenCopy slow_frame = CopyScreen();
  ASSERT_EQ(KOVA_WindowGetActivNr(), 10);

  GuiTest::SetUp();
  DemoBuild();
  const std::vector<uint64_t> fast = P_RunMainLoop(true);
  EXPECT_GT(slow.size(), 2u);
  EXPECT_EQ(fast, slow);
  // Only the test's loop reads the clock between idle passes: it may find
  // the end passed later, but never beyond the next tick.
  EXPECT_GE(sim_hclk(), slow_end);
  EXPECT_LT(sim_hclk() - slow_end, (uint64_t)SIM_CYCLES_PER_MS * SIM_HCLK_PER_CYCLE);
  EXPECT_TRUE(CopyScreen() == slow_frame);
}

// The simulator's tour, played on the demo: with a finger down for much of
// it, every touch sample is short enough that no tick falls due twice
// while one runs, and the serial frames keep the touch controller's
// minimum times throughout.
TEST_F(DemoTest, TheTourLosesNoTickAndKeepsTheTouchTiming) {
  sim_script_t script;
  std::string error;
  ASSERT_TRUE(sim_script_load(KOVA_TOUR_SCRIPT, &script, &error)) << error;
  g_tour_done = false;
  sim_player_start(&script, &TOUR_PLAYER);
  sim_set_frame_hook(sim_player_step, SIM_CYCLES_PER_MS);
  const uint32_t conversions = sim_touch_conversions();
  while (!g_tour_done && sim_ms() < 120000) sim_run_ms(1000, KOVA_Do);
  sim_set_frame_hook(nullptr, 0);
  ASSERT_TRUE(g_tour_done);
  EXPECT_GT(sim_player_expects(), 0);
  EXPECT_GT(sim_touch_conversions() - conversions, 9u * 100u);  // over a hundred pressed samples
  EXPECT_GT(sim_irq_count(&SIM_TIM6), 40000u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM6), 0u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM5), 0u);
  EXPECT_EQ(sim_touch_timing_violations(), 0u);
}
