// SPDX-License-Identifier: MIT
// The simulated board's pins: the five GPIO ports' input levels from
// their mode, pulls and outputs and from what the device models drive, and
// the models that listen to a port's output changes.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kova_sim.h"
#include "sim_internal.h"

namespace {

struct SimPort {
  GPIO_TypeDef* regs;
  uint16_t drive_mask;
  uint16_t drive_levels;
  // The models that watch this port's outputs, called in the order they
  // registered.
  sim_gpio_listener_t listeners[SIM_GPIO_LISTENERS_MAX];
  uint8_t listener_count;
  // MODER and PUPDR as last decoded, and what they gave: the output pins
  // and the pulled-up ones.
  uint32_t moder, pupdr;
  uint16_t out_mask, up_mask;
};

SimPort g_ports[] = {{&SIM_GPIOA, 0, 0, {}, 0, 0, 0, 0, 0}, {&SIM_GPIOB, 0, 0, {}, 0, 0, 0, 0, 0},
                     {&SIM_GPIOC, 0, 0, {}, 0, 0, 0, 0, 0}, {&SIM_GPIOD, 0, 0, {}, 0, 0, 0, 0, 0},
                     {&SIM_GPIOE, 0, 0, {}, 0, 0, 0, 0, 0}};

SIM_PLAIN SimPort* P_Port(GPIO_TypeDef* regs) {
  for (SimPort& p : g_ports) {
    if (p.regs == regs) return &p;
  }
  return nullptr;
}

// Mask of the pins of a port whose two-bit MODER or PUPDR field equals
// `value`: the fields are compared all at once, then the low bit of each
// field is moved down to its pin's bit (the even bits packed together).
uint32_t P_FieldsEqual(uint32_t fields, uint32_t value) {
  const uint32_t diff = fields ^ (value * 0x55555555UL);  // zero fields where equal
  uint32_t x = ~(diff | (diff >> 1)) & 0x55555555UL;     // low bit of each equal field
  x = (x | (x >> 1)) & 0x33333333UL;
  x = (x | (x >> 2)) & 0x0F0F0F0FUL;
  x = (x | (x >> 4)) & 0x00FF00FFUL;
  return (x | (x >> 8)) & 0x0000FFFFUL;
}

// The input levels of one port from its mode, pull, output and what the
// attached models drive: an output reads its own level, a driven input
// the level driven, any other input its pull (floating reads low here).
// The mode and pull registers are decoded again only when they changed.
// Every pin change and every timer event refreshes ports, and the register
// blocks are the board's own arrays: the sanitizers' checks are left out
// here.
SIM_PLAIN void P_Refresh(SimPort& p) {
  const uint32_t moder = p.regs->MODER, pupdr = p.regs->PUPDR;
  if (moder != p.moder || pupdr != p.pupdr) {
    p.moder = moder;
    p.pupdr = pupdr;
    p.out_mask = (uint16_t)P_FieldsEqual(moder, GPIO_Mode_OUT);
    p.up_mask = (uint16_t)P_FieldsEqual(pupdr, GPIO_PuPd_UP);
  }
  const uint32_t out = p.out_mask;
  const uint32_t up = p.up_mask;
  const uint32_t in = ~out & 0xFFFF;
  const uint32_t driven = in & p.drive_mask;
  p.regs->IDR = (out & p.regs->ODR) | (driven & p.drive_levels) | (in & ~driven & up);
}

// Refreshes `regs` if it is one of the board's ports.
SIM_PLAIN void P_RefreshPort(GPIO_TypeDef* regs) {
  SimPort* p = P_Port(regs);
  if (p != nullptr) P_Refresh(*p);
}

// After an output change of a board port: its input levels and its
// listeners, at every pin change of the touch driver's serial frames
// (SIM_PLAIN).
SIM_PLAIN void P_OutputChanged(SimPort& p) {
  P_Refresh(p);
  for (uint8_t i = 0; i < p.listener_count; i++) p.listeners[i](p.regs);
}

}  // namespace

// ---- Board side ----------------------------------------------------------------

void sim_gpio_power_on(void) {
  memset((void*)&SIM_GPIOA, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOB, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOC, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOD, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOE, 0, sizeof(GPIO_TypeDef));
  // Reset values from the reference manual where they are not zero.
  SIM_GPIOA.MODER = 0xA8000000;  // PA13..15 are the debug port
  SIM_GPIOA.PUPDR = 0x64000000;
  SIM_GPIOA.OSPEEDR = 0x0C000000;
  SIM_GPIOB.MODER = 0x00000280;  // PB3, PB4 debug port
  SIM_GPIOB.PUPDR = 0x00000100;
  SIM_GPIOB.OSPEEDR = 0x000000C0;
  for (SimPort& p : g_ports) {
    p.drive_mask = 0;
    p.drive_levels = 0;
    p.listener_count = 0;
    p.moder = p.regs->MODER;
    p.pupdr = p.regs->PUPDR;
    p.out_mask = (uint16_t)P_FieldsEqual(p.moder, GPIO_Mode_OUT);
    p.up_mask = (uint16_t)P_FieldsEqual(p.pupdr, GPIO_PuPd_UP);
  }
}

// ---- Pins ------------------------------------------------------------------

void GPIO_WriteBitSetReg(GPIO_TypeDef* port, uint16_t mask) { sim_gpio_write_output(port, port->ODR | mask); }

void GPIO_WriteBitResetReg(GPIO_TypeDef* port, uint16_t mask) {
  sim_gpio_write_output(port, port->ODR & ~(uint32_t)mask);
}

void sim_gpio_write_output(GPIO_TypeDef* port, uint32_t odr) {
  port->ODR = odr & 0xFFFF;
  SimPort* p = P_Port(port);
  if (p != nullptr) P_OutputChanged(*p);
}

void sim_gpio_listen(GPIO_TypeDef* port, sim_gpio_listener_t listener) {
  SimPort* p = P_Port(port);
  if (p == nullptr || listener == nullptr) return;
  for (uint8_t i = 0; i < p->listener_count; i++) {
    if (p->listeners[i] == listener) return;
  }
  if (p->listener_count == SIM_GPIO_LISTENERS_MAX) {
    fprintf(stderr, "kova-sim: more than %u models listen to one port\n", (unsigned)SIM_GPIO_LISTENERS_MAX);
    abort();
  }
  p->listeners[p->listener_count++] = listener;
}

void sim_gpio_drive(GPIO_TypeDef* port, uint16_t pins, uint16_t mask, uint16_t levels) {
  SimPort* p = P_Port(port);
  if (p == nullptr) return;
  mask &= pins;
  p->drive_mask = (uint16_t)((p->drive_mask & ~pins) | mask);
  p->drive_levels = (uint16_t)((p->drive_levels & ~pins) | (levels & mask));
  P_Refresh(*p);
}

bool sim_gpio_level(GPIO_TypeDef* port, uint16_t pin) { return (sim_gpio_levels(port) & pin) != 0; }

// The touch controller's front end reads the other port's levels at
// every pin change of a serial frame (SIM_PLAIN).
SIM_PLAIN uint16_t sim_gpio_levels(GPIO_TypeDef* port) {
  P_RefreshPort(port);
  return (uint16_t)port->IDR;
}

void sim_gpio_refresh(void) {
  for (SimPort& p : g_ports) P_Refresh(p);
}

