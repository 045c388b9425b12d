// Core runtime: the tick, the pause, start-up with and without a touch
// controller, the touch snapshot through the simulated ADS7843, the parent
// redraw, KOVA_ReDraw.
#include "kova_button.h"
#include "kova_gui_test.h"
#include "lcd_st7783.h"
#include "zr_touch.h"

namespace {

const uint16_t BLUE = 0x001F, RED = 0xF800;

void CheckRedAndExit(void) {
  const bool red = BoardTest::CountOfStatic(0xF800) == 76800;
  const bool tick_off = (SIM_TIM6.CR1 & TIM_CR1_CEN) == 0;
  _exit(red && tick_off ? 42 : 43);
}

}  // namespace

TEST_F(GuiTest, TouchPollFlagRisesEveryFiftyTicks) {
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
  sim_advance_cycles(12345);  // somewhere inside a tick period
  uint64_t before = sim_cycles();
  KOVA_Pause_ms(0);
  EXPECT_EQ(sim_cycles(), before);
  for (uint32_t n : {1u, 2u, 37u}) {
    before = sim_cycles();
    KOVA_Pause_ms(n);
    const uint64_t waited = sim_cycles() - before;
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
  sim_lcd_clear(0x1234);
  KOVA_Do();  // nothing is marked: nothing is painted
  EXPECT_EQ(CountOf(0x1234), 76800);
  KOVA_ReDraw();
  EXPECT_EQ(Pixel(200, 300), KOVA_COL_BACK);
  EXPECT_EQ(Pixel(b->xpos, b->ypos), 0xFFFF);  // the button's raised frame
  EXPECT_EQ(CountOf(0x1234), 0);
}

TEST_F(GuiTest, UpdateOfATypeWithoutObjectsInTheWindowClearsItsFlag) {
  KOVA_WindowCreateMain(1);
  KOVA_ButtonCreate(10, 10, 50, 25);
  KOVA_WindowCreateMain(2);
  KOVA_Do();
  EXPECT_FALSE(KOVA_BUTTON.update);
  EXPECT_EQ(Pixel(10, 10), KOVA_COL_BACK);  // the button of window 1 is not drawn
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
      {"a widget marked", [](SBUTTON_t* btn) { KOVA_ButtonSetText(btn, (char*)"New"); }},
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
