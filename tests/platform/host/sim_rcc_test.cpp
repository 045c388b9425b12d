// SPDX-License-Identifier: MIT
// The clock controller model through its register interface, as an
// emulated chip's bus drives it: oscillator and PLL start-up counted in
// polls, the clock switch, read-only and protected bits, the resulting
// clocks, the power controller's clock gate and the overclock check.
#include "kova_test.h"

namespace {

// Register offsets in the blocks.
const uint32_t CR = 0x00;
const uint32_t PLLCFGR = 0x04;
const uint32_t CFGR = 0x08;
const uint32_t APB1ENR = 0x40;
const uint32_t ACR = 0x00;
const uint32_t PWR_CR = 0x00;

const uint32_t CR_RESET = 0x00000083;  // HSION, HSIRDY, HSITRIM 16
const uint32_t PLL_168MHZ = 0x07405408;  // HSE, M 8, N 336, P 2, Q 7
const uint32_t SWS_PLL = 0x8;

class SimRccTest : public BoardTest {
 protected:
  static void SetCr(uint32_t bits) { sim_rcc_write(CR, sim_rcc_read(CR) | bits); }
  static void ClearCr(uint32_t bits) { sim_rcc_write(CR, sim_rcc_read(CR) & ~bits); }

  // Reads RCC_CR until `flag` shows, at most `limit` times; the number of
  // reads it took, or 0 if the flag never came.
  static uint32_t PollsUntil(uint32_t flag, uint32_t limit) {
    for (uint32_t n = 1; n <= limit; n++) {
      if ((sim_rcc_read(CR) & flag) != 0) return n;
    }
    return 0;
  }

  // The crystal oscillator and the PLL running with `pllcfgr`, five wait
  // states: ready for any switch.
  static void StartPll(uint32_t pllcfgr) {
    sim_flash_write(ACR, 5);
    SetCr(RCC_CR_HSEON);
    ASSERT_NE(PollsUntil(RCC_CR_HSERDY, 1000), 0u);
    sim_rcc_write(PLLCFGR, pllcfgr);
    SetCr(RCC_CR_PLLON);
    ASSERT_NE(PollsUntil(RCC_CR_PLLRDY, 1000), 0u);
  }
};

}  // namespace

TEST_F(SimRccTest, PowerOnRunsOnTheInternalOscillatorWithEveryDividerOne) {
  EXPECT_EQ(sim_rcc_read(CR), CR_RESET);
  EXPECT_EQ(sim_rcc_read(PLLCFGR), RCC_PLLCFGR_RESET);
  EXPECT_EQ(sim_rcc_read(CFGR), 0u);
  EXPECT_EQ(sim_flash_read(ACR), 0u);
  EXPECT_EQ(SIM_PWR.CR, PWR_CR_VOS);  // scale 1 from reset
  const uint32_t clocks[] = {sim_rcc_sysclk_hz(), sim_rcc_hclk_hz(),        sim_rcc_pclk1_hz(),
                             sim_rcc_pclk2_hz(),  sim_rcc_apb1_timer_hz(), sim_rcc_apb2_timer_hz()};
  for (uint32_t hz : clocks) EXPECT_EQ(hz, SIM_HSI_HZ);
  EXPECT_EQ(sim_rcc_pll_q_hz(), 0u);
  EXPECT_FALSE(sim_rcc_overclocked());
}

TEST_F(SimRccTest, CrystalIsReadyOnTheStatedPollAfterHseon) {
  EXPECT_EQ(PollsUntil(RCC_CR_HSERDY, 10), 0u);  // not before HSEON
  EXPECT_EQ(sim_rcc_hse_polls(), 0u);
  SetCr(RCC_CR_HSEON);
  EXPECT_EQ(PollsUntil(RCC_CR_HSERDY, 1000), SIM_HSE_STARTUP_POLLS);
  EXPECT_EQ(sim_rcc_hse_polls(), SIM_HSE_STARTUP_POLLS);
  EXPECT_EQ(PollsUntil(RCC_CR_HSERDY, 1), 1u);  // stays ready, no more polls counted
  EXPECT_EQ(sim_rcc_hse_polls(), SIM_HSE_STARTUP_POLLS);

  ClearCr(RCC_CR_HSEON);  // stops at once; the next start counts afresh
  EXPECT_EQ(sim_rcc_read(CR) & RCC_CR_HSERDY, 0u);
  sim_rcc_set_hse_startup_polls(3);
  SetCr(RCC_CR_HSEON);
  EXPECT_EQ(PollsUntil(RCC_CR_HSERDY, 1000), 3u);
  EXPECT_EQ(sim_rcc_hse_polls(), 3u);
}

TEST_F(SimRccTest, RemovedCrystalNeverStartsAndARunningOneStops) {
  sim_rcc_set_hse_present(false);
  SetCr(RCC_CR_HSEON);
  EXPECT_EQ(PollsUntil(RCC_CR_HSERDY, 5000), 0u);
  EXPECT_EQ(sim_rcc_hse_polls(), 5000u);

  sim_board_reset();  // fits the crystal again
  SetCr(RCC_CR_HSEON);
  ASSERT_NE(PollsUntil(RCC_CR_HSERDY, 1000), 0u);
  sim_rcc_set_hse_present(false);
  EXPECT_EQ(sim_rcc_read(CR) & RCC_CR_HSERDY, 0u);
}

TEST_F(SimRccTest, ReadyFlagsAndSwitchStatusAreReadOnly) {
  sim_rcc_write(CR, CR_RESET | RCC_CR_HSERDY | RCC_CR_PLLRDY | RCC_CR_PLLI2SRDY);
  EXPECT_EQ(SIM_RCC.CR, CR_RESET);
  sim_rcc_write(CR, 0x00000080);  // HSION and HSIRDY cleared: HSI drives the system clock
  EXPECT_EQ(sim_rcc_read(CR), CR_RESET);
  sim_rcc_write(CFGR, RCC_CFGR_SWS);
  EXPECT_EQ(sim_rcc_read(CFGR), 0u);
}

TEST_F(SimRccTest, PllLocksOnlyWhileItsSourceRuns) {
  sim_rcc_write(PLLCFGR, PLL_168MHZ);
  SetCr(RCC_CR_PLLON);
  EXPECT_EQ(PollsUntil(RCC_CR_PLLRDY, 2000), 0u);  // the crystal is off

  // The PLL counts from the read after the one that shows HSERDY.
  SetCr(RCC_CR_HSEON);
  ASSERT_EQ(PollsUntil(RCC_CR_HSERDY, 1000), SIM_HSE_STARTUP_POLLS);
  EXPECT_EQ(PollsUntil(RCC_CR_PLLRDY, 1000), SIM_PLL_LOCK_POLLS);

  sim_rcc_set_hse_present(false);  // source gone: lock lost
  EXPECT_EQ(sim_rcc_read(CR) & RCC_CR_PLLRDY, 0u);
  EXPECT_EQ(sim_rcc_pll_q_hz(), 0u);

  // From the internal oscillator, which always runs.
  sim_board_reset();
  SetCr(RCC_CR_PLLON);
  EXPECT_EQ(PollsUntil(RCC_CR_PLLRDY, 1000), SIM_PLL_LOCK_POLLS);
}

TEST_F(SimRccTest, SwitchFollowsOnlyAReadySource) {
  const uint32_t not_ready[] = {RCC_CFGR_SW_HSE, RCC_CFGR_SW_PLL, 3 /* not a clock */};
  for (uint32_t sw : not_ready) {
    sim_rcc_write(CFGR, sw);
    EXPECT_EQ(sim_rcc_read(CFGR), sw) << "SW " << sw;  // SWS still 0: HSI
    EXPECT_EQ(sim_rcc_sysclk_hz(), SIM_HSI_HZ) << "SW " << sw;
  }
  sim_rcc_write(CFGR, RCC_CFGR_SW_PLL);
  StartPll(PLL_168MHZ);  // the pending switch is taken once the PLL locks
  EXPECT_EQ(sim_rcc_read(CFGR), RCC_CFGR_SW_PLL | SWS_PLL);
  EXPECT_EQ(sim_rcc_sysclk_hz(), 168000000u);
}

TEST_F(SimRccTest, SourcesOfTheSystemClockCannotBeSwitchedOff) {
  StartPll(PLL_168MHZ);
  sim_rcc_write(CFGR, RCC_CFGR_SW_PLL);
  ASSERT_EQ(sim_rcc_read(CFGR) & RCC_CFGR_SWS, SWS_PLL);
  ClearCr(RCC_CR_PLLON | RCC_CR_HSEON | RCC_CR_HSION);  // only HSI is free to stop
  EXPECT_EQ(sim_rcc_read(CR) & 0xFFFF0003, RCC_CR_HSEON | RCC_CR_HSERDY | RCC_CR_PLLON | RCC_CR_PLLRDY);
  EXPECT_EQ(sim_rcc_sysclk_hz(), 168000000u);

  sim_rcc_write(CFGR, RCC_CFGR_SW_HSE);
  ClearCr(RCC_CR_PLLON);  // the switch has not been seen yet: still in use
  EXPECT_EQ(sim_rcc_read(CR) & RCC_CR_PLLON, RCC_CR_PLLON);
  ASSERT_EQ(sim_rcc_read(CFGR) & RCC_CFGR_SWS, RCC_CFGR_SW_HSE << 2);
  ClearCr(RCC_CR_PLLON | RCC_CR_HSEON);  // now the PLL may stop, the crystal may not
  EXPECT_EQ(sim_rcc_read(CR) & 0xFFFF0003, RCC_CR_HSEON | RCC_CR_HSERDY);
  EXPECT_EQ(sim_rcc_sysclk_hz(), SIM_HSE_HZ);
}

TEST_F(SimRccTest, BypassChangesOnlyWhileTheCrystalOscillatorIsOff) {
  SetCr(RCC_CR_HSEON);
  SetCr(RCC_CR_HSEBYP);
  EXPECT_EQ(sim_rcc_read(CR) & RCC_CR_HSEBYP, 0u);
  ClearCr(RCC_CR_HSEON);
  SetCr(RCC_CR_HSEBYP);
  EXPECT_EQ(sim_rcc_read(CR) & RCC_CR_HSEBYP, RCC_CR_HSEBYP);
}

TEST_F(SimRccTest, ClocksFollowThePllAndTheDividers) {
  const struct {
    uint32_t pllcfgr;
    uint32_t cfgr;  // SW and prescalers
    uint32_t sysclk, hclk, pclk1, pclk2, apb1_timer, apb2_timer, pll_q;
  } cases[] = {
      // The board's clock tree: AHB 1, APB1 4, APB2 2.
      {PLL_168MHZ, 0x9402, 168000000, 168000000, 42000000, 84000000, 84000000, 168000000, 48000000},
      // AHB 2, both APB 1: the timers run at PCLK.
      {PLL_168MHZ, 0x0082, 168000000, 84000000, 84000000, 84000000, 84000000, 84000000, 48000000},
      // Largest dividers: AHB 512, APB1 16, APB2 8 (results truncated).
      {PLL_168MHZ, 0xDCF2, 168000000, 328125, 20507, 41015, 41014, 82030, 48000000},
      // PLL P 8 (PLLP 3).
      {PLL_168MHZ | 0x00030000, 0x0002, 42000000, 42000000, 42000000, 42000000, 42000000, 42000000, 48000000},
      // PLL at its reset configuration from HSI: 16 / 16 x 192 / 2, Q 4.
      {RCC_PLLCFGR_RESET, 0x0002, 96000000, 96000000, 96000000, 96000000, 96000000, 96000000, 48000000},
      // The crystal directly, APB1 2.
      {PLL_168MHZ, 0x1001, 8000000, 8000000, 4000000, 8000000, 8000000, 8000000, 48000000},
  };
  for (const auto& c : cases) {
    sim_board_reset();
    StartPll(c.pllcfgr);
    sim_rcc_write(CFGR, c.cfgr);
    ASSERT_EQ(sim_rcc_read(CFGR) & RCC_CFGR_SWS, (c.cfgr & RCC_CFGR_SW) << 2) << std::hex << c.cfgr;
    EXPECT_EQ(sim_rcc_sysclk_hz(), c.sysclk) << std::hex << c.cfgr;
    EXPECT_EQ(sim_rcc_hclk_hz(), c.hclk) << std::hex << c.cfgr;
    EXPECT_EQ(sim_rcc_pclk1_hz(), c.pclk1) << std::hex << c.cfgr;
    EXPECT_EQ(sim_rcc_pclk2_hz(), c.pclk2) << std::hex << c.cfgr;
    EXPECT_EQ(sim_rcc_apb1_timer_hz(), c.apb1_timer) << std::hex << c.cfgr;
    EXPECT_EQ(sim_rcc_apb2_timer_hz(), c.apb2_timer) << std::hex << c.cfgr;
    EXPECT_EQ(sim_rcc_pll_q_hz(), c.pll_q) << std::hex << c.cfgr;
  }
}

TEST_F(SimRccTest, PowerControllerAnswersOnlyWithItsBusClock) {
  sim_pwr_write(PWR_CR, 0);
  EXPECT_EQ(SIM_PWR.CR, PWR_CR_VOS);  // write lost
  EXPECT_EQ(sim_pwr_read(PWR_CR), 0u);
  sim_rcc_write(APB1ENR, RCC_APB1Periph_PWR);
  EXPECT_EQ(sim_pwr_read(PWR_CR), PWR_CR_VOS);
  sim_pwr_write(PWR_CR, 0);
  EXPECT_EQ(sim_pwr_read(PWR_CR), 0u);  // scale 2
  sim_pwr_write(PWR_CR, 0xFFFFFFFF);
  EXPECT_EQ(sim_pwr_read(PWR_CR), 0x000043F3u);  // CWUF and CSBF read 0, no bits above VOS
}

TEST_F(SimRccTest, RunningFasterThanWaitStatesOrVoltageScaleAllowIsRemembered) {
  const struct {
    uint32_t latency;
    bool scale1;
    bool lower_latency_after;  // back to 4 wait states while at 168 MHz
    bool overclocked;
  } cases[] = {
      {5, true, false, false},
      {4, true, false, true},   // 150 MHz at most
      {0, true, false, true},
      {5, false, false, true},  // scale 2: 144 MHz at most
      {5, true, true, true},
  };
  for (const auto& c : cases) {
    sim_board_reset();
    sim_rcc_write(APB1ENR, RCC_APB1Periph_PWR);
    if (!c.scale1) sim_pwr_write(PWR_CR, 0);
    StartPll(PLL_168MHZ);
    sim_flash_write(ACR, c.latency);
    sim_rcc_write(CFGR, RCC_CFGR_SW_PLL);
    ASSERT_EQ(sim_rcc_read(CFGR) & RCC_CFGR_SWS, SWS_PLL);
    if (c.lower_latency_after) sim_flash_write(ACR, 4);
    EXPECT_EQ(sim_rcc_overclocked(), c.overclocked) << "latency " << c.latency << " scale1 " << c.scale1;
  }
}
