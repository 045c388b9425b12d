// SPDX-License-Identifier: MIT
// Core runtime: the tick, the pause, start-up with and without a touch
// controller, the touch snapshot through the simulated ADS7843, the parent
// redraw, KOVA_ReDraw, callbacks that run the main loop themselves.
#include <algorithm>
#include <vector>

#include "kova_button.h"
#include "kova_checkbox.h"
#include "kova_gui_test.h"
#include "kova_intedit.h"
#include "kova_panel.h"
#include "lcd_st7783.h"
#include "zr_touch.h"

namespace {

const uint16_t BLUE = 0x001F, RED = 0xF800;

// Runs as the halt hook inside the death test's child process, so it reports through the exit
// code: 42 when all 240 x 320 = 76800 pixels are red and the TIM6 enable bit is clear, 43
// otherwise.
void CheckRedAndExit(void) {
  const bool red = BoardTest::CountOfStatic(0xF800) == 76800;
  const bool tick_off = (SIM_TIM6.CR1 & TIM_CR1_CEN) == 0;
  _exit(red && tick_off ? 42 : 43);
}

}  // namespace

TEST_F(GuiTest, TouchPollFlagRisesEveryFiftyTicks) {
  // Starts the count at zero so that the check for 100 below covers just the 2 x 50 ticks advanced
  // here.
  ZR_KOVA.pause_cnt = 0;
  sim_advance_ticks(49);
  EXPECT_EQ(ZR_KOVA.touch_flag, 0);
  sim_advance_ticks(1);
  EXPECT_EQ(ZR_KOVA.touch_flag, 1);
  ZR_KOVA.touch_flag = 0;
  sim_advance_ticks(49);
  EXPECT_EQ(ZR_KOVA.touch_flag, 0);
  sim_advance_ticks(1);
  EXPECT_EQ(ZR_KOVA.touch_flag, 1);
  EXPECT_EQ(ZR_KOVA.pause_cnt, 100u);  // every tick counts
  EXPECT_EQ(sim_irq_count(&SIM_TIM6), 100u);
}

TEST_F(GuiTest, PauseReturnsAtTheNthTickAfterTheCall) {
  // An offset into the period makes the first wait start between two ticks, which is why the
  // bounds below are a range.
  sim_advance_cycles(12345);  // somewhere inside a tick period
  uint64_t before = sim_cycles();
  KOVA_Pause_ms(0);
  EXPECT_EQ(sim_cycles(), before);
  for (uint32_t n : {1u, 2u, 37u}) {
    before = sim_cycles();
    KOVA_Pause_ms(n);
    const uint64_t waited = sim_cycles() - before;
    // The tick already under way counts as the first one, so a wait of 37 lasts more than 36 and
    // at most 37 full periods.
    EXPECT_GT(waited, (uint64_t)(n - 1) * SIM_CYCLES_PER_TICK) << n;
    EXPECT_LE(waited, (uint64_t)n * SIM_CYCLES_PER_TICK) << n;
  }
}

TEST_F(GuiTest, StartUpClearsTheScreenWhiteAndStartsTheTick) {
  EXPECT_EQ(CountOf(0xFFFF), 76800);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 0);
  EXPECT_EQ(KOVA_GetUsedRam(), 0u);
}

// Both timers that start-up runs: the core tick and the touch sampling,
// each counting up undivided with its period buffered and its update
// interrupt enabled at priority 0.
TEST_F(GuiTest, StartUpRunsTheTickAndTheTouchSamplingTimer) {
  const struct {
    const char* name;
    const TIM_TypeDef* tim;
    uint32_t clock;
    uint32_t psc, arr;
    uint8_t irq;
  } timers[] = {
      {"tick", &SIM_TIM6, 0x10, 899, 99, 54},
      {"touch sampling", &SIM_TIM5, 0x08, 839, 4999, 50},
  };
  for (const auto& t : timers) {
    EXPECT_EQ(SIM_RCC.APB1ENR & t.clock, t.clock) << t.name;
    EXPECT_EQ(t.tim->PSC, t.psc) << t.name;
    EXPECT_EQ(t.tim->ARR, t.arr) << t.name;
    EXPECT_EQ(t.tim->CR1 & 0x371, TIM_CR1_CEN) << t.name;  // on, counting up, edge aligned, clock division 1
    EXPECT_TRUE(t.tim->CR1 & TIM_CR1_ARPE) << t.name;
    EXPECT_EQ(t.tim->DIER, (uint32_t)TIM_IT_Update) << t.name;
    EXPECT_TRUE(SIM_NVIC.ISER[t.irq / 32] & (1u << (t.irq % 32))) << t.name;
    EXPECT_EQ(SIM_NVIC.IP[t.irq], 0) << t.name;
  }
}

TEST(CoreDeathTest, MissingTouchControllerShowsRedAndHalts) {
  // EXPECT_EXIT runs the block in a child process, so the halt cannot end the whole test run. Code
  // 44 marks a KOVA_Init that came back.
  EXPECT_EXIT(
      {
        sim_board_reset();
        sim_touch_set_present(false);
        sim_set_halt_hook(CheckRedAndExit);
        KOVA_Init();
        _exit(44);  // KOVA_Init must not return
      },
      ::testing::ExitedWithCode(42), "");
}

TEST_F(GuiTest, SnapshotReportsTheTappedPixel) {
  const struct {
    uint16_t x, y;
  } points[] = {{0, 0}, {239, 319}, {120, 160}, {17, 301}, {231, 9}};
  // The first two points are opposite corners of the screen, where a scaling or rounding error in
  // the conversion would show.
  for (const auto& p : points) {
    press(p.x, p.y);
    EXPECT_TRUE(KOVA.touch.pressed) << p.x << "," << p.y;
    EXPECT_EQ(KOVA.touch.xp, p.x);
    EXPECT_EQ(KOVA.touch.yp, p.y);
    release();
    EXPECT_FALSE(KOVA.touch.pressed);
    EXPECT_EQ(KOVA.touch.xp, 0);
    EXPECT_EQ(KOVA.touch.yp, 0);
  }
}

TEST_F(GuiTest, ParentRedrawWithPreviousWindowPaintsParentThenChild) {
  SWINDOW_t* main_win = KOVA_WindowCreateMain(1);
  KOVA_WindowSetColor(main_win, 0, BLUE);
  SWINDOW_t* child = KOVA_WindowCreateChild(2, 20, 20, 100, 100);
  KOVA_WindowSetColor(child, 0, RED);
  KOVA_WindowShow(1);
  KOVA_Do();
  KOVA_WindowShow(2);
  KOVA_Do();
  ASSERT_EQ(Pixel(50, 50), RED);

  P_KOVA_WindowRequestParentRedraw();
  KOVA_Do();
  EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
  EXPECT_EQ(CountOf(BLUE), 76800);  // the parent, over the child's area too
  KOVA_Do();
  EXPECT_EQ(KOVA_WindowGetActivNr(), 2);
  EXPECT_EQ(Pixel(50, 50), RED);
  EXPECT_EQ(Pixel(10, 10), BLUE);
  EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 0);
}

TEST_F(GuiTest, ParentRedrawWithoutPreviousWindowTurnsTheScreenWhite) {
  SWINDOW_t* child = KOVA_WindowCreateChild(2, 20, 20, 100, 100);
  KOVA_WindowSetColor(child, 0, RED);
  KOVA_Do();
  KOVA_ScreenDrawFullRect(0, 0, 240, 20, BLUE);  // something that is not part of the child
  P_KOVA_WindowRequestParentRedraw();
  KOVA_Do();
  EXPECT_EQ(KOVA_WindowGetActivNr(), 2);
  EXPECT_EQ(CountOf(RED), 100 * 100 - 4 * 99);  // inside the 1-pixel black frame
  EXPECT_EQ(CountOf(0xFFFF), 76800 - 100 * 100);
  KOVA_Do();
  EXPECT_EQ(KOVA_WindowGetActivNr(), 2);
  EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 0);
}

TEST_F(GuiTest, ReDrawPaintsTheActiveWindowAndItsWidgets) {
  KOVA_WindowCreateMain(1);
  SBUTTON_t* b = KOVA_ButtonCreate(10, 10, 50, 25);
  KOVA_Do();
  // Any pixel still holding this marker colour was not painted since.
  sim_lcd_clear(0x1234);
  KOVA_Do();  // nothing is marked: nothing is painted
  EXPECT_EQ(CountOf(0x1234), 76800);
  KOVA_ReDraw();
  EXPECT_EQ(Pixel(200, 300), KOVA_COL_BACK);
  EXPECT_EQ(Pixel(b->xpos, b->ypos), 0xFFFF);  // the button's raised frame
  EXPECT_EQ(CountOf(0x1234), 0);
}

namespace {

const uint16_t GREEN = 0x07E0;
uint16_t g_under_panel = 0;  // what the callback saw under the panel
void P_SeeUnderPanel(bool) { g_under_panel = sim_lcd_pixel(130, 130); }
void P_NoStep(void) {}

}  // namespace

// A window switch leaves the background under the widgets to them, but a
// touch poll due in the same pass runs a callback before the widgets are
// painted: the callback must find the whole background on the screen.
// Red main window, green child window with a panel, and a button of the
// child window pressed while the poll is due.
TEST_F(GuiTest, ACallbackBetweenTheBackgroundAndTheWidgetsFindsTheWholeBackground) {
  SWINDOW_t* main_win = KOVA_WindowCreateMain(1);
  KOVA_WindowSetColor(main_win, 0, RED);
  SWINDOW_t* child = KOVA_WindowCreateChild(2, 100, 100, 100, 100);
  KOVA_WindowSetColor(child, 0, GREEN);
  KOVA_PanelCreate(10, 10, 60, 40);  // (110, 110) to (169, 149) on the screen
  SBUTTON_t* b = KOVA_ButtonCreate(10, 60, 60, 30);
  KOVA_ButtonSetHandler(b, (void*)P_SeeUnderPanel);
  KOVA_WindowShow(1);
  KOVA_Do();
  ASSERT_EQ(Pixel(130, 130), RED);

  sim_panel_press(140, 175);
  while (!(ZR_KOVA.touch_flag == 1 && Touch_Data.status == TOUCH_PRESSED)) sim_run_ms(1, P_NoStep);
  KOVA_WindowShow(2);
  g_under_panel = 0;
  KOVA_Do();
  EXPECT_NE((b->status & SBUTTON_AKTIV), 0);  // the press was taken
  EXPECT_EQ(g_under_panel, GREEN);
  EXPECT_EQ(Pixel(130, 130), KOVA_COL_BACK);  // the panel, drawn after the callback
}

TEST_F(GuiTest, UpdateOfATypeWithoutObjectsInTheWindowClearsItsFlag) {
  KOVA_WindowCreateMain(1);
  KOVA_ButtonCreate(10, 10, 50, 25);
  // The new window becomes the active one, while the button stays with window 1.
  KOVA_WindowCreateMain(2);
  KOVA_Do();
  EXPECT_FALSE(KOVA_BUTTON.update);
  EXPECT_EQ(Pixel(10, 10), KOVA_COL_BACK);  // the button of window 1 is not drawn
  // Two window records of 20 bytes and one button record of 36.
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 36u + 20u);
}

TEST_F(GuiTest, PassIsIdleOnlyWhenNothingIsAskedFor) {
  KOVA_WindowCreateMain(1);
  SBUTTON_t* b = KOVA_ButtonCreate(10, 10, 50, 25);
  EXPECT_FALSE(KOVA_PassIdle());  // the new window and its button
  KOVA_Do();
  ASSERT_TRUE(KOVA_PassIdle());
  const struct {
    const char* name;
    void (*ask)(SBUTTON_t*);
  } cases[] = {
      {"a widget marked", [](SBUTTON_t* btn) { KOVA_ButtonSetText(btn, "New"); }},
      {"the window's repaint", [](SBUTTON_t*) { P_KOVA_WindowRequestRepaint(); }},
      {"the parent redraw", [](SBUTTON_t*) { P_KOVA_WindowRequestParentRedraw(); }},
      {"a touch poll", [](SBUTTON_t*) { sim_advance_ticks(KOVA_TOUCH_POLL_TICKS); }},
  };
  for (const auto& c : cases) {
    c.ask(b);
    EXPECT_FALSE(KOVA_PassIdle()) << c.name;
    for (int n = 0; n < 3 && !KOVA_PassIdle(); n++) KOVA_Do();  // the parent redraw takes two passes
    EXPECT_TRUE(KOVA_PassIdle()) << c.name;
  }
}

// ---- Callbacks that run the main loop ----------------------------------------

namespace {

// A callback that waits in the main loop, as a "wait for confirm" loop
// does: it runs KOVA_Do until `ms` of virtual time have passed. Nested
// calls are counted; past a few levels they stop looping, so that a
// press seen again and again ends instead of exhausting the stack.
int g_calls = 0, g_depth = 0, g_max_depth = 0;
void WaitInLoop(uint32_t ms) {
  g_calls++;
  g_depth++;
  g_max_depth = std::max(g_max_depth, g_depth);
  if (g_depth <= 4) {
    const uint64_t end = sim_ms() + ms;
    while (sim_ms() < end) KOVA_Do();
  }
  g_depth--;
}
void WaitOnBool(bool) { WaitInLoop(200); }
void WaitOnInt(int32_t) { WaitInLoop(200); }

class NestedLoopTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    g_calls = g_depth = g_max_depth = 0;
  }
};

}  // namespace

TEST_F(NestedLoopTest, AHeldPressCallsBackOnceWhileTheCallbackLoops) {
  const struct {
    const char* what;
    void* (*make)(void);  // in the active window, with the waiting callback
    uint16_t x, y;        // a point that changes it
    int32_t (*value)(void* obj);
    int32_t expected;  // after one press
  } cases[] = {
      {"integer edit",
       [] {
         SINTEDIT_t* e = KOVA_IntEditCreate(40, 100, 150, 25);
         KOVA_IntEditSetHandler(e, (void*)WaitOnInt);
         return (void*)e;
       },
       170, 112, [](void* o) { return KOVA_IntEditGetValue((SINTEDIT_t*)o); }, 10},
      {"push-pull button",
       [] {
         SBUTTON_t* b = KOVA_ButtonCreate(50, 100, 50, 25);
         KOVA_ButtonSetMode(b, SBUTTON_PUSHPULL);
         KOVA_ButtonSetHandler(b, (void*)WaitOnBool);
         return (void*)b;
       },
       60, 110, [](void* o) { return (int32_t)KOVA_ButtonIsAktiv((SBUTTON_t*)o); }, 1},
  };
  for (const auto& c : cases) {
    sim_board_reset();
    KOVA_Init();
    g_calls = g_max_depth = 0;
    KOVA_WindowCreateMain(1);
    void* obj = c.make();
    wait_ms(10);
    sim_panel_press(c.x, c.y);
    wait_ms(600);  // held through the callback's loop and well after it
    release();
    EXPECT_EQ(g_calls, 1) << c.what;
    EXPECT_EQ(g_max_depth, 1) << c.what;
    EXPECT_EQ(c.value(obj), c.expected) << c.what;
  }
}

namespace {

// A confirm window opened by a callback: the callback shows it and runs
// the main loop until its OK button is released, then goes back. The
// finger is scripted by time: the press that opened it lifts, then OK is
// tapped. A checkbox lies right under the opening press.
SWINDOW_t* g_confirm = nullptr;
bool g_ok = false;
int g_open_calls = 0;
uint64_t g_opened_ms = 0;
const uint64_t CONFIRM_LIMIT_MS = 3000;

void OnOk(bool aktiv) {
  if (!aktiv) g_ok = true;
}

void OnOpen(bool aktiv) {
  if (!aktiv) return;
  g_open_calls++;
  g_ok = false;
  g_opened_ms = sim_ms();
  KOVA_WindowShow(2);
  while (!g_ok && sim_ms() < g_opened_ms + CONFIRM_LIMIT_MS) KOVA_Do();
  KOVA_WindowShow(1);
}

int g_finger_step = 0;
void Finger(void) {
  if (g_opened_ms == 0) return;
  const uint64_t t = sim_ms() - g_opened_ms;
  if (g_finger_step == 0 && t >= 400) {
    sim_touch_release();
    g_finger_step++;
  } else if (g_finger_step == 1 && t >= 700) {
    sim_panel_press(150, 250);  // OK
    g_finger_step++;
  } else if (g_finger_step == 2 && t >= 1000) {
    sim_touch_release();
    g_finger_step++;
  }
}

}  // namespace

TEST_F(NestedLoopTest, AConfirmWindowOpenedByACallbackTakesTapsAndItsOkEndsTheLoop) {
  g_ok = false;
  g_open_calls = g_finger_step = 0;
  g_opened_ms = 0;
  KOVA_WindowCreateMain(1);
  SBUTTON_t* open = KOVA_ButtonCreate(50, 100, 60, 30);
  KOVA_ButtonSetHandler(open, (void*)OnOpen);
  g_confirm = KOVA_WindowCreateChild(2, 20, 60, 200, 220);
  SCHECKBOX_t* under = KOVA_CheckboxCreate(40, 45, 20);  // (60, 105) on the screen
  SBUTTON_t* ok = KOVA_ButtonCreate(110, 170, 60, 30);   // (130, 230) on the screen
  KOVA_ButtonSetHandler(ok, (void*)OnOk);
  KOVA_WindowShow(1);
  wait_ms(10);

  sim_set_frame_hook(Finger, SIM_CYCLES_PER_MS);
  sim_panel_press(70, 110);
  wait_ms(300);
  sim_set_frame_hook(nullptr, 0);
  ASSERT_EQ(g_open_calls, 1);
  EXPECT_TRUE(g_ok) << "the loop ran out without OK";
  EXPECT_LT(sim_ms(), g_opened_ms + CONFIRM_LIMIT_MS);
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(under)) << "the opening press was seen again in the confirm window";
  EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
  wait_ms(200);
  EXPECT_EQ(g_open_calls, 1);
}

// ---- The application's clock: KOVA_GetTicks, KOVA_SetPeriodic ----------------

TEST_F(GuiTest, TicksCountEveryTickAndNoPauseResetsThem) {
  const uint32_t start = KOVA_GetTicks();
  sim_advance_ticks(123);
  EXPECT_EQ(KOVA_GetTicks() - start, 123u);
  KOVA_Pause_ms(7);  // resets its own counter, not the application's
  EXPECT_EQ(KOVA_GetTicks() - start, 130u);
  KOVA_Init();
  EXPECT_LT(KOVA_GetTicks(), 123u);  // a restarted library counts afresh: only its start-up's own waits
}

namespace {
std::vector<uint32_t> g_periodic_at;  // KOVA_GetTicks() at each call
SBUTTON_t* g_periodic_button = nullptr;
const char* const PERIODIC_TEXT = "tick";
void OnPeriodic(void) {
  g_periodic_at.push_back(KOVA_GetTicks());
  KOVA_ButtonSetText(g_periodic_button, PERIODIC_TEXT);
}
}  // namespace

// The hook runs from KOVA_Do once a period after the call and then every
// period (a KOVA_Do takes a tick or two, so a call may come that late);
// a KOVA_Do that comes late calls it once and the rhythm starts anew from
// there; what the hook sets is painted in the same pass.
TEST_F(GuiTest, PeriodicHookRunsFromKovaDoOnItsRhythm) {
  KOVA_WindowCreateMain(1);
  g_periodic_button = KOVA_ButtonCreate(10, 10, 100, 40);
  KOVA_WindowShow(1);
  wait_ms(5);
  g_periodic_at.clear();
  const uint32_t start = KOVA_GetTicks();
  KOVA_SetPeriodic(OnPeriodic, 20);
  wait_ms(225);  // 210 ticks of 1.07 ms
  ASSERT_EQ(g_periodic_at.size(), 10u);
  for (uint32_t n = 0; n < 10; n++) {
    EXPECT_GE(g_periodic_at[n] - start, 20 * (n + 1)) << n;
    EXPECT_LE(g_periodic_at[n] - start, 20 * (n + 1) + 2) << n;
  }
  EXPECT_EQ(g_periodic_button->txt_ptr, PERIODIC_TEXT);
  EXPECT_TRUE(KOVA_PassIdle()) << "the hook's change is painted in its own pass";

  sim_advance_ticks(75);  // no KOVA_Do meanwhile: three periods missed
  EXPECT_FALSE(KOVA_PassIdle()) << "a due hook is work for the pass";
  g_periodic_at.clear();
  KOVA_Do();
  ASSERT_EQ(g_periodic_at.size(), 1u) << "a late pass calls once";
  const uint32_t late = g_periodic_at[0];
  wait_ms(30);
  ASSERT_EQ(g_periodic_at.size(), 2u);
  EXPECT_GE(g_periodic_at[1] - late, 20u);
  EXPECT_LE(g_periodic_at[1] - late, 22u);

  for (auto stop : {0, 1}) {
    KOVA_SetPeriodic(OnPeriodic, 10);
    if (stop == 0) KOVA_SetPeriodic(OnPeriodic, 0);
    else KOVA_SetPeriodic(nullptr, 10);
    g_periodic_at.clear();
    wait_ms(100);
    EXPECT_TRUE(g_periodic_at.empty()) << (stop == 0 ? "period 0" : "null function");
  }
}

TEST(Rgb565, PacksTheTopBitsOfEachChannel) {
  static_assert(KOVA_RGB565(0xD6, 0xD3, 0xD6) == 0xD69A, "usable in constant expressions");
  const struct {
    uint8_t r, g, b;
    uint16_t want;
  } cases[] = {{0, 0, 0, 0x0000},       {0xFF, 0xFF, 0xFF, 0xFFFF}, {0xFF, 0, 0, 0xF800}, {0, 0xFF, 0, 0x07E0},
               {0, 0, 0xFF, 0x001F},    {0x07, 0x03, 0x07, 0x0000}, {0x08, 0x04, 0x08, 0x0821},
               {0xEF, 0xEB, 0xEF, 0xEF5D}, {0x84, 0x82, 0x84, 0x8410}};
  for (const auto& c : cases) EXPECT_EQ(KOVA_RGB565(c.r, c.g, c.b), c.want) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
}
