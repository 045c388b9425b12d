// SPDX-License-Identifier: MIT
// Links between the parts of the simulated board (not for applications).
#ifndef KOVA_SIM_INTERNAL_H
#define KOVA_SIM_INTERNAL_H

#include "kova_sim.h"
#include "sim_cpu.h"

// A point of the running code at which the frame hook is called if it is
// due: after a bus access, a busy wait, a main-loop pass or an idle wait.
// Does nothing inside an interrupt handler or inside the hook.
void sim_main_loop_point(void);

// Display controller model (sim_lcd.cpp).
void sim_lcd_power_on(void);
void sim_lcd_note_wait(uint32_t count);

// Touch controller model (sim_touch.cpp): power-on state; it listens to
// the ports of its pins.
void sim_touch_power_on(void);

// Clock, timers and interrupt controller (sim_clock.cpp): reset values of
// the timer, NVIC and SCB blocks, clock at 0, no CPU attached, no hooks.
void sim_clock_power_on(void);

// Heap (sim_heap.cpp): every block freed, default budget, no failures.
void sim_heap_power_on(void);

// Clock controller model (sim_rcc.cpp): reset values of the clock
// controller, flash interface and power controller blocks, crystal fitted.
void sim_rcc_power_on(void);

// Pins (sim_gpio.cpp): reset values of the GPIO blocks, nothing driven,
// no listeners.
void sim_gpio_power_on(void);

// A model that watches a port's outputs registers a listener: it is called
// after every change the microcontroller makes to the port's output latch
// (set, reset or ODR write), with the pins already at their new levels.
// Power-on removes every listener; a listener registered twice is called once.
#define SIM_GPIO_LISTENERS_MAX 4U
typedef void (*sim_gpio_listener_t)(GPIO_TypeDef* port);
void sim_gpio_listen(GPIO_TypeDef* port, sim_gpio_listener_t listener);

// Pin levels: what a device drives onto input pins. Of the device's own
// `pins`, those in `mask` are driven to `levels`, the rest are released
// (they float or follow the configured pulls). Other pins keep what other
// devices drive onto them.
void sim_gpio_drive(GPIO_TypeDef* port, uint16_t pins, uint16_t mask, uint16_t levels);
// Level of a pin as the device side sees it (outputs: the output latch).
bool sim_gpio_level(GPIO_TypeDef* port, uint16_t pin);
// Recomputes the input registers from outputs, device drives and pulls.
void sim_gpio_refresh(void);
// The microcontroller sets the output latch of `port` to `odr`; the pins
// and the devices on them follow.
void sim_gpio_write_output(GPIO_TypeDef* port, uint32_t odr);

#endif
