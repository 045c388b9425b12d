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
#include "sim_repaint.h"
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

namespace {
void P_Idle(void) {}
}  // namespace

// A window switch paints each pixel of the window about once: the window's
// background is left out under the widgets that paint their area wholly,
// and frames, boxes and buttons paint edges around their inside. Held per
// demo window against its documented area (the main window the whole
// screen, every child window 200 x 200 at (20, 20)): pixels written at
// most 1.25 per pixel of it, and bus time at most 1.3 times what the area
// takes at one write per pixel, a write as the bus timing the driver set
// makes it (17 HCLK cycles). Prints both figures of every window.
TEST_F(DemoTest, EveryWindowSwitchWritesEachPixelAboutOnce) {
  const struct {
    uint16_t nr, x, y, w, h;
  } windows[] = {{10, 20, 20, 200, 200}, {11, 20, 20, 200, 200}, {12, 20, 20, 200, 200}, {13, 20, 20, 200, 200},
                 {14, 20, 20, 200, 200}, {15, 20, 20, 200, 200}, {16, 20, 20, 200, 200}, {17, 20, 20, 200, 200},
                 {18, 20, 20, 200, 200}, {19, 20, 20, 200, 200}, {20, 20, 20, 200, 200}, {21, 20, 20, 200, 200},
                 {22, 20, 20, 200, 200}, {23, 20, 20, 200, 200}, {24, 20, 20, 200, 200}, {25, 20, 20, 200, 200},
                 {1, 0, 0, 240, 320}};  // the main window last: shown first, it is already active
  for (const auto& win : windows) {
    SCOPED_TRACE(win.nr);
    // Switched right after a touch poll, as a tap switches: the next poll
    // is 50 ticks away, and the background is not needed before the widgets.
    while (ZR_KOVA.touch_flag == 0) sim_run_ms(1, P_Idle);
    KOVA_Do();
    KOVA_WindowShow(win.nr);
    sim_lcd_reset_counters();
    KOVA_Do();
    const SWINDOW_t* shown = KOVA_WINDOW.akt_win_ptr;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(KOVA_WindowGetActivNr(), win.nr);
    EXPECT_EQ(shown->xpos, win.x);
    EXPECT_EQ(shown->ypos, win.y);
    const sim_repaint_figures_t f = sim_repaint_figures(sim_lcd_counters(), shown);
    EXPECT_EQ(f.area, (uint32_t)win.w * win.h);
    EXPECT_EQ(f.write_hclk, 17u);
    printf("window %2u: %.3f pixels written per pixel of its area, %.3f x the area's time at one write per pixel\n",
           win.nr, f.pixels_per_area, f.time_per_area);
    EXPECT_GE(f.pixels_per_area, 1.0);
    EXPECT_LE(f.pixels_per_area, 1.25);
    EXPECT_LE(f.time_per_area, 1.3);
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

namespace {

// FNV-1a over the display bus trace, drained every virtual millisecond
// (the trace holds far fewer accesses than that takes on the bus).
uint64_t g_trace_hash = 0;
uint64_t g_trace_events = 0;

void HashTrace(void) {
  const sim_bus_event_t* e = sim_lcd_trace_data();
  for (size_t i = 0; i < sim_lcd_trace_size(); i++) {
    const uint32_t word = ((uint32_t)e[i].kind << 24) ^ e[i].value;
    for (int b = 0; b < 4; b++) {
      g_trace_hash = (g_trace_hash ^ ((word >> (8 * b)) & 0xFF)) * 0x100000001B3ULL;
    }
  }
  g_trace_events += sim_lcd_trace_size();
  sim_lcd_trace(true);
}

void TourStepHashing(void) {
  HashTrace();
  sim_player_step();
}

}  // namespace

// The default board's display traffic over the whole tour, start-up
// included, access for access: every index write, data write, data read
// and busy wait with its value, in order. The count and hash were first
// recorded on the single-controller driver (lcd_st7783.cpp as it was
// before the display controllers got a seam of their own, 6,467,050
// events) and held across that change; they were recorded again when the
// repaints came to paint each pixel once (4,422,106 events, every screen
// unchanged), and again when the tour came to wait out the slowest
// board's repaints (its taps now meet the main loop in another phase:
// 4,428,262 events, every screen unchanged). A change that moves a single
// access on the default board
// changes them: record them anew only for a change meant to alter the
// traffic, with every screen shown unchanged.
TEST(DemoBusTraceTest, TheTourDrivesTheDefaultDisplayAccessForAccessAsBefore) {
  sim_board_reset();
  sim_lcd_trace(true);
  g_trace_hash = 0xCBF29CE484222325ULL;
  g_trace_events = 0;
  KOVA_Init();
  DemoBuild();
  sim_script_t script;
  std::string error;
  ASSERT_TRUE(sim_script_load(KOVA_TOUR_SCRIPT, &script, &error)) << error;
  g_tour_done = false;
  sim_player_start(&script, &TOUR_PLAYER);
  sim_set_frame_hook(TourStepHashing, SIM_CYCLES_PER_MS);
  while (!g_tour_done && sim_ms() < 120000) sim_run_ms(1000, KOVA_Do);
  sim_set_frame_hook(nullptr, 0);
  HashTrace();
  sim_lcd_trace(false);
  ASSERT_TRUE(g_tour_done);
  EXPECT_EQ(g_trace_events, 4428262u);
  EXPECT_EQ(g_trace_hash, 6760920061349736066ULL);
}
