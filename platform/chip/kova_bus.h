// SPDX-License-Identifier: MIT
// Bus and pin accessors of the chip: each is a single volatile access.
#ifndef KOVA_BUS_H
#define KOVA_BUS_H

#include "stm32f4xx.h"  // the register blocks; safe to include first

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

// The display controller's two ports on the external-memory bus.
#define LCD_INDEX_PORT ((volatile uint16_t*)LCD_INDEX_ADDR)
#define LCD_DATA_PORT ((volatile uint16_t*)LCD_DATA_ADDR)

static inline void BUS_LCD_WriteIndex(uint16_t value) { *LCD_INDEX_PORT = value; }
static inline void BUS_LCD_WriteData(uint16_t value) { *LCD_DATA_PORT = value; }
// `n` writes of one value to the data port, one volatile access each.
static inline void BUS_LCD_WriteDataRun(uint16_t value, uint32_t n) {
  for (uint32_t i = 0; i < n; i++) *LCD_DATA_PORT = value;
}
static inline uint16_t BUS_LCD_ReadData(void) { return *LCD_DATA_PORT; }

// Drive the pins of `mask` high (bit-set half) or low (bit-reset half).
static inline void GPIO_WriteBitSetReg(GPIO_TypeDef* port, uint16_t mask) { port->BSRRL = mask; }
static inline void GPIO_WriteBitResetReg(GPIO_TypeDef* port, uint16_t mask) { port->BSRRH = mask; }

// Registers whose writes have side effects on the chip.
// Interrupt enable: writing 1 to a set-enable or clear-enable bit acts on
// that channel only.
static inline void BOARD_NVIC_Enable(uint8_t ch) { NVIC->ISER[ch >> 5] = 1UL << (ch & 31); }
static inline void BOARD_NVIC_Disable(uint8_t ch) { NVIC->ICER[ch >> 5] = 1UL << (ch & 31); }
// Status flags cleared by writing 0; writing 1 leaves a flag alone, so a
// plain write cannot lose a flag raised meanwhile.
static inline void BOARD_ClearFlags(volatile uint32_t* status, uint32_t flags) { *status = ~flags; }

// Registers read or written for what the access does, not only for the
// value: the enables, ready flags and clock switch of the clock controller,
// the flash access control and the power control. One volatile access each.
static inline uint32_t BOARD_Read32(volatile uint32_t* reg) { return *reg; }
static inline void BOARD_Write32(volatile uint32_t* reg, uint32_t value) { *reg = value; }

// Busy wait of `count` loop passes on a volatile counter.
static inline void BOARD_BusyWait(uint32_t count) {
  volatile uint32_t n = count;
  while (n != 0) n--;
}

// Called by loops that wait for an interrupt to change something; on the
// chip the interrupt simply arrives while the loop spins.
static inline void BOARD_Idle(void) {}

// Called by the main-loop step once per pass; on the chip the loop simply
// runs on.
static inline void BOARD_LoopPass(void) {}

// Heap for the library's records: the C library's allocator, which grows
// through _sbrk and returns null when RAM is exhausted.
static inline void* BOARD_Malloc(size_t size) { return malloc(size); }
static inline void BOARD_Free(void* ptr) { free(ptr); }

#endif
