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

// Touch controller model (sim_touch.cpp): power-on state, and a look at the
// pins after the microcontroller changed an output.
void sim_touch_power_on(void);
void sim_touch_pins_changed(void);

// Clock controller model (sim_rcc.cpp): reset values of the clock
// controller, flash interface and power controller blocks, crystal fitted.
void sim_rcc_power_on(void);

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
