// SPDX-License-Identifier: MIT
// Model of the STM32F4's SPI peripheral (SPI1 on APB2, SPI2 and SPI3 on
// APB1) in master mode, and the devices attached to it.
//
// Registers: CR1 and CR2 hold what is written (CR1 loses SPE and MSTR on a
// mode fault); SR is computed from the buffers: TXE while the transmit
// buffer is empty, RXNE while the receive buffer holds a frame, BSY while a
// frame is shifted or waits in the transmit buffer, OVR when a frame
// arrived into a full receive buffer (cleared by reading DR, then SR),
// MODF when master mode with software NSS finds the internal NSS (SSI)
// low. Writing DR fills the transmit buffer; when the shift register is
// idle and the peripheral enabled in master mode, the frame moves into it
// at once and TXE is set again. Reading DR empties the receive buffer.
// CRC, I2S, DMA, interrupts, hardware NSS and the one-line modes are not
// modelled (their registers keep what is written; the CRC registers read
// 0). Without its clock enable in the RCC, the peripheral reads 0 and
// ignores writes.
//
// Timing: a frame of 8 or 16 bits takes bits x prescaler cycles of its APB
// clock (PCLK2 for SPI1, PCLK1 for the others, as the clock controller's
// registers select it), charged on the board's virtual clock: it starts
// when its word enters the shift register and ends that much later, when
// the received word lands in the receive buffer and the next buffered
// word, if any, follows without a gap. The model brings itself up to date
// on every register access and chip-select change, so flags polled on the
// virtual clock change at the right time.
//
// Devices: a device is attached with its chip-select pin (a GPIO output
// of the microcontroller, watched through the pin listeners). It is told
// when the line falls and rises, and exchanges whole frames: it gets the
// word shifted out, the frame's format and clock and when it started, and
// answers the word it shifted back, or nothing (MISO undriven: the pin's
// pull decides every bit). Frames reach the devices only while SCK and
// MOSI are routed to the peripheral (alternate-function mode with the
// peripheral's function); MISO is read only while routed.
//
// Misuse the chip punishes is counted per peripheral (sim_spi_violations):
// DR written while TXE is clear (the buffered frame is lost), the frame
// format (DFF) changed while enabled, the clock (BR, CPOL, CPHA) or the
// bit order changed or the peripheral disabled while BSY, and a device's
// chip select changed in the middle of a frame.
#include <stddef.h>
#include <string.h>

#include "kova_sim.h"
#include "sim_internal.h"

SPI_TypeDef SIM_SPI1, SIM_SPI2, SIM_SPI3;

namespace {

const uint32_t CLOCK_FIELDS = SPI_CR1_BR | SPI_CR1_CPOL | SPI_CR1_CPHA | SPI_CR1_LSBFIRST;

struct Attached {
  const sim_spi_device_t* device;
  GPIO_TypeDef* cs_port;
  uint16_t cs_pin;
  bool selected;
};

struct SimSpi {
  SPI_TypeDef* regs;
  bool apb2;
  uint32_t clock_bit;
  sim_spi_pins_t pins;
  bool wired;
  Attached devices[SIM_SPI_DEVICES_MAX];
  uint8_t device_count;
  // Buffers and shift register.
  bool tx_full;
  uint16_t tx;
  bool rx_full;
  uint16_t rx;
  bool ovr;
  bool ovr_dr_read;  // DR read since OVR was raised: the next SR read clears it
  bool modf;
  bool shifting;
  sim_spi_frame_t frame;  // the frame in the shift register
  uint64_t frame_end;
  uint32_t frames;
  uint32_t violations;
};

SimSpi g_spis[] = {
    {&SIM_SPI1, true, RCC_APB2Periph_SPI1, {}, false, {}, 0, false, 0, false, 0, false, false, false, false, {}, 0, 0, 0},
    {&SIM_SPI2, false, RCC_APB1Periph_SPI2, {}, false, {}, 0, false, 0, false, 0, false, false, false, false, {}, 0, 0, 0},
    {&SIM_SPI3, false, RCC_APB1Periph_SPI3, {}, false, {}, 0, false, 0, false, 0, false, false, false, false, {}, 0, 0, 0},
};

SimSpi* P_Spi(const SPI_TypeDef* regs) {
  for (SimSpi& s : g_spis) {
    if (s.regs == regs) return &s;
  }
  return nullptr;
}

bool P_Clocked(const SimSpi& s) { return ((s.apb2 ? SIM_RCC.APB2ENR : SIM_RCC.APB1ENR) & s.clock_bit) != 0; }

uint32_t P_Pclk(const SimSpi& s) { return s.apb2 ? sim_rcc_pclk2_hz() : sim_rcc_pclk1_hz(); }

uint32_t P_Prescaler(uint32_t cr1) { return 2UL << ((cr1 & SPI_CR1_BR) >> SPI_CR1_BR_Pos); }

// A pin routed to alternate function `af`.
bool P_Routed(GPIO_TypeDef* port, uint16_t pin, uint8_t af, bool output) {
  if (port == nullptr || pin == 0) return false;
  uint32_t n = 0;
  while (((pin >> n) & 1) == 0) n++;
  const uint32_t mode = (port->MODER >> (2 * n)) & 3;
  const uint32_t func = (port->AFR[n >> 3] >> (4 * (n & 7))) & 0xF;
  return func == af && (mode == GPIO_Mode_AF || (!output && mode != GPIO_Mode_AN));
}

// The received word when no device drives MISO: every bit the pin's level.
uint16_t P_Undriven(const SimSpi& s, uint8_t bits) {
  if (!sim_gpio_level(s.pins.miso_port, s.pins.miso_pin)) return 0;
  return (uint16_t)((1UL << bits) - 1);
}

// The frame in the shift register is complete: exchange it with the
// selected devices.
uint16_t P_Exchange(SimSpi& s) {
  const bool clocked_out = s.wired && P_Routed(s.pins.sck_port, s.pins.sck_pin, s.pins.af, true) &&
                           P_Routed(s.pins.mosi_port, s.pins.mosi_pin, s.pins.af, true);
  bool driven = false;
  uint16_t miso = 0;
  for (uint8_t i = 0; i < s.device_count && clocked_out; i++) {
    Attached& a = s.devices[i];
    uint16_t word = 0;
    if (a.selected && a.device->exchange(&s.frame, &word) && !driven) {
      driven = true;
      miso = word;
    }
  }
  const bool miso_routed = s.wired && P_Routed(s.pins.miso_port, s.pins.miso_pin, s.pins.af, false);
  if (!miso_routed) return 0;
  return driven ? miso : P_Undriven(s, s.frame.bits);
}

uint64_t P_FrameHclk(const sim_spi_frame_t& f, uint32_t pclk) {
  if (pclk == 0) return UINT64_MAX;  // no clock: the frame never ends
  const uint64_t pclk_cycles = (uint64_t)f.bits * f.prescaler;
  return (pclk_cycles * SIM_HCLK_HZ + pclk - 1) / pclk;
}

// Moves the transmit buffer into the shift register at `at`.
void P_StartFrame(SimSpi& s, uint64_t at) {
  const uint32_t cr1 = s.regs->CR1;
  const uint32_t pclk = P_Pclk(s);
  s.frame.mosi = s.tx;
  s.frame.bits = (cr1 & SPI_CR1_DFF) != 0 ? 16 : 8;
  s.frame.lsb_first = (cr1 & SPI_CR1_LSBFIRST) != 0;
  s.frame.cpol = (cr1 & SPI_CR1_CPOL) != 0;
  s.frame.cpha = (cr1 & SPI_CR1_CPHA) != 0;
  s.frame.prescaler = P_Prescaler(cr1);
  s.frame.sck_hz = pclk / s.frame.prescaler;
  s.frame.start_hclk = at;
  const uint64_t length = P_FrameHclk(s.frame, pclk);
  s.frame_end = length == UINT64_MAX ? UINT64_MAX : at + length;
  s.tx_full = false;
  s.shifting = true;
}

bool P_Master(const SimSpi& s) {
  return (s.regs->CR1 & (SPI_CR1_SPE | SPI_CR1_MSTR)) == (SPI_CR1_SPE | SPI_CR1_MSTR);
}

void P_Finish(SimSpi& s) {
  const uint16_t word = P_Exchange(s);
  s.frames++;
  if (s.rx_full) {
    s.ovr = true;  // the new frame is lost
    s.ovr_dr_read = false;
  } else {
    s.rx = word;
    s.rx_full = true;
  }
  const uint64_t end = s.frame_end;
  s.shifting = false;
  if (s.tx_full && P_Master(s)) P_StartFrame(s, end);
}

// Completes every frame that has ended by now.
void P_Update(SimSpi& s) {
  const uint64_t now = sim_hclk();
  while (s.shifting && s.frame_end <= now) P_Finish(s);
}

uint32_t P_Status(const SimSpi& s) {
  uint32_t sr = s.regs->SR & SPI_FLAG_CRCERR;
  if (!s.tx_full) sr |= SPI_I2S_FLAG_TXE;
  if (s.rx_full) sr |= SPI_I2S_FLAG_RXNE;
  if (s.ovr) sr |= SPI_I2S_FLAG_OVR;
  if (s.modf) sr |= SPI_FLAG_MODF;
  if (s.shifting || (s.tx_full && P_Master(s))) sr |= SPI_I2S_FLAG_BSY;
  return sr;
}

// Keeps the in-memory registers showing what the model holds.
void P_Publish(SimSpi& s) {
  s.regs->SR = P_Status(s);
  s.regs->DR = s.rx;
}

void P_WriteCr1(SimSpi& s, uint32_t value) {
  const uint32_t old = s.regs->CR1;
  const bool busy = (P_Status(s) & SPI_I2S_FLAG_BSY) != 0;
  const uint32_t changed = old ^ value;
  if ((old & SPI_CR1_SPE) != 0 && (value & SPI_CR1_SPE) != 0 && (changed & SPI_CR1_DFF) != 0) s.violations++;
  if (busy && ((changed & CLOCK_FIELDS) != 0 || (value & SPI_CR1_SPE) == 0)) s.violations++;
  s.regs->CR1 = value & 0xFFFF;
  // Software NSS in master mode: the internal NSS level must stay high.
  const uint32_t nss = SPI_CR1_MSTR | SPI_CR1_SSM | SPI_CR1_SSI;
  if ((s.regs->CR1 & nss) == (SPI_CR1_MSTR | SPI_CR1_SSM)) {
    s.modf = true;
    s.regs->CR1 &= ~(SPI_CR1_SPE | SPI_CR1_MSTR);
  }
  if (!s.shifting && s.tx_full && P_Master(s)) P_StartFrame(s, sim_hclk());
}

void P_WriteDr(SimSpi& s, uint32_t value) {
  if (s.tx_full) s.violations++;  // the buffered frame is overwritten
  s.tx = (uint16_t)value;
  s.tx_full = true;
  if (!s.shifting && P_Master(s)) P_StartFrame(s, sim_hclk());
}

// A chip-select line may have changed: tell its device.
void P_PinsChanged(GPIO_TypeDef* port) {
  for (SimSpi& s : g_spis) {
    for (uint8_t i = 0; i < s.device_count; i++) {
      Attached& a = s.devices[i];
      if (a.cs_port != port) continue;
      const bool selected = !sim_gpio_level(a.cs_port, a.cs_pin);
      if (selected == a.selected) continue;
      P_Update(s);
      if (s.shifting) {
        // The line moved while the frame was on the wires: it is cut short
        // where the device stands.
        s.violations++;
        P_Finish(s);
      }
      a.selected = selected;
      a.device->select(selected);
      P_Publish(s);
    }
  }
}

}  // namespace

// ---- Board side ----------------------------------------------------------------

void sim_spi_power_on(void) {
  for (SimSpi& s : g_spis) {
    SPI_TypeDef* regs = s.regs;
    const bool apb2 = s.apb2;
    const uint32_t bit = s.clock_bit;
    s = SimSpi{};
    s.regs = regs;
    s.apb2 = apb2;
    s.clock_bit = bit;
    memset((void*)regs, 0, sizeof(SPI_TypeDef));
    regs->CRCPR = 0x0007;
    regs->I2SPR = 0x0002;
    P_Publish(s);
  }
}

void sim_spi_wire(SPI_TypeDef* spi, const sim_spi_pins_t* pins) {
  SimSpi* s = P_Spi(spi);
  if (s == nullptr || pins == nullptr) return;
  s->pins = *pins;
  s->wired = true;
}

void sim_spi_catch_up(void) {
  for (SimSpi& s : g_spis) {
    P_Update(s);
    P_Publish(s);
  }
}

bool sim_spi_busy(SPI_TypeDef* spi) {
  SimSpi* s = P_Spi(spi);
  if (s == nullptr) return false;
  P_Update(*s);
  P_Publish(*s);
  return (P_Status(*s) & SPI_I2S_FLAG_BSY) != 0;
}

void sim_spi_attach(SPI_TypeDef* spi, const sim_spi_device_t* device, GPIO_TypeDef* cs_port, uint16_t cs_pin) {
  SimSpi* s = P_Spi(spi);
  if (s == nullptr || device == nullptr || s->device_count == SIM_SPI_DEVICES_MAX) return;
  const bool selected = !sim_gpio_level(cs_port, cs_pin);
  s->devices[s->device_count++] = Attached{device, cs_port, cs_pin, selected};
  sim_gpio_listen(cs_port, P_PinsChanged);
}

// ---- Register interface ----------------------------------------------------------

uint32_t sim_spi_read(SPI_TypeDef* spi, uint32_t offset) {
  SimSpi* s = P_Spi(spi);
  if (s == nullptr || !P_Clocked(*s)) return 0;
  P_Update(*s);
  uint32_t value = 0;
  switch (offset) {
    case offsetof(SPI_TypeDef, SR):
      value = P_Status(*s);
      if (s->ovr && s->ovr_dr_read) s->ovr = false;
      break;
    case offsetof(SPI_TypeDef, DR):
      value = s->rx;
      s->rx_full = false;
      if (s->ovr) s->ovr_dr_read = true;
      break;
    case offsetof(SPI_TypeDef, RXCRCR):
    case offsetof(SPI_TypeDef, TXCRCR):
      value = 0;
      break;
    case offsetof(SPI_TypeDef, CR1):
    case offsetof(SPI_TypeDef, CR2):
    case offsetof(SPI_TypeDef, CRCPR):
    case offsetof(SPI_TypeDef, I2SCFGR):
    case offsetof(SPI_TypeDef, I2SPR):
      value = *(volatile uint32_t*)((uintptr_t)spi + offset);
      break;
    default:
      break;
  }
  P_Publish(*s);
  return value & 0xFFFF;
}

void sim_spi_write(SPI_TypeDef* spi, uint32_t offset, uint32_t value) {
  SimSpi* s = P_Spi(spi);
  if (s == nullptr || !P_Clocked(*s)) return;
  P_Update(*s);
  value &= 0xFFFF;
  switch (offset) {
    case offsetof(SPI_TypeDef, CR1):
      P_WriteCr1(*s, value);
      break;
    case offsetof(SPI_TypeDef, DR):
      P_WriteDr(*s, value);
      break;
    case offsetof(SPI_TypeDef, SR):
      // Only CRCERR is writable, cleared by writing 0.
      if ((value & SPI_FLAG_CRCERR) == 0) spi->SR &= ~(uint32_t)SPI_FLAG_CRCERR;
      break;
    case offsetof(SPI_TypeDef, CR2):
    case offsetof(SPI_TypeDef, CRCPR):
    case offsetof(SPI_TypeDef, I2SCFGR):
    case offsetof(SPI_TypeDef, I2SPR):
      *(volatile uint32_t*)((uintptr_t)spi + offset) = value;
      break;
    default:
      break;
  }
  P_Publish(*s);
}

// ---- Simulator API -------------------------------------------------------------

uint32_t sim_spi_frames(const SPI_TypeDef* spi) {
  SimSpi* s = P_Spi(spi);
  if (s == nullptr) return 0;
  P_Update(*s);
  return s->frames;
}

uint32_t sim_spi_violations(const SPI_TypeDef* spi) {
  const SimSpi* s = P_Spi(spi);
  return s != nullptr ? s->violations : 0;
}

uint32_t sim_spi_sck_hz(const SPI_TypeDef* spi) {
  const SimSpi* s = P_Spi(spi);
  return s != nullptr ? P_Pclk(*s) / P_Prescaler(s->regs->CR1) : 0;
}
