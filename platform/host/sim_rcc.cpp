// SPDX-License-Identifier: MIT
// Model of the STM32F407's reset and clock controller (RCC), with the part
// of the flash interface (access control: wait states, caches) and of the
// power controller (regulator voltage scale) that the clock set-up touches.
//
// Register level: sim_rcc_read / sim_rcc_write (and the flash and power
// pairs) take the byte offset of a word register in its block, as a bus
// access does. The host build reaches them through BOARD_Read32 and
// BOARD_Write32 (sim_bus.cpp); an emulated chip maps the three blocks onto
// the same functions. The in-memory blocks SIM_RCC, SIM_FLASH and SIM_PWR
// hold the register values, so plain accesses to registers without side
// effects (clock enables, PLL configuration) see the same state.
//
// Behaviour, as the reference manual describes the device:
// - The internal oscillator HSI (16 MHz) runs from reset and is ready as
//   soon as HSION is set.
// - Time in the model is counted in polls: reads of RCC_CR or RCC_CFGR,
//   the registers that software waits on.
// - The crystal oscillator HSE (8 MHz) is ready on the hse_startup_polls-th
//   poll after HSEON was set (SIM_HSE_STARTUP_POLLS by default), never
//   while the crystal is removed. Clearing HSEON stops it.
// - The main PLL locks on the SIM_PLL_LOCK_POLLS-th poll after PLLON,
//   counting only polls while its source (PLLSRC) runs; it loses lock when
//   PLLON is cleared or its source stops.
// - The switch status SWS follows the switch SW at the first read of
//   RCC_CFGR that finds the chosen source ready (on the chip the switch
//   takes a few cycles: code that does not wait for SWS may still run on
//   the old clock). Until then the system keeps its old clock. SW = 3 is
//   not a clock and is never taken.
// - An oscillator or the PLL that drives the system clock, directly or
//   through the PLL, cannot be switched off: a write clearing its enable
//   keeps that bit. HSEBYP changes only while HSEON is clear.
// - The ready flags and SWS are read-only.
// - The power controller's registers answer only while its bus clock
//   (RCC_APB1ENR PWREN) is on: reads give 0, writes are lost otherwise.
// - HCLK above what the flash wait states allow (30 MHz per wait state at
//   2.7 to 3.6 V) or above the voltage scale's limit (scale 2: 144 MHz,
//   scale 1: 168 MHz) is remembered as an overclock: on the chip the CPU
//   would read wrong instructions.
// Not modelled: clock security system, PLLI2S, LSE, LSI, RTC, clock
// outputs, clock interrupts and reset flags.
#include "kova_sim.h"
#include "sim_internal.h"

#include <string.h>

RCC_TypeDef SIM_RCC;
FLASH_TypeDef SIM_FLASH;
PWR_TypeDef SIM_PWR;

namespace {

// ---- Register layout (offsets in the blocks) ---------------------------------

const uint32_t RCC_CR_OFFSET = 0x00;
const uint32_t RCC_CFGR_OFFSET = 0x08;
const uint32_t FLASH_ACR_OFFSET = 0x00;
const uint32_t PWR_CR_OFFSET = 0x00;

const uint32_t RCC_CR_RESET = RCC_CR_HSION | RCC_CR_HSIRDY | (16UL << 3);  // HSITRIM 16, HSICAL 0
const uint32_t RCC_CR_WRITABLE =
    RCC_CR_HSION | RCC_CR_HSITRIM | RCC_CR_HSEON | RCC_CR_HSEBYP | RCC_CR_CSSON | RCC_CR_PLLON | RCC_CR_PLLI2SON;
const uint32_t FLASH_ACR_WRITABLE =
    FLASH_ACR_LATENCY | FLASH_ACR_PRFTEN | FLASH_ACR_ICEN | FLASH_ACR_DCEN | FLASH_ACR_ICRST | FLASH_ACR_DCRST;
// PWR_CR: LPDS, PDDS, PVDE, PLS, DBP, FPDS, VOS; CWUF and CSBF (bits 2, 3)
// clear status flags and read as 0.
const uint32_t PWR_CR_WRITABLE = 0x43F3;
const uint32_t PWR_CR_RESET = PWR_CR_VOS;  // scale 1

const uint32_t HZ_PER_WAIT_STATE = 30000000;
const uint32_t HCLK_MAX_SCALE1 = 168000000;
const uint32_t HCLK_MAX_SCALE2 = 144000000;

enum SIM_CLOCK_t : uint8_t { SIM_CLOCK_HSI = 0, SIM_CLOCK_HSE = 1, SIM_CLOCK_PLL = 2, SIM_CLOCK_NONE = 3 };

// ---- Model state ---------------------------------------------------------------

struct SimRcc {
  bool hse_present;
  uint32_t hse_startup_polls;
  uint32_t hse_polls;  // polls since HSEON, up to the one that made it ready
  bool hse_ready;
  uint32_t pll_polls;  // polls that found the PLL on and its source running
  bool pll_ready;
  bool overclocked;
};

SimRcc g_rcc;

uint32_t P_Field(uint32_t reg, uint32_t mask, uint32_t pos) { return (reg & mask) >> pos; }

bool P_HsiRunning(void) { return (SIM_RCC.CR & RCC_CR_HSION) != 0; }
bool P_PllFromHse(void) { return (SIM_RCC.PLLCFGR & RCC_PLLCFGR_PLLSRC) != 0; }
bool P_PllSourceRunning(void) { return P_PllFromHse() ? g_rcc.hse_ready : P_HsiRunning(); }

SIM_CLOCK_t P_SystemSource(void) {
  return (SIM_CLOCK_t)P_Field(SIM_RCC.CFGR, RCC_CFGR_SWS, RCC_CFGR_SWS_Pos);
}

bool P_SourceReady(SIM_CLOCK_t source) {
  switch (source) {
    case SIM_CLOCK_HSI:
      return P_HsiRunning();
    case SIM_CLOCK_HSE:
      return g_rcc.hse_ready;
    case SIM_CLOCK_PLL:
      return g_rcc.pll_ready;
    default:
      return false;
  }
}

// Enables that cannot be cleared because the system clock depends on them.
uint32_t P_EnablesInUse(void) {
  switch (P_SystemSource()) {
    case SIM_CLOCK_HSI:
      return RCC_CR_HSION;
    case SIM_CLOCK_HSE:
      return RCC_CR_HSEON;
    case SIM_CLOCK_PLL:
      return RCC_CR_PLLON | (P_PllFromHse() ? RCC_CR_HSEON : RCC_CR_HSION);
    default:
      return 0;
  }
}

// VCO output of the locked PLL, 0 while it is not locked or its input
// divider is 0.
uint64_t P_VcoHz(void) {
  const uint32_t m = SIM_RCC.PLLCFGR & RCC_PLLCFGR_PLLM;
  if (!g_rcc.pll_ready || m == 0) return 0;
  const uint64_t source = P_PllFromHse() ? SIM_HSE_HZ : SIM_HSI_HZ;
  return source * P_Field(SIM_RCC.PLLCFGR, RCC_PLLCFGR_PLLN, RCC_PLLCFGR_PLLN_Pos) / m;
}

uint32_t P_AhbDivider(void) {
  const uint32_t hpre = P_Field(SIM_RCC.CFGR, RCC_CFGR_HPRE, RCC_CFGR_HPRE_Pos);
  static const uint32_t DIVIDERS[8] = {2, 4, 8, 16, 64, 128, 256, 512};  // HPRE 8..15
  return hpre < 8 ? 1 : DIVIDERS[hpre - 8];
}

uint32_t P_ApbDivider(uint32_t ppre) { return ppre < 4 ? 1 : 2UL << (ppre - 4); }

uint32_t P_ApbTimerHz(uint32_t ppre) {
  const uint32_t divider = P_ApbDivider(ppre);
  const uint32_t pclk = sim_rcc_hclk_hz() / divider;
  return divider == 1 ? pclk : pclk * 2;
}

// Brings the read-only parts up to date after any change: PLL lock lost
// with its source, the ready flags in RCC_CR, and the overclock check.
void P_Update(void) {
  if (!P_PllSourceRunning() || (SIM_RCC.CR & RCC_CR_PLLON) == 0) {
    g_rcc.pll_ready = false;
    g_rcc.pll_polls = 0;
  }
  uint32_t cr = SIM_RCC.CR & ~(RCC_CR_HSIRDY | RCC_CR_HSERDY | RCC_CR_PLLRDY | RCC_CR_PLLI2SRDY);
  if (P_HsiRunning()) cr |= RCC_CR_HSIRDY;
  if (g_rcc.hse_ready) cr |= RCC_CR_HSERDY;
  if (g_rcc.pll_ready) cr |= RCC_CR_PLLRDY;
  SIM_RCC.CR = cr;

  const uint32_t latency = SIM_FLASH.ACR & FLASH_ACR_LATENCY;
  const uint32_t scale_max = (SIM_PWR.CR & PWR_CR_VOS) != 0 ? HCLK_MAX_SCALE1 : HCLK_MAX_SCALE2;
  const uint64_t flash_max = (uint64_t)HZ_PER_WAIT_STATE * (latency + 1);
  const uint32_t hclk = sim_rcc_hclk_hz();
  if (hclk > scale_max || hclk > flash_max) g_rcc.overclocked = true;
}

// A read of RCC_CR or RCC_CFGR is one poll (the registers that software
// waits on): the crystal oscillator and the PLL move on by one step. The
// PLL counts the polls that find its source already running.
void P_Poll(void) {
  if ((SIM_RCC.CR & RCC_CR_PLLON) != 0 && !g_rcc.pll_ready && P_PllSourceRunning()) {
    g_rcc.pll_polls++;
    if (g_rcc.pll_polls >= SIM_PLL_LOCK_POLLS) g_rcc.pll_ready = true;
  }
  if ((SIM_RCC.CR & RCC_CR_HSEON) != 0 && !g_rcc.hse_ready) {
    g_rcc.hse_polls++;
    if (g_rcc.hse_present && g_rcc.hse_polls >= g_rcc.hse_startup_polls) g_rcc.hse_ready = true;
  }
  P_Update();
}

// The switch to a ready source has completed by the next read of RCC_CFGR.
void P_TakeSwitch(void) {
  const SIM_CLOCK_t wanted = (SIM_CLOCK_t)(SIM_RCC.CFGR & RCC_CFGR_SW);
  if (wanted != SIM_CLOCK_NONE && P_SourceReady(wanted)) {
    SIM_RCC.CFGR = (SIM_RCC.CFGR & ~RCC_CFGR_SWS) | ((uint32_t)wanted << RCC_CFGR_SWS_Pos);
  }
  P_Update();
}

void P_WriteCr(uint32_t value) {
  const uint32_t old = SIM_RCC.CR;
  uint32_t cr = (old & ~RCC_CR_WRITABLE) | (value & RCC_CR_WRITABLE);
  cr |= old & P_EnablesInUse();
  if ((old & RCC_CR_HSEON) != 0) cr = (cr & ~RCC_CR_HSEBYP) | (old & RCC_CR_HSEBYP);
  SIM_RCC.CR = cr;
  if ((old & RCC_CR_HSEON) == 0 && (cr & RCC_CR_HSEON) != 0) g_rcc.hse_polls = 0;
  if ((cr & RCC_CR_HSEON) == 0) g_rcc.hse_ready = false;
  P_Update();
}

bool P_PwrClocked(void) { return (SIM_RCC.APB1ENR & RCC_APB1Periph_PWR) != 0; }

// Word register of an in-memory block at a byte offset; null outside it.
volatile uint32_t* P_Word(volatile void* block, size_t size, uint32_t offset) {
  if (offset % 4 != 0 || offset >= size) return nullptr;
  return (volatile uint32_t*)((volatile uint8_t*)block + offset);
}

}  // namespace

// ---- Power-on and board settings -------------------------------------------------

void sim_rcc_power_on(void) {
  memset((void*)&SIM_RCC, 0, sizeof(SIM_RCC));
  SIM_RCC.CR = RCC_CR_RESET;
  SIM_RCC.PLLCFGR = RCC_PLLCFGR_RESET;
  memset((void*)&SIM_FLASH, 0, sizeof(SIM_FLASH));
  memset((void*)&SIM_PWR, 0, sizeof(SIM_PWR));
  SIM_PWR.CR = PWR_CR_RESET;
  g_rcc = SimRcc{true, SIM_HSE_STARTUP_POLLS, 0, false, 0, false, false};
}

void sim_rcc_set_hse_present(bool present) {
  g_rcc.hse_present = present;
  if (!present) g_rcc.hse_ready = false;
  P_Update();
}

void sim_rcc_set_hse_startup_polls(uint32_t polls) { g_rcc.hse_startup_polls = polls == 0 ? 1 : polls; }
uint32_t sim_rcc_hse_polls(void) { return g_rcc.hse_polls; }
bool sim_rcc_overclocked(void) { return g_rcc.overclocked; }

// ---- Resulting clocks ------------------------------------------------------------

uint32_t sim_rcc_sysclk_hz(void) {
  switch (P_SystemSource()) {
    case SIM_CLOCK_HSI:
      return P_HsiRunning() ? SIM_HSI_HZ : 0;
    case SIM_CLOCK_HSE:
      return g_rcc.hse_ready ? SIM_HSE_HZ : 0;
    case SIM_CLOCK_PLL:  // PLLP 0..3 divides by 2, 4, 6, 8
      return (uint32_t)(P_VcoHz() / ((P_Field(SIM_RCC.PLLCFGR, RCC_PLLCFGR_PLLP, RCC_PLLCFGR_PLLP_Pos) + 1) * 2));
    default:
      return 0;
  }
}

uint32_t sim_rcc_hclk_hz(void) { return sim_rcc_sysclk_hz() / P_AhbDivider(); }

uint32_t sim_rcc_pclk1_hz(void) {
  return sim_rcc_hclk_hz() / P_ApbDivider(P_Field(SIM_RCC.CFGR, RCC_CFGR_PPRE1, RCC_CFGR_PPRE1_Pos));
}

uint32_t sim_rcc_pclk2_hz(void) {
  return sim_rcc_hclk_hz() / P_ApbDivider(P_Field(SIM_RCC.CFGR, RCC_CFGR_PPRE2, RCC_CFGR_PPRE2_Pos));
}

uint32_t sim_rcc_apb1_timer_hz(void) { return P_ApbTimerHz(P_Field(SIM_RCC.CFGR, RCC_CFGR_PPRE1, RCC_CFGR_PPRE1_Pos)); }
uint32_t sim_rcc_apb2_timer_hz(void) { return P_ApbTimerHz(P_Field(SIM_RCC.CFGR, RCC_CFGR_PPRE2, RCC_CFGR_PPRE2_Pos)); }

uint32_t sim_rcc_pll_q_hz(void) {
  const uint32_t q = P_Field(SIM_RCC.PLLCFGR, RCC_PLLCFGR_PLLQ, RCC_PLLCFGR_PLLQ_Pos);
  return q < 2 ? 0 : (uint32_t)(P_VcoHz() / q);  // PLLQ 0 and 1 are not allowed
}

// ---- Register interface ----------------------------------------------------------

uint32_t sim_rcc_read(uint32_t offset) {
  volatile uint32_t* reg = P_Word(&SIM_RCC, sizeof(SIM_RCC), offset);
  if (reg == nullptr) return 0;
  if (offset == RCC_CR_OFFSET || offset == RCC_CFGR_OFFSET) P_Poll();
  if (offset == RCC_CFGR_OFFSET) P_TakeSwitch();
  return *reg;
}

void sim_rcc_write(uint32_t offset, uint32_t value) {
  volatile uint32_t* reg = P_Word(&SIM_RCC, sizeof(SIM_RCC), offset);
  if (reg == nullptr) return;
  if (offset == RCC_CR_OFFSET) {
    P_WriteCr(value);
    return;
  }
  if (offset == RCC_CFGR_OFFSET) value = (value & ~RCC_CFGR_SWS) | (SIM_RCC.CFGR & RCC_CFGR_SWS);
  *reg = value;
  P_Update();
}

uint32_t sim_flash_read(uint32_t offset) {
  volatile uint32_t* reg = P_Word(&SIM_FLASH, sizeof(SIM_FLASH), offset);
  return reg == nullptr ? 0 : *reg;
}

void sim_flash_write(uint32_t offset, uint32_t value) {
  volatile uint32_t* reg = P_Word(&SIM_FLASH, sizeof(SIM_FLASH), offset);
  if (reg == nullptr) return;
  *reg = offset == FLASH_ACR_OFFSET ? value & FLASH_ACR_WRITABLE : value;
  P_Update();
}

uint32_t sim_pwr_read(uint32_t offset) {
  volatile uint32_t* reg = P_Word(&SIM_PWR, sizeof(SIM_PWR), offset);
  return reg == nullptr || !P_PwrClocked() ? 0 : *reg;
}

void sim_pwr_write(uint32_t offset, uint32_t value) {
  volatile uint32_t* reg = P_Word(&SIM_PWR, sizeof(SIM_PWR), offset);
  if (reg == nullptr || !P_PwrClocked()) return;
  *reg = offset == PWR_CR_OFFSET ? value & PWR_CR_WRITABLE : value;
  P_Update();
}
