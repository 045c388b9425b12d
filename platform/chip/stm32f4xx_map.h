// Peripheral base addresses of the STM32F4 (reference manual memory map).
#ifndef KOVA_STM32F4XX_MAP_H
#define KOVA_STM32F4XX_MAP_H

#define GPIOA ((GPIO_TypeDef*)0x40020000UL)
#define GPIOB ((GPIO_TypeDef*)0x40020400UL)
#define GPIOC ((GPIO_TypeDef*)0x40020800UL)
#define GPIOD ((GPIO_TypeDef*)0x40020C00UL)
#define GPIOE ((GPIO_TypeDef*)0x40021000UL)
#define RCC ((RCC_TypeDef*)0x40023800UL)
#define FLASH ((FLASH_TypeDef*)0x40023C00UL)
#define PWR ((PWR_TypeDef*)0x40007000UL)
#define TIM5 ((TIM_TypeDef*)0x40000C00UL)
#define TIM6 ((TIM_TypeDef*)0x40001000UL)
#define FSMC_Bank1 ((FSMC_Bank1_TypeDef*)0xA0000000UL)
#define FSMC_Bank1E ((FSMC_Bank1E_TypeDef*)0xA0000104UL)
#define NVIC ((NVIC_Type*)0xE000E100UL)
#define SCB ((SCB_Type*)0xE000ED00UL)

#endif
