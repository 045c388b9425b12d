// SPDX-License-Identifier: MIT
// The simulated board keeps every peripheral register block in memory.
#ifndef KOVA_STM32F4XX_MAP_H
#define KOVA_STM32F4XX_MAP_H

// Declares the register blocks as global objects and gives their addresses the chip's peripheral
// names, so RCC->CR = x is a plain volatile store; the struct types must come first, as
// stm32f4xx.h arranges.
extern GPIO_TypeDef SIM_GPIOA, SIM_GPIOB, SIM_GPIOC, SIM_GPIOD, SIM_GPIOE;
extern RCC_TypeDef SIM_RCC;
extern FLASH_TypeDef SIM_FLASH;
extern PWR_TypeDef SIM_PWR;
extern TIM_TypeDef SIM_TIM5, SIM_TIM6;
extern SPI_TypeDef SIM_SPI1, SIM_SPI2, SIM_SPI3;
extern FSMC_Bank1_TypeDef SIM_FSMC_Bank1;
extern FSMC_Bank1E_TypeDef SIM_FSMC_Bank1E;
extern NVIC_Type SIM_NVIC;
extern SCB_Type SIM_SCB;

// Each name is an address constant, so ports can be compared in a static_assert, as
// sim_touch_pins.cpp does.
#define GPIOA (&SIM_GPIOA)
#define GPIOB (&SIM_GPIOB)
#define GPIOC (&SIM_GPIOC)
#define GPIOD (&SIM_GPIOD)
#define GPIOE (&SIM_GPIOE)
#define RCC (&SIM_RCC)
#define FLASH (&SIM_FLASH)
#define PWR (&SIM_PWR)
#define TIM5 (&SIM_TIM5)
#define TIM6 (&SIM_TIM6)
#define SPI1 (&SIM_SPI1)
#define SPI2 (&SIM_SPI2)
#define SPI3 (&SIM_SPI3)
#define FSMC_Bank1 (&SIM_FSMC_Bank1)
#define FSMC_Bank1E (&SIM_FSMC_Bank1E)
#define NVIC (&SIM_NVIC)
#define SCB (&SIM_SCB)

#endif
