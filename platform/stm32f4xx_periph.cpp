// SPDX-License-Identifier: MIT
// Register-level implementation of the peripheral layer, written from the
// STM32F4 reference manual. The same code runs on the chip and, against
// register blocks in memory, in the simulated board.
#include "stm32f4xx.h"

// ---- Clock enables -----------------------------------------------------------

static void P_SetBits(__IO uint32_t* reg, uint32_t bits, FunctionalState state) {
  if (state != DISABLE) {
    *reg |= bits;
  } else {
    *reg &= ~bits;
  }
}

void RCC_AHB1PeriphClockCmd(uint32_t periph, FunctionalState state) { P_SetBits(&RCC->AHB1ENR, periph, state); }
void RCC_AHB3PeriphClockCmd(uint32_t periph, FunctionalState state) { P_SetBits(&RCC->AHB3ENR, periph, state); }
void RCC_APB1PeriphClockCmd(uint32_t periph, FunctionalState state) { P_SetBits(&RCC->APB1ENR, periph, state); }
void RCC_APB2PeriphClockCmd(uint32_t periph, FunctionalState state) { P_SetBits(&RCC->APB2ENR, periph, state); }

// ---- GPIO ------------------------------------------------------------------

void GPIO_Init(GPIO_TypeDef* port, GPIO_InitTypeDef* init) {
  for (uint32_t pin = 0; pin < 16; pin++) {
    if ((init->GPIO_Pin & (1UL << pin)) == 0) continue;
    const uint32_t shift2 = pin * 2;
    port->MODER = (port->MODER & ~(3UL << shift2)) | ((uint32_t)(init->GPIO_Mode & 3) << shift2);
    // Speed and output type only matter for driven pins.
    if (init->GPIO_Mode == GPIO_Mode_OUT || init->GPIO_Mode == GPIO_Mode_AF) {
      port->OSPEEDR = (port->OSPEEDR & ~(3UL << shift2)) | ((uint32_t)(init->GPIO_Speed & 3) << shift2);
      port->OTYPER = (port->OTYPER & ~(1UL << pin)) | ((uint32_t)(init->GPIO_OType & 1) << pin);
    }
    port->PUPDR = (port->PUPDR & ~(3UL << shift2)) | ((uint32_t)(init->GPIO_PuPd & 3) << shift2);
  }
}

void GPIO_PinAFConfig(GPIO_TypeDef* port, uint16_t pin_source, uint8_t af) {
  const uint32_t shift = (uint32_t)(pin_source & 7) * 4;
  __IO uint32_t* afr = &port->AFR[(pin_source >> 3) & 1];
  *afr = (*afr & ~(0xFUL << shift)) | ((uint32_t)(af & 0xF) << shift);
}

uint8_t GPIO_ReadInputDataBit(GPIO_TypeDef* port, uint16_t pin) { return (port->IDR & pin) != 0 ? 1 : 0; }

// ---- FSMC ------------------------------------------------------------------

static uint32_t P_FSMC_Timing(const FSMC_NORSRAMTimingInitTypeDef* t) {
  return (t->FSMC_AddressSetupTime & 0xF) | ((t->FSMC_AddressHoldTime & 0xF) << 4) |
         ((t->FSMC_DataSetupTime & 0xFF) << 8) | ((t->FSMC_BusTurnAroundDuration & 0xF) << 16) |
         ((t->FSMC_CLKDivision & 0xF) << 20) | ((t->FSMC_DataLatency & 0xF) << 24) |
         (t->FSMC_AccessMode & 0x30000000);
}

void FSMC_NORSRAMInit(FSMC_NORSRAMInitTypeDef* init) {
  const uint32_t bank = init->FSMC_Bank & 6;
  uint32_t bcr = init->FSMC_DataAddressMux | init->FSMC_MemoryType | init->FSMC_MemoryDataWidth |
                 init->FSMC_BurstAccessMode | init->FSMC_AsynchronousWait | init->FSMC_WaitSignalPolarity |
                 init->FSMC_WrapMode | init->FSMC_WaitSignalActive | init->FSMC_WriteOperation |
                 init->FSMC_WaitSignal | init->FSMC_ExtendedMode | init->FSMC_WriteBurst;
  // NOR flash needs the flash access enable bit; the bank stays unmapped
  // (MBKEN clear) until FSMC_NORSRAMCmd.
  if (init->FSMC_MemoryType == FSMC_MemoryType_NOR) bcr |= 0x40;
  FSMC_Bank1->BTCR[bank] = bcr;
  FSMC_Bank1->BTCR[bank + 1] = P_FSMC_Timing(init->FSMC_ReadWriteTimingStruct);
  if (init->FSMC_ExtendedMode == FSMC_ExtendedMode_Enable && init->FSMC_WriteTimingStruct != nullptr) {
    FSMC_Bank1E->BWTR[bank] = P_FSMC_Timing(init->FSMC_WriteTimingStruct) & 0x3000FFFF;
  } else {
    FSMC_Bank1E->BWTR[bank] = 0x0FFFFFFF;  // reset value: write timing follows BTR
  }
}

void FSMC_NORSRAMCmd(uint32_t bank, FunctionalState state) {
  P_SetBits(&FSMC_Bank1->BTCR[bank & 6], FSMC_BCR_MBKEN, state);
}

// ---- SPI -------------------------------------------------------------------
//
// Every access goes through BOARD_Read32 / BOARD_Write32: the data register
// and the status flags act on what is being shifted, so each access is one
// volatile access of its own.

// The CR1 fields that SPI_Init owns; the enable and the CRC bits keep
// their state.
static const uint32_t SPI_CR1_INIT_FIELDS = SPI_CR1_BIDIMODE | SPI_CR1_BIDIOE | SPI_CR1_DFF | SPI_CR1_RXONLY |
                                            SPI_CR1_SSM | SPI_CR1_SSI | SPI_CR1_LSBFIRST | SPI_CR1_BR |
                                            SPI_CR1_MSTR | SPI_CR1_CPOL | SPI_CR1_CPHA;

void SPI_Init(SPI_TypeDef* spi, SPI_InitTypeDef* init) {
  const uint32_t fields = (uint32_t)init->SPI_Direction | init->SPI_Mode | init->SPI_DataSize | init->SPI_CPOL |
                          init->SPI_CPHA | init->SPI_NSS | init->SPI_BaudRatePrescaler | init->SPI_FirstBit;
  const uint32_t cr1 = BOARD_Read32(&spi->CR1);
  BOARD_Write32(&spi->CR1, (cr1 & ~SPI_CR1_INIT_FIELDS) | (fields & SPI_CR1_INIT_FIELDS));
  BOARD_Write32(&spi->I2SCFGR, BOARD_Read32(&spi->I2SCFGR) & ~SPI_I2SCFGR_I2SMOD);
  BOARD_Write32(&spi->CRCPR, init->SPI_CRCPolynomial);
}

void SPI_Cmd(SPI_TypeDef* spi, FunctionalState state) {
  const uint32_t cr1 = BOARD_Read32(&spi->CR1);
  BOARD_Write32(&spi->CR1, state != DISABLE ? cr1 | SPI_CR1_SPE : cr1 & ~SPI_CR1_SPE);
}

void SPI_I2S_SendData(SPI_TypeDef* spi, uint16_t data) { BOARD_Write32(&spi->DR, data); }

uint16_t SPI_I2S_ReceiveData(SPI_TypeDef* spi) { return (uint16_t)BOARD_Read32(&spi->DR); }

FlagStatus SPI_I2S_GetFlagStatus(SPI_TypeDef* spi, uint16_t flag) {
  return (BOARD_Read32(&spi->SR) & flag) != 0 ? SET : RESET;
}

// ---- Timers ----------------------------------------------------------------

static bool P_TIM_IsBasic(const TIM_TypeDef* tim) { return tim == TIM6; }

void TIM_TimeBaseInit(TIM_TypeDef* tim, TIM_TimeBaseInitTypeDef* init) {
  uint32_t cr1 = tim->CR1;
  if (!P_TIM_IsBasic(tim)) {
    // Direction, centre-aligned mode and clock division exist on the
    // general-purpose timers only.
    cr1 &= ~(uint32_t)(0x0070 | 0x0300);
    cr1 |= (uint32_t)(init->TIM_CounterMode & 0x0070) | (uint32_t)(init->TIM_ClockDivision & 0x0300);
  }
  tim->CR1 = cr1;
  tim->ARR = init->TIM_Period;
  tim->PSC = init->TIM_Prescaler;
  // The prescaler is buffered: an update event loads it at once. That event
  // also raises the update flag, which is cleared so that enabling the
  // update interrupt afterwards does not fire it immediately.
  tim->EGR = TIM_EGR_UG;
  BOARD_ClearFlags(&tim->SR, TIM_IT_Update);
}

void TIM_ARRPreloadConfig(TIM_TypeDef* tim, FunctionalState state) { P_SetBits(&tim->CR1, TIM_CR1_ARPE, state); }
void TIM_Cmd(TIM_TypeDef* tim, FunctionalState state) { P_SetBits(&tim->CR1, TIM_CR1_CEN, state); }
void TIM_ITConfig(TIM_TypeDef* tim, uint16_t it, FunctionalState state) { P_SetBits(&tim->DIER, it, state); }

ITStatus TIM_GetITStatus(TIM_TypeDef* tim, uint16_t it) {
  return ((tim->SR & it) != 0 && (tim->DIER & it) != 0) ? SET : RESET;
}

void TIM_ClearITPendingBit(TIM_TypeDef* tim, uint16_t it) { BOARD_ClearFlags(&tim->SR, it); }

// ---- Interrupt controller --------------------------------------------------

void NVIC_Init(NVIC_InitTypeDef* init) {
  const uint8_t ch = init->NVIC_IRQChannel;
  if (init->NVIC_IRQChannelCmd != DISABLE) {
    // Four priority bits, split between pre-emption and sub-priority by the
    // grouping in AIRCR (reset value: all four for pre-emption).
    const uint32_t group = (SCB->AIRCR >> 8) & 7;
    const uint32_t pre_bits = group <= 3 ? 4 : 7 - group;
    const uint32_t sub_bits = 4 - pre_bits;
    uint32_t prio = ((uint32_t)init->NVIC_IRQChannelPreemptionPriority << sub_bits) |
                    ((uint32_t)init->NVIC_IRQChannelSubPriority & ((1UL << sub_bits) - 1));
    NVIC->IP[ch] = (uint8_t)((prio & 0xF) << 4);
    BOARD_NVIC_Enable(ch);
  } else {
    BOARD_NVIC_Disable(ch);
  }
}
