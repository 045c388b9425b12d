// SPDX-License-Identifier: MIT
// The SPI peripheral's model driven by the test as the microcontroller,
// with a small test device on SPI2: the time a frame takes for every
// prescaler on both APB clocks, the TXE / RXNE / BSY / OVR sequence of
// buffered frames, chip select and routing as the device sees them, the
// misuse it counts, and the two ways code reaches it (the host's accessors
// and an emulated chip's bus).
#include <stddef.h>

#include <vector>

#include "kova_test.h"
#include "sim_cpu.h"
#include "sim_internal.h"

namespace {

const uint32_t CR1 = offsetof(SPI_TypeDef, CR1);
const uint32_t SR = offsetof(SPI_TypeDef, SR);
const uint32_t DR = offsetof(SPI_TypeDef, DR);
const uint32_t MASTER = SPI_CR1_MSTR | SPI_CR1_SSM | SPI_CR1_SSI;

// A device that answers every word with its complement and records the
// frames and its chip-select changes.
struct TestDevice {
  std::vector<sim_spi_frame_t> frames;
  std::vector<bool> selects;
  bool drives = true;
};
TestDevice g_dev;

void P_DevSelect(bool selected) { g_dev.selects.push_back(selected); }
bool P_DevExchange(const sim_spi_frame_t* f, uint16_t* miso) {
  g_dev.frames.push_back(*f);
  *miso = (uint16_t)(~f->mosi & ((1U << f->bits) - 1));
  return g_dev.drives;
}
const sim_spi_device_t TEST_DEVICE = {P_DevSelect, P_DevExchange};

// SPI2 on PB13..15 (alternate function 5), the device's chip select PB12
// an output, high; MISO pulled up.
class SimSpiTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    g_dev = TestDevice{};
    RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOB, ENABLE);
    RCC_APB1PeriphClockCmd(RCC_APB1Periph_SPI2, ENABLE);
    RCC_APB2PeriphClockCmd(RCC_APB2Periph_SPI1, ENABLE);
    Route(GPIO_Mode_AF);
    GPIO_InitTypeDef cs = {GPIO_Pin_12, GPIO_Mode_OUT, GPIO_Speed_50MHz, GPIO_OType_PP, GPIO_PuPd_NOPULL};
    GPIO_WriteBitSetReg(GPIOB, GPIO_Pin_12);
    GPIO_Init(GPIOB, &cs);
    const sim_spi_pins_t pins = {GPIOB, GPIO_Pin_13, GPIOB, GPIO_Pin_14, GPIOB, GPIO_Pin_15, GPIO_AF_SPI2};
    sim_spi_wire(SPI2, &pins);
    sim_spi_attach(SPI2, &TEST_DEVICE, GPIOB, GPIO_Pin_12);
  }

  static void Route(GPIOMode_TypeDef sck_mode) {
    GPIO_InitTypeDef io = {GPIO_Pin_13 | GPIO_Pin_15, GPIO_Mode_AF, GPIO_Speed_50MHz, GPIO_OType_PP, GPIO_PuPd_NOPULL};
    GPIO_Init(GPIOB, &io);
    io = {GPIO_Pin_13, sck_mode, GPIO_Speed_50MHz, GPIO_OType_PP, GPIO_PuPd_NOPULL};
    GPIO_Init(GPIOB, &io);
    io = {GPIO_Pin_14, GPIO_Mode_AF, GPIO_Speed_50MHz, GPIO_OType_PP, GPIO_PuPd_UP};
    GPIO_Init(GPIOB, &io);
    for (uint16_t pin : {GPIO_PinSource13, GPIO_PinSource14, GPIO_PinSource15}) GPIO_PinAFConfig(GPIOB, pin, GPIO_AF_SPI2);
  }

  static void Select(bool on) {
    if (on) {
      GPIO_WriteBitResetReg(GPIOB, GPIO_Pin_12);
    } else {
      GPIO_WriteBitSetReg(GPIOB, GPIO_Pin_12);
    }
  }
  static void Enable(SPI_TypeDef* spi, uint32_t cr1) { sim_spi_write(spi, CR1, cr1 | SPI_CR1_SPE); }
  static uint32_t Flags(SPI_TypeDef* spi = SPI2) {
    return sim_spi_read(spi, SR) & (SPI_I2S_FLAG_TXE | SPI_I2S_FLAG_RXNE | SPI_I2S_FLAG_BSY | SPI_I2S_FLAG_OVR);
  }
};

const uint32_t TXE = SPI_I2S_FLAG_TXE, RXNE = SPI_I2S_FLAG_RXNE, BSY = SPI_I2S_FLAG_BSY, OVR = SPI_I2S_FLAG_OVR;

}  // namespace

// A frame takes bits x prescaler cycles of the APB clock: on the board's
// clocks (SystemInit) PCLK1 is 42 MHz, 4 HCLK cycles, and PCLK2 84 MHz, 2;
// on the internal oscillator after reset both are 16 MHz, 10.5 HCLK.
TEST_F(SimSpiTest, AFrameTakesItsBitsTimesThePrescalerOfTheApbClock) {
  struct Case {
    bool board_clocks;
    SPI_TypeDef* spi;
    uint32_t br;  // prescaler 2 << br
    bool sixteen;
    uint64_t hclk;
  } cases[] = {
      {true, SPI2, 0, false, 8 * 2 * 4},      {true, SPI2, 3, false, 8 * 16 * 4}, {true, SPI2, 5, true, 16 * 64 * 4},
      {true, SPI2, 7, false, 8 * 256 * 4},    {true, SPI1, 0, false, 8 * 2 * 2},  {true, SPI1, 4, true, 16 * 32 * 2},
      {false, SPI2, 1, false, 8 * 4 * 21 / 2}, {false, SPI2, 6, true, 16 * 128 * 21 / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.spi == SPI1 ? "SPI1" : "SPI2") << " BR " << c.br << (c.sixteen ? " 16" : " 8")
                                      << " bits" << (c.board_clocks ? "" : ", internal oscillator"));
    SetUp();
    if (c.board_clocks) SystemInit();
    const uint32_t cr1 = MASTER | (c.br << SPI_CR1_BR_Pos) | (c.sixteen ? SPI_CR1_DFF : 0);
    Enable(c.spi, cr1);
    EXPECT_EQ(sim_spi_sck_hz(c.spi), (c.board_clocks ? (c.spi == SPI1 ? 84000000u : 42000000u) : 16000000u) >> (c.br + 1));
    Select(true);
    sim_spi_write(c.spi, DR, 0x1234);
    const uint64_t start = sim_hclk();
    EXPECT_EQ(Flags(c.spi), TXE | BSY);
    sim_spend(c.hclk - 1);
    EXPECT_EQ(Flags(c.spi), TXE | BSY);
    EXPECT_EQ(sim_spi_frames(c.spi), 0u);
    sim_spend(1);
    EXPECT_EQ(sim_hclk() - start, c.hclk);
    EXPECT_EQ(Flags(c.spi), TXE | RXNE);
    EXPECT_EQ(sim_spi_frames(c.spi), 1u);
  }
}

TEST_F(SimSpiTest, BufferedFramesFollowWithoutAGapAndAFullReceiveBufferOverruns) {
  SystemInit();
  Enable(SPI2, MASTER | SPI_BaudRatePrescaler_8);  // 8 bits: 256 HCLK
  const uint64_t frame = 8 * 8 * 4;
  Select(true);
  sim_spi_write(SPI2, DR, 0x11);
  EXPECT_EQ(Flags(), TXE | BSY);  // straight into the shift register
  sim_spi_write(SPI2, DR, 0x22);
  EXPECT_EQ(Flags(), BSY);  // waits in the transmit buffer
  sim_spend(frame);
  EXPECT_EQ(Flags(), TXE | RXNE | BSY);  // the second frame has started
  EXPECT_EQ(sim_spi_read(SPI2, DR), 0xEEu);
  EXPECT_EQ(Flags(), TXE | BSY);
  sim_spend(frame);
  EXPECT_EQ(Flags(), TXE | RXNE);
  // A third frame into the full receive buffer is lost.
  sim_spi_write(SPI2, DR, 0x33);
  sim_spend(frame);
  EXPECT_EQ(Flags(), TXE | RXNE | OVR);
  EXPECT_EQ(sim_spi_read(SPI2, DR), 0xDDu);  // the second frame's answer
  EXPECT_EQ(Flags(), TXE | OVR);  // read DR, then SR: cleared by this read
  EXPECT_EQ(Flags(), TXE);
  ASSERT_EQ(g_dev.frames.size(), 3u);
  EXPECT_EQ(g_dev.frames[1].start_hclk, g_dev.frames[0].start_hclk + frame);
  EXPECT_EQ(g_dev.frames[2].mosi, 0x33u);
  EXPECT_EQ(sim_spi_violations(SPI2), 0u);
}

TEST_F(SimSpiTest, OnlyASelectedRoutedDeviceTakesFramesAndUndrivenMisoFollowsItsPull) {
  Enable(SPI2, MASTER | SPI_CR1_DFF);
  struct Case {
    const char* name;
    bool selected, routed, drives;
    size_t frames;
    uint32_t answer;
  } cases[] = {
      {"selected", true, true, true, 1, 0xEDCB},
      {"not selected: the pull-up", false, true, true, 0, 0xFFFF},
      {"MISO released by the device", true, true, false, 1, 0xFFFF},
      {"SCK a plain output", true, false, true, 0, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_dev.frames.clear();
    g_dev.drives = c.drives;
    Route(c.routed ? GPIO_Mode_AF : GPIO_Mode_OUT);
    Select(c.selected);
    sim_spi_write(SPI2, DR, 0x1234);
    sim_advance_ms(1);
    EXPECT_EQ(sim_spi_read(SPI2, DR), c.answer);
    EXPECT_EQ(g_dev.frames.size(), c.frames);
    if (c.frames != 0) {
      EXPECT_EQ(g_dev.frames[0].bits, 16);
      EXPECT_EQ(g_dev.frames[0].mosi, 0x1234);
    }
    Select(false);
  }
  EXPECT_EQ(g_dev.selects, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(SimSpiTest, MisuseThatLosesDataIsCounted) {
  struct Case {
    const char* name;
    void (*act)(void);
  } cases[] = {
      {"DR written while TXE is clear",
       [] {
         sim_spi_write(SPI2, DR, 1);
         sim_spi_write(SPI2, DR, 2);
         sim_spi_write(SPI2, DR, 3);
       }},
      {"frame size changed while enabled", [] { Enable(SPI2, MASTER | SPI_CR1_DFF); }},
      {"baud rate changed while busy",
       [] {
         sim_spi_write(SPI2, DR, 1);
         Enable(SPI2, MASTER | SPI_BaudRatePrescaler_4);
       }},
      {"disabled while busy",
       [] {
         sim_spi_write(SPI2, DR, 1);
         sim_spi_write(SPI2, CR1, MASTER);
       }},
      {"chip select raised during a frame",
       [] {
         Select(true);
         sim_spi_write(SPI2, DR, 1);
         Select(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Enable(SPI2, MASTER);
    c.act();
    EXPECT_EQ(sim_spi_violations(SPI2), 1u);
  }
  // None of it after the frame has ended.
  SetUp();
  Enable(SPI2, MASTER);
  Select(true);
  sim_spi_write(SPI2, DR, 1);
  sim_advance_ms(1);
  Select(false);
  Enable(SPI2, MASTER | SPI_BaudRatePrescaler_4);
  sim_spi_write(SPI2, CR1, MASTER);
  EXPECT_EQ(sim_spi_violations(SPI2), 0u);
}

TEST_F(SimSpiTest, WithoutItsClockOrInternalNssThePeripheralDoesNothing) {
  RCC_APB1PeriphClockCmd(RCC_APB1Periph_SPI2, DISABLE);
  Enable(SPI2, MASTER);
  sim_spi_write(SPI2, DR, 1);
  EXPECT_EQ(sim_spi_read(SPI2, SR), 0u);
  EXPECT_EQ(SIM_SPI2.CR1, 0u);
  RCC_APB1PeriphClockCmd(RCC_APB1Periph_SPI2, ENABLE);
  EXPECT_EQ(Flags(), TXE);  // reset state
  // Master with software NSS low: mode fault, master and enable dropped.
  Enable(SPI2, SPI_CR1_MSTR | SPI_CR1_SSM);
  EXPECT_NE(sim_spi_read(SPI2, SR) & SPI_FLAG_MODF, 0u);
  EXPECT_EQ(SIM_SPI2.CR1 & (SPI_CR1_SPE | SPI_CR1_MSTR), 0u);
  sim_spi_write(SPI2, DR, 1);
  sim_advance_ms(1);
  EXPECT_EQ(sim_spi_frames(SPI2), 0u);
}

// The peripheral layer over the host's accessors: each access costs
// SIM_SPI_ACCESS_HCLK, so a polling loop ends at the first poll after the
// frame; and the emulated chip's loads and stores reach the same model.
TEST_F(SimSpiTest, TheLayersCallsAndTheChipsBusReachOneModel) {
  SystemInit();
  SPI_InitTypeDef init = {SPI_Direction_2Lines_FullDuplex, SPI_Mode_Master, SPI_DataSize_8b, SPI_CPOL_High,
                          SPI_CPHA_2Edge, SPI_NSS_Soft, SPI_BaudRatePrescaler_16, SPI_FirstBit_LSB, 7};
  SPI_Init(SPI2, &init);
  EXPECT_EQ(SIM_SPI2.CR1, MASTER | SPI_CR1_CPOL | SPI_CR1_CPHA | SPI_BaudRatePrescaler_16 | SPI_CR1_LSBFIRST);
  SPI_Cmd(SPI2, ENABLE);
  Select(true);
  const uint64_t start = sim_hclk();
  SPI_I2S_SendData(SPI2, 0x0F);
  uint32_t polls = 0;
  while (SPI_I2S_GetFlagStatus(SPI2, SPI_I2S_FLAG_RXNE) == RESET) polls++;
  const uint64_t frame = 8 * 16 * 4;
  EXPECT_EQ(polls, (frame + SIM_SPI_ACCESS_HCLK - 1) / SIM_SPI_ACCESS_HCLK - 1);
  EXPECT_EQ(sim_hclk() - start, (polls + 2) * SIM_SPI_ACCESS_HCLK);
  EXPECT_EQ(SPI_I2S_GetFlagStatus(SPI2, SPI_I2S_FLAG_BSY), RESET);
  EXPECT_EQ(SPI_I2S_ReceiveData(SPI2), 0xF0);
  ASSERT_EQ(g_dev.frames.size(), 1u);
  EXPECT_TRUE(g_dev.frames[0].lsb_first && g_dev.frames[0].cpol && g_dev.frames[0].cpha);

  uint32_t v = 0;
  EXPECT_TRUE(sim_mmio_write(SPI2_BASE + DR, 2, 0x5A));
  sim_advance_ms(1);
  EXPECT_TRUE(sim_mmio_read(SPI2_BASE + SR, 2, &v));
  EXPECT_EQ(v & (TXE | RXNE | BSY), TXE | RXNE);
  EXPECT_TRUE(sim_mmio_read(SPI2_BASE + DR, 4, &v));
  EXPECT_EQ(v, 0xA5u);
  EXPECT_FALSE(sim_mmio_write(SPI2_BASE + DR, 1, 0x5A));  // the registers take halfwords and words
  EXPECT_EQ(g_dev.frames.size(), 2u);
}
