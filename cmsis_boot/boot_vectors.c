// SPDX-License-Identifier: MIT
/* Reset entry, main stack and vector table of the STM32F407.
 *
 * The vector table (98 words: the initial stack pointer, the 15 system
 * exceptions, interrupts 0 to 81) lies at the start of flash in its own
 * section, which the linker script keeps. Every handler but the reset entry
 * is a weak alias of Default_Handler, an endless loop; a module gives an
 * interrupt its own handler by defining the name (the touch driver
 * TIM5_IRQHandler, the core tick TIM6_DAC_IRQHandler).
 *
 * Written in C: the reset entry calls main, which C++ does not allow. */
#include <stdint.h>

/* Bounds from the linker script: initial values of the initialised
 * variables in flash, the initialised and the zero-initialised variables
 * in RAM. */
extern uint32_t _sidata[];
// Declared as arrays so that the bare name is the address the linker assigned. The bounds are the
// addresses themselves, and the words stored there are ordinary variable contents.
extern uint32_t _sdata[];
extern uint32_t _edata[];
// The end symbols _edata and _ebss point just past the last word, so each range is half-open, and
// equal bounds mean an empty range.
extern uint32_t _sbss[];
extern uint32_t _ebss[];

int main(void);

/* Main stack, in its own section after the zero-initialised variables;
 * the stack pointer starts at its top and grows down towards them. */
#define STACK_WORDS 512 /* 2048 bytes */
// Exception handlers run on this stack too, since a Cortex-M handler always uses the main stack,
// so its size must cover main's deepest call chain plus nested interrupt frames. The 8-byte
// alignment is what the ARM calling convention expects of the stack pointer; 2048 is a multiple of
// 8, so the top is aligned as well.
__attribute__((section(".stack"), aligned(8), used)) uint32_t pulStack[STACK_WORDS];

/* ---- Handlers ------------------------------------------------------------ */

void Default_Handler(void) {
  // Never returning keeps the exception active, so main stays suspended and a debugger finds the
  // core still in it, with the exception number in IPSR. The emulator does not spin here for an
  // interrupt: it compares the vector with the address of Default_Handler and ends the run with a
  // fault naming the interrupt.
  for (;;) {
  }
}

/* Copies the initial values of the initialised variables word by word,
 * zeroes the zero-initialised ones word by word, then enters main (which
 * does not return; if it did, so would this handler). */
void Default_Reset_Handler(void) {
  // This runs on the reset clock, because SystemInit is only called later, from main. Until both
  // loops are done no static variable holds its proper value, so nothing here may rely on one.
  const uint32_t* src = _sidata;
  // The RAM bounds alone set the length, so the copy in flash must have the same layout as the
  // variables in RAM. With _sdata at 0x20000000 and _edata at 0x2000000C three words are copied.
  // The bounds must be word-aligned: an end at 0x2000000A would still copy the third word whole
  // and overwrite the two bytes after it.
  for (uint32_t* dst = _sdata; dst < _edata; dst++) *dst = *src++;
  // C promises that statics without an initial value start at zero, but RAM does not come up
  // cleared after power-on; the emulator fills it with EMU_RAM_FILL before the run.
  for (uint32_t* dst = _sbss; dst < _ebss; dst++) *dst = 0;
  // Must follow both loops, as main and everything it calls may read statics. No constructor table
  // is walked before it, so a C++ static object that needs code to initialise it is not
  // constructed by this path.
  main();
}

// A strong Reset_Handler defined elsewhere takes over the table entry at link time, and then has
// to do the copying, the zeroing and the call of main itself.
void Reset_Handler(void) __attribute__((weak, alias("Default_Reset_Handler")));

// An alias needs its target defined in the same translation unit, which is why Default_Handler
// lives here. The linker prefers a strong definition of exactly the same name; a misspelt one
// links without complaint and leaves the interrupt on the endless loop. A handler written in C++
// needs extern "C", or its mangled name will not match.
#define DEFAULT_ALIAS __attribute__((weak, alias("Default_Handler")))

/* System exceptions */
void NMI_Handler(void) DEFAULT_ALIAS;
// Also receives the three configurable faults below while they are not enabled, which is their
// state after reset.
void HardFault_Handler(void) DEFAULT_ALIAS;
void MemManage_Handler(void) DEFAULT_ALIAS;
void BusFault_Handler(void) DEFAULT_ALIAS;
void UsageFault_Handler(void) DEFAULT_ALIAS;
// In the emulator an SVC instruction does not get this far: its interrupt hook reports a
// supervisor call and ends the run.
void SVC_Handler(void) DEFAULT_ALIAS;
void DebugMon_Handler(void) DEFAULT_ALIAS;
void PendSV_Handler(void) DEFAULT_ALIAS;
void SysTick_Handler(void) DEFAULT_ALIAS;

/* Interrupts, by number */
void WWDG_IRQHandler(void) DEFAULT_ALIAS;               /* 0 */
void PVD_IRQHandler(void) DEFAULT_ALIAS;                /* 1 */
void TAMP_STAMP_IRQHandler(void) DEFAULT_ALIAS;         /* 2 */
void RTC_WKUP_IRQHandler(void) DEFAULT_ALIAS;           /* 3 */
void FLASH_IRQHandler(void) DEFAULT_ALIAS;              /* 4 */
void RCC_IRQHandler(void) DEFAULT_ALIAS;                /* 5 */
void EXTI0_IRQHandler(void) DEFAULT_ALIAS;              /* 6 */
void EXTI1_IRQHandler(void) DEFAULT_ALIAS;              /* 7 */
void EXTI2_IRQHandler(void) DEFAULT_ALIAS;              /* 8 */
void EXTI3_IRQHandler(void) DEFAULT_ALIAS;              /* 9 */
void EXTI4_IRQHandler(void) DEFAULT_ALIAS;              /* 10 */
void DMA1_Stream0_IRQHandler(void) DEFAULT_ALIAS;       /* 11 */
void DMA1_Stream1_IRQHandler(void) DEFAULT_ALIAS;       /* 12 */
void DMA1_Stream2_IRQHandler(void) DEFAULT_ALIAS;       /* 13 */
void DMA1_Stream3_IRQHandler(void) DEFAULT_ALIAS;       /* 14 */
void DMA1_Stream4_IRQHandler(void) DEFAULT_ALIAS;       /* 15 */
void DMA1_Stream5_IRQHandler(void) DEFAULT_ALIAS;       /* 16 */
void DMA1_Stream6_IRQHandler(void) DEFAULT_ALIAS;       /* 17 */
void ADC_IRQHandler(void) DEFAULT_ALIAS;                /* 18 */
void CAN1_TX_IRQHandler(void) DEFAULT_ALIAS;            /* 19 */
void CAN1_RX0_IRQHandler(void) DEFAULT_ALIAS;           /* 20 */
void CAN1_RX1_IRQHandler(void) DEFAULT_ALIAS;           /* 21 */
void CAN1_SCE_IRQHandler(void) DEFAULT_ALIAS;           /* 22 */
void EXTI9_5_IRQHandler(void) DEFAULT_ALIAS;            /* 23 */
void TIM1_BRK_TIM9_IRQHandler(void) DEFAULT_ALIAS;      /* 24 */
void TIM1_UP_TIM10_IRQHandler(void) DEFAULT_ALIAS;      /* 25 */
void TIM1_TRG_COM_TIM11_IRQHandler(void) DEFAULT_ALIAS; /* 26 */
void TIM1_CC_IRQHandler(void) DEFAULT_ALIAS;            /* 27 */
void TIM2_IRQHandler(void) DEFAULT_ALIAS;               /* 28 */
void TIM3_IRQHandler(void) DEFAULT_ALIAS;               /* 29 */
void TIM4_IRQHandler(void) DEFAULT_ALIAS;               /* 30 */
void I2C1_EV_IRQHandler(void) DEFAULT_ALIAS;            /* 31 */
void I2C1_ER_IRQHandler(void) DEFAULT_ALIAS;            /* 32 */
void I2C2_EV_IRQHandler(void) DEFAULT_ALIAS;            /* 33 */
void I2C2_ER_IRQHandler(void) DEFAULT_ALIAS;            /* 34 */
void SPI1_IRQHandler(void) DEFAULT_ALIAS;               /* 35 */
void SPI2_IRQHandler(void) DEFAULT_ALIAS;               /* 36 */
void USART1_IRQHandler(void) DEFAULT_ALIAS;             /* 37 */
void USART2_IRQHandler(void) DEFAULT_ALIAS;             /* 38 */
void USART3_IRQHandler(void) DEFAULT_ALIAS;             /* 39 */
void EXTI15_10_IRQHandler(void) DEFAULT_ALIAS;          /* 40 */
void RTC_Alarm_IRQHandler(void) DEFAULT_ALIAS;          /* 41 */
void OTG_FS_WKUP_IRQHandler(void) DEFAULT_ALIAS;        /* 42 */
void TIM8_BRK_TIM12_IRQHandler(void) DEFAULT_ALIAS;     /* 43 */
void TIM8_UP_TIM13_IRQHandler(void) DEFAULT_ALIAS;      /* 44 */
void TIM8_TRG_COM_TIM14_IRQHandler(void) DEFAULT_ALIAS; /* 45 */
void TIM8_CC_IRQHandler(void) DEFAULT_ALIAS;            /* 46 */
void DMA1_Stream7_IRQHandler(void) DEFAULT_ALIAS;       /* 47 */
void FSMC_IRQHandler(void) DEFAULT_ALIAS;               /* 48 */
void SDIO_IRQHandler(void) DEFAULT_ALIAS;               /* 49 */
void TIM5_IRQHandler(void) DEFAULT_ALIAS;               /* 50, touch driver */
void SPI3_IRQHandler(void) DEFAULT_ALIAS;               /* 51 */
void UART4_IRQHandler(void) DEFAULT_ALIAS;              /* 52 */
void UART5_IRQHandler(void) DEFAULT_ALIAS;              /* 53 */
// Shared with the DAC, so a handler should go by the timer's own update flag.
void TIM6_DAC_IRQHandler(void) DEFAULT_ALIAS;           /* 54, core tick */
void TIM7_IRQHandler(void) DEFAULT_ALIAS;               /* 55 */
void DMA2_Stream0_IRQHandler(void) DEFAULT_ALIAS;       /* 56 */
void DMA2_Stream1_IRQHandler(void) DEFAULT_ALIAS;       /* 57 */
void DMA2_Stream2_IRQHandler(void) DEFAULT_ALIAS;       /* 58 */
void DMA2_Stream3_IRQHandler(void) DEFAULT_ALIAS;       /* 59 */
void DMA2_Stream4_IRQHandler(void) DEFAULT_ALIAS;       /* 60 */
void ETH_IRQHandler(void) DEFAULT_ALIAS;                /* 61 */
void ETH_WKUP_IRQHandler(void) DEFAULT_ALIAS;           /* 62 */
void CAN2_TX_IRQHandler(void) DEFAULT_ALIAS;            /* 63 */
void CAN2_RX0_IRQHandler(void) DEFAULT_ALIAS;           /* 64 */
void CAN2_RX1_IRQHandler(void) DEFAULT_ALIAS;           /* 65 */
void CAN2_SCE_IRQHandler(void) DEFAULT_ALIAS;           /* 66 */
void OTG_FS_IRQHandler(void) DEFAULT_ALIAS;             /* 67 */
void DMA2_Stream5_IRQHandler(void) DEFAULT_ALIAS;       /* 68 */
void DMA2_Stream6_IRQHandler(void) DEFAULT_ALIAS;       /* 69 */
void DMA2_Stream7_IRQHandler(void) DEFAULT_ALIAS;       /* 70 */
void USART6_IRQHandler(void) DEFAULT_ALIAS;             /* 71 */
void I2C3_EV_IRQHandler(void) DEFAULT_ALIAS;            /* 72 */
void I2C3_ER_IRQHandler(void) DEFAULT_ALIAS;            /* 73 */
void OTG_HS_EP1_OUT_IRQHandler(void) DEFAULT_ALIAS;     /* 74 */
void OTG_HS_EP1_IN_IRQHandler(void) DEFAULT_ALIAS;      /* 75 */
void OTG_HS_WKUP_IRQHandler(void) DEFAULT_ALIAS;        /* 76 */
void OTG_HS_IRQHandler(void) DEFAULT_ALIAS;             /* 77 */
void DCMI_IRQHandler(void) DEFAULT_ALIAS;               /* 78 */
// The STM32F407 has no cryptographic processor, but the position must stay filled so that the
// entries after it keep their places.
void CRYP_IRQHandler(void) DEFAULT_ALIAS;               /* 79 */
void HASH_RNG_IRQHandler(void) DEFAULT_ALIAS;           /* 80 */
void FPU_IRQHandler(void) DEFAULT_ALIAS;                /* 81 */

/* ---- Vector table -------------------------------------------------------- */

typedef void (*VECTOR_t)(void);

// The core reads this layout directly: at reset it loads word 0 into the stack pointer and word 1
// into the program counter. Every member is 4 bytes wide on this target, so there is no padding
// between them.
typedef struct {
  // Loaded by hardware before the first instruction, which is what allows the reset entry to be a
  // plain C function.
  uint32_t* stack_top;
  // Exception number n sits at index n - 1, so SysTick, number 15, is exceptions[14].
  VECTOR_t exceptions[15]; /* words 1 to 15: reset to SysTick */
  // TIM5 is interrupt 50: word 66, byte offset 264 (0x108). The emulator finds a vector by the
  // same sum, (16 + irq) * 4 from the table's base.
  VECTOR_t interrupts[82]; /* words 16 to 97: interrupt n at word 16 + n */
} VECTOR_TABLE_t;

// 392 bytes. This guards the array sizes and the padding only: an initialiser left out of the
// table still compiles, moves every later handler down one slot and leaves the last slot zero.
_Static_assert(sizeof(VECTOR_TABLE_t) == 98 * 4, "vector table of 98 words");

// Entries are matched by position, so their order is the interrupt numbering. The attribute `used`
// keeps the table although no C code refers to it, and const lets it stay in flash, where
// SystemInit points SCB->VTOR. The first entry is one past the end of pulStack; a push decrements
// the pointer first, so the first word lands in pulStack[511]. The linker sets bit 0 of each
// handler address to mark Thumb code, and the emulator refuses a vector without it.
__attribute__((section(".isr_vector"), used)) const VECTOR_TABLE_t VECTOR_TABLE = {
    pulStack + STACK_WORDS,
    {
        Reset_Handler, /* word 1 */
        NMI_Handler, /* word 2 */
        HardFault_Handler, /* word 3 */
        MemManage_Handler, /* word 4 */
        BusFault_Handler, /* word 5 */
        UsageFault_Handler, /* word 6 */
        0, /* word 7 reserved */
        0, /* word 8 reserved */
        0, /* word 9 reserved */
        0, /* word 10 reserved */
        SVC_Handler, /* word 11 */
        DebugMon_Handler, /* word 12 */
        0, /* word 13 reserved */
        PendSV_Handler, /* word 14 */
        SysTick_Handler, /* word 15 */
    },
    {
        WWDG_IRQHandler, /* 0 */
        PVD_IRQHandler, /* 1 */
        TAMP_STAMP_IRQHandler, /* 2 */
        RTC_WKUP_IRQHandler, /* 3 */
        FLASH_IRQHandler, /* 4 */
        RCC_IRQHandler, /* 5 */
        EXTI0_IRQHandler, /* 6 */
        EXTI1_IRQHandler, /* 7 */
        EXTI2_IRQHandler, /* 8 */
        EXTI3_IRQHandler, /* 9 */
        EXTI4_IRQHandler, /* 10 */
        DMA1_Stream0_IRQHandler, /* 11 */
        DMA1_Stream1_IRQHandler, /* 12 */
        DMA1_Stream2_IRQHandler, /* 13 */
        DMA1_Stream3_IRQHandler, /* 14 */
        DMA1_Stream4_IRQHandler, /* 15 */
        DMA1_Stream5_IRQHandler, /* 16 */
        DMA1_Stream6_IRQHandler, /* 17 */
        ADC_IRQHandler, /* 18 */
        CAN1_TX_IRQHandler, /* 19 */
        CAN1_RX0_IRQHandler, /* 20 */
        CAN1_RX1_IRQHandler, /* 21 */
        CAN1_SCE_IRQHandler, /* 22 */
        EXTI9_5_IRQHandler, /* 23 */
        TIM1_BRK_TIM9_IRQHandler, /* 24 */
        TIM1_UP_TIM10_IRQHandler, /* 25 */
        TIM1_TRG_COM_TIM11_IRQHandler, /* 26 */
        TIM1_CC_IRQHandler, /* 27 */
        TIM2_IRQHandler, /* 28 */
        TIM3_IRQHandler, /* 29 */
        TIM4_IRQHandler, /* 30 */
        I2C1_EV_IRQHandler, /* 31 */
        I2C1_ER_IRQHandler, /* 32 */
        I2C2_EV_IRQHandler, /* 33 */
        I2C2_ER_IRQHandler, /* 34 */
        SPI1_IRQHandler, /* 35 */
        SPI2_IRQHandler, /* 36 */
        USART1_IRQHandler, /* 37 */
        USART2_IRQHandler, /* 38 */
        USART3_IRQHandler, /* 39 */
        EXTI15_10_IRQHandler, /* 40 */
        RTC_Alarm_IRQHandler, /* 41 */
        OTG_FS_WKUP_IRQHandler, /* 42 */
        TIM8_BRK_TIM12_IRQHandler, /* 43 */
        TIM8_UP_TIM13_IRQHandler, /* 44 */
        TIM8_TRG_COM_TIM14_IRQHandler, /* 45 */
        TIM8_CC_IRQHandler, /* 46 */
        DMA1_Stream7_IRQHandler, /* 47 */
        FSMC_IRQHandler, /* 48 */
        SDIO_IRQHandler, /* 49 */
        TIM5_IRQHandler, /* 50 */
        SPI3_IRQHandler, /* 51 */
        UART4_IRQHandler, /* 52 */
        UART5_IRQHandler, /* 53 */
        TIM6_DAC_IRQHandler, /* 54 */
        TIM7_IRQHandler, /* 55 */
        DMA2_Stream0_IRQHandler, /* 56 */
        DMA2_Stream1_IRQHandler, /* 57 */
        DMA2_Stream2_IRQHandler, /* 58 */
        DMA2_Stream3_IRQHandler, /* 59 */
        DMA2_Stream4_IRQHandler, /* 60 */
        ETH_IRQHandler, /* 61 */
        ETH_WKUP_IRQHandler, /* 62 */
        CAN2_TX_IRQHandler, /* 63 */
        CAN2_RX0_IRQHandler, /* 64 */
        CAN2_RX1_IRQHandler, /* 65 */
        CAN2_SCE_IRQHandler, /* 66 */
        OTG_FS_IRQHandler, /* 67 */
        DMA2_Stream5_IRQHandler, /* 68 */
        DMA2_Stream6_IRQHandler, /* 69 */
        DMA2_Stream7_IRQHandler, /* 70 */
        USART6_IRQHandler, /* 71 */
        I2C3_EV_IRQHandler, /* 72 */
        I2C3_ER_IRQHandler, /* 73 */
        OTG_HS_EP1_OUT_IRQHandler, /* 74 */
        OTG_HS_EP1_IN_IRQHandler, /* 75 */
        OTG_HS_WKUP_IRQHandler, /* 76 */
        OTG_HS_IRQHandler, /* 77 */
        DCMI_IRQHandler, /* 78 */
        CRYP_IRQHandler, /* 79 */
        HASH_RNG_IRQHandler, /* 80 */
        FPU_IRQHandler, /* 81 */
    },
};
