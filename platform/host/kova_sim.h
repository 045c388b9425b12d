// SPDX-License-Identifier: MIT
// The simulated board: the API through which the simulator front end and
// the tests power the board, advance its clock, watch its display and bus,
// and put a finger on its touch panel.
//
// The board runs the same driver and library code as the chip. Peripheral
// register blocks live in memory; the display controller and the touch
// controller are models that decode the bus and pin activity exactly as
// the devices do. The same models also serve the firmware image on an
// emulated chip, which reaches them at the chip's addresses (sim_cpu.h).
//
// Time is a virtual clock that passes as on the board (the figures and
// their derivation are in sim_timing.h):
// - The code's own work costs time: every access to the display's bus
//   ports takes the bus time that the FSMC timing registers give (17 HCLK
//   cycles a write, 16 a read, with the display driver's set-up), every
//   busy wait its count times one pass of the chip's loop (12 HCLK cycles),
//   and every pass of the main loop (KOVA_Do calls BOARD_LoopPass) the cost
//   of an idle pass as the emulated chip measures it (SIM_LOOP_PASS_HCLK).
//   Other instructions cost nothing.
// - Waiting costs the time waited: BOARD_Idle, and sim_run_*, skip the
//   clock ahead to the next timer update (or frame-hook call), as the
//   spinning loop would reach it.
// - The caller may let time pass (sim_advance_*), as if the main loop stood.
// Timer updates fall due at their exact time, also in the middle of a
// repaint or a busy wait, and their interrupts run there, between two bus
// accesses or inside the wait, as on the chip: by the priority the code
// wrote through NVIC_Init (group priority from the AIRCR grouping, then
// sub-priority, then channel number), an interrupt pre-empts only a lower
// group priority, so one of equal priority waits until the running handler
// returns, and the time a handler spends (the touch sampling's busy waits)
// delays both the interrupted code and the waiting interrupt. A timer's
// update flag is one bit: an update that falls due while it is still set
// is served by the same handler run (sim_irq_lost counts these). While a
// handler runs, its channel's bit in the NVIC's active register is set.
// Handler entry and exit cost nothing. Nothing depends on the wall clock,
// so every run is deterministic.
#ifndef KOVA_SIM_H
#define KOVA_SIM_H

#include <stddef.h>
#include <stdint.h>

#include "sim_timing.h"
#include "stm32f4xx.h"

// ---- Board and clock ---------------------------------------------------------

#define SIM_HEAP_DEFAULT 108280UL          // the board's free RAM for the heap
#define SIM_HALT_EXIT_CODE 86

// Power-on reset: every register block to its reset value, the display,
// touch and clock models to power-on state (panel, touch controller and
// crystal fitted, fitted touch panel, no finger), clock to 0, heap
// emptied (every block handed out by BOARD_Malloc is freed).
void sim_board_reset(void);

uint64_t sim_cycles(void);  // virtual time since reset, timer-clock cycles
uint64_t sim_ms(void);      // the same in whole milliseconds
uint64_t sim_hclk(void);    // the same in HCLK cycles (two per timer-clock cycle)

// Let time pass with the main loop standing, running the timer interrupts
// that fall due. A handler that runs past the end leaves the clock there.
void sim_advance_cycles(uint64_t cycles);
void sim_advance_ms(uint32_t ms);
void sim_advance_ticks(uint32_t ticks);

// Calls `step` (the application's main-loop step, usually KOVA_Do) once,
// then again after every timer event and every frame-hook call, until the
// clock reads `ms` milliseconds since reset (sim_run_until_ms) or `ms`
// more have passed. Each step costs the time its code takes; in between,
// the clock skips ahead over the idle passes.
void sim_run_until_ms(uint64_t ms, void (*step)(void));
void sim_run_ms(uint32_t ms, void (*step)(void));

// Called when the code waits with no timer interrupt left that could ever
// end the wait (the board would hang for good). The default prints a line
// and exits the process with SIM_HALT_EXIT_CODE. A hook must not return.
typedef void (*sim_halt_hook_t)(void);
void sim_set_halt_hook(sim_halt_hook_t hook);

// Called in main-loop context (never inside an interrupt handler), at a bus access, busy-wait step or
// loop pass, each time another `period_cycles` of virtual time have passed since the previous call.
// Null removes it. The hook may press/move/release the finger, save the screen, or exit the program.
// `period_cycles` counts timer-clock cycles, as sim_cycles does (SIM_CYCLES_PER_MS per millisecond).
// The first call falls `period_cycles` after the hook is set; a period of 0 counts as 1. An idle
// wait (BOARD_Idle, the idle stretches of sim_run_*) counts as a busy-wait step and ends at the due
// time; sim_advance_* never calls the hook. A hook delayed by a running handler is called at the
// first point after it returns. The hook is not called again while it runs; reset removes it.
typedef void (*sim_frame_hook_t)(void);
void sim_set_frame_hook(sim_frame_hook_t hook, uint64_t period_cycles);

// Called at the start of every pass of the main loop (BOARD_LoopPass, the
// first thing KOVA_Do does), before the pass costs its time; so the hook
// sees the state that one pass left for the next. Null removes it; reset
// removes it. The front end measures window repaints with it.
typedef void (*sim_loop_hook_t)(void);
void sim_set_loop_hook(sim_loop_hook_t hook);

// Fast-forward of the idle main loop: `test` says whether a KOVA_Do pass
// starting now would find nothing to do. After such a pass the board
// charges at once every further pass that ends before the next timer
// update or frame hook (they would find the same state), calling the loop
// hook once for them; the clock and every state come out as pass by pass.
// Null (and reset) turns it off: then every pass runs.
typedef bool (*sim_idle_pass_test_t)(void);
void sim_set_idle_pass_test(sim_idle_pass_test_t test);

// Interrupt handler invocations since reset, per modelled timer.
uint32_t sim_irq_count(const TIM_TypeDef* tim);
// Update events since reset that fell due while the timer's update flag
// was still set (its interrupt masked by a running handler of equal or
// higher priority, or disabled), and so were served by one handler run.
uint32_t sim_irq_lost(const TIM_TypeDef* tim);

// Heap budget in bytes (each block costs its size rounded up to 8 plus an
// 8-byte header, as with the chip's allocator).
void sim_set_heap_limit(size_t bytes);
size_t sim_heap_used(void);
// Makes the n-th allocation from now fail as if the heap were exhausted
// (1 = the next one); 0 turns it off. It fails once; reset turns it off.
void sim_heap_fail_at(uint32_t n);
uint32_t sim_heap_allocations(void);  // allocations asked for since reset
uint32_t sim_heap_failures(void);     // of these, the ones refused (limit or sim_heap_fail_at)

// ---- Clock controller --------------------------------------------------------
//
// A model of the clock controller (with the flash wait states and the
// regulator voltage scale) behind RCC, FLASH and PWR. Its time is counted
// in polls, reads of RCC_CR or RCC_CFGR: the crystal oscillator becomes
// ready a number of polls after it is switched on, the PLL a number of
// polls after PLLON once its source runs, and the system clock switch
// follows only to a ready source, at the next read of RCC_CFGR. The board's
// virtual clock and its timers keep counting at SIM_TIMER_HZ whatever the
// model reports.

#define SIM_HSI_HZ 16000000UL            // internal oscillator
#define SIM_HSE_HZ 8000000UL             // the board's crystal
#define SIM_HSE_STARTUP_POLLS 100UL      // default start-up of the crystal
#define SIM_PLL_LOCK_POLLS 10UL          // PLL lock time

// Removes the crystal (false): the oscillator never starts, and a running
// one stops at once. Reset fits the crystal again.
void sim_rcc_set_hse_present(bool present);
// Polls after HSEON until the crystal is ready: the n-th poll shows
// HSERDY (n >= 1; reset sets SIM_HSE_STARTUP_POLLS).
void sim_rcc_set_hse_startup_polls(uint32_t polls);
// Polls since HSEON was last set, up to the one that first showed HSERDY
// (all of them while the crystal does not start).
uint32_t sim_rcc_hse_polls(void);
// True once HCLK has run faster than the flash wait states or the voltage
// scale allow (30 MHz per wait state; scale 2 up to 144 MHz, scale 1 up to
// 168 MHz). Cleared by reset.
bool sim_rcc_overclocked(void);

// Clocks that the registers select now, in Hz; 0 for a clock whose source
// does not run.
uint32_t sim_rcc_sysclk_hz(void);
uint32_t sim_rcc_hclk_hz(void);
uint32_t sim_rcc_pclk1_hz(void);
uint32_t sim_rcc_pclk2_hz(void);
uint32_t sim_rcc_apb1_timer_hz(void);  // TIM2..7, 12..14: twice PCLK1 when APB1 is divided
uint32_t sim_rcc_apb2_timer_hz(void);
uint32_t sim_rcc_pll_q_hz(void);       // the 48 MHz domain

// Register interface of the three blocks, for an emulated chip's bus: the
// byte offset of a word register in its block (RCC at 0x40023800, FLASH
// interface at 0x40023C00, PWR at 0x40007000 on the chip). Reads and
// writes act as on the device (polls, read-only flags, clock gating);
// offsets outside a block read 0 and ignore writes. The host build reaches
// these through BOARD_Read32 / BOARD_Write32.
uint32_t sim_rcc_read(uint32_t offset);
void sim_rcc_write(uint32_t offset, uint32_t value);
uint32_t sim_flash_read(uint32_t offset);
void sim_flash_write(uint32_t offset, uint32_t value);
uint32_t sim_pwr_read(uint32_t offset);
void sim_pwr_write(uint32_t offset, uint32_t value);

// ---- Display ---------------------------------------------------------------

#define SIM_LCD_W 240
#define SIM_LCD_H 320

enum SIM_BUS_KIND_t : uint8_t { SIM_BUS_INDEX_WRITE = 0, SIM_BUS_DATA_WRITE = 1, SIM_BUS_DATA_READ = 2, SIM_BUS_WAIT = 3 };

typedef struct {
  SIM_BUS_KIND_t kind;
  uint32_t value;  // the 16-bit word, or the count of a busy wait
} sim_bus_event_t;

typedef struct {
  uint32_t index_writes;
  uint32_t data_writes;
  uint32_t data_reads;
  uint32_t pixel_writes;  // data writes that the controller took as pixels (graphic memory selected)
  uint32_t dropped;  // accesses made while the bus was not mapped
  // Pixels written while the address counter lay outside the 240 x 320
  // memory (a cursor placed off the panel): the model stores nothing for
  // them. Register writes, the cursor's and the window's included, never
  // count, whatever their value.
  uint32_t offpanel;
  uint64_t bus_hclk;  // bus time of the counted accesses, in HCLK cycles (168 MHz)
} sim_lcd_counters_t;

// A missing controller answers nothing: the bus floats (reads 0xFFFF) and
// writes go nowhere. Takes effect at once; reset fits the controller again.
void sim_lcd_set_present(bool present);

uint16_t sim_lcd_pixel(uint16_t x, uint16_t y);  // 0 outside the panel
const uint16_t* sim_lcd_frame(void);             // 240 x 320, row by row
void sim_lcd_clear(uint16_t color);              // sets the memory directly
uint16_t sim_lcd_reg(uint8_t reg);               // last value written
uint16_t sim_lcd_cursor_x(void);
uint16_t sim_lcd_cursor_y(void);
bool sim_lcd_backlight_on(void);                 // PB0 driven low as output

// Accesses and bus time since reset or the last sim_lcd_reset_counters;
// reset them before a repaint and read them after it for its bus cost.
sim_lcd_counters_t sim_lcd_counters(void);
void sim_lcd_reset_counters(void);

// Bus trace: every access to the two ports and every busy wait, in order.
// Off after reset; enabling it empties it. Capped at SIM_TRACE_MAX events.
#define SIM_TRACE_MAX 4000000UL
void sim_lcd_trace(bool on);
size_t sim_lcd_trace_size(void);
const sim_bus_event_t* sim_lcd_trace_data(void);

// Writes the display (or any 240 x 320 RGB565 frame) as an 8-bit RGB PNG,
// each pixel `scale` x `scale`. Returns false when the file cannot be written.
bool sim_write_png(const char* path, const uint16_t* frame, int scale);
bool sim_lcd_write_png(const char* path);
// Reads a 240 x 320 PNG written by sim_write_png (scale 1) back into an
// RGB565 frame. False when the file is missing, not a PNG or of another size.
bool sim_read_png(const char* path, uint16_t* frame);

// ---- Board configuration -----------------------------------------------------
//
// Which devices the board has fitted: "default" (ST7783 display on the
// FSMC, ADS7843 touch on pins), "ili9341-fsmc" (the same board with an
// ILI9341 display on the same FSMC ports) or "ili9341-spi" (an ILI9341 on
// SPI1, board_lcd_spi.h, and an XPT2046 touch controller on SPI2). The
// display functions above (frame, pixels, counters, trace, PNG) serve
// whichever display is fitted, on either bus. The choice is the board's
// hardware: sim_board_reset keeps it.
enum SIM_DISPLAY_t : uint8_t { SIM_DISPLAY_ST7783 = 0, SIM_DISPLAY_ILI9341 = 1 };
enum SIM_DISPLAY_BUS_t : uint8_t { SIM_DISPLAY_FSMC = 0, SIM_DISPLAY_SPI = 1 };
// False, and nothing changed, for a name that is no board.
bool sim_board_select(const char* name);
const char* sim_board_name(void);
SIM_DISPLAY_t sim_board_display(void);
SIM_DISPLAY_BUS_t sim_board_display_bus(void);
// The board names, for messages: "default, ili9341-fsmc, ili9341-spi".
const char* sim_board_names(void);

// What the ILI9341 model shows of itself (on the ILI9341 boards).
typedef struct {
  uint8_t madctl;             // memory access control
  uint8_t colmod;             // pixel format
  bool asleep;                // sleep in (after power-on and software reset)
  bool display_on;
  uint16_t sc, ec, sp, ep;    // column and page window
  uint32_t commands;          // commands received
  uint32_t unknown_commands;  // commands it does not know: ignored
  // Commands sent sooner than the wait after a software reset or sleep
  // out allows, and bus accesses whose strobes the FSMC timing makes
  // shorter than the data sheet's minimum (write cycle 66 ns, write
  // strobe low and high 15 ns; read cycle 160 ns, read strobe low 45 ns).
  // On the serial interface, a data/command line changed while a frame
  // was on the wires also counts as a timing violation.
  uint32_t wait_violations;
  uint32_t timing_violations;
  // Serial frames clocked faster than the shortest serial clock cycle
  // (100 ns for writes, 150 ns for reads): counted, not refused, as many
  // modules take far faster clocks than their data sheet promises.
  uint32_t fast_serial_frames;
} sim_ili9341_state_t;
sim_ili9341_state_t sim_ili9341_state(void);

// ---- Touch panel -------------------------------------------------------------
//
// The ADS7843 on its pins and the resistive panel under the finger. The
// finger's place on the plate is given by the readings it produces there
// (with the differential reference, its position along each layer in
// 1/4096ths). A finger on a screen pixel, as touch scripts and tests put
// it, is the simulator's panel layer (sim/sim_panel.h).

// Finger down with these raw readings (0..4095; larger values are taken
// as 4095), or lifted.
void sim_touch_press_raw(uint16_t raw_x, uint16_t raw_y);
void sim_touch_release(void);
// Adds a deterministic noise of up to +/- `amplitude` raw units to every
// conversion (0 turns it off).
void sim_touch_jitter(uint16_t amplitude, uint32_t seed);
// Removes the controller: its data output floats (the pull-up makes every
// conversion 4095) and the pen line stays high.
void sim_touch_set_present(bool present);

// How the panel is mounted over the display. The fitted panel lies as the
// board panel's fit says (board_touch.h): its readings at a display point
// are that fit solved for the readings. A skewed panel, turned a little,
// stretched or shifted against the display, reads beside them: it takes
// the fitted panel's readings at the point, turns them by `skew_deg`
// (counter-clockwise in raw X, Y) and scales them by `scale_x`, `scale_y`
// about the middle of the raw range (2048, 2048), and adds the offsets, in
// raw units.
typedef struct {
  float skew_deg;
  float scale_x, scale_y;
  float offset_x, offset_y;
} sim_panel_t;
// Mounts the panel; null or no turn, scale 1 and no offset is the fitted
// panel. Reset mounts the fitted panel.
void sim_touch_set_panel(const sim_panel_t* panel);
bool sim_touch_panel_fitted(void);  // no skewed panel is mounted
// The fitted panel's readings at display point (x, y) in pixels (the
// centre of pixel (x, y) is (x + 0.5, y + 0.5)), unrounded and unbounded.
void sim_touch_fitted_reading(double x, double y, double* raw_x, double* raw_y);
// The mounted panel's readings at display point (x, y), rounded; false
// when they lie beyond 0..4095 (the values written are then kept in range,
// as a press takes them). Null pointers are ignored.
bool sim_touch_reading_at(double x, double y, uint16_t* raw_x, uint16_t* raw_y);
uint32_t sim_touch_conversions(void);  // conversions completed since reset
// Edges and data changes since reset that came sooner than the ADS7843's
// minimum times allow (clock phases, chip-select and data set-up, data
// hold), measured on the board's clock.
uint32_t sim_touch_timing_violations(void);

// How the board's touch controller is wired: the ADS7843 on five GPIO
// pins (board_touch.h, the default board), or an XPT2046 on SPI2 with its
// chip select and pen line on GPIO pins (board_touch_spi.h). The converter
// and the plate are the same; only the front end differs. A property of
// the board sim_board_select fitted.
enum SIM_TOUCH_WIRING_t : uint8_t { SIM_TOUCH_PINS = 0, SIM_TOUCH_SPI = 1 };
SIM_TOUCH_WIRING_t sim_board_touch_wiring(void);

// ---- SPI -------------------------------------------------------------------------
//
// SPI1..3 in master mode (sim_spi.cpp lists what is modelled): flags from
// the transmit and receive buffers and the shift register, each frame
// taking bits x prescaler cycles of its APB clock on the virtual clock,
// and the devices on the board attached with their chip-select pins.

// Register interface, for an emulated chip's bus and the host's
// BOARD_Read32 / BOARD_Write32: the byte offset of a register in the block
// (SPI1 at 0x40013000, SPI2 at 0x40003800, SPI3 at 0x40003C00 on the chip).
// Reads of DR and SR act as on the device (they clear RXNE and OVR).
uint32_t sim_spi_read(SPI_TypeDef* spi, uint32_t offset);
void sim_spi_write(SPI_TypeDef* spi, uint32_t offset, uint32_t value);
uint32_t sim_spi_frames(const SPI_TypeDef* spi);  // frames completed since reset
// Misuse since reset that loses data or corrupts a frame on the chip: DR
// written while TXE is clear; the frame format changed while enabled; the
// clock, the bit order or the enable changed while busy; a device's chip
// select changed during a frame.
uint32_t sim_spi_violations(const SPI_TypeDef* spi);
// The serial clock that CR1 and the APB clock select now, in Hz.
uint32_t sim_spi_sck_hz(const SPI_TypeDef* spi);

#endif
