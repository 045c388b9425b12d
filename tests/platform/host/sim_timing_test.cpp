// SPDX-License-Identifier: MIT
// Time on the simulated board: bus accesses, busy waits and main-loop
// passes cost what they take on the chip, timer interrupts fall due in the
// middle of the code and take turns by their NVIC priority, updates merge
// while their flag is set, and the frame hook comes at its period from the
// main loop only.
#include <stdio.h>
#include <unistd.h>

#include <vector>

#include "kova_gui_test.h"
#include "sim_cpu.h"
#include "lcd_st7783.h"
#include "sim_timing.h"
#include "zr_graphic.h"
#include "zr_touch.h"

namespace {

// The display driver's bus timing (FSMC mode 1): address set-up 9 and data
// set-up 7 HCLK cycles; a write holds NWE high for one cycle more.
const uint64_t WRITE_HCLK = 9 + 7 + 1;
const uint64_t READ_HCLK = 9 + 7;
// A cursor placement: two register writes (index and data), then the
// index of the graphic memory.
const uint64_t CURSOR_WRITES = 2 * 2 + 1;
const uint64_t WINDOW_WRITES = 4 * 2;  // the four window registers
const uint64_t ENTRY_WRITES = 2;       // the entry-mode register
const uint64_t PIXELS = 240 * 320;
// ZR_LCD_Init: the identification read (one index write, one read), the
// 36 register writes of the controller sequence, and nine waits of 5000
// passes (two before the read, seven in the sequence).
const uint64_t INIT_REGISTERS = 36;
const uint64_t INIT_WAITS = 9;

const uint64_t HCLK_PER_MS = SIM_CYCLES_PER_MS * SIM_HCLK_PER_CYCLE;
const uint64_t TICK_HCLK = SIM_CYCLES_PER_TICK * SIM_HCLK_PER_CYCLE;
const uint64_t TOUCH_PERIOD_HCLK = 50 * HCLK_PER_MS;
// Busy-wait passes of one touch conversion frame: before chip select,
// after it, three per clock of 24 (data set-up, high, low), and two at the
// end.
const uint64_t FRAME_WAIT_PASSES = 3 + 3 + 24 * (3 + 6 + 6) + 2 * 6;
// A pressed touch sample (nine conversions), all in the TIM5 handler.
const uint64_t PRESSED_SAMPLE_HCLK = 9 * FRAME_WAIT_PASSES * SIM_BUSY_WAIT_PASS_HCLK;

const uint16_t BLUE = 0x001F;

void FillScreen(void) { ZR_LCD_FillScreen(BLUE); }
void FillRect(void) { ZR_Graphic_DrawFullRect(10, 20, 40, 30, BLUE); }
void OnePixel(void) { ZR_Graphic_DrawPixel(5, 7, BLUE); }
void VerticalRun(void) { ZR_Graphic_DrawStraight(3, 4, 10, LCD_DIR_VERTICAL, BLUE); }
void ReadId(void) { (void)P_LCD7783_ReadReg(0x00); }
void LcdInit(void) { (void)ZR_LCD_Init(); }
void LcdDelay(void) { P_LCD7783_Delay(LCD_ST7783_DELAY); }
void TouchFrame(void) { (void)P_Touch_Frame(0xD00000); }
void IdlePass(void) { KOVA_Do(); }

void SetPriority(uint8_t channel, uint8_t pre, uint8_t sub) {
  NVIC_InitTypeDef init = {channel, pre, sub, ENABLE};
  NVIC_Init(&init);
}

// ---- Frame hook recorders ------------------------------------------------------

struct FillSample {
  uint64_t hclk;
  int blue;
  uint32_t ticks;
};
std::vector<FillSample> g_fill_samples;
void SampleFill(void) { g_fill_samples.push_back({sim_hclk(), BoardTest::CountOfStatic(BLUE), ZR_KOVA.pause_cnt}); }

struct HookCall {
  uint64_t hclk;
  uint32_t active;  // the NVIC's active bits of the timer channels
};
std::vector<HookCall> g_hook_calls;
void RecordCall(void) { g_hook_calls.push_back({sim_hclk(), SIM_NVIC.IABR[1]}); }

// What the loop hook saw at each call: the clock and whether a window
// repaint was still asked for.
struct LoopCall {
  uint64_t hclk;
  bool update_window;
};
std::vector<LoopCall> g_loop_calls;
void RecordLoopCall(void) { g_loop_calls.push_back({sim_hclk(), KOVA_WINDOW.update_window}); }

// Watches the endless main loop of the death test below from its frame
// hook: a touch poll overwrites the snapshot's x, so NO_POLL there means no
// poll since the last look.
const uint16_t NO_POLL = 0xFFFF;
const uint64_t LOOP_RUN_MS = 1200;
const uint64_t LOOP_PRESS_MS = 300;
const uint64_t LOOP_RELEASE_MS = 800;

struct LoopWatch {
  uint32_t polls;
  uint32_t last_poll_tick;
  bool rhythm_kept;
  bool saw_press;
  bool finger;
};
LoopWatch g_watch;

void WatchLoop(void) {
  if (KOVA.touch.xp != NO_POLL) {
    const uint32_t tick = ZR_KOVA.pause_cnt;
    if (tick % KOVA_TOUCH_POLL_TICKS != 0 ||
        (g_watch.polls > 0 && tick != g_watch.last_poll_tick + KOVA_TOUCH_POLL_TICKS)) {
      fprintf(stderr, "poll at tick %u, the one before at %u\n", tick, g_watch.last_poll_tick);
      g_watch.rhythm_kept = false;
    }
    g_watch.polls++;
    g_watch.last_poll_tick = tick;
    g_watch.saw_press = g_watch.saw_press || KOVA.touch.pressed;
    KOVA.touch.xp = NO_POLL;
  }
  const uint64_t ms = sim_ms();
  const bool finger = ms >= LOOP_PRESS_MS && ms < LOOP_RELEASE_MS;
  if (finger && !g_watch.finger) sim_panel_press(100, 150);
  if (!finger && g_watch.finger) sim_touch_release();
  g_watch.finger = finger;
  if (ms < LOOP_RUN_MS) return;
  // A tick that raised the poll flag just now is polled by the next pass.
  const uint32_t due_polls = ZR_KOVA.pause_cnt / KOVA_TOUCH_POLL_TICKS - (ZR_KOVA.touch_flag == 1 ? 1 : 0);
  const bool ok = g_watch.rhythm_kept && g_watch.saw_press && g_watch.polls == due_polls;
  fprintf(stderr, "ran %llu ms: %u polls, %u ticks, %u lost%s\n", (unsigned long long)ms, g_watch.polls,
          ZR_KOVA.pause_cnt, sim_irq_lost(&SIM_TIM6), ok ? ", rhythm kept" : "");
  _exit(ok ? 0 : 1);
}

// The demo's main loop as the firmware runs it, watched by the hook above.
void RunEndlessMainLoop(void) {
  sim_board_reset();
  KOVA_Init();
  KOVA_WindowCreateMain(1);
  KOVA_WindowShow(1);
  g_watch = LoopWatch{0, 0, true, false, false};
  KOVA.touch.xp = NO_POLL;
  sim_set_frame_hook(WatchLoop, 1000);
  for (;;) KOVA_Do();
}

}  // namespace

// ---- Cost of the code's work -----------------------------------------------------

// With the library running (ticks fall due during the longer operations;
// the tick handler and a pen-up touch sample make no bus access and no
// wait), each operation takes exactly its bus accesses, busy-wait passes
// and main-loop passes.
TEST_F(GuiTest, OperationsTakeTheTimeOfTheirBusAccessesAndWaits) {
  struct Case {
    const char* name;
    void (*run)(void);
    uint64_t writes, reads, wait_passes, loop_passes;
  } cases[] = {
      {"full-screen fill", FillScreen, CURSOR_WRITES + PIXELS, 0, 0, 0},
      {"filled rectangle 40 x 30: one window, given back", FillRect, 2 * WINDOW_WRITES + CURSOR_WRITES + 40 * 30, 0,
       0, 0},
      {"pixel", OnePixel, CURSOR_WRITES + 1, 0, 0, 0},
      {"vertical run of 10: streamed along y", VerticalRun, 2 * ENTRY_WRITES + CURSOR_WRITES + 10, 0, 0, 0},
      {"register read", ReadId, 1, 1, 0, 0},
      {"ZR_LCD_Init", LcdInit, 1 + 2 * INIT_REGISTERS, 1, INIT_WAITS * LCD_ST7783_DELAY, 0},
      {"display delay", LcdDelay, 0, 0, LCD_ST7783_DELAY, 0},
      {"touch conversion frame", TouchFrame, 0, 0, FRAME_WAIT_PASSES, 0},
      {"idle main-loop pass", IdlePass, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_lcd_reset_counters();
    const uint64_t before = sim_hclk();
    c.run();
    const uint64_t bus = c.writes * WRITE_HCLK + c.reads * READ_HCLK;
    EXPECT_EQ(sim_hclk() - before,
              bus + c.wait_passes * SIM_BUSY_WAIT_PASS_HCLK + c.loop_passes * SIM_LOOP_PASS_HCLK);
    const sim_lcd_counters_t n = sim_lcd_counters();
    EXPECT_EQ(n.index_writes + n.data_writes, c.writes);
    EXPECT_EQ(n.data_reads, c.reads);
    EXPECT_EQ(n.bus_hclk, bus);
  }
  EXPECT_GT(ZR_KOVA.pause_cnt, 0u);  // ticks did run meanwhile
}

TEST_F(BoardTest, BusAccessTakesTheTimeOfTheBankTimingRegisters) {
  struct Case {
    const char* name;
    uint32_t bcr, btr, bwtr;
    uint64_t write, read;
  } cases[] = {
      {"mode 1, the display's set-up", 0x1011, 0x00000719, 0x0FFFFFFF, 17, 16},
      {"mode 1, shortest", 0x1011, 0x00000100, 0x0FFFFFFF, 2, 1},
      {"mode 1, bus turnaround 3 after each access", 0x1011, 0x00030719, 0x0FFFFFFF, 20, 19},
      {"mode D without extended mode: no address hold", 0x1011, 0x30000719, 0x0FFFFFFF, 17, 16},
      {"extended mode A: writes take the write timing", 0x5011, 0x00000719, 0x00000302, 6, 16},
      {"extended mode D: the address hold counts", 0x5011, 0x30000719, 0x30000342, 2 + 4 + 3 + 1, 9 + 1 + 7},
      {"reset values, multiplexed: 15 + 15 + 255 + 15", 0x30DB, 0x0FFFFFFF, 0x0FFFFFFF, 301, 300},
  };
  SIM_RCC.AHB3ENR |= RCC_AHB3Periph_FSMC;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SIM_FSMC_Bank1.BTCR[0] = c.bcr;
    SIM_FSMC_Bank1.BTCR[1] = c.btr;
    SIM_FSMC_Bank1E.BWTR[0] = c.bwtr;
    sim_lcd_reset_counters();
    uint64_t before = sim_hclk();
    BUS_LCD_WriteIndex(0x00);
    EXPECT_EQ(sim_hclk() - before, c.write);
    before = sim_hclk();
    (void)BUS_LCD_ReadData();
    EXPECT_EQ(sim_hclk() - before, c.read);
    EXPECT_EQ(sim_lcd_counters().bus_hclk, c.write + c.read);
  }
  // Unmapped, the access goes nowhere and takes no bus time.
  SIM_RCC.AHB3ENR &= ~RCC_AHB3Periph_FSMC;
  const uint64_t before = sim_hclk();
  BUS_LCD_WriteData(0x1234);
  EXPECT_EQ(sim_hclk(), before);
  EXPECT_EQ(sim_lcd_counters().dropped, 1u);
}

// ---- Interrupts in the middle of the code -------------------------------------------

TEST_F(GuiTest, TickFallingDueDuringARepaintRunsBeforeTheRepaintEnds) {
  const uint64_t start = sim_hclk();  // KOVA_Init has just started the tick
  ASSERT_EQ(CountOf(BLUE), 0);
  g_fill_samples.clear();
  sim_set_frame_hook(SampleFill, 5000);
  const uint64_t fill_start = sim_hclk();
  ZR_LCD_FillScreen(BLUE);
  sim_set_frame_hook(nullptr, 0);
  EXPECT_EQ(sim_hclk() - fill_start, (CURSOR_WRITES + PIXELS) * WRITE_HCLK);

  ASSERT_GE(g_fill_samples.size(), (CURSOR_WRITES + PIXELS) * WRITE_HCLK / 10000 - 1);
  bool tick_mid_fill = false;
  for (const FillSample& s : g_fill_samples) {
    // Each call follows a bus access; the pixels written so far match the
    // time, and every tick due by then has been counted.
    const uint64_t accesses = (s.hclk - fill_start) / WRITE_HCLK;
    EXPECT_EQ((s.hclk - fill_start) % WRITE_HCLK, 0u);
    EXPECT_EQ((uint64_t)s.blue, accesses > CURSOR_WRITES ? accesses - CURSOR_WRITES : 0);
    EXPECT_EQ(s.ticks, (s.hclk - start) / TICK_HCLK);
    tick_mid_fill = tick_mid_fill || (s.blue > 0 && s.blue < (int)PIXELS && s.ticks > (fill_start - start) / TICK_HCLK);
  }
  EXPECT_TRUE(tick_mid_fill);
}

TEST_F(GuiTest, TouchSampleFallingDueDuringARepaintDelaysItByItsWaits) {
  const uint64_t start = sim_hclk();  // the touch timer started here
  sim_advance_cycles(45 * SIM_CYCLES_PER_MS);
  sim_panel_press(120, 160);
  const uint64_t before = sim_hclk();
  ZR_LCD_FillScreen(BLUE);  // 7.8 ms: the sample due at 50 ms runs inside
  EXPECT_EQ(sim_irq_count(&SIM_TIM5), 1u);
  ASSERT_LT(before, start + TOUCH_PERIOD_HCLK);
  EXPECT_EQ(sim_hclk() - before, (CURSOR_WRITES + PIXELS) * WRITE_HCLK + PRESSED_SAMPLE_HCLK);
  EXPECT_EQ(CountOf(BLUE), (int)PIXELS);
}

namespace {

// A CPU that runs the tick's handler at once but leaves the touch handler
// running until the test returns from it (sim_irq_return), so that it
// lasts as long as the test lets time pass.
std::vector<uint8_t> g_entered;
bool P_HeldReady(void) { return true; }
bool P_HeldEnter(uint8_t irq) {
  g_entered.push_back(irq);
  if (irq != TIM6_DAC_IRQn) return false;
  TIM6_DAC_IRQHandler();
  return true;
}
const sim_cpu_t HELD_CPU = {P_HeldReady, P_HeldEnter};

}  // namespace

// A touch handler held running for 33 ms (31 ticks fall due meanwhile): the
// ticks pre-empt it only with a higher group priority, and otherwise wait
// and are served once, right as it returns.
TEST_F(GuiTest, TimerInterruptsTakeTurnsByTheirNvicPriority) {
  struct Case {
    const char* name;
    uint32_t grouping;  // AIRCR priority grouping
    uint8_t tim5_pre, tim5_sub, tim6_pre, tim6_sub;
    bool tick_preempts;
  } cases[] = {
      {"both at priority 0, as the drivers set them", 0, 0, 0, 0, 0, false},
      {"tick of lower priority", 0, 0, 0, 1, 0, false},
      {"tick of higher priority", 0, 1, 0, 0, 0, true},
      {"two group bits, the tick's group higher", 5, 1, 0, 0, 3, true},
      {"no group bits: a sub-priority never pre-empts", 7, 0, 1, 0, 0, false},
  };
  const uint64_t held_hclk = 33 * HCLK_PER_MS;
  const uint32_t ticks_before = (uint32_t)(TOUCH_PERIOD_HCLK / TICK_HCLK);
  const uint32_t ticks_during = (uint32_t)((TOUCH_PERIOD_HCLK + held_hclk) / TICK_HCLK) - ticks_before;
  ASSERT_EQ(ticks_during, 31u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_board_reset();
    KOVA_Init();
    const uint64_t start = sim_hclk();  // both timers started here
    SIM_SCB.AIRCR = 0x05FA0000 | (c.grouping << 8);
    SetPriority(TIM5_IRQn, c.tim5_pre, c.tim5_sub);
    SetPriority(TIM6_DAC_IRQn, c.tim6_pre, c.tim6_sub);
    // Up to the first touch update the host runs the ticks; from there the
    // held CPU takes the interrupts.
    sim_spend(start + TOUCH_PERIOD_HCLK - 1 - sim_hclk());
    ASSERT_EQ(ZR_KOVA.pause_cnt, ticks_before);
    g_entered.clear();
    sim_set_cpu(&HELD_CPU);
    sim_spend(1);
    ASSERT_EQ(g_entered, std::vector<uint8_t>{TIM5_IRQn});
    sim_spend(held_hclk);
    TIM_ClearITPendingBit(TIM5, TIM_IT_Update);
    const size_t preempted = g_entered.size() - 1;
    // The touch handler returns; a tick still pending is taken at once.
    sim_irq_return();
    if (c.tick_preempts) {
      EXPECT_EQ(preempted, (size_t)ticks_during);  // each one at its update
      EXPECT_EQ(sim_irq_lost(&SIM_TIM6), 0u);
    } else {
      EXPECT_EQ(preempted, 0u);
      EXPECT_EQ(sim_irq_lost(&SIM_TIM6), ticks_during - 1);
    }
    EXPECT_EQ(ZR_KOVA.pause_cnt, ticks_before + (c.tick_preempts ? ticks_during : 1));
    EXPECT_EQ(SIM_NVIC.IABR[1], 0u);
    sim_board_reset();
  }
}

TEST_F(GuiTest, UpdatesFallingDueWhileMaskedAreServedOnce) {
  sim_advance_ticks(2);
  ASSERT_EQ(ZR_KOVA.pause_cnt, 2u);
  BOARD_NVIC_Disable(TIM6_DAC_IRQn);
  sim_advance_ticks(3);
  EXPECT_EQ(ZR_KOVA.pause_cnt, 2u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM6), 2u);  // the first of the three is pending
  BOARD_NVIC_Enable(TIM6_DAC_IRQn);
  const uint64_t before = sim_hclk();
  KOVA_Do();  // taken at the first point of the running code
  EXPECT_EQ(sim_hclk() - before, SIM_LOOP_PASS_HCLK);
  EXPECT_EQ(ZR_KOVA.pause_cnt, 3u);
  EXPECT_EQ(sim_irq_count(&SIM_TIM6), 3u);
  sim_advance_ticks(1);
  EXPECT_EQ(ZR_KOVA.pause_cnt, 4u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM6), 2u);
}

// ---- Frame hook and the endless main loop ------------------------------------------

TEST_F(GuiTest, FrameHookIsCalledAtItsPeriodAndNeverInsideAHandler) {
  const uint64_t start = sim_hclk();  // the touch timer started here
  const uint64_t period = 16 * SIM_CYCLES_PER_MS;
  const uint64_t period_hclk = period * SIM_HCLK_PER_CYCLE;
  KOVA_WindowCreateMain(1);
  KOVA_Do();
  g_hook_calls.clear();
  const uint64_t set_at = sim_hclk();
  sim_set_frame_hook(RecordCall, period);
  wait_ms(400);  // finger up: every call on time
  const size_t on_time = g_hook_calls.size();
  sim_panel_press(120, 160);
  wait_ms(600);  // finger down: every touch sample busy-waits in its handler
  sim_set_frame_hook(nullptr, 0);

  ASSERT_EQ(on_time, 400u / 16u);
  uint64_t previous = set_at;
  for (size_t i = 0; i < g_hook_calls.size(); i++) {
    SCOPED_TRACE(::testing::Message() << "call " << i);
    const HookCall& call = g_hook_calls[i];
    EXPECT_EQ(call.active, 0u);
    const uint64_t due = previous + period_hclk;
    if (i < on_time || call.hclk == due) {
      EXPECT_EQ(call.hclk, due);
    } else {
      // Due while a touch sample ran: called as soon as the main loop runs
      // again, within the pass the sample interrupted.
      const uint64_t sample_start = start + (due - start) / TOUCH_PERIOD_HCLK * TOUCH_PERIOD_HCLK;
      const uint64_t sample_end = sample_start + PRESSED_SAMPLE_HCLK;
      EXPECT_LT(due, sample_end);
      EXPECT_GE(call.hclk, sample_end);
      EXPECT_LE(call.hclk, sample_end + SIM_LOOP_PASS_HCLK);
    }
    previous = call.hclk;
  }
}

TEST_F(GuiTest, LoopHookIsCalledAtTheStartOfEveryMainLoopPass) {
  KOVA_WindowCreateMain(1);
  KOVA_WindowShow(1);
  g_loop_calls.clear();
  sim_set_loop_hook(RecordLoopCall);
  uint64_t starts[3];
  for (uint64_t& start : starts) {
    start = sim_hclk();
    KOVA_Do();
  }
  ASSERT_EQ(g_loop_calls.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(::testing::Message() << "pass " << i);
    EXPECT_EQ(g_loop_calls[i].hclk, starts[i]);  // before the pass costs its time
    // The first pass finds the repaint asked for and does it.
    EXPECT_EQ(g_loop_calls[i].update_window, i == 0);
  }
  sim_set_loop_hook(nullptr);
  KOVA_Do();
  EXPECT_EQ(g_loop_calls.size(), 3u);
  sim_set_loop_hook(RecordLoopCall);
  sim_board_reset();  // removes it
  BOARD_LoopPass();
  EXPECT_EQ(g_loop_calls.size(), 3u);
}

// The demo's main loop, unchanged: time passes with every pass, the hook
// presses and lifts the finger and ends the program. Touch polls come every
// 50 ticks throughout, and the pressed samples, shorter than a tick, lose
// none.
TEST(SimTimingDeathTest, EndlessMainLoopRunsOnTheClockAndPollsEveryFiftyTicks) {
  EXPECT_EXIT(RunEndlessMainLoop(), ::testing::ExitedWithCode(0),
              "ran 1200 ms: [0-9]+ polls, [0-9]+ ticks, 0 lost, rhythm kept");
}
