// SPDX-License-Identifier: MIT
// Bus and pin accessors of the simulated board: every access reaches the
// models of the display controller, the touch controller and the clock
// controller, which decode it as the real devices would.
#ifndef KOVA_BUS_H
#define KOVA_BUS_H

#include "stm32f4xx.h"  // the register blocks; safe to include first

#include <stddef.h>
#include <stdint.h>

void BUS_LCD_WriteIndex(uint16_t value);
void BUS_LCD_WriteData(uint16_t value);
// `n` writes of one value to the data port, as many BUS_LCD_WriteData.
void BUS_LCD_WriteDataRun(uint16_t value, uint32_t n);
uint16_t BUS_LCD_ReadData(void);

void GPIO_WriteBitSetReg(GPIO_TypeDef* port, uint16_t mask);
void GPIO_WriteBitResetReg(GPIO_TypeDef* port, uint16_t mask);

// Registers whose writes have side effects on the chip, modelled on the
// in-memory register blocks: set/clear-enable bits of the interrupt
// controller, write-0-to-clear status flags.
void BOARD_NVIC_Enable(uint8_t ch);
void BOARD_NVIC_Disable(uint8_t ch);
void BOARD_ClearFlags(volatile uint32_t* status, uint32_t flags);

// Registers read or written for what the access does, not only for the
// value (the clock controller's enables, ready flags and clock switch, the
// flash access control, the power control): an access to a register block
// that a device model owns goes to that model's register interface
// (sim_bus.cpp), any other address is plain memory.
uint32_t BOARD_Read32(volatile uint32_t* reg);
void BOARD_Write32(volatile uint32_t* reg, uint32_t value);

// The simulated CPU is infinitely fast: a busy wait only leaves a mark in
// the bus trace, so traces show where the drivers wait.
void BOARD_BusyWait(uint32_t count);

// Advances the virtual clock to the next timer event and runs the
// interrupt handlers that fire there. With no timer that could ever fire,
// the board is halted for good (see sim_set_halt_hook).
void BOARD_Idle(void);

// Called by the main-loop step once per pass: runs the timer interrupts
// that are due and, in main-loop context, the simulator's frame hook.
void BOARD_LoopPass(void);

// Heap of the simulated board: as large as the board's free RAM by default
// (sim_set_heap_limit changes it), and given back whole by sim_board_reset.
void* BOARD_Malloc(size_t size);
void BOARD_Free(void* ptr);

#endif
