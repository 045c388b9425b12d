// SPDX-License-Identifier: MIT
// Register accesses with side effects on the simulated board: an access to
// a register block that a device model owns goes to that model's register
// interface (the offset in the block, as on the chip's bus), any other
// address is plain memory. An access to an SPI block costs its time
// (SIM_SPI_ACCESS_HCLK), charged before it.
#include "kova_sim.h"
#include "sim_internal.h"
#include "sim_timing.h"

#include <stdint.h>

namespace {

struct SimBlock {
  volatile void* base;
  size_t size;
  uint32_t (*read)(uint32_t offset);
  void (*write)(uint32_t offset, uint32_t value);
  uint64_t hclk;  // time an access costs
};

const SimBlock BLOCKS[] = {
    {&SIM_RCC, sizeof(SIM_RCC), sim_rcc_read, sim_rcc_write, 0},
    {&SIM_FLASH, sizeof(SIM_FLASH), sim_flash_read, sim_flash_write, 0},
    {&SIM_PWR, sizeof(SIM_PWR), sim_pwr_read, sim_pwr_write, 0},
    {&SIM_SPI1, sizeof(SIM_SPI1), [](uint32_t o) { return sim_spi_read(&SIM_SPI1, o); },
     [](uint32_t o, uint32_t v) { sim_spi_write(&SIM_SPI1, o, v); }, SIM_SPI_ACCESS_HCLK},
    {&SIM_SPI2, sizeof(SIM_SPI2), [](uint32_t o) { return sim_spi_read(&SIM_SPI2, o); },
     [](uint32_t o, uint32_t v) { sim_spi_write(&SIM_SPI2, o, v); }, SIM_SPI_ACCESS_HCLK},
    {&SIM_SPI3, sizeof(SIM_SPI3), [](uint32_t o) { return sim_spi_read(&SIM_SPI3, o); },
     [](uint32_t o, uint32_t v) { sim_spi_write(&SIM_SPI3, o, v); }, SIM_SPI_ACCESS_HCLK},
};

// The block holding `reg` and the register's offset in it; null when no
// model owns the address.
const SimBlock* P_Block(volatile uint32_t* reg, uint32_t* offset) {
  const uintptr_t addr = (uintptr_t)reg;
  for (const SimBlock& b : BLOCKS) {
    const uintptr_t base = (uintptr_t)b.base;
    if (addr >= base && addr - base < b.size) {
      *offset = (uint32_t)(addr - base);
      return &b;
    }
  }
  return nullptr;
}

}  // namespace

uint32_t BOARD_Read32(volatile uint32_t* reg) {
  uint32_t offset = 0;
  const SimBlock* block = P_Block(reg, &offset);
  if (block == nullptr) return *reg;
  if (block->hclk != 0) sim_spend(block->hclk);
  return block->read(offset);
}

void BOARD_Write32(volatile uint32_t* reg, uint32_t value) {
  uint32_t offset = 0;
  const SimBlock* block = P_Block(reg, &offset);
  if (block != nullptr) {
    if (block->hclk != 0) sim_spend(block->hclk);
    block->write(offset, value);
  } else {
    *reg = value;
  }
}
