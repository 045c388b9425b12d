// SPDX-License-Identifier: MIT
// KOVA's own peripheral layer for the STM32F4: the register blocks, record
// types and operations that the drivers and the core use.
//
// The register blocks follow the STM32F4 reference manual's register map.
// Where each block lives is decided per build by "stm32f4xx_map.h": the
// bus addresses of "stm32f4xx_addr.h" on the chip, blocks in memory in the
// simulated board.
// "kova_bus.h" (also per build) provides the accessors for the few hot
// register accesses the drivers make themselves: the two LCD bus ports, the
// GPIO bit-set/bit-reset half-registers and the busy waits.
#ifndef KOVA_STM32F4XX_H
#define KOVA_STM32F4XX_H

#include <stdint.h>

#define __IO volatile

// ---- Result and switch types ---------------------------------------------

enum FunctionalState : uint8_t { DISABLE = 0, ENABLE = 1 };
enum ErrorStatus : uint8_t { ERROR = 0, SUCCESS = 1 };
enum BitAction : uint8_t { Bit_RESET = 0, Bit_SET = 1 };
enum FlagStatus : uint8_t { RESET = 0, SET = 1 };
typedef FlagStatus ITStatus;

// ---- Register blocks -------------------------------------------------------

typedef struct {
  __IO uint32_t MODER;    // 0x00 mode, 2 bits per pin
  __IO uint32_t OTYPER;   // 0x04 output type, 1 bit per pin
  __IO uint32_t OSPEEDR;  // 0x08 output speed, 2 bits per pin
  __IO uint32_t PUPDR;    // 0x0C pull-up / pull-down, 2 bits per pin
  __IO uint32_t IDR;      // 0x10 input data
  __IO uint32_t ODR;      // 0x14 output data
  __IO uint16_t BSRRL;    // 0x18 bit set half
  __IO uint16_t BSRRH;    // 0x1A bit reset half
  __IO uint32_t LCKR;     // 0x1C
  __IO uint32_t AFR[2];   // 0x20 alternate function, 4 bits per pin
} GPIO_TypeDef;

typedef struct {
  __IO uint32_t CR;          // 0x00
  __IO uint32_t PLLCFGR;     // 0x04
  __IO uint32_t CFGR;        // 0x08
  __IO uint32_t CIR;         // 0x0C
  __IO uint32_t AHB1RSTR;    // 0x10
  __IO uint32_t AHB2RSTR;    // 0x14
  __IO uint32_t AHB3RSTR;    // 0x18
  uint32_t RESERVED0;        // 0x1C
  __IO uint32_t APB1RSTR;    // 0x20
  __IO uint32_t APB2RSTR;    // 0x24
  uint32_t RESERVED1[2];     // 0x28
  __IO uint32_t AHB1ENR;     // 0x30
  __IO uint32_t AHB2ENR;     // 0x34
  __IO uint32_t AHB3ENR;     // 0x38
  uint32_t RESERVED2;        // 0x3C
  __IO uint32_t APB1ENR;     // 0x40
  __IO uint32_t APB2ENR;     // 0x44
  uint32_t RESERVED3[2];     // 0x48
  __IO uint32_t AHB1LPENR;   // 0x50
  __IO uint32_t AHB2LPENR;   // 0x54
  __IO uint32_t AHB3LPENR;   // 0x58
  uint32_t RESERVED4;        // 0x5C
  __IO uint32_t APB1LPENR;   // 0x60
  __IO uint32_t APB2LPENR;   // 0x64
  uint32_t RESERVED5[2];     // 0x68
  __IO uint32_t BDCR;        // 0x70
  __IO uint32_t CSR;         // 0x74
  uint32_t RESERVED6[2];     // 0x78
  __IO uint32_t SSCGR;       // 0x80
  __IO uint32_t PLLI2SCFGR;  // 0x84
} RCC_TypeDef;

typedef struct {
  __IO uint32_t ACR;      // 0x00 access control: latency, caches
  __IO uint32_t KEYR;     // 0x04
  __IO uint32_t OPTKEYR;  // 0x08
  __IO uint32_t SR;       // 0x0C
  __IO uint32_t CR;       // 0x10
  __IO uint32_t OPTCR;    // 0x14
} FLASH_TypeDef;

typedef struct {
  __IO uint32_t CR;   // 0x00 VOS at bit 14
  __IO uint32_t CSR;  // 0x04
} PWR_TypeDef;

// Timers: every register is given a full word, the upper halves of the
// 16-bit ones read as zero on the chip.
typedef struct {
  __IO uint32_t CR1;    // 0x00
  __IO uint32_t CR2;    // 0x04
  __IO uint32_t SMCR;   // 0x08
  __IO uint32_t DIER;   // 0x0C
  __IO uint32_t SR;     // 0x10
  __IO uint32_t EGR;    // 0x14
  __IO uint32_t CCMR1;  // 0x18
  __IO uint32_t CCMR2;  // 0x1C
  __IO uint32_t CCER;   // 0x20
  __IO uint32_t CNT;    // 0x24
  __IO uint32_t PSC;    // 0x28
  __IO uint32_t ARR;    // 0x2C
  __IO uint32_t RCR;    // 0x30
  __IO uint32_t CCR1;   // 0x34
  __IO uint32_t CCR2;   // 0x38
  __IO uint32_t CCR3;   // 0x3C
  __IO uint32_t CCR4;   // 0x40
  __IO uint32_t BDTR;   // 0x44
  __IO uint32_t DCR;    // 0x48
  __IO uint32_t DMAR;   // 0x4C
  __IO uint32_t OR;     // 0x50
} TIM_TypeDef;

// Serial peripheral interface (SPI1..3, which double as I2S2/3): 16-bit
// registers, each given a full word like the timers' (both widths reach
// them on the chip).
typedef struct {
  __IO uint32_t CR1;      // 0x00 control: clock phase and polarity, master, baud rate, enable, frame
  __IO uint32_t CR2;      // 0x04 control: DMA, NSS output, interrupt enables
  __IO uint32_t SR;       // 0x08 status: RXNE, TXE, errors, BSY
  __IO uint32_t DR;       // 0x0C data: writes fill the transmit buffer, reads empty the receive buffer
  __IO uint32_t CRCPR;    // 0x10 CRC polynomial
  __IO uint32_t RXCRCR;   // 0x14 received-data CRC
  __IO uint32_t TXCRCR;   // 0x18 transmitted-data CRC
  __IO uint32_t I2SCFGR;  // 0x1C I2S configuration
  __IO uint32_t I2SPR;    // 0x20 I2S prescaler
} SPI_TypeDef;

// FSMC NOR/SRAM bank 1: BTCR[2n] is BCRn+1, BTCR[2n+1] is BTRn+1.
typedef struct {
  __IO uint32_t BTCR[8];
} FSMC_Bank1_TypeDef;

typedef struct {
  __IO uint32_t BWTR[7];
} FSMC_Bank1E_TypeDef;

typedef struct {
  __IO uint32_t ISER[8];        // 0x000 set enable
  uint32_t RESERVED0[24];
  __IO uint32_t ICER[8];        // 0x080 clear enable
  uint32_t RESERVED1[24];
  __IO uint32_t ISPR[8];        // 0x100 set pending
  uint32_t RESERVED2[24];
  __IO uint32_t ICPR[8];        // 0x180 clear pending
  uint32_t RESERVED3[24];
  __IO uint32_t IABR[8];        // 0x200 active
  uint32_t RESERVED4[56];
  __IO uint8_t IP[240];         // 0x300 priority, upper 4 bits used
} NVIC_Type;

typedef struct {
  __IO uint32_t CPUID;  // 0x00
  __IO uint32_t ICSR;   // 0x04
  __IO uint32_t VTOR;   // 0x08 vector table offset
  __IO uint32_t AIRCR;  // 0x0C priority grouping in bits 10..8
  __IO uint32_t SCR;    // 0x10
  __IO uint32_t CCR;    // 0x14
} SCB_Type;

#include "stm32f4xx_addr.h"
#include "stm32f4xx_map.h"

// ---- Clock controller registers (bit names of the reference manual) -----------

// RCC_CR: oscillator and PLL enables with their ready flags (the flags are
// read-only).
#define RCC_CR_HSION ((uint32_t)0x00000001)
#define RCC_CR_HSIRDY ((uint32_t)0x00000002)
#define RCC_CR_HSITRIM ((uint32_t)0x000000F8)
#define RCC_CR_HSICAL ((uint32_t)0x0000FF00)
#define RCC_CR_HSEON ((uint32_t)0x00010000)
#define RCC_CR_HSERDY ((uint32_t)0x00020000)
#define RCC_CR_HSEBYP ((uint32_t)0x00040000)
#define RCC_CR_CSSON ((uint32_t)0x00080000)
#define RCC_CR_PLLON ((uint32_t)0x01000000)
#define RCC_CR_PLLRDY ((uint32_t)0x02000000)
#define RCC_CR_PLLI2SON ((uint32_t)0x04000000)
#define RCC_CR_PLLI2SRDY ((uint32_t)0x08000000)

// RCC_PLLCFGR: f(VCO) = f(source) / PLLM x PLLN, SYSCLK = f(VCO) / PLLP,
// the 48 MHz domain f(VCO) / PLLQ. PLLP encodes 2, 4, 6, 8 as 0..3.
#define RCC_PLLCFGR_PLLM ((uint32_t)0x0000003F)
#define RCC_PLLCFGR_PLLN ((uint32_t)0x00007FC0)
#define RCC_PLLCFGR_PLLN_Pos 6
#define RCC_PLLCFGR_PLLP ((uint32_t)0x00030000)
#define RCC_PLLCFGR_PLLP_Pos 16
#define RCC_PLLCFGR_PLLSRC ((uint32_t)0x00400000)  // set: HSE, clear: HSI
#define RCC_PLLCFGR_PLLQ ((uint32_t)0x0F000000)
#define RCC_PLLCFGR_PLLQ_Pos 24
#define RCC_PLLCFGR_RESET ((uint32_t)0x24003010)   // HSI, M 16, N 192, P 2, Q 4

// RCC_CFGR: system clock switch (SW) and its status (SWS, read-only), the
// AHB prescaler (HPRE) and the two APB prescalers (PPRE1, PPRE2).
#define RCC_CFGR_SW ((uint32_t)0x00000003)
#define RCC_CFGR_SW_HSI ((uint32_t)0x00000000)
#define RCC_CFGR_SW_HSE ((uint32_t)0x00000001)
#define RCC_CFGR_SW_PLL ((uint32_t)0x00000002)
#define RCC_CFGR_SWS ((uint32_t)0x0000000C)
#define RCC_CFGR_SWS_Pos 2
#define RCC_CFGR_HPRE ((uint32_t)0x000000F0)
#define RCC_CFGR_HPRE_Pos 4
#define RCC_CFGR_HPRE_DIV1 ((uint32_t)0x00000000)
#define RCC_CFGR_PPRE1 ((uint32_t)0x00001C00)
#define RCC_CFGR_PPRE1_Pos 10
#define RCC_CFGR_PPRE1_DIV4 ((uint32_t)0x00001400)
#define RCC_CFGR_PPRE2 ((uint32_t)0x0000E000)
#define RCC_CFGR_PPRE2_Pos 13
#define RCC_CFGR_PPRE2_DIV2 ((uint32_t)0x00008000)

// FLASH_ACR: wait states (LATENCY), prefetch, instruction and data caches.
#define FLASH_ACR_LATENCY ((uint32_t)0x00000007)
#define FLASH_ACR_PRFTEN ((uint32_t)0x00000100)
#define FLASH_ACR_ICEN ((uint32_t)0x00000200)
#define FLASH_ACR_DCEN ((uint32_t)0x00000400)
#define FLASH_ACR_ICRST ((uint32_t)0x00000800)
#define FLASH_ACR_DCRST ((uint32_t)0x00001000)

// PWR_CR: regulator voltage scale, set for scale 1 (the full 168 MHz).
#define PWR_CR_VOS ((uint32_t)0x00004000)

// ---- Clock enables -----------------------------------------------------------

#define RCC_AHB1Periph_GPIOA ((uint32_t)0x01)
#define RCC_AHB1Periph_GPIOB ((uint32_t)0x02)
#define RCC_AHB1Periph_GPIOC ((uint32_t)0x04)
#define RCC_AHB1Periph_GPIOD ((uint32_t)0x08)
#define RCC_AHB1Periph_GPIOE ((uint32_t)0x10)
#define RCC_AHB3Periph_FSMC ((uint32_t)0x01)
#define RCC_APB1Periph_TIM5 ((uint32_t)0x08)
#define RCC_APB1Periph_TIM6 ((uint32_t)0x10)
#define RCC_APB1Periph_SPI2 ((uint32_t)0x00004000)
#define RCC_APB1Periph_SPI3 ((uint32_t)0x00008000)
#define RCC_APB1Periph_PWR ((uint32_t)0x10000000)
#define RCC_APB2Periph_SPI1 ((uint32_t)0x00001000)

void RCC_AHB1PeriphClockCmd(uint32_t periph, FunctionalState state);
void RCC_AHB3PeriphClockCmd(uint32_t periph, FunctionalState state);
void RCC_APB1PeriphClockCmd(uint32_t periph, FunctionalState state);
void RCC_APB2PeriphClockCmd(uint32_t periph, FunctionalState state);

// ---- GPIO ------------------------------------------------------------------

#define GPIO_Pin_0 ((uint16_t)0x0001)
#define GPIO_Pin_1 ((uint16_t)0x0002)
#define GPIO_Pin_2 ((uint16_t)0x0004)
#define GPIO_Pin_3 ((uint16_t)0x0008)
#define GPIO_Pin_4 ((uint16_t)0x0010)
#define GPIO_Pin_5 ((uint16_t)0x0020)
#define GPIO_Pin_6 ((uint16_t)0x0040)
#define GPIO_Pin_7 ((uint16_t)0x0080)
#define GPIO_Pin_8 ((uint16_t)0x0100)
#define GPIO_Pin_9 ((uint16_t)0x0200)
#define GPIO_Pin_10 ((uint16_t)0x0400)
#define GPIO_Pin_11 ((uint16_t)0x0800)
#define GPIO_Pin_12 ((uint16_t)0x1000)
#define GPIO_Pin_13 ((uint16_t)0x2000)
#define GPIO_Pin_14 ((uint16_t)0x4000)
#define GPIO_Pin_15 ((uint16_t)0x8000)

enum GPIOMode_TypeDef : uint8_t { GPIO_Mode_IN = 0, GPIO_Mode_OUT = 1, GPIO_Mode_AF = 2, GPIO_Mode_AN = 3 };
enum GPIOSpeed_TypeDef : uint8_t {
  GPIO_Speed_2MHz = 0,
  GPIO_Speed_25MHz = 1,
  GPIO_Speed_50MHz = 2,
  GPIO_Speed_100MHz = 3
};
enum GPIOOType_TypeDef : uint8_t { GPIO_OType_PP = 0, GPIO_OType_OD = 1 };
enum GPIOPuPd_TypeDef : uint8_t { GPIO_PuPd_NOPULL = 0, GPIO_PuPd_UP = 1, GPIO_PuPd_DOWN = 2 };

typedef struct {
  uint32_t GPIO_Pin;  // pin mask
  GPIOMode_TypeDef GPIO_Mode;
  GPIOSpeed_TypeDef GPIO_Speed;
  GPIOOType_TypeDef GPIO_OType;
  GPIOPuPd_TypeDef GPIO_PuPd;
} GPIO_InitTypeDef;

// Pin numbers for GPIO_PinAFConfig.
#define GPIO_PinSource0 ((uint8_t)0)
#define GPIO_PinSource1 ((uint8_t)1)
#define GPIO_PinSource2 ((uint8_t)2)
#define GPIO_PinSource3 ((uint8_t)3)
#define GPIO_PinSource4 ((uint8_t)4)
#define GPIO_PinSource5 ((uint8_t)5)
#define GPIO_PinSource6 ((uint8_t)6)
#define GPIO_PinSource7 ((uint8_t)7)
#define GPIO_PinSource8 ((uint8_t)8)
#define GPIO_PinSource9 ((uint8_t)9)
#define GPIO_PinSource10 ((uint8_t)10)
#define GPIO_PinSource11 ((uint8_t)11)
#define GPIO_PinSource12 ((uint8_t)12)
#define GPIO_PinSource13 ((uint8_t)13)
#define GPIO_PinSource14 ((uint8_t)14)
#define GPIO_PinSource15 ((uint8_t)15)

#define GPIO_AF_SPI1 ((uint8_t)5)
#define GPIO_AF_SPI2 ((uint8_t)5)
#define GPIO_AF_SPI3 ((uint8_t)6)
#define GPIO_AF_FSMC ((uint8_t)12)

// Changes mode, speed, output type and pull of the masked pins only.
void GPIO_Init(GPIO_TypeDef* port, GPIO_InitTypeDef* init);
// Routes pin `pin_source` (0..15) to alternate function `af` (0..15).
void GPIO_PinAFConfig(GPIO_TypeDef* port, uint16_t pin_source, uint8_t af);
// 1 when the input of the pin in `pin` (a one-bit mask) is high, else 0.
uint8_t GPIO_ReadInputDataBit(GPIO_TypeDef* port, uint16_t pin);

// ---- FSMC ------------------------------------------------------------------

#define FSMC_Bank1_NORSRAM1 ((uint32_t)0x0)
#define FSMC_Bank1_NORSRAM2 ((uint32_t)0x2)
#define FSMC_Bank1_NORSRAM3 ((uint32_t)0x4)
#define FSMC_Bank1_NORSRAM4 ((uint32_t)0x6)

// Field values are given as their bit patterns in the control register.
#define FSMC_DataAddressMux_Disable ((uint32_t)0x0000)
#define FSMC_DataAddressMux_Enable ((uint32_t)0x0002)
#define FSMC_MemoryType_SRAM ((uint32_t)0x0000)
#define FSMC_MemoryType_PSRAM ((uint32_t)0x0004)
#define FSMC_MemoryType_NOR ((uint32_t)0x0008)
#define FSMC_MemoryDataWidth_8b ((uint32_t)0x0000)
#define FSMC_MemoryDataWidth_16b ((uint32_t)0x0010)
#define FSMC_BurstAccessMode_Disable ((uint32_t)0x0000)
#define FSMC_BurstAccessMode_Enable ((uint32_t)0x0100)
#define FSMC_WaitSignalPolarity_Low ((uint32_t)0x0000)
#define FSMC_WaitSignalPolarity_High ((uint32_t)0x0200)
#define FSMC_WrapMode_Disable ((uint32_t)0x0000)
#define FSMC_WrapMode_Enable ((uint32_t)0x0400)
#define FSMC_WaitSignalActive_BeforeWaitState ((uint32_t)0x0000)
#define FSMC_WaitSignalActive_DuringWaitState ((uint32_t)0x0800)
#define FSMC_WriteOperation_Disable ((uint32_t)0x0000)
#define FSMC_WriteOperation_Enable ((uint32_t)0x1000)
#define FSMC_WaitSignal_Disable ((uint32_t)0x0000)
#define FSMC_WaitSignal_Enable ((uint32_t)0x2000)
#define FSMC_ExtendedMode_Disable ((uint32_t)0x0000)
#define FSMC_ExtendedMode_Enable ((uint32_t)0x4000)
#define FSMC_AsynchronousWait_Disable ((uint32_t)0x0000)
#define FSMC_AsynchronousWait_Enable ((uint32_t)0x8000)
#define FSMC_WriteBurst_Disable ((uint32_t)0x00000)
#define FSMC_WriteBurst_Enable ((uint32_t)0x80000)
#define FSMC_AccessMode_A ((uint32_t)0x00000000)
#define FSMC_AccessMode_B ((uint32_t)0x10000000)
#define FSMC_AccessMode_C ((uint32_t)0x20000000)
#define FSMC_AccessMode_D ((uint32_t)0x30000000)

// Control register bit that maps the bank onto the bus.
#define FSMC_BCR_MBKEN ((uint32_t)0x0001)

typedef struct {
  uint32_t FSMC_AddressSetupTime;      // 0..15 HCLK cycles
  uint32_t FSMC_AddressHoldTime;       // 1..15
  uint32_t FSMC_DataSetupTime;         // 1..255
  uint32_t FSMC_BusTurnAroundDuration; // 0..15
  uint32_t FSMC_CLKDivision;           // 0..15 (register value)
  uint32_t FSMC_DataLatency;           // 0..15 (register value)
  uint32_t FSMC_AccessMode;            // FSMC_AccessMode_x
} FSMC_NORSRAMTimingInitTypeDef;

typedef struct {
  uint32_t FSMC_Bank;
  uint32_t FSMC_DataAddressMux;
  uint32_t FSMC_MemoryType;
  uint32_t FSMC_MemoryDataWidth;
  uint32_t FSMC_BurstAccessMode;
  uint32_t FSMC_AsynchronousWait;
  uint32_t FSMC_WaitSignalPolarity;
  uint32_t FSMC_WrapMode;
  uint32_t FSMC_WaitSignalActive;
  uint32_t FSMC_WriteOperation;
  uint32_t FSMC_WaitSignal;
  uint32_t FSMC_ExtendedMode;
  uint32_t FSMC_WriteBurst;
  FSMC_NORSRAMTimingInitTypeDef* FSMC_ReadWriteTimingStruct;
  FSMC_NORSRAMTimingInitTypeDef* FSMC_WriteTimingStruct;  // used with extended mode only
} FSMC_NORSRAMInitTypeDef;

void FSMC_NORSRAMInit(FSMC_NORSRAMInitTypeDef* init);
void FSMC_NORSRAMCmd(uint32_t bank, FunctionalState state);

// ---- SPI -------------------------------------------------------------------
//
// The init record's fields are given as their bit patterns in CR1, so
// SPI_Init ORs them together.

// CR1
#define SPI_CR1_CPHA ((uint32_t)0x0001)      // data taken on the second clock edge
#define SPI_CR1_CPOL ((uint32_t)0x0002)      // clock idles high
#define SPI_CR1_MSTR ((uint32_t)0x0004)      // master
#define SPI_CR1_BR ((uint32_t)0x0038)        // baud rate: PCLK / 2^(BR + 1)
#define SPI_CR1_BR_Pos 3
#define SPI_CR1_SPE ((uint32_t)0x0040)       // enable
#define SPI_CR1_LSBFIRST ((uint32_t)0x0080)
#define SPI_CR1_SSI ((uint32_t)0x0100)       // internal NSS level with software NSS
#define SPI_CR1_SSM ((uint32_t)0x0200)       // software NSS
#define SPI_CR1_RXONLY ((uint32_t)0x0400)
#define SPI_CR1_DFF ((uint32_t)0x0800)       // 16-bit frames
#define SPI_CR1_CRCNEXT ((uint32_t)0x1000)
#define SPI_CR1_CRCEN ((uint32_t)0x2000)
#define SPI_CR1_BIDIOE ((uint32_t)0x4000)
#define SPI_CR1_BIDIMODE ((uint32_t)0x8000)
// I2SCFGR: I2S mode instead of SPI.
#define SPI_I2SCFGR_I2SMOD ((uint32_t)0x0800)

#define SPI_Direction_2Lines_FullDuplex ((uint16_t)0x0000)
#define SPI_Direction_2Lines_RxOnly ((uint16_t)0x0400)
#define SPI_Direction_1Line_Rx ((uint16_t)0x8000)
#define SPI_Direction_1Line_Tx ((uint16_t)0xC000)
#define SPI_Mode_Master ((uint16_t)0x0104)  // MSTR with the internal NSS high
#define SPI_Mode_Slave ((uint16_t)0x0000)
#define SPI_DataSize_16b ((uint16_t)0x0800)
#define SPI_DataSize_8b ((uint16_t)0x0000)
#define SPI_CPOL_Low ((uint16_t)0x0000)
#define SPI_CPOL_High ((uint16_t)0x0002)
#define SPI_CPHA_1Edge ((uint16_t)0x0000)
#define SPI_CPHA_2Edge ((uint16_t)0x0001)
#define SPI_NSS_Soft ((uint16_t)0x0200)
#define SPI_NSS_Hard ((uint16_t)0x0000)
#define SPI_BaudRatePrescaler_2 ((uint16_t)0x0000)
#define SPI_BaudRatePrescaler_4 ((uint16_t)0x0008)
#define SPI_BaudRatePrescaler_8 ((uint16_t)0x0010)
#define SPI_BaudRatePrescaler_16 ((uint16_t)0x0018)
#define SPI_BaudRatePrescaler_32 ((uint16_t)0x0020)
#define SPI_BaudRatePrescaler_64 ((uint16_t)0x0028)
#define SPI_BaudRatePrescaler_128 ((uint16_t)0x0030)
#define SPI_BaudRatePrescaler_256 ((uint16_t)0x0038)
#define SPI_FirstBit_MSB ((uint16_t)0x0000)
#define SPI_FirstBit_LSB ((uint16_t)0x0080)

// SR
#define SPI_I2S_FLAG_RXNE ((uint16_t)0x0001)  // receive buffer holds a frame
#define SPI_I2S_FLAG_TXE ((uint16_t)0x0002)   // transmit buffer empty
#define SPI_FLAG_CRCERR ((uint16_t)0x0010)
#define SPI_FLAG_MODF ((uint16_t)0x0020)      // mode fault: NSS went low in master mode
#define SPI_I2S_FLAG_OVR ((uint16_t)0x0040)   // a frame arrived while the receive buffer was full
#define SPI_I2S_FLAG_BSY ((uint16_t)0x0080)   // a frame is being shifted

typedef struct {
  uint16_t SPI_Direction;
  uint16_t SPI_Mode;
  uint16_t SPI_DataSize;
  uint16_t SPI_CPOL;
  uint16_t SPI_CPHA;
  uint16_t SPI_NSS;
  uint16_t SPI_BaudRatePrescaler;
  uint16_t SPI_FirstBit;
  uint16_t SPI_CRCPolynomial;
} SPI_InitTypeDef;

// Programs CR1 (with the peripheral left disabled as it was) and the CRC
// polynomial, and selects SPI rather than I2S mode. Change the frame
// format only while the peripheral is disabled.
void SPI_Init(SPI_TypeDef* spi, SPI_InitTypeDef* init);
void SPI_Cmd(SPI_TypeDef* spi, FunctionalState state);
// Puts one frame (8 or 16 bits) in the transmit buffer; send only while
// TXE is set, or the buffered frame is overwritten.
void SPI_I2S_SendData(SPI_TypeDef* spi, uint16_t data);
// Takes the received frame from the receive buffer (clears RXNE).
uint16_t SPI_I2S_ReceiveData(SPI_TypeDef* spi);
FlagStatus SPI_I2S_GetFlagStatus(SPI_TypeDef* spi, uint16_t flag);

// ---- Timers ----------------------------------------------------------------

#define TIM_CounterMode_Up ((uint16_t)0x0000)
#define TIM_CounterMode_Down ((uint16_t)0x0010)
#define TIM_CKD_DIV1 ((uint16_t)0x0000)
#define TIM_CKD_DIV2 ((uint16_t)0x0100)
#define TIM_CKD_DIV4 ((uint16_t)0x0200)
#define TIM_IT_Update ((uint16_t)0x0001)

#define TIM_CR1_CEN ((uint32_t)0x0001)
#define TIM_CR1_ARPE ((uint32_t)0x0080)
#define TIM_EGR_UG ((uint32_t)0x0001)

typedef struct {
  uint16_t TIM_Prescaler;
  uint16_t TIM_CounterMode;
  uint32_t TIM_Period;
  uint16_t TIM_ClockDivision;
  uint8_t TIM_RepetitionCounter;
} TIM_TimeBaseInitTypeDef;

void TIM_TimeBaseInit(TIM_TypeDef* tim, TIM_TimeBaseInitTypeDef* init);
void TIM_ARRPreloadConfig(TIM_TypeDef* tim, FunctionalState state);
void TIM_Cmd(TIM_TypeDef* tim, FunctionalState state);
void TIM_ITConfig(TIM_TypeDef* tim, uint16_t it, FunctionalState state);
ITStatus TIM_GetITStatus(TIM_TypeDef* tim, uint16_t it);
void TIM_ClearITPendingBit(TIM_TypeDef* tim, uint16_t it);

// ---- Interrupt controller --------------------------------------------------

enum IRQn_Type : uint8_t { TIM5_IRQn = 50, TIM6_DAC_IRQn = 54 };

typedef struct {
  uint8_t NVIC_IRQChannel;
  uint8_t NVIC_IRQChannelPreemptionPriority;
  uint8_t NVIC_IRQChannelSubPriority;
  FunctionalState NVIC_IRQChannelCmd;
} NVIC_InitTypeDef;

void NVIC_Init(NVIC_InitTypeDef* init);

// ---- Interrupt handlers defined by the drivers -------------------------------

extern "C" void TIM5_IRQHandler(void);
extern "C" void TIM6_DAC_IRQHandler(void);

// ---- Clock start-up ----------------------------------------------------------

// Sets up the clock tree (168 MHz from the 8 MHz crystal, APB1 timers at
// 84 MHz) and places the vector table; stays on the 16 MHz internal
// oscillator when the crystal does not start.
extern "C" void SystemInit(void);

#include "kova_bus.h"

#endif
