// SPDX-License-Identifier: MIT
// Clock start-up against the simulated clock controller: the 168 MHz tree
// when the crystal starts, the reset clocks when it does not.
#include "kova_test.h"

namespace {

const uint32_t CR_RESET = 0x00000083;        // HSION, HSIRDY, HSITRIM 16
const uint32_t CR_RUNNING = CR_RESET | RCC_CR_HSEON | RCC_CR_HSERDY | RCC_CR_PLLON | RCC_CR_PLLRDY;
const uint32_t PLL_CONFIG = 0x07405408;      // HSE, M 8, N 336, P 2, Q 7
const uint32_t CFGR_RUNNING = 0x0000940A;    // SW and SWS PLL, AHB 1, APB1 4, APB2 2
const uint32_t FLASH_ACCESS = 0x0605;        // 5 wait states, I and D cache
const uint32_t HSE_STARTUP_POLLS = 1280;

class SystemInitTest : public BoardTest {
 protected:
  struct Clocks {
    uint32_t sysclk, hclk, pclk1, pclk2, apb1_timer, apb2_timer, pll_q;
  };

  static void ExpectClocks(const Clocks& c) {
    EXPECT_EQ(sim_rcc_sysclk_hz(), c.sysclk);
    EXPECT_EQ(sim_rcc_hclk_hz(), c.hclk);
    EXPECT_EQ(sim_rcc_pclk1_hz(), c.pclk1);
    EXPECT_EQ(sim_rcc_pclk2_hz(), c.pclk2);
    EXPECT_EQ(sim_rcc_apb1_timer_hz(), c.apb1_timer);
    EXPECT_EQ(sim_rcc_apb2_timer_hz(), c.apb2_timer);
    EXPECT_EQ(sim_rcc_pll_q_hz(), c.pll_q);
  }

  static void ExpectRunningTree(void) {
    EXPECT_EQ(SIM_RCC.CR, CR_RUNNING);
    EXPECT_EQ(SIM_RCC.PLLCFGR, PLL_CONFIG);
    EXPECT_EQ(SIM_RCC.CFGR, CFGR_RUNNING);
    EXPECT_EQ(SIM_RCC.CIR, 0u);
    EXPECT_EQ(SIM_FLASH.ACR, FLASH_ACCESS);
    EXPECT_EQ(SIM_RCC.APB1ENR & RCC_APB1Periph_PWR, RCC_APB1Periph_PWR);
    EXPECT_EQ(SIM_PWR.CR & PWR_CR_VOS, PWR_CR_VOS);
    EXPECT_EQ(SIM_SCB.VTOR, 0x08000000u);
    ExpectClocks({168000000, 168000000, 42000000, 84000000, 84000000, 168000000, 48000000});
    EXPECT_EQ(sim_rcc_apb1_timer_hz(), SIM_TIMER_HZ);  // the timer clock the board's tick assumes
    EXPECT_FALSE(sim_rcc_overclocked());
  }

  static void ExpectResetClocks(void) {
    EXPECT_EQ(SIM_RCC.CR, CR_RESET);
    EXPECT_EQ(SIM_RCC.PLLCFGR, RCC_PLLCFGR_RESET);
    EXPECT_EQ(SIM_RCC.CFGR, 0u);
    EXPECT_EQ(SIM_RCC.CIR, 0u);
    EXPECT_EQ(SIM_SCB.VTOR, 0x08000000u);
    ExpectClocks({SIM_HSI_HZ, SIM_HSI_HZ, SIM_HSI_HZ, SIM_HSI_HZ, SIM_HSI_HZ, SIM_HSI_HZ, 0});
  }
};

}  // namespace

TEST_F(SystemInitTest, CrystalRunningGivesThe168MHzTree) {
  // The regulator lowered to scale 2 beforehand: only SystemInit can raise
  // it again, and only with the power controller's clock on.
  SIM_RCC.APB1ENR = RCC_APB1Periph_PWR;
  sim_pwr_write(0x00, 0);
  SIM_RCC.APB1ENR = 0;
  ASSERT_EQ(SIM_PWR.CR & PWR_CR_VOS, 0u);

  SystemInit();
  ExpectRunningTree();
  EXPECT_EQ(sim_rcc_hse_polls(), SIM_HSE_STARTUP_POLLS);
}

TEST_F(SystemInitTest, NoCrystalLeavesTheResetClocksAfter1280Polls) {
  sim_rcc_set_hse_present(false);
  SystemInit();
  EXPECT_EQ(sim_rcc_hse_polls(), HSE_STARTUP_POLLS);
  ExpectResetClocks();  // crystal oscillator switched off again
  EXPECT_EQ(SIM_FLASH.ACR, 0u);
  EXPECT_EQ(SIM_RCC.APB1ENR, 0u);
  EXPECT_EQ(SIM_PWR.CR, PWR_CR_VOS);
  EXPECT_FALSE(sim_rcc_overclocked());
}

TEST_F(SystemInitTest, CrystalReadyOnTheLastAllowedPollIsTaken) {
  const struct {
    uint32_t startup_polls;
    bool pll;
  } cases[] = {{1, true}, {HSE_STARTUP_POLLS - 1, true}, {HSE_STARTUP_POLLS, true}, {HSE_STARTUP_POLLS + 1, false}};
  for (const auto& c : cases) {
    sim_board_reset();
    sim_rcc_set_hse_startup_polls(c.startup_polls);
    SystemInit();
    const uint32_t polls = c.pll ? c.startup_polls : HSE_STARTUP_POLLS;
    EXPECT_EQ(sim_rcc_hse_polls(), polls) << "start-up " << c.startup_polls;
    EXPECT_EQ(sim_rcc_sysclk_hz(), c.pll ? 168000000u : SIM_HSI_HZ) << "start-up " << c.startup_polls;
    EXPECT_EQ(SIM_RCC.CR, c.pll ? CR_RUNNING : CR_RESET) << "start-up " << c.startup_polls;
  }
}

namespace {

void P_WaitForSwitch(uint32_t sw) {
  while ((BOARD_Read32(&RCC->CFGR) & RCC_CFGR_SWS) != (sw << RCC_CFGR_SWS_Pos)) {
  }
}

// The PLL from HSI (96 MHz) drives the system clock through odd dividers,
// the crystal bypass is selected, clock interrupts are enabled.
void P_RunOnPllFromHsi(void) {
  sim_flash_write(0x00, 3);
  BOARD_Write32(&RCC->CR, CR_RESET | RCC_CR_HSEBYP | RCC_CR_PLLON);
  while ((BOARD_Read32(&RCC->CR) & RCC_CR_PLLRDY) == 0) {
  }
  BOARD_Write32(&RCC->CFGR, RCC_CFGR_SW_PLL | 0x00A0 | 0x1000 | 0x00600000);  // AHB 8, APB1 2, clock output 1 from the PLL
  P_WaitForSwitch(RCC_CFGR_SW_PLL);
  RCC->CIR = 0x00001F00;
}

// The crystal drives the system clock directly and the internal
// oscillator is off: SystemInit has to start it before switching back.
void P_RunOnCrystalWithoutHsi(void) {
  BOARD_Write32(&RCC->CR, CR_RESET | RCC_CR_HSEON);
  while ((BOARD_Read32(&RCC->CR) & RCC_CR_HSERDY) == 0) {
  }
  BOARD_Write32(&RCC->CFGR, RCC_CFGR_SW_HSE);
  P_WaitForSwitch(RCC_CFGR_SW_HSE);
  BOARD_Write32(&RCC->CR, BOARD_Read32(&RCC->CR) & ~RCC_CR_HSION);
}

}  // namespace

TEST_F(SystemInitTest, ReturnsAnEarlierClockTreeToResetFirst) {
  const struct {
    const char* name;
    void (*run)(void);
    uint32_t sysclk;
    uint32_t cr;
  } earlier[] = {
      {"PLL from HSI", P_RunOnPllFromHsi, 12000000, CR_RESET | RCC_CR_HSEBYP | RCC_CR_PLLON | RCC_CR_PLLRDY},
      {"crystal without HSI", P_RunOnCrystalWithoutHsi, 8000000, 0x80 | RCC_CR_HSEON | RCC_CR_HSERDY},
  };
  for (const auto& e : earlier) {
    for (bool crystal : {false, true}) {
      sim_board_reset();
      e.run();
      ASSERT_EQ(sim_rcc_hclk_hz(), e.sysclk) << e.name;
      ASSERT_EQ(SIM_RCC.CR, e.cr) << e.name;
      sim_rcc_set_hse_present(crystal);
      SystemInit();
      SCOPED_TRACE(std::string(e.name) + (crystal ? ", crystal" : ", no crystal"));
      if (crystal) {
        ExpectRunningTree();
      } else {
        ExpectResetClocks();
        EXPECT_EQ(sim_rcc_hse_polls(), HSE_STARTUP_POLLS);
      }
    }
  }
}

TEST_F(SystemInitTest, CalledAgainRebuildsTheSameTree) {
  SystemInit();
  SystemInit();
  ExpectRunningTree();
  EXPECT_EQ(sim_rcc_hse_polls(), SIM_HSE_STARTUP_POLLS);  // the second start counted afresh
}
