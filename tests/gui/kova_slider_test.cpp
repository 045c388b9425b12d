// SPDX-License-Identifier: MIT
// Slider: the geometry of track, arrows and knob in its looks and both
// directions, the sliders too small to show them, stepping by taps through
// the simulated touch controller (halves, limits, ranges at the ends of
// int32), the setters, and a radio button in front of a slider in the
// touch chain.
#include "kova_slider.h"

#include <stdint.h>

#include <vector>

#include "kova_gui_test.h"
#include "kova_radiobtn.h"

namespace {

const uint16_t RED = KOVA_COL_RED, GREEN = KOVA_COL_GREEN, BLUE = KOVA_COL_BLUE;
const uint16_t WHITE = KOVA_COL_WHITE, BLACK = KOVA_COL_BLACK;
const uint16_t LIGHT = KOVA_COL_3D_LIGHT, SHADOW = KOVA_COL_3D_SHADOW;

// Every callback value, and whether at that moment the knob was already
// drawn where `knob_at` says for the value.
std::vector<int32_t> calls;
std::vector<bool> drawn_before_call;
bool (*knob_at)(int32_t) = nullptr;

void Record(int32_t value) {
  calls.push_back(value);
  drawn_before_call.push_back(knob_at != nullptr && knob_at(value));
}

// The colours along the line that crosses a square of side s at its third
// pixel (the first line inside a 3D frame, above an arrow's triangle):
// raised frame and `inside` in 3D, else a 1-pixel border of `border`.
std::vector<uint16_t> SquareLine(uint16_t s, bool look3d, uint16_t border, uint16_t inside) {
  std::vector<uint16_t> line(s, inside);
  if (look3d) {
    line[0] = WHITE, line[1] = LIGHT, line[s - 2] = SHADOW, line[s - 1] = BLACK;
  } else {
    line[0] = line[s - 1] = border;
  }
  return line;
}

void Put(std::vector<uint16_t>* line, int at, const std::vector<uint16_t>& part) {
  for (size_t i = 0; i < part.size(); i++) (*line)[at + i] = part[i];
}

class SliderTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    drawn_before_call.clear();
    knob_at = nullptr;
    win = KOVA_WindowCreateMain(1);
  }
  // A slider with the recording callback, red frame/knob/arrows on a green
  // track, so that every part has its own colour.
  static SSLIDER_t* Make(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
    SSLIDER_t* sl = KOVA_SliderCreate(x, y, w, h);
    KOVA_SliderSetColor(sl, RED, GREEN);
    KOVA_SliderSetHandler(sl, (void*)Record);
    return sl;
  }
  // Colours along the slider's axis, `across` pixels in from its edge.
  static std::vector<uint16_t> AxisLine(const SSLIDER_t* sl, int across) {
    std::vector<uint16_t> line;
    if (sl->typ == SSLIDER_V) {
      for (int i = 0; i < sl->height; i++) line.push_back(Pixel(sl->xpos + across, sl->ypos + i));
    } else {
      for (int i = 0; i < sl->width; i++) line.push_back(Pixel(sl->xpos + i, sl->ypos + across));
    }
    return line;
  }
  // Pixel at (along, across) from the slider's corner in its own axes.
  static uint16_t At(const SSLIDER_t* sl, int along, int across) {
    return sl->typ == SSLIDER_V ? Pixel(sl->xpos + across, sl->ypos + along)
                                : Pixel(sl->xpos + along, sl->ypos + across);
  }
  SWINDOW_t* win = nullptr;
};

}  // namespace

TEST_F(SliderTest, CreateSetsTheDefaultsAndCountsItsRecord) {
  const uint32_t ram = KOVA_GetUsedRam();
  SSLIDER_t* sl = KOVA_SliderCreate(10, 20, 150, 25);
  ASSERT_NE(sl, nullptr);
  EXPECT_EQ(sl->typ, SSLIDER_H);
  EXPECT_EQ(sl->fkt_ptr, nullptr);
  EXPECT_EQ(sl->frame_size, 1);
  EXPECT_EQ(sl->col_frame, BLACK);
  EXPECT_EQ(sl->col_back, KOVA_COL_BACK);
  EXPECT_EQ(sl->min_value, 0);
  EXPECT_EQ(sl->max_value, 100);
  EXPECT_EQ(sl->akt_value, 0);
  EXPECT_EQ(sl->step_value, 10);
  EXPECT_EQ(sl->status, 0x20 | 0x40 | 0x80);  // 3D, arrows, to be drawn
  EXPECT_TRUE(KOVA_SLIDER.update);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 40);
  EXPECT_EQ(KOVA_SliderCreate(238, 0, 40, 20), nullptr);  // clipped to 2 pixels
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 40);
}

// Along the axis, at the third line across the squares: the ends of the
// slider's own frame, the two arrow buttons, the knob, and the track
// between them.
TEST_F(SliderTest, ArrowsAndKnobLieWhereTheirGeometryPutsThem) {
  const struct {
    const char* name;
    SSLIDER_TYP_t typ;
    bool look3d, arrows;
    uint8_t frame;
    int32_t value;
    int s;              // side of arrows and knob
    int side;           // first line of the squares across the axis
    int arrow1, arrow2;  // along the axis, -1 without arrows
    int knob;           // along the axis
  } cases[] = {
      {"3D arrows 0", SSLIDER_H, true, true, 1, 0, 23, 1, 1, 126, 25},
      {"3D arrows 50", SSLIDER_H, true, true, 1, 50, 23, 1, 1, 126, 63},
      {"3D arrows 100", SSLIDER_H, true, true, 1, 100, 23, 1, 1, 126, 102},
      // d = 1: the squares take the full height on the outer edge; L = 73.
      {"flat frame 0", SSLIDER_H, false, true, 1, 0, 25, 0, 0, 125, 26},
      {"flat frame 50", SSLIDER_H, false, true, 1, 50, 25, 0, 0, 125, 26 + 36},
      {"flat frame 100", SSLIDER_H, false, true, 1, 100, 25, 0, 0, 125, 26 + 73},
      // d = 0: L = 150 - 75.
      {"flat bare 100", SSLIDER_H, false, true, 0, 100, 25, 0, 0, 125, 25 + 75},
      // L = 123.
      {"3D no arrows 0", SSLIDER_H, true, false, 1, 0, 23, 1, -1, -1, 2},
      {"3D no arrows 50", SSLIDER_H, true, false, 1, 50, 23, 1, -1, -1, 2 + 61},
      {"3D no arrows 100", SSLIDER_H, true, false, 1, 100, 23, 1, -1, -1, 125},
      // The same in a column: the minimum at the top.
      {"vertical 0", SSLIDER_V, true, true, 1, 0, 23, 1, 1, 126, 25},
      {"vertical 50", SSLIDER_V, true, true, 1, 50, 23, 1, 1, 126, 63},
      {"vertical 100", SSLIDER_V, true, true, 1, 100, 23, 1, 1, 126, 102},
      {"vertical flat 100", SSLIDER_V, false, true, 1, 100, 25, 0, 0, 125, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim_lcd_clear(BLUE);
    const bool v = c.typ == SSLIDER_V;
    SSLIDER_t* sl = Make(40, 60, v ? 25 : 150, v ? 150 : 25);
    KOVA_SliderSetTyp(sl, c.typ);
    KOVA_SliderSetStyle(sl, c.look3d ? STYLE_RAISED : STYLE_FLAT);
    KOVA_SliderSetArrowVisible(sl, c.arrows);
    KOVA_SliderSetFrameSize(sl, c.frame);
    KOVA_SliderSetValue(sl, c.value);
    P_KOVA_SliderDraw(sl);

    // Track and frame ends: lowered 3D frame or the flat frame colour.
    std::vector<uint16_t> expected(150, GREEN);
    if (c.look3d) {
      expected[0] = BLACK, expected[1] = SHADOW, expected[148] = LIGHT, expected[149] = WHITE;
    } else if (c.frame > 0) {
      expected[0] = expected[149] = RED;
    }
    if (c.arrow1 >= 0) {
      Put(&expected, c.arrow1, SquareLine((uint16_t)c.s, c.look3d, RED, GREEN));
      Put(&expected, c.arrow2, SquareLine((uint16_t)c.s, c.look3d, RED, GREEN));
    }
    Put(&expected, c.knob, SquareLine((uint16_t)c.s, c.look3d, RED, RED));
    EXPECT_EQ(AxisLine(sl, c.side + 2), expected);

    // The knob spans s lines across the axis, from `side` on.
    const int mid = c.knob + c.s / 2;
    EXPECT_EQ(At(sl, mid, c.side + c.s / 2), RED);
    EXPECT_NE(At(sl, mid, c.side + c.s), RED);
    if (c.side > 0) {
      EXPECT_NE(At(sl, mid, c.side - 1), RED);
    }

    // Arrow tips point outwards, 4 pixels in from the square's end; the
    // base stands 4 pixels in from the other end.
    if (c.arrow1 >= 0) {
      const int h = c.s / 2;
      EXPECT_EQ(At(sl, c.arrow1 + 4, c.side + h), RED);
      EXPECT_EQ(At(sl, c.arrow1 + 3, c.side + h), GREEN);
      EXPECT_EQ(At(sl, c.arrow1 + c.s - 4, c.side + 4), RED);
      EXPECT_EQ(At(sl, c.arrow2 + c.s - 4, c.side + h), RED);
      EXPECT_EQ(At(sl, c.arrow2 + c.s - 3, c.side + h), GREEN);
      EXPECT_EQ(At(sl, c.arrow2 + 4, c.side + c.s - 4), RED);
    }
  }
}

// When arrows and knob do not fit, only the background is drawn; one
// pixel more and the knob appears, with a track of one pixel.
TEST_F(SliderTest, ASliderTooSmallForItsPartsShowsOnlyItsBackgroundButStillSteps) {
  const struct {
    SSLIDER_TYP_t typ;
    bool look3d, arrows;
    uint16_t length;  // along the axis; 25 across
    bool parts;
  } cases[] = {
      {SSLIDER_H, true, true, 73, false},  {SSLIDER_H, true, true, 74, true},  // 3 x 23 + 2 x 2
      {SSLIDER_H, true, false, 27, false}, {SSLIDER_H, true, false, 28, true},  // 23 + 2 x 2
      {SSLIDER_H, false, true, 77, false}, {SSLIDER_H, false, true, 78, true},  // 3 x 25 + 2 x 1
      {SSLIDER_V, true, true, 73, false},  {SSLIDER_V, true, true, 74, true},
      {SSLIDER_V, false, false, 27, false}, {SSLIDER_V, false, false, 28, true},  // 25 + 2 x 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.typ == SSLIDER_V ? "V " : "H ") << c.look3d << c.arrows << " " << c.length);
    KOVA_SliderInit();
    sim_lcd_clear(BLUE);
    const bool v = c.typ == SSLIDER_V;
    SSLIDER_t* sl = Make(20, 20, v ? 25 : c.length, v ? c.length : 25);
    KOVA_SliderSetTyp(sl, c.typ);
    KOVA_SliderSetStyle(sl, c.look3d ? STYLE_LOWERED : STYLE_FLAT);
    KOVA_SliderSetArrowVisible(sl, c.arrows);
    KOVA_SliderSetValue(sl, 100);
    P_KOVA_SliderDraw(sl);
    const int d = c.look3d ? 2 : 1;
    const PixelSet inside = Rect(20 + d, 20 + d, sl->width - 2 * d, sl->height - 2 * d);
    if (!c.parts) {
      EXPECT_PIXELS(PixelsOf(GREEN), inside);
      if (!c.look3d) {
        EXPECT_EQ(CountOf(RED), 2 * (sl->width + sl->height) - 4);  // the frame alone
      }
      // A tap on the first half still lowers the value, and the redraw
      // shows the background alone again.
      calls.clear();
      tap(24, 24);
      EXPECT_EQ(calls, std::vector<int32_t>({90}));
      EXPECT_PIXELS(PixelsOf(GREEN), inside);
    } else {
      // The knob at the far end of a one-pixel track: one step from its
      // start for value 100.
      const int s = c.look3d ? 23 : 25;
      const int knob = d + (c.arrows ? s : 0) + 1;
      EXPECT_EQ(At(sl, knob + s / 2, d + s / 2 - 1), RED);
      EXPECT_EQ(At(sl, knob - 1, d + s / 2 - 1), GREEN);
    }
  }
}

TEST_F(SliderTest, TenTapsOfTenReachTheMaximumAndTheEleventhIsTakenSilently) {
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  wait_ms(1);
  // Knob starts (x + 25 + offset, L = 77) for the values the taps reach.
  knob_at = [](int32_t value) {
    static const int start[] = {25, 32, 40, 48, 55, 63, 71, 78, 86, 94, 102};
    const int k = 40 + start[value / 10];
    return Pixel(k, 103) == WHITE && Pixel(k + 2, 103) == RED && Pixel(k - 1, 103) == GREEN;
  };
  for (int i = 0; i < 10; i++) tap(180, 110);
  EXPECT_EQ(calls, std::vector<int32_t>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(drawn_before_call, std::vector<bool>(10, true));
  EXPECT_EQ(KOVA_SliderGetValue(sl), 100);

  KOVA_ScreenDrawFullRect(40, 100, 150, 25, BLUE);
  tap(180, 110);
  EXPECT_EQ(calls.size(), 10u);
  EXPECT_EQ(CountOf(BLUE), 150 * 25);  // not redrawn
  EXPECT_TRUE(KOVA_SliderTouch(true, 180, 110, false));  // yet taken
  EXPECT_FALSE(KOVA_SliderTouch(false, 0, 0, false));
  EXPECT_EQ(CountOf(BLUE), 150 * 25);

  // Down again to the minimum, where a tap on the left half is taken silently.
  KOVA_SliderSetValue(sl, 10);
  wait_ms(1);
  tap(50, 110);
  tap(50, 110);
  EXPECT_EQ(calls.back(), 0);
  EXPECT_EQ(calls.size(), 11u);
}

TEST_F(SliderTest, AStepThatPassesALimitStopsAtIt) {
  const struct {
    uint16_t step;
    int32_t min, max, start;
    bool up;
    std::vector<int32_t> values;  // reported by five taps
  } cases[] = {
      {30, 0, 100, 0, true, {30, 60, 90, 100}},
      {30, 0, 100, 100, false, {70, 40, 10, 0}},
      {40, -50, 50, -50, true, {-10, 30, 50}},
      {65535, INT32_MIN, INT32_MAX, INT32_MAX - 10, true, {INT32_MAX}},
      {65535, INT32_MIN, INT32_MAX, INT32_MIN + 10, false, {INT32_MIN}},
      {65535, INT32_MIN, INT32_MAX, INT32_MIN + 10, true, {INT32_MIN + 65545, INT32_MIN + 131080, INT32_MIN + 196615,
                                                           INT32_MIN + 262150, INT32_MIN + 327685}},
      {65535, INT32_MAX - 100000, INT32_MAX, INT32_MAX - 100000, true, {INT32_MAX - 34465, INT32_MAX}},
  };
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " from " << c.start);
    KOVA_SliderSetMinMax(sl, c.min, c.max);
    KOVA_SliderSetStep(sl, c.step);
    KOVA_SliderSetValue(sl, c.start);
    calls.clear();
    for (int i = 0; i < 5; i++) tap(c.up ? 180 : 50, 110);
    EXPECT_EQ(calls, c.values);
  }
}

TEST_F(SliderTest, TheMiddleBelongsToTheLowerHalf) {
  SSLIDER_t* h = Make(40, 60, 150, 25);   // middle column 40 + 75
  SSLIDER_t* v = Make(200, 100, 25, 150);  // middle row 100 + 75
  KOVA_SliderSetTyp(v, SSLIDER_V);
  const struct {
    SSLIDER_t* sl;
    uint16_t x, y;
    int32_t value;
  } cases[] = {
      {h, 115, 70, 40},  {h, 116, 70, 60},  {h, 40, 84, 40},    {h, 190, 85, 60},  // edges included
      {v, 210, 175, 40}, {v, 210, 176, 60}, {v, 224, 100, 40}, {v, 225, 250, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    uint16_t rx, ry;
    ASSERT_TRUE(sim_panel_raw_for_pixel(c.x, c.y, &rx, &ry));  // the panel can hit exactly this pixel
    KOVA_SliderSetValue(c.sl, 50);
    calls.clear();
    tap(c.x, c.y);
    EXPECT_EQ(calls, std::vector<int32_t>({c.value}));
    EXPECT_EQ(KOVA_SliderGetValue(c.sl), c.value);
  }
}

TEST_F(SliderTest, AHeldFingerStepsOnce) {
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  press(180, 110);
  wait_ms(600);  // several polls
  move(50, 110);  // onto the other half
  wait_ms(300);
  release();
  EXPECT_EQ(calls, std::vector<int32_t>({10}));
  EXPECT_EQ(KOVA_SliderGetValue(sl), 10);
}

TEST_F(SliderTest, ARangeAsWideAsInt32PlacesTheKnobByItsShare) {
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  KOVA_SliderSetMinMax(sl, INT32_MIN, INT32_MAX);
  // (77 / 4294967295) x (value - INT32_MIN), the span rounded to 2^32.
  const struct {
    int32_t value;
    int knob;
  } cases[] = {{INT32_MIN, 25}, {0, 25 + 38}, {INT32_MAX, 102}, {INT32_MIN + 65535, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    KOVA_SliderSetValue(sl, c.value);
    P_KOVA_SliderDraw(sl);
    EXPECT_EQ(Pixel(40 + c.knob, 103), WHITE);
    EXPECT_EQ(Pixel(40 + c.knob + 2, 103), RED);
    EXPECT_EQ(Pixel(40 + c.knob - 1, 103), GREEN);
  }
}

TEST_F(SliderTest, SettersStoreValidValuesAndMarkOnlyChanges) {
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  wait_ms(1);
  KOVA_SliderSetValue(sl, 10);
  wait_ms(1);
  ASSERT_FALSE(KOVA_SLIDER.update);

  // Calls that change nothing mark nothing.
  KOVA_SliderSetMinMax(sl, 50, 50);
  KOVA_SliderSetMinMax(sl, 60, 40);
  KOVA_SliderSetMinMax(sl, 0, 100);
  KOVA_SliderSetValue(sl, 10);
  KOVA_SliderSetStep(sl, 10);
  KOVA_SliderSetTyp(sl, SSLIDER_H);
  KOVA_SliderSetStyle(sl, STYLE_LOWERED);  // still 3D
  KOVA_SliderSetArrowVisible(sl, true);
  KOVA_SliderSetFrameSize(sl, 1);
  KOVA_SliderSetColor(sl, RED, GREEN);
  EXPECT_FALSE(KOVA_SLIDER.update);
  EXPECT_EQ(sl->status & 0x80, 0);
  EXPECT_EQ(sl->min_value, 0);
  EXPECT_EQ(sl->max_value, 100);

  KOVA_SliderSetStep(sl, 0);
  EXPECT_EQ(sl->step_value, 1);
  EXPECT_TRUE(KOVA_SLIDER.update);
  wait_ms(1);

  KOVA_SliderSetMinMax(sl, 20, 50);
  EXPECT_EQ(sl->min_value, 20);
  EXPECT_EQ(sl->max_value, 50);
  EXPECT_EQ(KOVA_SliderGetValue(sl), 20);
  EXPECT_TRUE(KOVA_SLIDER.update);
  EXPECT_NE(sl->status & 0x80, 0);
  wait_ms(1);

  KOVA_SliderSetMinMax(sl, 0, 100);
  KOVA_SliderSetValue(sl, 500);
  EXPECT_EQ(KOVA_SliderGetValue(sl), 100);
  KOVA_SliderSetValue(sl, -500);
  EXPECT_EQ(KOVA_SliderGetValue(sl), 0);
  KOVA_SliderSetStyle(sl, STYLE_FLAT);
  KOVA_SliderSetArrowVisible(sl, false);
  EXPECT_EQ(sl->status, 0x80);
  wait_ms(1);
  EXPECT_TRUE(calls.empty());  // setters call nothing
  EXPECT_EQ(sl->status, 0x00);
}

TEST_F(SliderTest, ASetterChangeIsDrawnByTheNextUpdateOnly) {
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  wait_ms(1);
  KOVA_ScreenDrawFullRect(40, 100, 150, 25, BLUE);
  KOVA_SliderSetValue(sl, 100);
  EXPECT_EQ(CountOf(BLUE), 150 * 25);  // nothing drawn yet
  wait_ms(1);
  EXPECT_EQ(CountOf(BLUE), 0);
  EXPECT_EQ(Pixel(40 + 102 + 2, 103), RED);  // knob at the far end
}

TEST_F(SliderTest, AnUnknownTypShowsTheBackgroundAndIgnoresTaps) {
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  KOVA_SliderSetTyp(sl, (SSLIDER_TYP_t)7);
  KOVA_SliderSetValue(sl, 50);
  wait_ms(1);
  EXPECT_PIXELS(PixelsOf(GREEN), Rect(42, 102, 146, 21));
  EXPECT_EQ(CountOf(RED), 0);
  EXPECT_TRUE(KOVA_SliderTouch(true, 180, 110, false));
  EXPECT_FALSE(KOVA_SliderTouch(false, 0, 0, false));
  EXPECT_EQ(KOVA_SliderGetValue(sl), 50);
  EXPECT_TRUE(calls.empty());
}

// The radio button comes before the slider in the touch chain: where it
// lies in front of a slider it takes the press, and the slider, blocked,
// does not step. Beside it the slider steps as usual.
TEST_F(SliderTest, ARadioButtonInFrontTakesThePressFromTheSlider) {
  SSLIDER_t* sl = Make(40, 100, 150, 25);
  SRBTN_t* rb = KOVA_RadioButtonCreate(150, 100, 25);
  wait_ms(1);
  tap(162, 112);
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(rb));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(KOVA_SliderGetValue(sl), 0);
  tap(180, 110);
  EXPECT_EQ(calls, std::vector<int32_t>({10}));
}

TEST_F(SliderTest, OnlySlidersOfTheActiveWindowAreDrawnAndTouched) {
  SSLIDER_t* a = Make(40, 100, 150, 25);
  KOVA_WindowCreateMain(2);
  SSLIDER_t* b = Make(40, 100, 150, 25);
  wait_ms(1);
  tap(180, 110);
  EXPECT_EQ(KOVA_SliderGetValue(a), 0);
  EXPECT_EQ(KOVA_SliderGetValue(b), 10);
  KOVA_WindowShow(1);
  wait_ms(1);
  tap(180, 110);
  EXPECT_EQ(KOVA_SliderGetValue(a), 10);
  EXPECT_EQ(KOVA_SliderGetValue(b), 10);
}

TEST_F(SliderTest, NullHandlesAreAccepted) {
  KOVA_SliderSetTyp(nullptr, SSLIDER_V);
  KOVA_SliderSetStyle(nullptr, STYLE_FLAT);
  KOVA_SliderSetArrowVisible(nullptr, false);
  KOVA_SliderSetFrameSize(nullptr, 3);
  KOVA_SliderSetColor(nullptr, 1, 2);
  KOVA_SliderSetMinMax(nullptr, 1, 2);
  KOVA_SliderSetStep(nullptr, 3);
  KOVA_SliderSetValue(nullptr, 4);
  KOVA_SliderSetHandler(nullptr, (void*)Record);
  P_KOVA_SliderDraw(nullptr);
  EXPECT_EQ(KOVA_SliderGetValue(nullptr), 0);
  EXPECT_FALSE(KOVA_SLIDER.update);
}

// Side by side: 3D with arrows at 0, 50 and 100; flat with a frame and
// arrows; 3D without arrows; flat without frame or arrows; a vertical one;
// and one too short for its arrows and knob, which shows only its track.
TEST_F(SliderTest, VariantsMatchTheReviewedScreen) {
  KOVA_WindowSetColor(win, BLACK, WHITE);
  const struct {
    uint16_t x, y, w, h;
    SSLIDER_TYP_t typ;
    STYLE_TYP_t style;
    bool arrows;
    uint8_t frame;
    int32_t value;
  } variants[] = {
      {10, 10, 150, 25, SSLIDER_H, STYLE_RAISED, true, 1, 0},
      {10, 45, 150, 25, SSLIDER_H, STYLE_RAISED, true, 1, 50},
      {10, 80, 150, 25, SSLIDER_H, STYLE_RAISED, true, 1, 100},
      {10, 115, 150, 25, SSLIDER_H, STYLE_FLAT, true, 1, 50},
      {10, 150, 150, 25, SSLIDER_H, STYLE_RAISED, false, 1, 50},
      {10, 185, 150, 25, SSLIDER_H, STYLE_FLAT, false, 0, 70},
      {190, 10, 25, 150, SSLIDER_V, STYLE_RAISED, true, 1, 30},
      {10, 220, 73, 25, SSLIDER_H, STYLE_RAISED, true, 1, 50},
  };
  for (const auto& v : variants) {
    SSLIDER_t* sl = KOVA_SliderCreate(v.x, v.y, v.w, v.h);
    KOVA_SliderSetTyp(sl, v.typ);
    KOVA_SliderSetStyle(sl, v.style);
    KOVA_SliderSetArrowVisible(sl, v.arrows);
    KOVA_SliderSetFrameSize(sl, v.frame);
    KOVA_SliderSetValue(sl, v.value);
  }
  KOVA_ReDraw();
  ExpectScreenMatches("slider");
}
