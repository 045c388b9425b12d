// SPDX-License-Identifier: MIT
// The simulated board's register blocks at the chip's addresses, as an
// emulated chip's loads and stores reach them. The address picks the
// block and the register; a plain register is the block's in-memory field
// (the same one the host build's code reads and writes), and a register
// whose access does something calls the same model function as the host's
// accessor for it (for the clock controller, its register interface).
// Accesses are decoded as a 32-bit register word with a byte mask, so every
// width lands on the same register code.
#include <stddef.h>
#include <string.h>

#include "kova_bus.h"
#include "sim_internal.h"

namespace {

struct Block;
// A read of the register word at `offset` (a multiple of 4); false when the
// register is not modelled.
typedef bool (*P_ReadWord_t)(const Block& b, uint32_t offset, uint32_t* word);
// A write of the bytes of `data` selected by `mask` to the register word at
// `offset`; false when the register is not modelled.
typedef bool (*P_WriteWord_t)(const Block& b, uint32_t offset, uint32_t data, uint32_t mask);

struct Block {
  sim_mmio_region_t region;
  volatile void* regs;  // the in-memory register block
  P_ReadWord_t read;
  P_WriteWord_t write;
  // A model's own register interface by word offset, for blocks whose
  // every access goes to the model (the clock controller's).
  uint32_t (*model_read)(uint32_t offset);
  void (*model_write)(uint32_t offset, uint32_t value);
};

uint32_t* P_Word(const Block& b, uint32_t offset) {
  return (uint32_t*)((uintptr_t)b.regs + offset);  // the blocks are plain host memory
}

uint32_t P_Merge(uint32_t old, uint32_t data, uint32_t mask) { return (old & ~mask) | (data & mask); }

// ---- Plain registers ---------------------------------------------------------

bool P_PlainRead(const Block& b, uint32_t offset, uint32_t* word) {
  *word = *P_Word(b, offset);
  return true;
}

bool P_PlainWrite(const Block& b, uint32_t offset, uint32_t data, uint32_t mask) {
  uint32_t* reg = P_Word(b, offset);
  *reg = P_Merge(*reg, data, mask);
  return true;
}

// ---- GPIO ------------------------------------------------------------------

const uint32_t GPIO_IDR = offsetof(GPIO_TypeDef, IDR);
const uint32_t GPIO_ODR = offsetof(GPIO_TypeDef, ODR);
const uint32_t GPIO_BSRR = offsetof(GPIO_TypeDef, BSRRL);

// The bit set/reset register reads as zero.
bool P_GpioRead(const Block& b, uint32_t offset, uint32_t* word) {
  if (offset == GPIO_BSRR) {
    *word = 0;
    return true;
  }
  return P_PlainRead(b, offset, word);
}

// The output latch changes through ODR or through the set (low half) and
// reset (high half) bits of BSRR, where set wins; the pins follow. The
// input register is read-only.
bool P_GpioWrite(const Block& b, uint32_t offset, uint32_t data, uint32_t mask) {
  GPIO_TypeDef* port = (GPIO_TypeDef*)b.regs;
  if (offset == GPIO_IDR) return true;
  if (offset == GPIO_ODR) {
    sim_gpio_write_output(port, P_Merge(port->ODR, data, mask));
    return true;
  }
  if (offset == GPIO_BSRR) {
    const uint32_t bits = data & mask;
    sim_gpio_write_output(port, (port->ODR & ~(bits >> 16)) | (bits & 0xFFFF));
    return true;
  }
  return P_PlainWrite(b, offset, data, mask);
}

// ---- Timers ----------------------------------------------------------------

const uint32_t TIM_SR = offsetof(TIM_TypeDef, SR);
const uint32_t TIM_CNT = offsetof(TIM_TypeDef, CNT);

// The counter itself is not modelled: the board keeps the time of the next
// update instead.
bool P_TimRead(const Block& b, uint32_t offset, uint32_t* word) {
  if (offset == TIM_CNT) return false;
  return P_PlainRead(b, offset, word);
}

// Status flags are cleared by writing 0 and kept by writing 1.
bool P_TimWrite(const Block& b, uint32_t offset, uint32_t data, uint32_t mask) {
  TIM_TypeDef* tim = (TIM_TypeDef*)b.regs;
  if (offset == TIM_CNT) return false;
  if (offset == TIM_SR) {
    BOARD_ClearFlags(&tim->SR, ~data & mask);
    return true;
  }
  return P_PlainWrite(b, offset, data, mask);
}

// ---- Interrupt controller --------------------------------------------------

const uint32_t NVIC_ISER = offsetof(NVIC_Type, ISER);
const uint32_t NVIC_ICER = offsetof(NVIC_Type, ICER);
const uint32_t NVIC_IABR = offsetof(NVIC_Type, IABR);
const uint32_t NVIC_IP = offsetof(NVIC_Type, IP);
const uint32_t NVIC_BANK = sizeof(((NVIC_Type*)nullptr)->ISER);  // 8 words of enable bits
const uint32_t NVIC_IP_SIZE = sizeof(((NVIC_Type*)nullptr)->IP);

bool P_In(uint32_t offset, uint32_t start, uint32_t size) { return offset >= start && offset - start < size; }

// Set-enable and clear-enable both read the enable bits; the active bits
// are read-only; the priority bytes keep their upper four bits. Software
// pending (ISPR, ICPR) is not modelled.
bool P_NvicRead(const Block& b, uint32_t offset, uint32_t* word) {
  if (P_In(offset, NVIC_ISER, NVIC_BANK) || P_In(offset, NVIC_IABR, NVIC_BANK) || P_In(offset, NVIC_IP, NVIC_IP_SIZE)) {
    return P_PlainRead(b, offset, word);
  }
  if (P_In(offset, NVIC_ICER, NVIC_BANK)) return P_PlainRead(b, offset - NVIC_ICER + NVIC_ISER, word);
  return false;
}

bool P_NvicWrite(const Block& b, uint32_t offset, uint32_t data, uint32_t mask) {
  const bool set = P_In(offset, NVIC_ISER, NVIC_BANK);
  if (set || P_In(offset, NVIC_ICER, NVIC_BANK)) {
    const uint32_t first = ((offset - (set ? NVIC_ISER : NVIC_ICER)) / 4) * 32;
    const uint32_t bits = data & mask;
    for (uint32_t bit = 0; bit < 32; bit++) {
      if ((bits & (1UL << bit)) == 0) continue;
      if (set) {
        BOARD_NVIC_Enable((uint8_t)(first + bit));
      } else {
        BOARD_NVIC_Disable((uint8_t)(first + bit));
      }
    }
    return true;
  }
  if (P_In(offset, NVIC_IABR, NVIC_BANK)) return true;
  if (P_In(offset, NVIC_IP, NVIC_IP_SIZE)) return P_PlainWrite(b, offset, data & 0xF0F0F0F0, mask);
  return false;
}

// ---- System control block ------------------------------------------------------

const uint32_t SCB_CPUID = offsetof(SCB_Type, CPUID);
const uint32_t SCB_ICSR = offsetof(SCB_Type, ICSR);
const uint32_t SCB_VTOR = offsetof(SCB_Type, VTOR);
const uint32_t SCB_AIRCR = offsetof(SCB_Type, AIRCR);
const uint32_t AIRCR_VECTKEY = 0x05FA0000;
const uint32_t AIRCR_PRIGROUP = 0x00000700;
const uint32_t AIRCR_RESETS = 0x00000007;  // VECTRESET, VECTCLRACTIVE, SYSRESETREQ
const uint32_t VTOR_TBLOFF = 0xFFFFFF80;

// The interrupt control and state register (pending system exceptions,
// the active vector) is not modelled.
bool P_ScbRead(const Block& b, uint32_t offset, uint32_t* word) {
  if (offset == SCB_ICSR) return false;
  return P_PlainRead(b, offset, word);
}

// CPUID is read-only. AIRCR takes a write only with its key in the upper
// half, and then only the priority grouping (a reset request is not
// modelled); it reads back with the key's complement there.
bool P_ScbWrite(const Block& b, uint32_t offset, uint32_t data, uint32_t mask) {
  SCB_Type* scb = (SCB_Type*)b.regs;
  if (offset == SCB_CPUID) return true;
  if (offset == SCB_ICSR) return false;
  if (offset == SCB_VTOR) return P_PlainWrite(b, offset, data & VTOR_TBLOFF, mask);
  if (offset == SCB_AIRCR) {
    if (mask != 0xFFFFFFFF || (data & 0xFFFF0000) != AIRCR_VECTKEY) return true;
    if ((data & AIRCR_RESETS) != 0) return false;
    scb->AIRCR = (scb->AIRCR & ~AIRCR_PRIGROUP) | (data & AIRCR_PRIGROUP);
    return true;
  }
  return P_PlainWrite(b, offset, data, mask);
}

// ---- Clock controller, flash interface, power controller -------------------------
//
// The clock controller model (sim_rcc.cpp) answers these blocks through its
// register interface, which takes whole words.

bool P_ModelRead(const Block& b, uint32_t offset, uint32_t* word) {
  *word = b.model_read(offset);
  return true;
}

bool P_ModelWrite(const Block& b, uint32_t offset, uint32_t data, uint32_t mask) {
  if (mask != 0xFFFFFFFF) return false;
  b.model_write(offset, data);
  return true;
}

// The SPI registers are 16 bits wide: a halfword or word access at the
// register's offset reaches the model; the upper halves are reserved.
bool P_SpiWrite(const Block& b, uint32_t offset, uint32_t data, uint32_t mask) {
  if ((mask & 0xFFFF) == 0) return true;
  if ((mask & 0xFFFF) != 0xFFFF) return false;
  b.model_write(offset, data & 0xFFFF);
  return true;
}

// ---- Display ports -----------------------------------------------------------
//
// The controller hangs on a 16-bit bus: the ports take halfword accesses.
// Its index register cannot be read back.

const uint32_t LCD_PORT_SIZE = 2;

// ---- The blocks ------------------------------------------------------------------

const Block BLOCKS[] = {
    {{TIM5_BASE, sizeof(TIM_TypeDef), "TIM5"}, &SIM_TIM5, P_TimRead, P_TimWrite, nullptr, nullptr},
    {{TIM6_BASE, sizeof(TIM_TypeDef), "TIM6"}, &SIM_TIM6, P_TimRead, P_TimWrite, nullptr, nullptr},
    {{SPI2_BASE, sizeof(SPI_TypeDef), "SPI2"}, &SIM_SPI2, P_ModelRead, P_SpiWrite,
     [](uint32_t o) { return sim_spi_read(&SIM_SPI2, o); }, [](uint32_t o, uint32_t v) { sim_spi_write(&SIM_SPI2, o, v); }},
    {{SPI3_BASE, sizeof(SPI_TypeDef), "SPI3"}, &SIM_SPI3, P_ModelRead, P_SpiWrite,
     [](uint32_t o) { return sim_spi_read(&SIM_SPI3, o); }, [](uint32_t o, uint32_t v) { sim_spi_write(&SIM_SPI3, o, v); }},
    {{PWR_BASE, sizeof(PWR_TypeDef), "PWR"}, &SIM_PWR, P_ModelRead, P_ModelWrite, sim_pwr_read, sim_pwr_write},
    {{SPI1_BASE, sizeof(SPI_TypeDef), "SPI1"}, &SIM_SPI1, P_ModelRead, P_SpiWrite,
     [](uint32_t o) { return sim_spi_read(&SIM_SPI1, o); }, [](uint32_t o, uint32_t v) { sim_spi_write(&SIM_SPI1, o, v); }},
    {{GPIOA_BASE, sizeof(GPIO_TypeDef), "GPIOA"}, &SIM_GPIOA, P_GpioRead, P_GpioWrite, nullptr, nullptr},
    {{GPIOB_BASE, sizeof(GPIO_TypeDef), "GPIOB"}, &SIM_GPIOB, P_GpioRead, P_GpioWrite, nullptr, nullptr},
    {{GPIOC_BASE, sizeof(GPIO_TypeDef), "GPIOC"}, &SIM_GPIOC, P_GpioRead, P_GpioWrite, nullptr, nullptr},
    {{GPIOD_BASE, sizeof(GPIO_TypeDef), "GPIOD"}, &SIM_GPIOD, P_GpioRead, P_GpioWrite, nullptr, nullptr},
    {{GPIOE_BASE, sizeof(GPIO_TypeDef), "GPIOE"}, &SIM_GPIOE, P_GpioRead, P_GpioWrite, nullptr, nullptr},
    {{RCC_BASE, sizeof(RCC_TypeDef), "RCC"}, &SIM_RCC, P_ModelRead, P_ModelWrite, sim_rcc_read, sim_rcc_write},
    {{FLASH_R_BASE, sizeof(FLASH_TypeDef), "FLASH"}, &SIM_FLASH, P_ModelRead, P_ModelWrite, sim_flash_read,
     sim_flash_write},
    {{LCD_INDEX_ADDR, LCD_PORT_SIZE, "display index port"}, nullptr, nullptr, nullptr, nullptr, nullptr},
    {{LCD_DATA_ADDR, LCD_PORT_SIZE, "display data port"}, nullptr, nullptr, nullptr, nullptr, nullptr},
    {{FSMC_Bank1_R_BASE, sizeof(FSMC_Bank1_TypeDef), "FSMC bank 1"}, &SIM_FSMC_Bank1, P_PlainRead, P_PlainWrite,
     nullptr, nullptr},
    {{FSMC_Bank1E_R_BASE, sizeof(FSMC_Bank1E_TypeDef), "FSMC bank 1E"}, &SIM_FSMC_Bank1E, P_PlainRead,
     P_PlainWrite, nullptr, nullptr},
    {{NVIC_BASE, sizeof(NVIC_Type), "NVIC"}, &SIM_NVIC, P_NvicRead, P_NvicWrite, nullptr, nullptr},
    {{SCB_BASE, sizeof(SCB_Type), "SCB"}, &SIM_SCB, P_ScbRead, P_ScbWrite, nullptr, nullptr},
};
const size_t BLOCK_COUNT = sizeof(BLOCKS) / sizeof(BLOCKS[0]);

sim_mmio_region_t g_regions[BLOCK_COUNT];

// The block of the last access found: a driver that polls a flag or
// streams to a port reaches the same block many times in a row.
const Block* g_last_block = &BLOCKS[0];

bool P_Holds(const Block& b, uint32_t addr) { return addr >= b.region.base && addr - b.region.base < b.region.size; }

const Block* P_Find(uint32_t addr) {
  if (P_Holds(*g_last_block, addr)) return g_last_block;
  for (const Block& b : BLOCKS) {
    if (!P_Holds(b, addr)) continue;
    g_last_block = &b;
    return &b;
  }
  return nullptr;
}

uint32_t P_SizeMask(uint8_t size) { return size >= 4 ? 0xFFFFFFFF : (1UL << (size * 8)) - 1; }

bool P_SizeValid(uint32_t addr, uint8_t size) {
  return (size == 1 || size == 2 || size == 4) && addr % size == 0;
}

// The display ports: halfword accesses at the port address.
bool P_LcdAccess(const Block& b, uint32_t addr, uint8_t size) { return size == LCD_PORT_SIZE && addr == b.region.base; }

}  // namespace

const sim_mmio_region_t* sim_mmio_regions(size_t* count) {
  for (size_t i = 0; i < BLOCK_COUNT; i++) g_regions[i] = BLOCKS[i].region;
  *count = BLOCK_COUNT;
  return g_regions;
}

const sim_mmio_region_t* sim_mmio_region_at(uint32_t addr) {
  const Block* b = P_Find(addr);
  return b != nullptr ? &b->region : nullptr;
}

bool sim_mmio_read(uint32_t addr, uint8_t size, uint32_t* value) {
  *value = 0;
  const Block* b = P_Find(addr);
  if (b == nullptr || !P_SizeValid(addr, size)) return false;
  if (b->regs == nullptr) {
    if (!P_LcdAccess(*b, addr, size) || b->region.base != LCD_DATA_ADDR) return false;
    *value = BUS_LCD_ReadData();
    return true;
  }
  const uint32_t offset = addr - b->region.base;
  const uint32_t shift = (offset & 3) * 8;
  uint32_t word = 0;
  if (!b->read(*b, offset & ~3U, &word)) return false;
  *value = (word >> shift) & P_SizeMask(size);
  return true;
}

bool sim_mmio_write(uint32_t addr, uint8_t size, uint32_t value) {
  const Block* b = P_Find(addr);
  if (b == nullptr || !P_SizeValid(addr, size)) return false;
  value &= P_SizeMask(size);
  if (b->regs == nullptr) {
    if (!P_LcdAccess(*b, addr, size)) return false;
    if (b->region.base == LCD_INDEX_ADDR) {
      BUS_LCD_WriteIndex((uint16_t)value);
    } else {
      BUS_LCD_WriteData((uint16_t)value);
    }
    return true;
  }
  const uint32_t offset = addr - b->region.base;
  const uint32_t shift = (offset & 3) * 8;
  return b->write(*b, offset & ~3U, value << shift, P_SizeMask(size) << shift);
}
