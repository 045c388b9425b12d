// SPDX-License-Identifier: MIT
/* Vector table of the emulator's bare test image: the stack top, the reset
 * entry, the system exceptions (reserved slots 0), interrupts 0 to 81. */
#include <stdint.h>

extern uint32_t pulStack[256];
void Reset_Handler(void);
void Default_Handler(void);
void TIM5_IRQHandler(void);
void TIM6_DAC_IRQHandler(void);

typedef void (*VECTOR_t)(void);

__attribute__((section(".isr_vector"), used)) const VECTOR_t VECTORS[98] = {
    [0] = (VECTOR_t)(pulStack + 256),
    [1] = Reset_Handler,
    [2 ... 6] = Default_Handler,
    [11 ... 12] = Default_Handler,
    [14 ... 97] = Default_Handler,
    [16 + 50] = TIM5_IRQHandler,
    [16 + 54] = TIM6_DAC_IRQHandler,
};
