// SPDX-License-Identifier: MIT
// Links between the parts of the simulated board (not for applications).
#ifndef KOVA_SIM_INTERNAL_H
#define KOVA_SIM_INTERNAL_H

#include "kova_sim.h"
#include "sim_cpu.h"

// Model code on the path of every display access, pin change or busy
// wait that reads and writes only the models' own state: the sanitizers'
// checks are left out of it (the library's code that calls it keeps
// them). The compiler inlines only between functions with the same
// checks, so the helpers such a function calls carry the mark too.
#define SIM_PLAIN __attribute__((no_sanitize("address", "undefined")))

// A point of the running code at which the frame hook is called if it is
// due: after a bus access, a busy wait, a main-loop pass or an idle wait.
// Does nothing inside an interrupt handler or inside the hook.
void sim_main_loop_point(void);

// Display controller model (sim_lcd.cpp).
void sim_lcd_power_on(void);
void sim_lcd_note_wait(uint32_t count);

// The fitted display's counters take each pixel the controller stores
// (on_panel) or drops.
void sim_lcd_note_pixel(bool on_panel);

// The display's bus counters and trace (sim_lcd.cpp) for a front end
// other than the FSMC ports: one access of `kind` that took `hclk` of
// bus time. And whether the display is fitted (sim_lcd_set_present).
void sim_lcd_note_access(SIM_BUS_KIND_t kind, uint32_t value, uint64_t hclk);
bool sim_lcd_present(void);

// ILI9341 model (sim_ili9341.cpp), fed by the FSMC ports of sim_lcd.cpp
// or by its serial front end on SPI1 (sim_ili9341_spi.cpp): a command, a
// parameter or a pixel, the command's next answer; the FSMC's timing check
// runs on every access of the parallel bus.
void sim_ili9341_power_on(void);
void sim_ili9341_spi_power_on(void);  // wires and attaches the serial front end
void sim_ili9341_hardware_reset(void);
bool sim_ili9341_writing(void);  // a memory write runs: data are pixels
bool sim_ili9341_reading(void);  // the command answers on the data out line
void sim_ili9341_count_timing_violation(void);
void sim_ili9341_count_fast_frame(void);
void sim_ili9341_command(uint16_t value);
void sim_ili9341_data(uint16_t value);
uint16_t sim_ili9341_read(void);
void sim_ili9341_check_timing(bool write);
const uint16_t* sim_ili9341_frame(void);
uint16_t* sim_ili9341_memory(void);

// Touch controller model: power-on state, on the front end the board's
// touch wiring names (sim_board_touch_wiring).
void sim_touch_power_on(void);

// The converter and its plate (sim_touch.cpp), as a front end drives its
// serial interface: chip select, DCLK edges with the level on DIN, and
// the levels it puts on DOUT and on the pen line.
void sim_touch_select(bool selected);
void sim_touch_rising_edge(bool din);
void sim_touch_falling_edge(void);
bool sim_touch_dout(void);        // while selected; low between result bits
bool sim_touch_pen_down(void);    // a finger presses the plate
bool sim_touch_present(void);
// The output lines at once, for a front end that puts them on its pins
// after every edge: the pen line pulled low, DOUT driven, DOUT high (only
// while driven). None while the controller is removed.
#define SIM_TOUCH_LINE_PEN 1U
#define SIM_TOUCH_LINE_DOUT_DRIVEN 2U
#define SIM_TOUCH_LINE_DOUT_HIGH 4U
uint8_t sim_touch_lines(void);
void sim_touch_count_violation(void);

// Front ends: the ADS7843 on five pins (sim_touch_pins.cpp) and the
// XPT2046 on SPI2 (sim_touch_spi.cpp). Power-on attaches one to its pins
// or its peripheral; drive puts the controller's outputs on the pins.
void sim_touch_pins_power_on(void);
void sim_touch_pins_drive(void);
void sim_touch_spi_power_on(void);
void sim_touch_spi_drive(void);

// SPI peripherals (sim_spi.cpp): reset values of SPI1..3, no pins wired,
// no devices attached.
void sim_spi_power_on(void);

// A frame as an attached device sees it on the wires.
typedef struct {
  uint16_t mosi;        // the word shifted out
  uint8_t bits;         // 8 or 16
  bool lsb_first;
  bool cpol, cpha;      // clock idles high; data taken on the second edge
  uint32_t prescaler;   // APB clock cycles per serial clock
  uint32_t sck_hz;      // the serial clock
  uint64_t start_hclk;  // when the word entered the shift register
} sim_spi_frame_t;

// A device on an SPI peripheral: told when its chip select falls (true)
// and rises, and given each frame shifted while it is selected. `exchange`
// answers the word it shifted back, or false when it left MISO undriven.
typedef struct {
  void (*select)(bool selected);
  bool (*exchange)(const sim_spi_frame_t* frame, uint16_t* miso);
} sim_spi_device_t;

// The pins a peripheral's signals reach the board on, with the alternate
// function that routes them.
typedef struct {
  GPIO_TypeDef* sck_port;
  uint16_t sck_pin;
  GPIO_TypeDef* miso_port;
  uint16_t miso_pin;
  GPIO_TypeDef* mosi_port;
  uint16_t mosi_pin;
  uint8_t af;
} sim_spi_pins_t;

#define SIM_SPI_DEVICES_MAX 2U
void sim_spi_wire(SPI_TypeDef* spi, const sim_spi_pins_t* pins);
// Completes the frames that have ended by now (their devices get them);
// true while a frame is still on the wires or waits to go.
bool sim_spi_busy(SPI_TypeDef* spi);
// The same for every peripheral: before a device's state is looked at
// from outside (the display's picture), the frames that ended while the
// code touched no SPI register have reached it.
void sim_spi_catch_up(void);
// Attaches `device` (kept by pointer) with its chip select on a GPIO pin,
// active low. Power-on detaches every device.
void sim_spi_attach(SPI_TypeDef* spi, const sim_spi_device_t* device, GPIO_TypeDef* cs_port, uint16_t cs_pin);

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
// The levels of all sixteen pins of a port, as sim_gpio_level sees each.
uint16_t sim_gpio_levels(GPIO_TypeDef* port);
// Recomputes the input registers from outputs, device drives and pulls.
void sim_gpio_refresh(void);
// The microcontroller sets the output latch of `port` to `odr`; the pins
// and the devices on them follow.
void sim_gpio_write_output(GPIO_TypeDef* port, uint32_t odr);

#endif
