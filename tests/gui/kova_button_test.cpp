// SPDX-License-Identifier: MIT
// Button: push and push-pull behaviour through the simulated touch
// controller, the redraw rule, the flat inset and the caption placement.
#include <algorithm>
#include <vector>

#include "kova_button.h"
#include "kova_gui_test.h"

namespace {

std::vector<bool> calls;
void Record(bool aktiv) { calls.push_back(aktiv); }

class ButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    KOVA_WindowCreateMain(1);
    btn = KOVA_ButtonCreate(50, 100, 50, 25);
    KOVA_ButtonSetHandler(btn, (void*)Record);
    wait_ms(10);
  }
  SBUTTON_t* btn = nullptr;
};

}  // namespace

TEST_F(ButtonTest, PushButtonReportsPressOnceAndReleaseWhereverTheFingerLifts) {
  press(60, 110);
  wait_ms(500);  // held for several polls
  EXPECT_EQ(calls, std::vector<bool>({true}));
  EXPECT_TRUE(KOVA_ButtonIsAktiv(btn));
  move(200, 300);  // slides off before lifting
  EXPECT_EQ(calls, std::vector<bool>({true}));
  release();
  EXPECT_EQ(calls, std::vector<bool>({true, false}));
  EXPECT_FALSE(KOVA_ButtonIsAktiv(btn));
}

TEST_F(ButtonTest, PushPullTogglesOnPressesOnly) {
  KOVA_ButtonSetMode(btn, SBUTTON_PUSHPULL);
  tap(60, 110);
  EXPECT_EQ(calls, std::vector<bool>({true}));
  tap(60, 110);
  EXPECT_EQ(calls, std::vector<bool>({true, false}));
  // Switched back to push while active: the next released poll releases it.
  tap(60, 110);
  KOVA_ButtonSetMode(btn, SBUTTON_PUSH);
  wait_ms(100);
  EXPECT_EQ(calls, std::vector<bool>({true, false, true, false}));
}

TEST_F(ButtonTest, HitAreaIncludesTheRightAndBottomEdge) {
  const struct {
    uint16_t x, y;
    bool hit;
  } cases[] = {{50, 100, true}, {100, 125, true}, {101, 110, false}, {60, 126, false}, {49, 110, false}};
  for (const auto& c : cases) {
    calls.clear();
    tap(c.x, c.y);
    EXPECT_EQ(!calls.empty(), c.hit) << c.x << "," << c.y;
  }
}

TEST_F(ButtonTest, APressThatSlidesOntoTheButtonDoesNothing) {
  press(200, 300);
  move(60, 110);
  wait_ms(300);
  release();
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, SetAktivOnAPushButtonLastsUntilTheNextReleasedPoll) {
  KOVA_ButtonSetAktiv(btn, true);
  EXPECT_TRUE(calls.empty());  // setters call nothing
  wait_ms(60);
  EXPECT_EQ(calls, std::vector<bool>({false}));
  EXPECT_FALSE(KOVA_ButtonIsAktiv(btn));
}

TEST_F(ButtonTest, ActiveButtonSwapsColoursAndLowersItsFrame) {
  KOVA_ButtonSetColor(btn, 0x0000, 0x07E0);
  wait_ms(1);
  EXPECT_EQ(Pixel(52, 102), 0x07E0);  // face
  EXPECT_EQ(Pixel(50, 100), 0xFFFF);  // raised: light outer edge
  press(60, 110);
  EXPECT_EQ(Pixel(52, 102), 0x0000);  // face in the frame colour
  EXPECT_EQ(Pixel(50, 100), 0x0000);  // lowered: dark outer edge
  release();
}

TEST_F(ButtonTest, SettersRedrawOnlyOnChangeAndOnlyThatButton) {
  SBUTTON_t* other = KOVA_ButtonCreate(150, 100, 50, 25);
  wait_ms(1);
  char text[] = "AB";
  KOVA_ButtonSetText(btn, text);
  wait_ms(1);

  // Paint over both buttons; only a real change may bring one back.
  KOVA_ScreenDrawFullRect(0, 90, 240, 50, 0x1234);
  KOVA_ButtonSetText(btn, text);  // same pointer, even with new characters
  text[0] = 'X';
  KOVA_ButtonSetColor(btn, KOVA_COL_BLACK, KOVA_COL_BACK);
  KOVA_ButtonSetFrameSize(other, 1);
  KOVA_ButtonSetStyle(other, STYLE_LOWERED);  // still 3D
  EXPECT_FALSE(KOVA_BUTTON.update);
  wait_ms(1);
  EXPECT_EQ(CountOf(0x1234), 240 * 50);

  KOVA_ButtonSetStyle(btn, STYLE_FLAT);
  EXPECT_TRUE(KOVA_BUTTON.update);
  wait_ms(1);
  EXPECT_EQ(Pixel(50, 100), KOVA_COL_BLACK);          // btn redrawn, flat
  EXPECT_EQ(Pixel(other->xpos, other->ypos), 0x1234);  // the other one untouched
}

TEST_F(ButtonTest, FlatFrameInsetIsLimitedByWidthThenHeight) {
  SBUTTON_t* small = KOVA_ButtonCreate(10, 10, 15, 12);
  KOVA_ButtonSetStyle(small, STYLE_FLAT);
  KOVA_ButtonSetFrameSize(small, 10);
  KOVA_ButtonSetColor(small, 0xF800, 0x07E0);
  wait_ms(1);
  // Inset 6: the face would be 3 x 0 pixels, so all of it is frame colour.
  EXPECT_PIXELS(PixelsOf(0xF800), Rect(10, 10, 15, 12));
  EXPECT_EQ(CountOf(0x07E0), 0);
}

TEST_F(ButtonTest, CaptionIsCentredOnTheFace) {
  char ok[] = "OK";
  KOVA_ButtonSetText(btn, ok);
  KOVA_ButtonSetColor(btn, 0xF800, 0x07E0);
  wait_ms(1);
  std::vector<uint16_t> on_button;
  for (int y = 103; y < 122; y++) {
    for (int x = 62; x < 88; x++) on_button.push_back(Pixel(x, y));
  }
  // The same caption drawn alone at (x + 12, y + 3) on a fresh screen.
  sim_lcd_clear(0);
  KOVA_ScreenDrawString(62, 103, ok, &Arial_13x19, 0xF800, 0x07E0);
  std::vector<uint16_t> alone;
  for (int y = 103; y < 122; y++) {
    for (int x = 62; x < 88; x++) alone.push_back(Pixel(x, y));
  }
  EXPECT_EQ(on_button, alone);
  EXPECT_GT(std::count(alone.begin(), alone.end(), 0xF800), 20);
}

TEST_F(ButtonTest, NullHandlesAreAccepted) {
  KOVA_ButtonSetMode(nullptr, SBUTTON_PUSHPULL);
  KOVA_ButtonSetStyle(nullptr, STYLE_FLAT);
  KOVA_ButtonSetFrameSize(nullptr, 3);
  KOVA_ButtonSetColor(nullptr, 1, 2);
  KOVA_ButtonSetText(nullptr, nullptr);
  KOVA_ButtonSetFont(nullptr, &Arial_7x10);
  KOVA_ButtonSetAktiv(nullptr, true);
  KOVA_ButtonSetHandler(nullptr, (void*)Record);
  P_KOVA_ButtonDraw(nullptr);
  EXPECT_FALSE(KOVA_ButtonIsAktiv(nullptr));
  EXPECT_FALSE(KOVA_BUTTON.update);
}
