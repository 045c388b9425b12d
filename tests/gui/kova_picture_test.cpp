// SPDX-License-Identifier: MIT
// Picture: the three modes through the simulated touch controller (push,
// push-pull, plain), the image of each state, cropping and larger
// rectangles, missing images, overlapping pictures, its place at the end
// of the touch chain, the redraw rule, and the reference screen.
#include "kova_picture.h"

#include <string>
#include <vector>

#include "kova_button.h"
#include "kova_gui_test.h"

namespace {

const uint16_t GROUND = 0x1234;  // window background, in none of the images

std::vector<std::string> calls;
const SPICTURE_t* watched = nullptr;
bool drawn_before_call = true;

// Whether the screen shows the top-left part of the image that fits into
// the picture's rectangle.
bool Shows(const SPICTURE_t* p, const ZR_Image& img) {
  const int w = p->width < img.width ? p->width : img.width;
  const int h = p->height < img.height ? p->height : img.height;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      if (sim_lcd_pixel((uint16_t)(p->xpos + x), (uint16_t)(p->ypos + y)) != img.table[y * img.width + x]) return false;
    }
  }
  return true;
}

// Callbacks record their state; the picture must already show it.
void OnPicture(bool on) {
  calls.push_back(on ? "picture on" : "picture off");
  if (watched != nullptr) drawn_before_call = drawn_before_call && Shows(watched, on ? Btn2_Image : Btn1_Image);
}
void OnOther(bool on) { calls.push_back(on ? "other on" : "other off"); }
void OnButton(bool on) { calls.push_back(on ? "button on" : "button off"); }

typedef std::vector<std::string> Calls;

class PictureTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    drawn_before_call = true;
    SWINDOW_t* win = KOVA_WindowCreateMain(1);
    KOVA_WindowSetColor(win, 0x0000, GROUND);
    pic = ButtonPicture(50, 100, 50, 48, SPICTURE_PUSH, (void*)OnPicture);
    watched = pic;
    wait_ms(10);
  }
  void TearDown() override {
    watched = nullptr;
    GuiTest::TearDown();
  }

  static SPICTURE_t* ButtonPicture(uint16_t x, uint16_t y, uint16_t w, uint16_t h, SPICTURE_MODE_t mode,
                                   void* handler) {
    SPICTURE_t* p = KOVA_PictureCreate(x, y, w, h);
    KOVA_PictureSetMode(p, mode);
    KOVA_PictureSetImage1(p, &Btn1_Image);
    KOVA_PictureSetImage2(p, &Btn2_Image);
    KOVA_PictureSetHandler(p, handler);
    return p;
  }

  bool Marked(const SPICTURE_t* p) const { return (p->status & KOVA_STATUS_REDRAW) != 0 && KOVA_PICTURE.update; }

  SPICTURE_t* pic = nullptr;
};

}  // namespace

TEST_F(PictureTest, FreshPictureHasNoImageAndDrawsNothing) {
  SPICTURE_t* p = KOVA_PictureCreate(10, 10, 60, 60);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->mode, SPICTURE_NOBTN);
  EXPECT_EQ(p->img1, nullptr);
  EXPECT_EQ(p->img2, nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 32u + 32u);
  KOVA_ReDraw();
  EXPECT_PIXELS(PixelsOf(GROUND), [] {
    PixelSet all = Rect(0, 0, 240, 320);
    for (const auto& q : Rect(50, 100, 50, 48)) all.erase(q);
    return all;
  }());
  EXPECT_FALSE(Marked(p));
}

TEST_F(PictureTest, PlainPictureShowsTheImageAndIgnoresTouches) {
  SPICTURE_t* emo = KOVA_PictureCreate(40, 160, 160, 120);
  KOVA_PictureSetImage1(emo, &Emo2_Image);
  KOVA_PictureSetHandler(emo, (void*)OnOther);
  wait_ms(1);
  EXPECT_TRUE(Shows(emo, Emo2_Image));
  tap(120, 220);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(KOVA_PictureIsAktiv(emo));
  EXPECT_TRUE(Shows(emo, Emo2_Image));
  // Offered directly, the press is not taken.
  EXPECT_FALSE(KOVA_PictureTouch(true, 120, 220, false));
  EXPECT_FALSE(KOVA_PictureTouch(false, 0, 0, false));
}

TEST_F(PictureTest, PushPictureShowsItsActiveImageWhileHeld) {
  EXPECT_TRUE(Shows(pic, Btn1_Image));
  press(70, 120);
  EXPECT_EQ(calls, Calls({"picture on"}));
  EXPECT_TRUE(Shows(pic, Btn2_Image));
  EXPECT_TRUE(KOVA_PictureIsAktiv(pic));
  wait_ms(500);  // held for several polls
  EXPECT_EQ(calls, Calls({"picture on"}));
  // Lifted: the next sample and the poll after it, within 110 ms.
  sim_touch_release();
  wait_ms(110);
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));
  EXPECT_TRUE(Shows(pic, Btn1_Image));
  EXPECT_FALSE(KOVA_PictureIsAktiv(pic));
  EXPECT_TRUE(drawn_before_call);
}

TEST_F(PictureTest, SlidingOffAPushPictureDoesNotReleaseIt) {
  press(70, 120);
  move(200, 300);
  wait_ms(300);
  EXPECT_EQ(calls, Calls({"picture on"}));
  EXPECT_TRUE(Shows(pic, Btn2_Image));
  release();
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));
  EXPECT_TRUE(Shows(pic, Btn1_Image));
}

TEST_F(PictureTest, APressThatSlidesOntoAPictureDoesNothing) {
  press(200, 300);
  move(70, 120);
  wait_ms(300);
  release();
  EXPECT_TRUE(calls.empty());
}

TEST_F(PictureTest, SetAktivOnAPushPictureLastsUntilTheNextReleasedPoll) {
  KOVA_PictureSetAktiv(pic, true);
  EXPECT_TRUE(calls.empty());  // setters call nothing
  EXPECT_TRUE(Marked(pic));
  wait_ms(60);  // one touch poll without a press
  EXPECT_EQ(calls, Calls({"picture off"}));
  EXPECT_FALSE(KOVA_PictureIsAktiv(pic));
  EXPECT_TRUE(Shows(pic, Btn1_Image));
}

TEST_F(PictureTest, PushPullPictureTogglesOncePerPress) {
  KOVA_PictureSetMode(pic, SPICTURE_PUSHPULL);
  press(70, 120);
  wait_ms(500);
  EXPECT_EQ(calls, Calls({"picture on"}));
  release();
  EXPECT_EQ(calls, Calls({"picture on"}));  // lifting calls nothing
  EXPECT_TRUE(Shows(pic, Btn2_Image));
  tap(70, 120);
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));
  EXPECT_TRUE(Shows(pic, Btn1_Image));
  EXPECT_TRUE(drawn_before_call);
}

TEST_F(PictureTest, ActivePushPullSwitchedToPushIsReleasedByTheNextReleasedPoll) {
  KOVA_PictureSetMode(pic, SPICTURE_PUSHPULL);
  tap(70, 120);
  ASSERT_TRUE(KOVA_PictureIsAktiv(pic));
  KOVA_PictureSetMode(pic, SPICTURE_PUSH);
  EXPECT_TRUE(KOVA_PictureIsAktiv(pic));  // the mode keeps the state
  wait_ms(60);
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));
  EXPECT_FALSE(KOVA_PictureIsAktiv(pic));
}

TEST_F(PictureTest, HitAreaIncludesTheRightAndBottomEdge) {
  const struct {
    uint16_t x, y;
    bool hit;
  } cases[] = {{50, 100, true}, {100, 148, true}, {101, 120, false}, {70, 149, false}, {49, 120, false}};
  for (const auto& c : cases) {
    calls.clear();
    tap(c.x, c.y);
    EXPECT_EQ(calls, c.hit ? Calls({"picture on", "picture off"}) : Calls()) << c.x << "," << c.y;
  }
}

TEST_F(PictureTest, ImagesAreCroppedToTheRectangleAndNeverScaled) {
  const struct {
    uint16_t w, h;
    ZR_Image* img;
  } cases[] = {
      {100, 100, &Btn1_Image},  // larger: only the image's 50 x 48
      {30, 20, &Emo2_Image},    // smaller: the top-left 30 x 20
      {160, 10, &Emo2_Image},   // a strip
      {200, 130, &Emo2_Image},  // clipped to the screen first: 200 wide from 30
  };
  for (const auto& c : cases) {
    sim_board_reset();
    KOVA_Init();
    SWINDOW_t* win = KOVA_WindowCreateMain(1);
    KOVA_WindowSetColor(win, 0x0000, GROUND);
    SPICTURE_t* p = KOVA_PictureCreate(30, 40, c.w, c.h);
    KOVA_PictureSetImage1(p, c.img);
    wait_ms(1);
    const int w = p->width < c.img->width ? p->width : c.img->width;
    const int h = p->height < c.img->height ? p->height : c.img->height;
    EXPECT_TRUE(Shows(p, *c.img)) << c.w << "x" << c.h;
    PixelSet ground = Rect(0, 0, 240, 320);
    for (const auto& q : Rect(30, 40, w, h)) ground.erase(q);
    EXPECT_PIXELS(PixelsOf(GROUND), ground) << c.w << "x" << c.h;  // the rest keeps what was there
  }
}

TEST_F(PictureTest, AMissingImageDrawsNothingButTheStateStillChanges) {
  KOVA_PictureSetImage2(pic, nullptr);
  KOVA_PictureSetMode(pic, SPICTURE_PUSHPULL);
  watched = nullptr;
  wait_ms(1);
  tap(70, 120);
  EXPECT_EQ(calls, Calls({"picture on"}));
  EXPECT_TRUE(KOVA_PictureIsAktiv(pic));
  EXPECT_TRUE(Shows(pic, Btn1_Image));  // nothing drawn over the old image
  KOVA_ReDraw();
  EXPECT_PIXELS(PixelsOf(GROUND), Rect(0, 0, 240, 320));  // and nothing of its own
  tap(70, 120);
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));
  EXPECT_TRUE(Shows(pic, Btn1_Image));
}

TEST_F(PictureTest, APlainPictureNeverHidesAButtonPicture) {
  // A plain picture created after `pic` and painted over it, and a button
  // picture created after the plain one, lying under it.
  SPICTURE_t* plain = KOVA_PictureCreate(40, 90, 160, 120);
  KOVA_PictureSetImage1(plain, &Emo2_Image);
  KOVA_PictureSetHandler(plain, (void*)OnOther);
  SPICTURE_t* later = ButtonPicture(120, 150, 50, 48, SPICTURE_PUSH, (void*)OnPicture);
  wait_ms(1);
  EXPECT_FALSE(Shows(pic, Btn1_Image));  // covered by the plain picture

  tap(70, 120);  // on `pic` below the plain picture
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));

  calls.clear();
  watched = later;
  tap(130, 160);  // on `later`, whose plain neighbour comes first in the registry
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));
  EXPECT_FALSE(KOVA_PictureIsAktiv(plain));
  EXPECT_TRUE(drawn_before_call);
}

TEST_F(PictureTest, OfTwoOverlappingButtonPicturesTheEarlierOneReacts) {
  SPICTURE_t* other = ButtonPicture(70, 120, 50, 48, SPICTURE_PUSHPULL, (void*)OnOther);
  wait_ms(1);
  EXPECT_TRUE(Shows(other, Btn1_Image));  // painted on top of the earlier one
  tap(80, 130);                           // on both
  EXPECT_EQ(calls, Calls({"picture on", "picture off"}));
  EXPECT_FALSE(KOVA_PictureIsAktiv(other));
  tap(110, 160);  // on the later one only
  EXPECT_EQ(calls, Calls({"picture on", "picture off", "other on"}));
}

TEST_F(PictureTest, AButtonOverAPictureTakesThePressAndThePictureGetsNothing) {
  SBUTTON_t* btn = KOVA_ButtonCreate(60, 110, 30, 20);
  KOVA_ButtonSetHandler(btn, (void*)OnButton);
  wait_ms(1);
  press(70, 120);  // on both: the button comes first in the touch chain
  move(55, 140);   // onto the picture only, still pressed
  wait_ms(200);
  release();
  EXPECT_EQ(calls, Calls({"button on", "button off"}));
  EXPECT_FALSE(KOVA_PictureIsAktiv(pic));
  // Beside the button, the picture takes its presses as before.
  tap(55, 140);
  EXPECT_EQ(calls, Calls({"button on", "button off", "picture on", "picture off"}));
}

TEST_F(PictureTest, PicturesOfAnotherWindowNeitherReactNorDraw) {
  KOVA_WindowCreateChild(2, 150, 150, 80, 80);
  wait_ms(1);
  tap(70, 120);
  EXPECT_TRUE(calls.empty());
  KOVA_PictureSetImage1(pic, &Btn2_Image);
  wait_ms(1);
  EXPECT_TRUE(Shows(pic, Btn1_Image));
}

TEST_F(PictureTest, SettersMarkOnlyOnChange) {
  KOVA_PictureSetMode(pic, SPICTURE_PUSH);
  KOVA_PictureSetImage1(pic, &Btn1_Image);
  KOVA_PictureSetImage2(pic, &Btn2_Image);
  KOVA_PictureSetAktiv(pic, false);
  KOVA_PictureSetHandler(pic, (void*)OnOther);
  EXPECT_FALSE(Marked(pic));
  EXPECT_FALSE(KOVA_PICTURE.update);
  KOVA_PictureSetImage2(pic, &Emo2_Image);
  EXPECT_TRUE(Marked(pic));
  wait_ms(1);
  KOVA_PictureSetImage1(pic, &Btn2_Image);
  EXPECT_TRUE(Marked(pic));
  wait_ms(1);
  EXPECT_TRUE(Shows(pic, Btn2_Image));
}

TEST_F(PictureTest, NullHandlesAreAccepted) {
  KOVA_PictureSetMode(nullptr, SPICTURE_PUSH);
  KOVA_PictureSetImage1(nullptr, &Btn1_Image);
  KOVA_PictureSetImage2(nullptr, &Btn2_Image);
  KOVA_PictureSetAktiv(nullptr, true);
  KOVA_PictureSetHandler(nullptr, (void*)OnOther);
  P_KOVA_PictureDraw(nullptr);
  EXPECT_FALSE(KOVA_PictureIsAktiv(nullptr));
  EXPECT_FALSE(KOVA_PICTURE.update);
}

TEST_F(PictureTest, ReferenceScreenOfTheVariants) {
  SWINDOW_t* win = KOVA_WindowCreateMain(2);  // a screen of its own, without the fixture's picture
  KOVA_WindowSetColor(win, 0x0000, GROUND);
  SPICTURE_t* emo = KOVA_PictureCreate(40, 5, 160, 120);
  KOVA_PictureSetImage1(emo, &Emo2_Image);
  SPICTURE_t* cropped = KOVA_PictureCreate(10, 135, 100, 60);
  KOVA_PictureSetImage1(cropped, &Emo2_Image);
  SPICTURE_t* normal = ButtonPicture(125, 135, 50, 48, SPICTURE_PUSH, nullptr);
  SPICTURE_t* active = ButtonPicture(180, 135, 50, 48, SPICTURE_PUSHPULL, nullptr);
  KOVA_PictureSetAktiv(active, true);
  SPICTURE_t* larger = ButtonPicture(10, 210, 100, 80, SPICTURE_PUSH, nullptr);
  SPICTURE_t* empty = KOVA_PictureCreate(125, 210, 50, 50);
  KOVA_PictureSetMode(empty, SPICTURE_PUSH);
  KOVA_ReDraw();
  EXPECT_TRUE(Shows(emo, Emo2_Image));
  EXPECT_TRUE(Shows(cropped, Emo2_Image));
  EXPECT_TRUE(Shows(normal, Btn1_Image));
  EXPECT_TRUE(Shows(active, Btn2_Image));
  EXPECT_TRUE(Shows(larger, Btn1_Image));
  EXPECT_EQ(Pixel(10 + 50, 210), GROUND);  // beside the image in the larger rectangle
  EXPECT_EQ(Pixel(150, 235), GROUND);      // the picture without image
  ExpectScreenMatches("picture");
}
