// SPDX-License-Identifier: MIT
// The simulated board as the host build runs it: the library's code calls
// the board's accessors (kova_bus.h) directly, and the board runs the
// library's interrupt handlers as plain function calls, where the
// interrupt falls due. The device models know no handler by name; this
// file attaches them.
#include <stdio.h>
#include <stdlib.h>

#include "kova_sim.h"
#include "sim_cpu.h"

// As in the chip's vector table, an interrupt whose handler no module
// defines ends in the default handler: the board stops.
extern "C" __attribute__((weak)) void TIM5_IRQHandler(void) {
  fprintf(stderr, "kova-sim: TIM5 interrupt without a handler\n");
  abort();
}
extern "C" __attribute__((weak)) void TIM6_DAC_IRQHandler(void) {
  fprintf(stderr, "kova-sim: TIM6 interrupt without a handler\n");
  abort();
}

namespace {

struct HostVector {
  uint8_t irq;
  void (*handler)(void);
};

const HostVector VECTORS[] = {
    {TIM5_IRQn, TIM5_IRQHandler},
    {TIM6_DAC_IRQn, TIM6_DAC_IRQHandler},
};

// Calls the handler there and then; it has returned when this does.
bool P_EnterHandler(uint8_t irq) {
  for (const HostVector& v : VECTORS) {
    if (v.irq == irq) {
      v.handler();
      return true;
    }
  }
  fprintf(stderr, "kova-sim: interrupt %u has no handler\n", irq);
  abort();
}

const sim_cpu_t HOST_CPU = {nullptr, P_EnterHandler};

}  // namespace

// The board's devices are the ones sim_board_select fitted (the front end
// fits the board the program was built for).
void sim_board_reset(void) {
  sim_board_power_on();
  sim_set_cpu(&HOST_CPU);
}
