// SPDX-License-Identifier: MIT
// Memory map of the STM32F407 on this board: where the memories, the
// peripheral register blocks and the display's bus ports lie. The chip
// build places its register blocks at these addresses (platform/chip/
// stm32f4xx_map.h); the simulated board answers an emulated chip's loads
// and stores at them (platform/host/sim_mmio.cpp).
#ifndef KOVA_STM32F4XX_ADDR_H
#define KOVA_STM32F4XX_ADDR_H

#define FLASH_BASE ((uint32_t)0x08000000)  // main flash; the vector table sits at its start
#define FLASH_SIZE ((uint32_t)0x00100000)  // 1 MB
#define SRAM_BASE ((uint32_t)0x20000000)   // SRAM1 and SRAM2 in one block
#define SRAM_SIZE ((uint32_t)0x00020000)   // 128 KB

#define TIM5_BASE ((uint32_t)0x40000C00)
#define TIM6_BASE ((uint32_t)0x40001000)
#define SPI2_BASE ((uint32_t)0x40003800)
#define SPI3_BASE ((uint32_t)0x40003C00)
#define PWR_BASE ((uint32_t)0x40007000)
#define SPI1_BASE ((uint32_t)0x40013000)
#define GPIOA_BASE ((uint32_t)0x40020000)
#define GPIOB_BASE ((uint32_t)0x40020400)
#define GPIOC_BASE ((uint32_t)0x40020800)
#define GPIOD_BASE ((uint32_t)0x40020C00)
#define GPIOE_BASE ((uint32_t)0x40021000)
#define RCC_BASE ((uint32_t)0x40023800)
#define FLASH_R_BASE ((uint32_t)0x40023C00)  // flash interface registers
#define FSMC_Bank1_R_BASE ((uint32_t)0xA0000000)
#define FSMC_Bank1E_R_BASE ((uint32_t)0xA0000104)
#define NVIC_BASE ((uint32_t)0xE000E100)
#define SCB_BASE ((uint32_t)0xE000ED00)

// The display controller on FSMC bank 1 region 1 (16-bit bus); address
// line A19 (address bit 20) selects between its index register and its
// data register.
#define LCD_INDEX_ADDR ((uint32_t)0x60000000)
#define LCD_DATA_ADDR ((uint32_t)0x60100000)

#endif
