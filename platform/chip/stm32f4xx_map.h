// SPDX-License-Identifier: MIT
// Peripheral register blocks of the STM32F4 at their bus addresses
// (stm32f4xx_addr.h).
#ifndef KOVA_STM32F4XX_MAP_H
#define KOVA_STM32F4XX_MAP_H

// Each name turns a bus address into a typed pointer, so that a register is reached as a struct
// field. Nothing is allocated or switched on here.
#define GPIOA ((GPIO_TypeDef*)GPIOA_BASE)
#define GPIOB ((GPIO_TypeDef*)GPIOB_BASE)
#define GPIOC ((GPIO_TypeDef*)GPIOC_BASE)
#define GPIOD ((GPIO_TypeDef*)GPIOD_BASE)
#define GPIOE ((GPIO_TypeDef*)GPIOE_BASE)
#define RCC ((RCC_TypeDef*)RCC_BASE)
// Points to the flash interface's registers, hence the base with _R_, not to the flash memory
// itself.
#define FLASH ((FLASH_TypeDef*)FLASH_R_BASE)
#define PWR ((PWR_TypeDef*)PWR_BASE)
#define TIM5 ((TIM_TypeDef*)TIM5_BASE)
#define TIM6 ((TIM_TypeDef*)TIM6_BASE)
#define SPI1 ((SPI_TypeDef*)SPI1_BASE)
#define SPI2 ((SPI_TypeDef*)SPI2_BASE)
#define SPI3 ((SPI_TypeDef*)SPI3_BASE)
#define FSMC_Bank1 ((FSMC_Bank1_TypeDef*)FSMC_Bank1_R_BASE)
#define FSMC_Bank1E ((FSMC_Bank1E_TypeDef*)FSMC_Bank1E_R_BASE)
#define NVIC ((NVIC_Type*)NVIC_BASE)
#define SCB ((SCB_Type*)SCB_BASE)

#endif
