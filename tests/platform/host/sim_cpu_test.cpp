// SPDX-License-Identifier: MIT
// The board's interrupt seam with a CPU that runs handlers on its own, as
// the emulated chip does: the board chooses, the CPU enters and reports
// the return; a CPU that cannot take one now takes it when it polls; the
// time the board needs the clock charged by.
#include "sim_cpu.h"

#include <vector>

#include "kova_test.h"

namespace {

// A CPU that enters handlers and leaves them running.
struct FakeCpu {
  bool ready = true;
  std::vector<uint8_t> entered;
};
FakeCpu g_fake;

bool P_FakeReady(void) { return g_fake.ready; }
bool P_FakeEnter(uint8_t irq) {
  g_fake.entered.push_back(irq);
  return false;
}
const sim_cpu_t FAKE_CPU = {P_FakeReady, P_FakeEnter};

const uint64_t TICK_HCLK = SIM_CYCLES_PER_TICK * SIM_HCLK_PER_CYCLE;

// TIM6 as the core tick sets it up: an update every 90,000 timer cycles.
void StartTick(void) {
  RCC_APB1PeriphClockCmd(RCC_APB1Periph_TIM6, ENABLE);
  TIM_TimeBaseInitTypeDef base = {899, TIM_CounterMode_Up, 99, TIM_CKD_DIV1, 0};
  TIM_TimeBaseInit(TIM6, &base);
  TIM_ITConfig(TIM6, TIM_IT_Update, ENABLE);
  NVIC_InitTypeDef nvic = {TIM6_DAC_IRQn, 0, 0, ENABLE};
  NVIC_Init(&nvic);
  TIM_Cmd(TIM6, ENABLE);
}

void TickWithoutCpu(void) {
  sim_board_power_on();
  StartTick();
  sim_advance_ms(2);
}

class SimCpuTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    g_fake = FakeCpu{};
    sim_set_cpu(&FAKE_CPU);
  }

  static bool Active(void) { return (SIM_NVIC.IABR[TIM6_DAC_IRQn >> 5] & (1UL << (TIM6_DAC_IRQn & 31))) != 0; }
};

TEST_F(SimCpuTest, TheCpuEntersAtTheUpdateAndTheHandlerStaysActiveUntilItReturns) {
  StartTick();
  sim_spend(TICK_HCLK - 1);
  EXPECT_TRUE(g_fake.entered.empty());
  sim_spend(1);
  ASSERT_EQ(g_fake.entered.size(), 1u);
  EXPECT_EQ(g_fake.entered[0], TIM6_DAC_IRQn);
  EXPECT_TRUE(Active());
  EXPECT_EQ(sim_irq_depth(), 1u);
  // The next update finds the handler still running at equal priority.
  sim_spend(TICK_HCLK);
  EXPECT_EQ(g_fake.entered.size(), 1u);
  EXPECT_EQ(sim_irq_lost(TIM6), 1u);
  // The handler clears the flag and returns: nothing is left to take.
  TIM_ClearITPendingBit(TIM6, TIM_IT_Update);
  sim_irq_return();
  EXPECT_FALSE(Active());
  EXPECT_EQ(sim_irq_depth(), 0u);
  EXPECT_EQ(g_fake.entered.size(), 1u);
  EXPECT_EQ(sim_irq_count(TIM6), 1u);
}

TEST_F(SimCpuTest, AFlagStillSetAtTheReturnIsTakenAgainAtOnce) {
  StartTick();
  sim_spend(TICK_HCLK);
  ASSERT_EQ(g_fake.entered.size(), 1u);
  sim_irq_return();  // without clearing the flag
  EXPECT_EQ(g_fake.entered.size(), 2u);
  EXPECT_TRUE(Active());
}

TEST_F(SimCpuTest, ACpuThatIsNotReadyTakesThePendingInterruptWhenItPolls) {
  StartTick();
  g_fake.ready = false;
  sim_spend(TICK_HCLK);
  EXPECT_TRUE(g_fake.entered.empty());
  EXPECT_FALSE(Active());
  EXPECT_EQ(SIM_TIM6.SR & TIM_IT_Update, (uint32_t)TIM_IT_Update);  // still pending
  g_fake.ready = true;
  sim_irq_poll();
  EXPECT_EQ(g_fake.entered.size(), 1u);
  EXPECT_TRUE(Active());
}

TEST_F(SimCpuTest, TheNextDueTimeIsTheNextUpdateOrTheFrameHookOutsideHandlers) {
  EXPECT_EQ(sim_next_due_hclk(), UINT64_MAX);
  StartTick();
  EXPECT_EQ(sim_next_due_hclk(), TICK_HCLK);
  sim_set_frame_hook([] {}, SIM_CYCLES_PER_MS / 2);
  EXPECT_EQ(sim_next_due_hclk(), SIM_CYCLES_PER_MS);  // half a millisecond, in HCLK cycles
  sim_spend(TICK_HCLK);  // the handler is entered and runs on
  EXPECT_EQ(sim_next_due_hclk(), 2 * TICK_HCLK);  // no frame hook inside a handler
  TIM_ClearITPendingBit(TIM6, TIM_IT_Update);
  sim_irq_return();
  EXPECT_LE(sim_next_due_hclk(), sim_hclk());  // the hook it delayed is due now
}

TEST_F(SimCpuTest, IdleSkipsToTheNextUpdateAndFailsWhenNothingCouldWake) {
  EXPECT_FALSE(sim_irq_can_wake());
  EXPECT_FALSE(sim_idle());
  EXPECT_EQ(sim_hclk(), 0u);
  StartTick();
  EXPECT_TRUE(sim_irq_can_wake());
  EXPECT_TRUE(sim_idle());
  EXPECT_EQ(sim_hclk(), TICK_HCLK);
  EXPECT_EQ(g_fake.entered.size(), 1u);
}

TEST(SimCpuDeathTest, AnInterruptWithNoCpuAttachedStopsTheProgram) {
  EXPECT_DEATH(TickWithoutCpu(), "interrupt 54 fell due with no CPU attached");
}

}  // namespace
