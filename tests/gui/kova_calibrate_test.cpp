// SPDX-License-Identifier: MIT
// Touch calibration screen on the simulated board with a skewed panel:
// the targets in turn, the averaged resting readings, the check tap, the
// coefficients it leaves, and taps that land within a pixel afterwards.
// The screen blocks in its own loop, so its touches come from a touch
// script played by the board's frame hook, as the simulator plays one.
#include "kova_calibrate.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "kova_button.h"
#include "kova_gui_test.h"
#include "sim_script.h"

namespace {

// Turned by 2 degrees, stretched 4 % in X and shrunk 4 % in Y, shifted:
// the fixed calibration reports a tap on (220, 18) at about (224, 35).
const sim_panel_t SKEWED = {2, 1.04f, 0.96f, 60, -40};
const sim_panel_t SKEWED_OTHER_WAY = {-3, 0.95f, 1.05f, -80, 70};

std::string At(const Touch_Pixel_t& p) { return std::to_string(p.xp) + " " + std::to_string(p.yp); }

// Script lines: the finger rests on `p` long enough for the published
// press and eight more samples, and lifts.
// The calibration screen's first paint.
const std::string START = "wait 300\n";

std::string Hold(const Touch_Pixel_t& p) { return "press " + At(p) + "\nwait 800\nrelease\nwait 200\n"; }

std::string Expect(const Touch_Pixel_t& p, uint16_t colour) {
  char hex[8];
  snprintf(hex, sizeof hex, "0x%04X", colour);
  return "expect " + At(p) + " " + hex + "\n";
}

// The ends and the middle of a crosshair.
std::string ExpectCross(const Touch_Pixel_t& p, uint16_t colour) {
  const int arm = KOVA_CAL_CROSS;
  const int ends[][2] = {{-arm, 0}, {arm, 0}, {0, -arm}, {0, arm}, {0, 0}};
  std::string s;
  for (const auto& e : ends) s += Expect(Touch_Pixel_t{(uint16_t)(p.xp + e[0]), (uint16_t)(p.yp + e[1])}, colour);
  return s;
}

const Touch_Pixel_t* const T = KOVA_CAL_TARGETS;

// The three targets and a tap on the check cross.
std::string CleanRun(void) {
  return START + Hold(T[0]) + Hold(T[1]) + Hold(T[2]) + "wait 100\ntap " + At(KOVA_CAL_CHECK) + "\n";
}

const uint32_t STUCK_MS = 5000;  // after the script: the screen should have returned long before

struct Stuck_t {};

// The script being played: the next command and the virtual time it is due.
struct Player_t {
  sim_script_t script;
  size_t next;
  uint64_t due_ms;
  bool tap_down;
};
Player_t g_player;

// Called every virtual millisecond in main-loop context; runs the commands
// that are due. Gives up (throws out of the screen's loop) when the screen
// is still waiting STUCK_MS after the last command.
void P_PlayStep(void) {
  Player_t& p = g_player;
  while (p.next < p.script.cmds.size() && sim_ms() >= p.due_ms) {
    const sim_cmd_t& c = p.script.cmds[p.next];
    if (c.kind == SIM_CMD_TAP && !p.tap_down) {
      sim_panel_press(c.x, c.y);
      p.tap_down = true;
      p.due_ms += SIM_TAP_HOLD_MS;
      continue;
    }
    if (c.kind == SIM_CMD_TAP) {
      sim_touch_release();
      p.tap_down = false;
      p.due_ms += SIM_TAP_AFTER_MS;
    } else if (c.kind == SIM_CMD_PRESS) {
      sim_panel_press(c.x, c.y);
    } else if (c.kind == SIM_CMD_MOVE) {
      sim_panel_move(c.x, c.y);
    } else if (c.kind == SIM_CMD_RELEASE) {
      sim_touch_release();
    } else if (c.kind == SIM_CMD_WAIT) {
      p.due_ms += c.ms;
    } else if (c.kind == SIM_CMD_EXPECT) {
      EXPECT_EQ(sim_lcd_pixel(c.x, c.y), c.color)
          << "script line " << c.line << ": pixel (" << c.x << ", " << c.y << ")";
    }
    p.next++;
  }
  if (p.next == p.script.cmds.size() && sim_ms() > p.due_ms + STUCK_MS) throw Stuck_t();
}

bool SameRecord(const Touch_Konstanten_t& a, const Touch_Konstanten_t& b) { return memcmp(&a, &b, sizeof a) == 0; }

int g_presses = 0;
void P_CountPress(bool aktiv) { g_presses += aktiv ? 1 : 0; }

class CalibrateTest : public GuiTest {
 protected:
  // On the board's clocks, as the application's main sets them: a display
  // on SPI runs from PCLK2, 84 MHz only after SystemInit.
  void SetUp() override {
    GuiTest::SetUp();
    SystemInit();
    sim_touch_set_panel(&SKEWED);
  }

  // Runs the calibration screen for `attempts` rounds while `text` is
  // played as a touch script; its result, false if it never returned.
  bool Run(const std::string& text, uint8_t attempts = 1) {
    std::string error;
    g_player = Player_t{sim_script_t(), 0, sim_ms(), false};
    if (!sim_script_parse("calibrate.txt", text, &g_player.script, &error)) {
      ADD_FAILURE() << error;
      return false;
    }
    sim_set_frame_hook(P_PlayStep, SIM_CYCLES_PER_MS);
    bool done = false;
    try {
      done = KOVA_CalibrateRun(attempts);
    } catch (const Stuck_t&) {
      ADD_FAILURE() << "the calibration screen still waits " << STUCK_MS << " ms after the script";
    }
    sim_set_frame_hook(nullptr, 0);
    return done;
  }

  // Pixel that the driver makes of a finger on (x, y), by its conversion.
  static Touch_Pixel_t Reported(uint16_t x, uint16_t y) {
    uint16_t rx = 0, ry = 0;
    EXPECT_TRUE(sim_panel_raw_for_pixel(x, y, &rx, &ry)) << x << "," << y;
    Touch_Kal.raw.xp = rx;
    Touch_Kal.raw.yp = ry;
    P_Touch_CalcPos();
    return Touch_Kal.temp;
  }

  // Largest distance on either axis between a pixel and where it is
  // reported, over the whole screen.
  static int WorstMiss(void) {
    int worst = 0;
    for (uint16_t y = 0; y < SIM_LCD_H; y++) {
      for (uint16_t x = 0; x < SIM_LCD_W; x++) {
        const Touch_Pixel_t p = Reported(x, y);
        worst = std::max(worst, std::max(abs(p.xp - x), abs(p.yp - y)));
      }
    }
    return worst;
  }

  // A tap on the middle of a 40 x 16 button at the top right, where the
  // skewed panel is farthest off; whether the button took it.
  bool TapHitsTheSmallButton(void) {
    KOVA_WindowCreateMain(1);
    SBUTTON_t* b = KOVA_ButtonCreate(200, 10, 40, 16);
    KOVA_ButtonSetHandler(b, (void*)P_CountPress);
    KOVA_WindowShow(1);
    wait_ms(100);
    g_presses = 0;
    tap(220, 18);
    return g_presses == 1;
  }
};

}  // namespace

TEST_F(CalibrateTest, SkewedPanelMissesWithTheFixedCalibration) {
  EXPECT_GT(WorstMiss(), 10);
  EXPECT_FALSE(TapHitsTheSmallButton());
}

TEST_F(CalibrateTest, AfterTheScreenTapsLandWithinAPixelOverTheWholeScreen) {
  const struct {
    const sim_panel_t* panel;
    uint16_t jitter;  // raw units of noise on every conversion while the screen runs
  } cases[] = {{&SKEWED, 0}, {&SKEWED_OTHER_WAY, 0}, {&SKEWED, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "panel turned " << c.panel->skew_deg << " degrees, jitter " << c.jitter);
    ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
    sim_touch_set_panel(c.panel);
    sim_touch_jitter(c.jitter, 12345);
    ASSERT_TRUE(Run(CleanRun()));
    sim_touch_jitter(0, 0);
    EXPECT_LE(WorstMiss(), 1);
    // Taps through the driver and the core, at the corners and the middle.
    const Touch_Pixel_t taps[] = {{0, 0}, {239, 0}, {0, 319}, {239, 319}, {120, 160}, {57, 233}};
    for (const Touch_Pixel_t& t : taps) {
      SCOPED_TRACE(::testing::Message() << "tap " << t.xp << "," << t.yp);
      press(t.xp, t.yp);
      EXPECT_TRUE(KOVA.touch.pressed);
      EXPECT_LE(abs(KOVA.touch.xp - t.xp), 1);
      EXPECT_LE(abs(KOVA.touch.yp - t.yp), 1);
      release();
    }
  }
  // The button that the skewed panel missed.
  EXPECT_TRUE(TapHitsTheSmallButton());
}

TEST_F(CalibrateTest, ScreenShowsTheTargetsInTurnThenTheCheckCross) {
  const std::string script =
      START + ExpectCross(T[0], KOVA_COL_RED) + Expect(T[1], KOVA_COL_WHITE) + Hold(T[0]) +
      ExpectCross(T[0], KOVA_COL_GREEN) + ExpectCross(T[1], KOVA_COL_RED) + Expect(T[2], KOVA_COL_WHITE) + Hold(T[1]) +
      ExpectCross(T[1], KOVA_COL_GREEN) + ExpectCross(T[2], KOVA_COL_RED) + Hold(T[2]) + "wait 100\n" +
      ExpectCross(KOVA_CAL_CHECK, KOVA_COL_BLUE) + Expect(T[0], KOVA_COL_WHITE) + Expect(T[1], KOVA_COL_WHITE) +
      Expect(T[2], KOVA_COL_WHITE) + "tap " + At(KOVA_CAL_CHECK) + "\n";
  EXPECT_TRUE(Run(script));
  EXPECT_TRUE(ShowsText(35, 60, "Touch calibration", &Arial_10x15, KOVA_COL_BLACK, KOVA_COL_WHITE));
  EXPECT_TRUE(ShowsText(30, 100, "Tap the blue cross", &Arial_10x15, KOVA_COL_BLACK, KOVA_COL_WHITE));
}

TEST_F(CalibrateTest, MissedCheckTapPutsThePreviousCoefficientsBack) {
  const std::string missed = START + Hold(T[0]) + Hold(T[1]) + Hold(T[2]) +
                             "wait 100\ntap 125 160\n";  // 5 pixels beside the check cross
  EXPECT_FALSE(Run(missed));
  Touch_Konstanten_t k;
  ZR_Touch_GetCal(&k);
  EXPECT_TRUE(SameRecord(k, TOUCH_CALIBRATION));
  EXPECT_TRUE(ShowsText(50, 100, "Missed - again", &Arial_10x15, KOVA_COL_BLACK, KOVA_COL_WHITE));

  // With a second round the clean run after the message succeeds.
  EXPECT_TRUE(Run(missed + "wait " + std::to_string(KOVA_CAL_MESSAGE_MS) + "\n" + CleanRun(), 2));
  ZR_Touch_GetCal(&k);
  EXPECT_FALSE(SameRecord(k, TOUCH_CALIBRATION));
  EXPECT_LE(WorstMiss(), 1);
}

TEST_F(CalibrateTest, CheckTapWithinTheToleranceIsAccepted) {
  // 3 pixels off on both axes.
  EXPECT_TRUE(Run(START + Hold(T[0]) + Hold(T[1]) + Hold(T[2]) + "wait 100\ntap 123 157\n"));
}

TEST_F(CalibrateTest, TargetsTakenAtOneSpotAreRefused) {
  const std::string one_spot = START + Hold(KOVA_CAL_CHECK) + Hold(KOVA_CAL_CHECK) + Hold(KOVA_CAL_CHECK);
  EXPECT_FALSE(Run(one_spot));
  Touch_Konstanten_t k;
  ZR_Touch_GetCal(&k);
  EXPECT_TRUE(SameRecord(k, TOUCH_CALIBRATION));
  EXPECT_TRUE(ShowsText(40, 100, "Unusable - again", &Arial_10x15, KOVA_COL_BLACK, KOVA_COL_WHITE));
}

// Readings taken while the finger still slides onto the target, and those
// of a press lifted before eight resting samples (a pixel beside the
// target, within the resting distance), are not averaged: the result is
// that of the clean run.
TEST_F(CalibrateTest, OnlyTheReadingsOfAFingerAtRestAreAveraged) {
  ASSERT_TRUE(Run(CleanRun()));
  Touch_Konstanten_t clean;
  ZR_Touch_GetCal(&clean);

  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  const std::string restless =
      START +
      "press 60 70\n wait 300\n move 24 32\n wait 800\n release\n wait 200\n"  // slides onto the target
      "press 217 160\n wait 250\n release\n wait 200\n"                        // a pixel beside it, lifted too early
      "press 216 160\n wait 800\n release\n wait 200\n"
      "press 120 288\n wait 800\n release\n wait 300\n"
      "tap 120 160\n";
  ASSERT_TRUE(Run(restless));
  Touch_Konstanten_t k;
  ZR_Touch_GetCal(&k);
  EXPECT_TRUE(SameRecord(k, clean));
}

TEST_F(CalibrateTest, ActiveWindowIsRepaintedAfterwards) {
  KOVA_WindowCreateMain(1);
  KOVA_ButtonCreate(20, 200, 100, 40);
  KOVA_WindowShow(1);
  wait_ms(100);
  ASSERT_TRUE(Run(CleanRun()));
  EXPECT_EQ(Pixel(5, 5), KOVA_COL_WHITE);  // the calibration screen is still there
  wait_ms(100);
  EXPECT_EQ(Pixel(5, 5), KOVA_COL_BACK);
  EXPECT_EQ(Pixel(20, 200), KOVA_COL_WHITE);  // the button's raised frame
  EXPECT_EQ(Pixel(119, 239), KOVA_COL_BLACK);
}
