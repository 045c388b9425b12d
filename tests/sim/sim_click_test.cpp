// SPDX-License-Identifier: MIT
// The mouse as the finger: a click as short as the mouse allows reaches the
// widgets as one press and one release, however it falls between the touch
// samples; and so does each click of a quick double click.
#include "sim_click.h"

#include <gtest/gtest.h>

#include "kova_button.h"
#include "kova_gui_test.h"

namespace {

int g_downs = 0, g_ups = 0;
void OnButton(bool down) { (down ? g_downs : g_ups)++; }

void Apply(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  if (kind == SIM_CMD_RELEASE) {
    sim_touch_release();
  } else {
    sim_panel_press(x, y);
  }
}

class ClickTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    g_downs = g_ups = 0;
    KOVA_WindowCreateMain(1);
    SBUTTON_t* button = KOVA_ButtonCreate(40, 100, 160, 60);
    KOVA_ButtonSetHandler(button, (void*)OnButton);
    KOVA_WindowShow(1);
    wait_ms(100);
    sim_click_start(Apply);
    sim_set_frame_hook(sim_click_step, SIM_CYCLES_PER_MS);
  }
  // A click: down and up in the same millisecond.
  static void click(uint16_t x, uint16_t y) {
    sim_click_input(SIM_CMD_PRESS, x, y);
    sim_click_input(SIM_CMD_RELEASE, 0, 0);
  }
};

// Clicks falling at every phase of the 50 ms touch sampling.
TEST_F(ClickTest, EveryClickCountsOnce) {
  for (uint32_t phase = 0; phase < 60; phase += 7) {
    const int before = g_downs;
    wait_ms(phase);
    click(120, 130);
    wait_ms(400);
    EXPECT_EQ(g_downs, before + 1) << "phase " << phase;
    EXPECT_EQ(g_ups, g_downs);
    EXPECT_TRUE(sim_click_settled());
  }
}

// Two clicks in a row, the second before the first has been seen: both count.
TEST_F(ClickTest, DoubleClickCountsTwice) {
  click(120, 130);
  click(120, 130);
  EXPECT_FALSE(sim_click_settled());
  wait_ms(800);
  EXPECT_EQ(g_downs, 2);
  EXPECT_EQ(g_ups, 2);
  EXPECT_TRUE(sim_click_settled());
}

// Without the rule, such a click goes unseen: the fixture shows the fault.
TEST_F(ClickTest, WithoutTheRuleTheClickIsLost) {
  sim_panel_press(120, 130);
  sim_touch_release();
  wait_ms(400);
  EXPECT_EQ(g_downs, 0);
}

}  // namespace
