// SPDX-License-Identifier: MIT
// The simulated board's registers at the chip's addresses: the same device
// models and side effects as the host's accessors, reached by address, and
// every address or width no model answers refused.
#include <string.h>

#include "kova_test.h"
#include "sim_cpu.h"
#include "st7783_regs.h"

namespace {

uint32_t Read(uint32_t addr, uint8_t size = 4) {
  uint32_t v = 0xDEAD;
  EXPECT_TRUE(sim_mmio_read(addr, size, &v)) << std::hex << addr;
  return v;
}

void Write(uint32_t addr, uint32_t value, uint8_t size = 4) {
  EXPECT_TRUE(sim_mmio_write(addr, size, value)) << std::hex << addr;
}

const uint32_t GPIO_MODER = 0x00, GPIO_PUPDR = 0x0C, GPIO_IDR = 0x10, GPIO_ODR = 0x14, GPIO_BSRR = 0x18;

TEST_F(BoardTest, DisplayPortsReachTheControllerModel) {
  Write(RCC_BASE + 0x38, RCC_AHB3Periph_FSMC);  // AHB3ENR: the FSMC's clock; bank 1 region 1 is on at reset
  Write(LCD_INDEX_ADDR, ST7783_REG_GRAM_X, 2);
  Write(LCD_DATA_ADDR, 10, 2);
  Write(LCD_INDEX_ADDR, ST7783_REG_GRAM_Y, 2);
  Write(LCD_DATA_ADDR, 20, 2);
  Write(LCD_INDEX_ADDR, ST7783_REG_GRAM, 2);
  Write(LCD_DATA_ADDR, 0xF800, 2);
  Write(LCD_DATA_ADDR, 0x07E0, 2);
  EXPECT_EQ(sim_lcd_pixel(10, 20), 0xF800);
  EXPECT_EQ(sim_lcd_pixel(11, 20), 0x07E0);
  Write(LCD_INDEX_ADDR, ST7783_REG_ID, 2);
  EXPECT_EQ(Read(LCD_DATA_ADDR, 2), (uint32_t)ST7783_ID);
  const sim_lcd_counters_t c = sim_lcd_counters();
  EXPECT_EQ(c.index_writes, 4u);
  EXPECT_EQ(c.data_writes, 4u);
  EXPECT_EQ(c.data_reads, 1u);
  EXPECT_EQ(c.dropped, 0u);
}

TEST_F(BoardTest, DisplayPortsWithoutTheFsmcClockDropTheAccess) {
  Write(LCD_INDEX_ADDR, ST7783_REG_GRAM, 2);
  EXPECT_EQ(sim_lcd_counters().dropped, 1u);
  EXPECT_EQ(sim_lcd_counters().index_writes, 0u);
}

// Output latch through ODR and through both halves of BSRR (set wins).
TEST_F(BoardTest, GpioOutputsChangeThroughOdrAndBsrr) {
  const uint32_t port = GPIOC_BASE;
  Write(port + GPIO_MODER, 0x55555555);  // every pin an output
  Write(port + GPIO_ODR, 0x00FF);
  EXPECT_EQ(SIM_GPIOC.ODR, 0x00FFu);
  Write(port + GPIO_BSRR, 0x00010100);  // set pin 8, reset pin 0
  EXPECT_EQ(SIM_GPIOC.ODR, 0x01FEu);
  Write(port + GPIO_BSRR, 0x00020002);  // set and reset pin 1: set wins
  EXPECT_EQ(SIM_GPIOC.ODR, 0x01FEu);
  Write(port + GPIO_BSRR + 2, 0x0006, 2);  // the reset half alone
  EXPECT_EQ(SIM_GPIOC.ODR, 0x01F8u);
  Write(port + GPIO_BSRR, 0x8000, 2);  // the set half alone
  EXPECT_EQ(SIM_GPIOC.ODR, 0x81F8u);
  EXPECT_EQ(Read(port + GPIO_IDR), 0x81F8u);  // outputs read back as driven
  EXPECT_EQ(Read(port + GPIO_BSRR), 0u);       // write-only
  Write(port + GPIO_IDR, 0);                   // read-only
  EXPECT_EQ(Read(port + GPIO_IDR), 0x81F8u);
  EXPECT_EQ(Read(port + GPIO_ODR + 1, 1), 0x81u);
}

// One conversion of the touch controller clocked through the pins by
// address, as the driver does it through its accessors: the model sees
// the same pin edges.
TEST_F(BoardTest, GpioPinEdgesByAddressReachTheTouchModel) {
  const uint16_t CS = 15, DIN = 1, CLK = 4, DOUT = 5;  // PA15; PB1, PB4, PB5
  Write(GPIOA_BASE + GPIO_MODER, (Read(GPIOA_BASE + GPIO_MODER) & ~(3UL << 30)) | (1UL << 30));
  Write(GPIOB_BASE + GPIO_MODER, (1UL << (DIN * 2)) | (1UL << (CLK * 2)));
  Write(GPIOB_BASE + GPIO_PUPDR, 1UL << (DOUT * 2));
  Write(GPIOA_BASE + GPIO_BSRR, 1UL << CS, 2);  // deselected
  sim_touch_press_raw(1234, 2000);
  const auto clock = [&](bool din) {
    Write(GPIOB_BASE + GPIO_BSRR, din ? 1UL << DIN : 1UL << (DIN + 16));
    Write(GPIOB_BASE + GPIO_BSRR, 1UL << CLK, 2);
    Write(GPIOB_BASE + GPIO_BSRR + 2, 1UL << CLK, 2);
  };
  Write(GPIOA_BASE + GPIO_BSRR + 2, 1UL << CS, 2);  // select
  const uint8_t control = 0xD0;                      // start, X channel, 12 bits
  for (int bit = 7; bit >= 0; bit--) clock(((control >> bit) & 1) != 0);
  uint32_t raw = 0;  // the result, most significant bit first, one bit a clock
  for (int bit = 0; bit < 12; bit++) {
    clock(false);
    raw = (raw << 1) | ((Read(GPIOB_BASE + GPIO_IDR) >> DOUT) & 1);
  }
  Write(GPIOA_BASE + GPIO_BSRR, 1UL << CS, 2);
  EXPECT_EQ(raw, 1234u);
  EXPECT_EQ(sim_touch_conversions(), 1u);
}

// The clock controller model answers by address as through BOARD_Read32:
// the crystal shows ready on the n-th read of RCC_CR after HSEON.
TEST_F(BoardTest, ClockControllerRegistersReachItsModel) {
  Write(RCC_BASE + 0x00, Read(RCC_BASE + 0x00) | RCC_CR_HSEON);
  uint32_t reads = 1;
  while ((Read(RCC_BASE + 0x00) & RCC_CR_HSERDY) == 0 && reads < 1000) reads++;
  EXPECT_EQ(reads, SIM_HSE_STARTUP_POLLS);
  EXPECT_EQ(sim_rcc_hse_polls(), SIM_HSE_STARTUP_POLLS);
  Write(FLASH_R_BASE + 0x00, 0x0605);  // access control: 5 wait states, caches on
  EXPECT_EQ(SIM_FLASH.ACR, 0x0605u);
}

TEST_F(BoardTest, TimerStatusFlagsAreClearedByWritingZero) {
  SIM_TIM6.SR = TIM_IT_Update;
  Write(TIM6_BASE + 0x10, 0xFFFFFFFF);
  EXPECT_EQ(SIM_TIM6.SR, (uint32_t)TIM_IT_Update);
  Write(TIM6_BASE + 0x10, 0xFFFE, 2);
  EXPECT_EQ(SIM_TIM6.SR, 0u);
  Write(TIM6_BASE + 0x28, 899);  // PSC: a plain register
  EXPECT_EQ(SIM_TIM6.PSC, 899u);
  EXPECT_EQ(Read(TIM6_BASE + 0x28), 899u);
}

TEST_F(BoardTest, NvicEnableBitsSetAndClearOneChannelEach) {
  const uint32_t ch = TIM6_DAC_IRQn, bit = 1UL << (ch & 31), word = (ch >> 5) * 4;
  Write(NVIC_BASE + 0x000 + word, bit);
  Write(NVIC_BASE + 0x000 + word, 1UL << ((TIM5_IRQn) & 31));
  EXPECT_EQ(SIM_NVIC.ISER[1], bit | (1UL << (TIM5_IRQn & 31)));
  EXPECT_EQ(Read(NVIC_BASE + 0x080 + word), SIM_NVIC.ISER[1]);  // ICER reads the enables
  Write(NVIC_BASE + 0x080 + word, bit);
  EXPECT_EQ(SIM_NVIC.ISER[1], 1UL << (TIM5_IRQn & 31));
  Write(NVIC_BASE + 0x300 + ch, 0x5A, 1);  // priority: the upper four bits exist
  EXPECT_EQ(SIM_NVIC.IP[ch], 0x50);
  EXPECT_EQ(Read(NVIC_BASE + 0x300 + ch, 1), 0x50u);
  Write(NVIC_BASE + 0x200 + word, bit);  // active bits are read-only
  EXPECT_EQ(SIM_NVIC.IABR[1], 0u);
}

TEST_F(BoardTest, ScbTakesAircrOnlyWithItsKey) {
  Write(SCB_BASE + 0x0C, 0x00000300);
  EXPECT_EQ(Read(SCB_BASE + 0x0C), 0xFA050000u);
  Write(SCB_BASE + 0x0C, 0x05FA0300);
  EXPECT_EQ(Read(SCB_BASE + 0x0C), 0xFA050300u);
  EXPECT_FALSE(sim_mmio_write(SCB_BASE + 0x0C, 4, 0x05FA0004));  // a reset request is not modelled
  Write(SCB_BASE + 0x00, 0);  // CPUID is read-only
  EXPECT_EQ(Read(SCB_BASE + 0x00), 0x410FC241u);
  Write(SCB_BASE + 0x08, 0x08000000);
  EXPECT_EQ(SIM_SCB.VTOR, 0x08000000u);
}

struct Refused {
  const char* what;
  uint32_t addr;
  uint8_t size;
  bool write;
};

const Refused REFUSED[] = {
    {"display index read", LCD_INDEX_ADDR, 2, false},
    {"display word", LCD_DATA_ADDR, 4, true},
    {"display byte", LCD_DATA_ADDR, 1, true},
    {"display port + 2", LCD_DATA_ADDR + 2, 2, true},
    {"past GPIOA's registers", GPIOA_BASE + 0x28, 4, false},
    {"GPIOF", 0x40021400, 4, false},
    {"timer counter", TIM6_BASE + 0x24, 4, false},
    {"NVIC set-pending", NVIC_BASE + 0x100, 4, true},
    {"NVIC clear-pending", NVIC_BASE + 0x180, 4, true},
    {"NVIC reserved", NVIC_BASE + 0x020, 4, false},
    {"SysTick", 0xE000E010, 4, false},
    {"SCB ICSR", SCB_BASE + 0x04, 4, false},
    {"clock controller byte", RCC_BASE + 0x30, 1, true},
    {"unaligned", GPIOA_BASE + 1, 2, false},
    {"three bytes", GPIOA_BASE, 3, false},
};

TEST_F(BoardTest, AddressesAndWidthsNoModelAnswersAreRefused) {
  for (const Refused& r : REFUSED) {
    SCOPED_TRACE(r.what);
    uint32_t v = 1;
    EXPECT_FALSE(r.write ? sim_mmio_write(r.addr, r.size, 0) : sim_mmio_read(r.addr, r.size, &v));
    if (!r.write) {
      EXPECT_EQ(v, 0u);
    }
  }
}

TEST_F(BoardTest, RegionsListEveryBlockInAddressOrder) {
  size_t n = 0;
  const sim_mmio_region_t* regions = sim_mmio_regions(&n);
  ASSERT_EQ(n, 19u);
  for (size_t i = 1; i < n; i++) EXPECT_GE(regions[i].base, regions[i - 1].base + regions[i - 1].size) << i;
  ASSERT_NE(sim_mmio_region_at(GPIOB_BASE + 0x10), nullptr);
  EXPECT_STREQ(sim_mmio_region_at(GPIOB_BASE + 0x10)->name, "GPIOB");
  EXPECT_STREQ(sim_mmio_region_at(LCD_DATA_ADDR)->name, "display data port");
  EXPECT_STREQ(sim_mmio_region_at(SPI2_BASE + 0x0C)->name, "SPI2");
  EXPECT_EQ(sim_mmio_region_at(0x40021400), nullptr);
}

}  // namespace
