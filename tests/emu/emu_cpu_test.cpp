// SPDX-License-Identifier: MIT
// The emulated chip running the bare test images (tests/emu/image/): the
// display through its bus ports, virtual time from instructions and bus
// accesses, interrupts by enable, priority and PRIMASK, the stack watch,
// and the faults that end a run.
#include "emu_cpu.h"

#include <string>

#include "emu_test.h"
#include "kova_sim.h"
#include "sim_cpu.h"

namespace {

class EmuCpuTest : public EmuTest {};

// The bare image's documented screen after 150 ms: all 100 tick rows,
// both markers green, the pen square as the finger leaves it.
void ExpectBareScreen(const std::vector<uint16_t>& f, uint16_t pen) {
  ExpectRect(f, 0, 0, 239, 99, BARE_GREEN, "tick rows");
  ExpectRect(f, 0, 100, 239, 299, BARE_BLUE, "background");
  ExpectRect(f, 0, 300, 39, 319, BARE_GREEN, "marker A (critical section)");
  ExpectRect(f, 40, 300, 79, 319, BARE_GREEN, "marker B (pre-emption)");
  ExpectRect(f, 80, 300, 199, 319, BARE_BLUE, "background");
  ExpectRect(f, 200, 300, 239, 319, pen, "pen square");
}

TEST_F(EmuCpuTest, BareImageDrawsItsScreensAndFollowsThePenLine) {
  const emu_tour_result_t r = Run(Image("plain"),
                                  "wait 150\nsave idle.png\npress 220 310\nwait 20\nsave pressed.png\n"
                                  "release\nwait 20\nsave released.png\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.screens.size(), 3u);
  ExpectBareScreen(Screen("idle.png"), BARE_BLUE);
  ExpectBareScreen(Screen("pressed.png"), BARE_RED);
  ExpectBareScreen(Screen("released.png"), BARE_BLUE);
  EXPECT_EQ(r.ms, 190u);
}

// Before its timers start, the image only runs and drives the display: at
// every moment the clock is its instructions at SIM_EMU_HCLK_PER_INSN
// cycles plus the display's bus time, to the cycle.
uint32_t g_checks = 0;
void CheckClock(void) {
  const emu_counters_t c = emu_counters();
  EXPECT_EQ(sim_hclk(), c.thread_insns * SIM_EMU_HCLK_PER_INSN + sim_lcd_counters().bus_hclk) << "at " << sim_ms()
                                                                                               << " ms";
  EXPECT_EQ(c.interrupts, 0u);
  if (++g_checks == 7) emu_request_stop();
}

TEST_F(EmuCpuTest, TimeIsTheInstructionsAtTwoCyclesPlusTheBusTime) {
  emu_image_t image;
  std::string error;
  ASSERT_TRUE(emu_image_load(Image("plain"), &image, &error)) << error;
  const emu_config_t config = {&image, "bare_step", 1000, true, false};
  ASSERT_TRUE(emu_start(&config, &error)) << error;
  g_checks = 0;
  sim_set_frame_hook(CheckClock, SIM_CYCLES_PER_MS);  // 1..7 ms: the blue fill takes longer
  EXPECT_TRUE(emu_run()) << emu_fault();
  emu_finish();
  EXPECT_EQ(g_checks, 7u);
  // 17 HCLK cycles a display write with the image's FSMC timing.
  EXPECT_EQ(sim_lcd_counters().bus_hclk, 17u * (sim_lcd_counters().index_writes + sim_lcd_counters().data_writes));
  EXPECT_GT(sim_lcd_counters().data_writes, 1000u);
}

// Marker A is green only when no tick came inside the 5 ms with PRIMASK
// set and exactly one came right after: the updates that fell meanwhile
// found the flag set and were served by that one handler run.
TEST_F(EmuCpuTest, PrimaskHoldsOffTheTickAndItIsTakenRightAfter) {
  const emu_tour_result_t r = Run(Image("plain"), "wait 30\nsave a.png\n");
  ASSERT_TRUE(r.ok) << r.error;
  ExpectRect(Screen("a.png"), 0, 300, 39, 319, BARE_GREEN, "marker A");
  EXPECT_GE(sim_irq_lost(&SIM_TIM6), 2u);
}

// TIM5 (priority 0) pre-empts the TIM6 handler (priority 1) during its long
// runs; the handler then runs on to its end (marker B). Two frames were on
// the stack then.
TEST_F(EmuCpuTest, AHigherPriorityPreemptsAHandlerThatThenRunsToItsEnd) {
  const emu_tour_result_t r = Run(Image("plain"), "wait 60\nsave b.png\n");
  ASSERT_TRUE(r.ok) << r.error;
  ExpectRect(Screen("b.png"), 40, 300, 79, 319, BARE_GREEN, "marker B");
  EXPECT_GT(sim_irq_count(&SIM_TIM5), 100u);
  EXPECT_EQ(r.counters.interrupts, sim_irq_count(&SIM_TIM5) + sim_irq_count(&SIM_TIM6));
  EXPECT_GE(r.stack.peak, 2u * 32u);
  EXPECT_LT(r.stack.peak, r.stack.size);
  EXPECT_FALSE(r.stack.reached_end);
  EXPECT_EQ(r.stack.size, 1024u);
}

TEST_F(EmuCpuTest, TheStackIsFilledWithThePatternBeforeReset) {
  emu_image_t image;
  std::string error;
  ASSERT_TRUE(emu_image_load(Image("plain"), &image, &error)) << error;
  const emu_config_t config = {&image, nullptr, 0, true, false};
  ASSERT_TRUE(emu_start(&config, &error)) << error;
  const emu_stack_t s = emu_stack();
  emu_finish();
  EXPECT_TRUE(s.known);
  EXPECT_EQ(s.size, 1024u);
  EXPECT_EQ(s.peak, 0u);
}

TEST_F(EmuCpuTest, TwoRunsAreTheSameToTheInstruction) {
  const std::string script = "wait 40\nsave one.png\ntap 220 310\nsave two.png\n";
  const emu_tour_result_t a = Run(Image("plain"), script);
  const std::vector<uint16_t> a1 = Screen("one.png"), a2 = Screen("two.png");
  const emu_tour_result_t b = Run(Image("plain"), script);
  ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
  EXPECT_EQ(a.counters.thread_insns, b.counters.thread_insns);
  EXPECT_EQ(a.counters.handler_insns, b.counters.handler_insns);
  EXPECT_EQ(a.counters.interrupts, b.counters.interrupts);
  EXPECT_EQ(a.stack.peak, b.stack.peak);
  EXPECT_TRUE(a1 == Screen("one.png") && a2 == Screen("two.png"));
}

// The demo firmware's main loop spins idle between events; charging the
// repeats of an unchanged idle pass without running them changes nothing:
// the same screens, the same instruction counts to the last one.
TEST_F(EmuCpuTest, IdlePassesChargedWithoutRunningGiveTheSameRun) {
  const std::string script = "wait 600\nsave main.png\ntap 50 89\nsave button.png\n";
  const emu_tour_result_t ran = Run(KOVA_EMU_DEMO_IMAGE, script, 5000, "KOVA_Do", false);
  const std::vector<uint16_t> main_ran = Screen("main.png"), button_ran = Screen("button.png");
  const emu_tour_result_t skipped = Run(KOVA_EMU_DEMO_IMAGE, script, 5000, "KOVA_Do", true);
  ASSERT_TRUE(ran.ok && skipped.ok) << ran.error << skipped.error;
  EXPECT_EQ(ran.counters.skipped_passes, 0u);
  EXPECT_GT(skipped.counters.skipped_passes, 1000u);
  EXPECT_EQ(ran.counters.thread_insns, skipped.counters.thread_insns);
  EXPECT_EQ(ran.counters.handler_insns, skipped.counters.handler_insns);
  EXPECT_EQ(ran.counters.repaint_insns, skipped.counters.repaint_insns);
  EXPECT_EQ(ran.counters.interrupts, skipped.counters.interrupts);
  EXPECT_EQ(ran.stack.peak, skipped.stack.peak);
  EXPECT_EQ(ran.ms, skipped.ms);
  EXPECT_TRUE(main_ran == Screen("main.png") && button_ran == Screen("button.png"));
}

// The skip compares only the pages of RAM that were ever written, yet a
// word in a page that nothing but the idle step writes tells its passes
// apart, from the store that first writes the page on, and every
// comparison decides as one over all of RAM does (check_idle). The runs
// are those of the idle passes run one by one.
TEST_F(EmuCpuTest, IdlePassesDifferingOnlyInAPageWrittenByNothingElseAreToldApart) {
  const struct {
    const char* image;
    bool every_pass_differs;
    uint64_t changed;  // otherwise: comparisons that found a change
  } CASES[] = {
      {"idle_fill", false, 0},   // the first store writes the page's power-on contents
      {"idle_store", false, 1},  // the first store changes the page, the later ones leave it
      {"idle_count", true, 0},   // every pass adds one
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.image);
    const emu_tour_result_t ran = Run(Image(c.image), "wait 30\n", 1000, "bare_idle_step", false);
    const emu_tour_result_t skipped = Run(Image(c.image), "wait 30\n", 1000, "bare_idle_step", true, true);
    ASSERT_TRUE(ran.ok && skipped.ok) << ran.error << skipped.error;
    const emu_counters_t& k = skipped.counters;
    EXPECT_GT(k.idle_checks, 20u);
    if (c.every_pass_differs) {
      EXPECT_EQ(k.idle_checks_same, 0u);
      EXPECT_EQ(k.skipped_passes, 0u);
    } else {
      EXPECT_EQ(k.idle_checks - k.idle_checks_same, c.changed);
      EXPECT_GT(k.skipped_passes, 1000u);
    }
    EXPECT_EQ(ran.counters.thread_insns, k.thread_insns);
    EXPECT_EQ(ran.counters.handler_insns, k.handler_insns);
    EXPECT_EQ(ran.counters.interrupts, k.interrupts);
  }
}

// The demo firmware's SystemInit on the emulated chip, against the same
// clock controller model as on the host: with the crystal the 168 MHz tree,
// without it the reset clocks after 1280 polls of the ready flag.
TEST_F(EmuCpuTest, TheImagesClockStartUpTakesBothPaths) {
  struct Case {
    bool crystal;
    uint32_t polls, sysclk, pll_config, flash_access;
  };
  const Case CASES[] = {{true, SIM_HSE_STARTUP_POLLS, 168000000, 0x07405408, 0x0605},
                        {false, 1280, SIM_HSI_HZ, RCC_PLLCFGR_RESET, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.crystal ? "crystal" : "no crystal");
    emu_image_t image;
    std::string error;
    ASSERT_TRUE(emu_image_load(KOVA_EMU_DEMO_IMAGE, &image, &error)) << error;
    const emu_config_t config = {&image, "KOVA_Do", 1000, true, false};
    ASSERT_TRUE(emu_start(&config, &error)) << error;
    sim_rcc_set_hse_present(c.crystal);
    sim_set_frame_hook([] { emu_request_stop(); }, SIM_CYCLES_PER_MS);  // SystemInit is over by then
    EXPECT_TRUE(emu_run()) << emu_fault();
    emu_finish();
    EXPECT_EQ(sim_rcc_hse_polls(), c.polls);
    EXPECT_EQ(sim_rcc_sysclk_hz(), c.sysclk);
    EXPECT_EQ(SIM_RCC.PLLCFGR, c.pll_config);
    EXPECT_EQ(SIM_FLASH.ACR, c.flash_access);
    EXPECT_EQ(SIM_SCB.VTOR, FLASH_BASE);
    EXPECT_FALSE(sim_rcc_overclocked());
  }
}

// ---- Faults ------------------------------------------------------------------

struct FaultCase {
  const char* image;
  const char* message;   // part of the fault
  const char* function;  // the function named with the pc
};

const FaultCase FAULTS[] = {
    {"unmapped", "read of 4 bytes from 0x70000000 (unmapped)", "bare_step"},
    {"unmodelled", "read of 4 bytes from 0x40001024 (TIM6 + 0x24: not a modelled register", "bare_step"},
    {"sleep", "WFI with no interrupt enabled that could ever wake the chip", "bare_main"},
};

TEST_F(EmuCpuTest, AnAccessNoModelAnswersEndsTheRunWithThePcAndTheFunction) {
  for (const FaultCase& c : FAULTS) {
    SCOPED_TRACE(c.image);
    const emu_tour_result_t r = Run(Image(c.image), "wait 100\nsave never.png\n");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.screens.empty());
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    // The pc lies in the named function's code.
    emu_image_t image;
    std::string error;
    ASSERT_TRUE(emu_image_load(Image(c.image), &image, &error));
    const size_t at = r.error.find("at pc 0x");
    ASSERT_NE(at, std::string::npos) << r.error;
    const uint32_t pc = (uint32_t)strtoul(r.error.c_str() + at + 6, nullptr, 16);
    const emu_symbol_t* f = emu_image_symbol(image, c.function);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(pc >= f->value && pc < f->value + f->size) << std::hex << pc;
    EXPECT_NE(r.error.find(std::string("in ") + c.function), std::string::npos) << r.error;
  }
}

TEST_F(EmuCpuTest, AnInterruptWithoutAHandlerEndsTheRunAtItsEntry) {
  const emu_tour_result_t r = Run(Image("no_handler"), "wait 100\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("interrupt 54 (vector slot 70) has no handler of its own"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("leads to Default_Handler"), std::string::npos) << r.error;
  EXPECT_EQ(r.counters.interrupts, 0u);
}

TEST_F(EmuCpuTest, TheTimeLimitEndsARunThatGoesOn) {
  const emu_tour_result_t r = Run(Image("plain"), "wait 100\n", 20);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("time limit of 20 ms reached"), std::string::npos) << r.error;
  EXPECT_EQ(r.ms, 20u);
}

}  // namespace
