// SPDX-License-Identifier: MIT
// Edit field, for both value types alike: the three layouts with their
// buttons and arrows, the early stop when the buttons do not fit, where
// the value text goes for each alignment and inset, the tap halves
// through the simulated touch controller, the redraw rule of the setters
// and the reference screen of each type.
#include "kova_edit.h"

#include <string>
#include <vector>

#include "kova_button.h"
#include "kova_floatedit.h"
#include "kova_gui_test.h"
#include "kova_intedit.h"

namespace {

const uint16_t TEXT = 0xF800;   // value text
const uint16_t ARROW = 0x001F;  // frame colour: arrows and flat frames
const uint16_t BACK = 0x07E0;   // field background
const uint16_t PAINT = 0x1234;  // laid over the screen to see what is drawn again
const uint16_t WHITE = 0xFFFF, LIGHT = 0xEF5D, GREY = 0x8410, BLACK = 0x0000;

// Callback record: the values passed, and whether the field had been
// drawn again (no PAINT left at its centre) when the callback ran.
std::vector<double> calls;
bool drawn_before_call = false;
uint16_t watch_x = 0, watch_y = 0;
void Note() { drawn_before_call = sim_lcd_pixel(watch_x, watch_y) != PAINT; }
void OnInt(int32_t v) {
  Note();
  calls.push_back(v);
}
void OnFloat(float v) {
  Note();
  calls.push_back(v);
}

// The two field types behind one interface, so that every case below runs
// for both.
struct IntEdit {
  typedef SINTEDIT_t Obj;
  static Obj* Create(uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return KOVA_IntEditCreate(x, y, w, h); }
  static KOVA_INTEDIT_t& Reg() { return KOVA_INTEDIT; }
  static constexpr uint32_t kRam = 52;
  static void SetTyp(Obj* p, uint8_t t) { KOVA_IntEditSetTyp(p, (SINTEDIT_TYP_t)t); }
  static void SetStyle(Obj* p, STYLE_TYP_t s) { KOVA_IntEditSetStyle(p, s); }
  static void SetAlign(Obj* p, uint8_t a) { KOVA_IntEditSetAlignment(p, (SINTEDIT_ALIGN_t)a); }
  static void SetArrows(Obj* p, bool v) { KOVA_IntEditSetArrowVisible(p, v); }
  static void SetFrame(Obj* p, uint8_t px) { KOVA_IntEditSetFrameSize(p, px); }
  static void SetColor(Obj* p, uint16_t c1, uint16_t c2, uint16_t c3) { KOVA_IntEditSetColor(p, c1, c2, c3); }
  static void SetFont(Obj* p, ZR_Font* f) { KOVA_IntEditSetFont(p, f); }
  static void SetNumFormat(Obj* p, uint8_t d, bool pad) { KOVA_IntEditSetNumFormat(p, d, pad); }
  static void SetHandler(Obj* p) { KOVA_IntEditSetHandler(p, (void*)OnInt); }
  static void SetMinMax(Obj* p, int lo, int hi) { KOVA_IntEditSetMinMax(p, lo, hi); }
  static void SetStep(Obj* p, int s) { KOVA_IntEditSetStep(p, (uint16_t)s); }
  static void SetValue(Obj* p, int v) { KOVA_IntEditSetValue(p, v); }
  static double Value(Obj* p) { return KOVA_IntEditGetValue(p); }
  static bool Touch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
    return KOVA_IntEditTouch(pressed, x, y, blocked);
  }
  static void Draw(Obj* p) { P_KOVA_IntEditDraw(p); }
  static const char* Reference() { return "intedit"; }
  static void SetSample(Obj* p, int32_t i, float) {
    KOVA_IntEditSetMinMax(p, -1000000, 1000000);
    KOVA_IntEditSetValue(p, i);
  }
  // Sets a value shown with `chars` characters (5 to 10) and returns its text.
  static std::string ShowChars(Obj* p, int chars) {
    const std::string text = "1" + std::string((size_t)chars - 1, '0');
    KOVA_IntEditSetMinMax(p, 0, 1000000000);
    KOVA_IntEditSetValue(p, std::stoi(text));
    return text;
  }
};

struct FloatEdit {
  typedef SFLOATEDIT_t Obj;
  static Obj* Create(uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return KOVA_FloatEditCreate(x, y, w, h); }
  static KOVA_FLOATEDIT_t& Reg() { return KOVA_FLOATEDIT; }
  static constexpr uint32_t kRam = 56;
  static void SetTyp(Obj* p, uint8_t t) { KOVA_FloatEditSetTyp(p, (SFLOATEDIT_TYP_t)t); }
  static void SetStyle(Obj* p, STYLE_TYP_t s) { KOVA_FloatEditSetStyle(p, s); }
  static void SetAlign(Obj* p, uint8_t a) { KOVA_FloatEditSetAlignment(p, (SFLOATEDIT_ALIGN_t)a); }
  static void SetArrows(Obj* p, bool v) { KOVA_FloatEditSetArrowVisible(p, v); }
  static void SetFrame(Obj* p, uint8_t px) { KOVA_FloatEditSetFrameSize(p, px); }
  static void SetColor(Obj* p, uint16_t c1, uint16_t c2, uint16_t c3) { KOVA_FloatEditSetColor(p, c1, c2, c3); }
  static void SetFont(Obj* p, ZR_Font* f) { KOVA_FloatEditSetFont(p, f); }
  static void SetNumFormat(Obj* p, uint8_t d, bool pad) { KOVA_FloatEditSetNumFormat(p, d, pad); }
  static void SetHandler(Obj* p) { KOVA_FloatEditSetHandler(p, (void*)OnFloat); }
  static void SetMinMax(Obj* p, int lo, int hi) { KOVA_FloatEditSetMinMax(p, (float)lo, (float)hi); }
  static void SetStep(Obj* p, int s) { KOVA_FloatEditSetStep(p, (float)s); }
  static void SetValue(Obj* p, int v) { KOVA_FloatEditSetValue(p, (float)v); }
  static double Value(Obj* p) { return KOVA_FloatEditGetValue(p); }
  static bool Touch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
    return KOVA_FloatEditTouch(pressed, x, y, blocked);
  }
  static void Draw(Obj* p) { P_KOVA_FloatEditDraw(p); }
  static const char* Reference() { return "floatedit"; }
  static void SetSample(Obj* p, int32_t, float f) {
    KOVA_FloatEditSetMinMax(p, -1.0e6f, 1.0e6f);
    KOVA_FloatEditSetValue(p, f);
  }
  static std::string ShowChars(Obj* p, int chars) {
    const std::string whole = "1" + std::string((size_t)chars - 5, '0');
    KOVA_FloatEditSetMinMax(p, 0.0f, 1.0e9f);
    KOVA_FloatEditSetValue(p, std::stof(whole));
    return whole + ".000";
  }
};

template <typename T>
class EditTest : public GuiTest {
 protected:
  typedef typename T::Obj Obj;

  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    drawn_before_call = false;
    KOVA_WindowCreateMain(1);
  }

  // A new field in the test colours, with the recording callback.
  Obj* Field(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
    Obj* f = T::Create(x, y, w, h);
    T::SetColor(f, TEXT, ARROW, BACK);
    T::SetHandler(f);
    return f;
  }

  // Starts every table case on a fresh library with window 1 active.
  void Fresh() {
    KOVA_Init();
    KOVA_WindowCreateMain(1);
  }

  // The text-colour pixels of `text` drawn alone at (x, y) on a clean
  // screen; the screen is left cleared.
  PixelSet Alone(uint16_t x, uint16_t y, const std::string& text) {
    sim_lcd_clear(0);
    std::string copy = text;
    KOVA_ScreenDrawString(x, y, &copy[0], &Arial_10x15, TEXT, BACK);
    PixelSet set = this->PixelsOf(TEXT);
    sim_lcd_clear(0);
    return set;
  }

  // An arrow button with its corner at (bx, by) and side s: the arrow of
  // direction `dir` inset 4 pixels (its whole base line and its apex in
  // the arrow colour, nothing where the opposite arrow has its base
  // ends), and the raised frame of the 3D look or the flat border.
  void ExpectButton(int bx, int by, int s, SSCREEN_ARROW_t dir, bool look3d) {
    const int h = s / 2, lo = 4, hi = s - 4;
    struct {
      int ax, ay, bx, by, px, py;  // base A, base B, apex, relative to the corner
    } const arrows[] = {
        {lo, hi, hi, hi, h, lo},  // up
        {lo, lo, hi, lo, h, hi},  // down
        {hi, lo, hi, hi, lo, h},  // left
        {lo, lo, lo, hi, hi, h},  // right
    };
    const auto& a = arrows[dir];
    const auto& opposite = arrows[dir ^ 1];
    for (int i = 0; i <= hi - lo; i++) {
      const int x = bx + a.ax + (a.bx - a.ax) * i / (hi - lo), y = by + a.ay + (a.by - a.ay) * i / (hi - lo);
      EXPECT_EQ(this->Pixel(x, y), ARROW) << "base at " << x << "," << y;
    }
    EXPECT_EQ(this->Pixel(bx + a.px, by + a.py), ARROW) << "apex";
    EXPECT_NE(this->Pixel(bx + opposite.ax, by + opposite.ay), ARROW) << "opposite base";
    EXPECT_NE(this->Pixel(bx + opposite.bx, by + opposite.by), ARROW) << "opposite base";
    if (look3d) {
      EXPECT_EQ(this->Pixel(bx, by), WHITE);
      EXPECT_EQ(this->Pixel(bx + 1, by + 1), LIGHT);
      EXPECT_EQ(this->Pixel(bx + s - 2, by + s - 2), GREY);
      EXPECT_EQ(this->Pixel(bx + s - 1, by + s - 1), BLACK);
    } else {
      EXPECT_EQ(this->Pixel(bx, by), ARROW);
      EXPECT_EQ(this->Pixel(bx + s - 1, by + s - 1), ARROW);
      EXPECT_EQ(this->Pixel(bx + 1, by + 1), BACK);
      EXPECT_EQ(this->Pixel(bx + s - 2, by + s - 2), BACK);
    }
  }

  // The first point counts back, the second forward, on a horizontal field
  // at (40, 100), 150 x 25.
  void TapBack() { this->tap(60, 112); }
  void TapForward() { this->tap(170, 112); }
};

typedef ::testing::Types<IntEdit, FloatEdit> EditTypes;
TYPED_TEST_SUITE(EditTest, EditTypes);

}  // namespace

TYPED_TEST(EditTest, CreateStoresTheDefaultsAndCountsItsRecord) {
  typedef TypeParam T;
  typename T::Obj* f = T::Create(40, 100, 150, 25);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->window_nr, 1);
  EXPECT_EQ(f->fkt_ptr, nullptr);
  EXPECT_EQ(f->typ, KOVA_EDIT_LAYOUT_H);
  EXPECT_EQ(f->xpos, 40);
  EXPECT_EQ(f->width, 150);
  EXPECT_EQ(f->frame_size, 1);
  EXPECT_EQ(f->col_text, 0x0000);
  EXPECT_EQ(f->col_frame, 0x0000);
  EXPECT_EQ(f->col_back, 0xD69A);
  EXPECT_EQ(f->digits, 1);
  EXPECT_EQ(f->font, &Arial_10x15);
  EXPECT_EQ(f->align, KOVA_ALIGN_CENTER);
  EXPECT_EQ(f->status, 0xD0);  // redraw, arrows, 3D
  EXPECT_TRUE(T::Reg().update);
  EXPECT_EQ(KOVA_GetUsedRam(), 20 + T::kRam);

  // In a child window at (20, 20) the coordinates are relative to it.
  KOVA_WindowCreateChild(2, 20, 20, 200, 250);
  typename T::Obj* child = T::Create(10, 170, 150, 25);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->window_nr, 2);
  EXPECT_EQ(child->xpos, 30);
  EXPECT_EQ(child->ypos, 190);
  EXPECT_EQ(KOVA_GetUsedRam(), 40 + 2 * T::kRam);
  EXPECT_EQ(T::Create(218, 0, 40, 20), nullptr);  // clipped to 2 pixels
  EXPECT_EQ(T::Create(0, 0, 30, 4), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 40 + 2 * T::kRam);
  EXPECT_EQ(T::Reg().akt_anz, 2);
  EXPECT_EQ(T::Reg().ptr[1], child);

  // Nothing without a window, and nothing while the registry is full.
  KOVA_Init();
  EXPECT_EQ(T::Create(10, 10, 150, 25), nullptr);
  KOVA_WindowCreateMain(1);
  for (int n = 0; n < 99; n++) ASSERT_NE(T::Create(10, 10, 150, 25), nullptr);
  EXPECT_EQ(T::Create(10, 10, 150, 25), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 20 + 99 * T::kRam);
}

TYPED_TEST(EditTest, TheDemoFieldHasItsButtonsAtOneAndOneHundredTwentySix) {
  typedef TypeParam T;
  this->Field(40, 100, 150, 25);
  this->wait_ms(1);
  // Lowered box: dark outer top-left, light outer bottom-right, grey inner
  // top and light inner bottom between the buttons.
  EXPECT_EQ(this->Pixel(40, 100), BLACK);
  EXPECT_EQ(this->Pixel(189, 124), WHITE);
  EXPECT_EQ(this->Pixel(115, 101), GREY);
  EXPECT_EQ(this->Pixel(115, 123), LIGHT);
  // d = 2, side 25 - 4 + 2 = 23, corners at x + 1 and x + 150 - 2 - 23 + 1.
  this->ExpectButton(41, 101, 23, SARROW_DOWN, true);
  this->ExpectButton(166, 101, 23, SARROW_UP, true);
  EXPECT_EQ(this->Pixel(40, 112), BLACK);   // the box's outer left edge stays
  EXPECT_EQ(this->Pixel(64, 112), BACK);    // just right of the left button
  EXPECT_EQ(this->Pixel(165, 112), BACK);   // just left of the right button
  EXPECT_EQ(this->Pixel(189, 112), WHITE);  // the box's outer right edge stays

  // The value 0 (int "0", float "0.000") is centred in the whole field.
  sim_lcd_clear(0);
  T::Draw(T::Reg().ptr[0]);
  const std::string shown = KOVA_WINDOW.buf;
  const PixelSet drawn = this->PixelsOf(TEXT);
  const uint16_t tw = (uint16_t)(shown.size() * 10);
  EXPECT_PIXELS(drawn, this->Alone((uint16_t)(40 + (150 - tw) / 2), 105, shown));
}

TYPED_TEST(EditTest, LayoutsPlaceTheirButtonsAndArrows) {
  typedef TypeParam T;
  const struct {
    const char* what;
    uint8_t typ;
    bool look3d;
    uint8_t frame;
    uint16_t x, y, w, h;
    int size, x1, y1, x2, y2;
    SSCREEN_ARROW_t first, second;
  } cases[] = {
      {"3D H", SINTEDIT_H, true, 1, 40, 100, 150, 25, 23, 41, 101, 166, 101, SARROW_DOWN, SARROW_UP},
      {"3D H2", SINTEDIT_H2, true, 1, 40, 100, 150, 25, 23, 41, 101, 166, 101, SARROW_LEFT, SARROW_RIGHT},
      // 40 x 120: side 40 - 4 + 2 = 38, the bottom one at y + 120 - 2 - 38 + 1.
      {"3D V", SINTEDIT_V, true, 1, 100, 60, 40, 120, 38, 101, 61, 101, 141, SARROW_UP, SARROW_DOWN},
      // Frame 3: side 25 - 6 + 2 = 21 at x + 2 and x + 150 - 3 - 21 + 1.
      {"flat 3 H", SINTEDIT_H, false, 3, 40, 100, 150, 25, 21, 42, 102, 167, 102, SARROW_DOWN, SARROW_UP},
      // A frame of 0 or 1 puts full-height buttons on the outer edge.
      {"flat 1 H", SINTEDIT_H, false, 1, 40, 100, 150, 25, 25, 40, 100, 165, 100, SARROW_DOWN, SARROW_UP},
      {"flat 0 H2", SINTEDIT_H2, false, 0, 40, 100, 150, 25, 25, 40, 100, 165, 100, SARROW_LEFT, SARROW_RIGHT},
      {"flat 5 V", SINTEDIT_V, false, 5, 100, 60, 40, 120, 32, 104, 64, 104, 144, SARROW_UP, SARROW_DOWN},
      {"flat 1 V", SINTEDIT_V, false, 1, 100, 60, 40, 120, 40, 100, 60, 100, 140, SARROW_UP, SARROW_DOWN},
      {"unknown layout as H", 7, true, 1, 40, 100, 150, 25, 23, 41, 101, 166, 101, SARROW_DOWN, SARROW_UP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    this->Fresh();
    typename T::Obj* f = this->Field(c.x, c.y, c.w, c.h);
    T::SetTyp(f, c.typ);
    T::SetStyle(f, c.look3d ? STYLE_RAISED : STYLE_FLAT);
    T::SetFrame(f, c.frame);
    this->wait_ms(1);
    this->ExpectButton(c.x1, c.y1, c.size, c.first, c.look3d);
    this->ExpectButton(c.x2, c.y2, c.size, c.second, c.look3d);
    if (c.look3d) {
      EXPECT_EQ(this->Pixel(c.x, c.y), BLACK);
      EXPECT_EQ(this->Pixel(c.x + c.w - 1, c.y + c.h - 1), WHITE);
    } else {
      EXPECT_EQ(this->Pixel(c.x, c.y), ARROW);  // the flat frame, or without one the button's border
      EXPECT_EQ(this->Pixel(c.x + c.w - 1, c.y + c.h - 1), ARROW);
    }
  }
}

TYPED_TEST(EditTest, TextPlaceFollowsAlignmentAndInset) {
  typedef TypeParam T;
  const struct {
    const char* what;
    uint16_t x, w, h;
    uint8_t typ;
    bool look3d, arrows;
    uint8_t frame;
    int chars;
    uint8_t align;
    int dx, dy;  // expected start relative to the field's corner
  } cases[] = {
      // 3D 150 x 25: d 2, buttons of 23, inset xd = 25; 50-pixel text.
      {"centre", 40, 150, 25, SINTEDIT_H, true, true, 1, 5, KOVA_ALIGN_CENTER, 50, 5},
      {"left after the button", 40, 150, 25, SINTEDIT_H, true, true, 1, 5, KOVA_ALIGN_LEFT, 25, 5},
      {"right before the button", 40, 150, 25, SINTEDIT_H2, true, true, 1, 5, KOVA_ALIGN_RIGHT, 75, 5},
      // 80 pixels in 120: wider than the 70 between the buttons, so it
      // starts over the left button, 120 - 80 - 25 = 15.
      {"right over the left button", 40, 120, 25, SINTEDIT_H, true, true, 1, 8, KOVA_ALIGN_RIGHT, 15, 5},
      // 100 pixels in 120: free room 20, less than the inset 25. The start
      // would be 5 left of the field; it is the field's corner instead.
      {"right nearly as wide", 40, 120, 25, SINTEDIT_H, true, true, 1, 10, KOVA_ALIGN_RIGHT, 0, 5},
      {"right nearly as wide at column 0", 0, 120, 25, SINTEDIT_H, true, true, 1, 10, KOVA_ALIGN_RIGHT, 0, 5},
      {"centre nearly as wide", 40, 120, 25, SINTEDIT_H, true, true, 1, 10, KOVA_ALIGN_CENTER, 10, 5},
      {"left nearly as wide", 40, 120, 25, SINTEDIT_H, true, true, 1, 10, KOVA_ALIGN_LEFT, 25, 5},
      // As wide as the field or wider: from the corner, whatever the alignment.
      {"right as wide", 40, 90, 25, SINTEDIT_H, true, true, 1, 9, KOVA_ALIGN_RIGHT, 0, 5},
      {"centre too wide", 40, 90, 25, SINTEDIT_H, true, true, 1, 10, KOVA_ALIGN_CENTER, 0, 5},
      {"left too wide", 40, 90, 25, SINTEDIT_H, true, true, 1, 10, KOVA_ALIGN_LEFT, 0, 5},
      // Hidden arrows: the inset is the frame's.
      {"hidden left", 40, 150, 25, SINTEDIT_H, true, false, 1, 5, KOVA_ALIGN_LEFT, 2, 5},
      {"hidden right", 40, 150, 25, SINTEDIT_H, true, false, 1, 5, KOVA_ALIGN_RIGHT, 98, 5},
      {"hidden right nearly as wide", 40, 51, 25, SINTEDIT_H, true, false, 1, 5, KOVA_ALIGN_RIGHT, 0, 5},
      {"hidden flat 4 right", 40, 150, 25, SINTEDIT_H, false, false, 4, 5, KOVA_ALIGN_RIGHT, 96, 5},
      // Flat frame 4: buttons of 25 - 8 + 2 = 19, inset 23.
      {"flat 4 left", 40, 150, 25, SINTEDIT_H, false, true, 4, 5, KOVA_ALIGN_LEFT, 23, 5},
      {"flat 4 right", 40, 150, 25, SINTEDIT_H, false, true, 4, 5, KOVA_ALIGN_RIGHT, 77, 5},
      {"flat 0 left", 40, 150, 25, SINTEDIT_H, false, true, 0, 5, KOVA_ALIGN_LEFT, 25, 5},
      // Vertical 60 x 150: buttons of 58 at top and bottom, inset 2 at the
      // sides; the text is centred in the whole height, (150 - 15) / 2.
      {"V left", 40, 60, 150, SINTEDIT_V, true, true, 1, 5, KOVA_ALIGN_LEFT, 2, 67},
      {"V right", 40, 60, 150, SINTEDIT_V, true, true, 1, 5, KOVA_ALIGN_RIGHT, 8, 67},
      {"V centre", 40, 60, 150, SINTEDIT_V, true, true, 1, 5, KOVA_ALIGN_CENTER, 5, 67},
      {"V right nearly as wide", 40, 51, 150, SINTEDIT_V, true, true, 1, 5, KOVA_ALIGN_RIGHT, 0, 67},
      // A font taller than the field starts at its top.
      {"low field", 40, 150, 12, SINTEDIT_H, true, true, 1, 5, KOVA_ALIGN_LEFT, 12, 0},
      {"unknown alignment", 40, 150, 25, SINTEDIT_H, true, true, 1, 5, 3, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    this->Fresh();
    typename T::Obj* f = this->Field(c.x, 100, c.w, c.h);
    T::SetTyp(f, c.typ);
    T::SetStyle(f, c.look3d ? STYLE_LOWERED : STYLE_FLAT);
    T::SetArrows(f, c.arrows);
    T::SetFrame(f, c.frame);
    T::SetAlign(f, c.align);
    const std::string text = T::ShowChars(f, c.chars);
    this->wait_ms(1);
    const PixelSet drawn = this->PixelsOf(TEXT);
    EXPECT_PIXELS(drawn, this->Alone((uint16_t)(c.x + c.dx), (uint16_t)(100 + c.dy), text));
  }
}

TYPED_TEST(EditTest, ButtonsThatDoNotFitLeaveOnlyTheBox) {
  typedef TypeParam T;
  const struct {
    const char* what;
    uint8_t typ;
    bool look3d;
    uint8_t frame;
    uint16_t w, h;
    bool shown;
  } cases[] = {
      // 3D: 2 x (23 + 2) = 50 must stay below the width.
      {"3D H 50 wide", SINTEDIT_H, true, 1, 50, 25, false},
      {"3D H 51 wide", SINTEDIT_H, true, 1, 51, 25, true},
      {"3D H2 50 wide", SINTEDIT_H2, true, 1, 50, 25, false},
      // Frame 0: buttons of the full height, 2 x 25 = 50.
      {"flat 0 H 50 wide", SINTEDIT_H, false, 0, 50, 25, false},
      {"flat 0 H 51 wide", SINTEDIT_H, false, 0, 51, 25, true},
      // Vertical: the same along the height.
      {"3D V 50 high", SINTEDIT_V, true, 1, 25, 50, false},
      {"3D V 51 high", SINTEDIT_V, true, 1, 25, 51, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    this->Fresh();
    typename T::Obj* f = this->Field(40, 100, c.w, c.h);
    T::SetTyp(f, c.typ);
    T::SetStyle(f, c.look3d ? STYLE_LOWERED : STYLE_FLAT);
    T::SetFrame(f, c.frame);
    this->wait_ms(1);
    if (c.shown) {
      EXPECT_FALSE(this->PixelsOf(TEXT).empty());
      EXPECT_FALSE(this->PixelsOf(ARROW).empty());
      continue;
    }
    const int d = c.look3d ? 2 : 0;
    EXPECT_TRUE(this->PixelsOf(TEXT).empty());
    EXPECT_TRUE(this->PixelsOf(ARROW).empty());
    EXPECT_PIXELS(this->PixelsOf(BACK), this->Rect(40 + d, 100 + d, c.w - 2 * d, c.h - 2 * d));
    if (c.look3d) {
      EXPECT_EQ(this->Pixel(40, 100), BLACK);
    }

    // Without the arrows the value appears.
    T::SetArrows(f, false);
    this->wait_ms(1);
    EXPECT_FALSE(this->PixelsOf(TEXT).empty());
    EXPECT_TRUE(this->PixelsOf(ARROW).empty());
  }
}

TYPED_TEST(EditTest, TapHalvesThroughTheTouchController) {
  typedef TypeParam T;
  const struct {
    const char* what;
    uint8_t typ;
    bool arrows;
    uint16_t x, y;
    int change;  // 0: the tap misses the field
  } cases[] = {
      // 150 x 25 at (40, 100): the middle column 40 + 75 counts back.
      {"middle column", SINTEDIT_H, true, 115, 112, -1},
      {"right of the middle", SINTEDIT_H, true, 116, 112, +1},
      {"left edge", SINTEDIT_H2, true, 40, 100, -1},
      {"column right of the field", SINTEDIT_H2, true, 190, 125, +1},
      {"beyond it", SINTEDIT_H, true, 191, 112, 0},
      {"row below the field", SINTEDIT_H, true, 150, 126, 0},
      {"hidden arrows, left", SINTEDIT_H, false, 45, 112, -1},
      {"hidden arrows, right", SINTEDIT_H, false, 185, 112, +1},
      // The same rectangle as a vertical field: the middle row 100 + 12
      // counts forward, the rows below it back.
      {"V middle row", SINTEDIT_V, true, 60, 112, +1},
      {"V below the middle", SINTEDIT_V, true, 60, 113, -1},
      {"V top", SINTEDIT_V, false, 189, 100, +1},
      {"V row below the field", SINTEDIT_V, true, 60, 125, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    this->Fresh();
    calls.clear();
    typename T::Obj* f = this->Field(40, 100, 150, 25);
    T::SetTyp(f, c.typ);
    T::SetArrows(f, c.arrows);
    T::SetValue(f, 50);
    this->wait_ms(1);
    uint16_t raw_x, raw_y;
    ASSERT_TRUE(sim_panel_raw_for_pixel(c.x, c.y, &raw_x, &raw_y));  // the panel can hit this pixel
    this->tap(c.x, c.y);
    EXPECT_EQ(T::Value(f), 50 + 10 * c.change);
    EXPECT_EQ(calls, c.change == 0 ? std::vector<double>{} : std::vector<double>{50.0 + 10 * c.change});
  }
}

TYPED_TEST(EditTest, EveryTapRedrawsAndCallsBackAlsoAtALimit) {
  typedef TypeParam T;
  typename T::Obj* f = this->Field(40, 100, 150, 25);
  T::SetValue(f, 100);
  this->wait_ms(1);
  watch_x = 115, watch_y = 101;
  // Paint around the field stays; the field itself is drawn again.
  PixelSet around = this->Rect(0, 90, 240, 50);
  for (const auto& p : this->Rect(40, 100, 150, 25)) around.erase(p);
  for (int n = 1; n <= 2; n++) {
    KOVA_ScreenDrawFullRect(0, 90, 240, 50, PAINT);
    this->TapForward();
    EXPECT_EQ(T::Value(f), 100);
    EXPECT_EQ(calls, std::vector<double>((size_t)n, 100.0));
    EXPECT_TRUE(drawn_before_call);
    EXPECT_PIXELS(this->PixelsOf(PAINT), around);
  }
  T::SetValue(f, 0);
  this->TapBack();
  EXPECT_EQ(T::Value(f), 0);
  EXPECT_EQ(calls, std::vector<double>({100.0, 100.0, 0.0}));
}

TYPED_TEST(EditTest, AHeldPenStepsOnce) {
  typedef TypeParam T;
  typename T::Obj* f = this->Field(40, 100, 150, 25);
  this->wait_ms(1);
  this->press(170, 112);
  this->wait_ms(1000);  // about twenty polls
  this->move(175, 115);
  EXPECT_EQ(T::Value(f), 10);
  this->release();
  EXPECT_EQ(T::Value(f), 10);
  this->TapForward();
  EXPECT_EQ(T::Value(f), 20);
  // A press that starts elsewhere and slides onto the field does nothing.
  this->press(100, 200);
  this->move(170, 112);
  this->release();
  EXPECT_EQ(T::Value(f), 20);
  EXPECT_EQ(calls, std::vector<double>({10.0, 20.0}));
}

TYPED_TEST(EditTest, APressTakenEarlierInTheChainIsLeftAlone) {
  typedef TypeParam T;
  typename T::Obj* f = this->Field(40, 100, 150, 25);
  KOVA_ButtonCreate(150, 90, 60, 40);  // over the right half
  this->wait_ms(1);
  this->TapForward();
  EXPECT_EQ(T::Value(f), 0);
  EXPECT_TRUE(calls.empty());
  this->TapBack();
  EXPECT_EQ(T::Value(f), 0);  // taken, held at the lower limit
  EXPECT_EQ(calls, std::vector<double>({0.0}));

  // Called directly: a blocked sample counts as seen, so the next sample
  // of the same press is not a new one.
  EXPECT_TRUE(T::Touch(true, 60, 112, true));
  EXPECT_FALSE(T::Touch(true, 60, 112, false));
  EXPECT_FALSE(T::Touch(false, 0, 0, false));
  EXPECT_TRUE(T::Touch(true, 60, 112, false));
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_FALSE(T::Touch(false, 0, 0, false));
}

TYPED_TEST(EditTest, FieldsOfAnotherWindowTakeNoTouch) {
  typedef TypeParam T;
  typename T::Obj* f = this->Field(40, 100, 150, 25);
  KOVA_WindowCreateChild(2, 0, 0, 100, 100);
  KOVA_WindowShow(2);
  this->wait_ms(1);
  this->TapForward();
  EXPECT_EQ(T::Value(f), 0);
  KOVA_WindowShow(1);
  this->TapForward();
  EXPECT_EQ(T::Value(f), 10);
}

TYPED_TEST(EditTest, SettersMarkOnlyRealChanges) {
  typedef TypeParam T;
  typedef typename T::Obj Obj;
  Obj* f = this->Field(40, 100, 150, 25);
  T::SetValue(f, 50);
  this->wait_ms(1);
  ASSERT_FALSE(T::Reg().update);

  // Everything as stored: nothing is marked.
  T::SetTyp(f, SINTEDIT_H);
  T::SetStyle(f, STYLE_RAISED);  // still 3D
  T::SetNumFormat(f, 1, false);
  T::SetAlign(f, KOVA_ALIGN_CENTER);
  T::SetArrows(f, true);
  T::SetFrame(f, 1);
  T::SetColor(f, TEXT, ARROW, BACK);
  T::SetFont(f, &Arial_10x15);
  T::SetMinMax(f, 0, 100);
  T::SetStep(f, 10);
  T::SetValue(f, 50);
  T::SetHandler(f);
  EXPECT_FALSE(T::Reg().update);
  EXPECT_EQ(f->status & KOVA_STATUS_REDRAW, 0);

  const struct {
    const char* what;
    void (*set)(Obj*);
  } changes[] = {
      {"layout", [](Obj* p) { T::SetTyp(p, SINTEDIT_V); }},
      {"style", [](Obj* p) { T::SetStyle(p, STYLE_FLAT); }},
      {"digits", [](Obj* p) { T::SetNumFormat(p, 4, false); }},
      {"padding", [](Obj* p) { T::SetNumFormat(p, 1, true); }},
      {"alignment", [](Obj* p) { T::SetAlign(p, KOVA_ALIGN_RIGHT); }},
      {"arrows", [](Obj* p) { T::SetArrows(p, false); }},
      {"frame", [](Obj* p) { T::SetFrame(p, 3); }},
      {"text colour", [](Obj* p) { T::SetColor(p, 0x0001, ARROW, BACK); }},
      {"frame colour", [](Obj* p) { T::SetColor(p, TEXT, 0x0001, BACK); }},
      {"background", [](Obj* p) { T::SetColor(p, TEXT, ARROW, 0x0001); }},
      {"font", [](Obj* p) { T::SetFont(p, &Arial_7x10); }},
      {"lower limit", [](Obj* p) { T::SetMinMax(p, -5, 100); }},
      {"upper limit", [](Obj* p) { T::SetMinMax(p, 0, 90); }},
      {"step, although not shown", [](Obj* p) { T::SetStep(p, 5); }},
      {"value", [](Obj* p) { T::SetValue(p, 40); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    this->Fresh();
    Obj* g = this->Field(40, 100, 150, 25);
    T::SetValue(g, 50);
    this->wait_ms(1);
    KOVA_ScreenDrawFullRect(0, 90, 240, 50, PAINT);
    c.set(g);
    EXPECT_TRUE(T::Reg().update);
    EXPECT_NE(g->status & KOVA_STATUS_REDRAW, 0);
    EXPECT_EQ(this->CountOf(PAINT), 240 * 50);  // setters never draw
    this->wait_ms(1);
    EXPECT_EQ(this->CountOf(PAINT), 240 * 50 - 150 * 25);  // the whole field, drawn by the next pass
    EXPECT_EQ(g->status & KOVA_STATUS_REDRAW, 0);
  }
  EXPECT_TRUE(calls.empty());  // setters call nothing back
}

TYPED_TEST(EditTest, NullHandlesAreAccepted) {
  typedef TypeParam T;
  typename T::Obj* none = nullptr;
  T::SetTyp(none, SINTEDIT_V);
  T::SetStyle(none, STYLE_FLAT);
  T::SetNumFormat(none, 3, true);
  T::SetAlign(none, KOVA_ALIGN_LEFT);
  T::SetArrows(none, false);
  T::SetFrame(none, 3);
  T::SetColor(none, 1, 2, 3);
  T::SetFont(none, &Arial_7x10);
  T::SetMinMax(none, 1, 2);
  T::SetStep(none, 3);
  T::SetValue(none, 4);
  T::SetHandler(none);
  T::Draw(none);
  EXPECT_EQ(T::Value(none), 0);
  EXPECT_FALSE(T::Reg().update);
}

TYPED_TEST(EditTest, ReferenceScreen) {
  typedef TypeParam T;
  // Variants side by side: the 3D layouts, flat frames, hidden arrows, the
  // three alignments and zero padding, a field too narrow for its
  // buttons, then two vertical fields.
  const uint16_t BLUE = 0x001F, RED = 0xF800, YELLOW = 0xFFE0;
  const struct {
    uint16_t x, y, w, h;
    uint8_t typ;
    STYLE_TYP_t style;
    uint8_t frame;
    bool arrows;
    uint8_t align;
    int32_t i;
    float f;
    uint8_t digits;
    bool padding;
  } fields[] = {
      {5, 5, 150, 25, SINTEDIT_H, STYLE_LOWERED, 1, true, KOVA_ALIGN_CENTER, 42, 12.345f, 1, false},
      {5, 35, 150, 25, SINTEDIT_H2, STYLE_LOWERED, 1, true, KOVA_ALIGN_CENTER, -7, -0.5f, 1, false},
      {5, 65, 150, 25, SINTEDIT_H, STYLE_FLAT, 1, true, KOVA_ALIGN_CENTER, 100, 100.0f, 1, false},
      {5, 95, 150, 25, SINTEDIT_H2, STYLE_FLAT, 3, true, KOVA_ALIGN_CENTER, 55, 3.25f, 1, false},
      {5, 125, 150, 25, SINTEDIT_H, STYLE_LOWERED, 1, false, KOVA_ALIGN_CENTER, 12345, 1234.5f, 1, false},
      {5, 155, 150, 25, SINTEDIT_H, STYLE_LOWERED, 1, true, KOVA_ALIGN_LEFT, 12, 1.5f, 1, false},
      {5, 185, 150, 25, SINTEDIT_H, STYLE_LOWERED, 1, true, KOVA_ALIGN_RIGHT, 12, 1.5f, 1, false},
      {5, 215, 150, 25, SINTEDIT_H, STYLE_FLAT, 0, false, KOVA_ALIGN_RIGHT, 12, 1.5f, 1, false},
      {5, 245, 150, 25, SINTEDIT_H, STYLE_LOWERED, 1, true, KOVA_ALIGN_CENTER, 42, 4.2f, 4, true},
      {5, 275, 50, 25, SINTEDIT_H, STYLE_LOWERED, 1, true, KOVA_ALIGN_CENTER, 42, 4.2f, 1, false},
      {165, 5, 70, 150, SINTEDIT_V, STYLE_LOWERED, 1, true, KOVA_ALIGN_CENTER, 88, 8.8f, 1, false},
      {165, 165, 70, 150, SINTEDIT_V, STYLE_FLAT, 2, true, KOVA_ALIGN_RIGHT, -999, -9.0f, 2, true},
  };
  for (const auto& f : fields) {
    typename T::Obj* p = T::Create(f.x, f.y, f.w, f.h);
    T::SetTyp(p, f.typ);
    T::SetStyle(p, f.style);
    T::SetFrame(p, f.frame);
    T::SetArrows(p, f.arrows);
    T::SetAlign(p, f.align);
    T::SetSample(p, f.i, f.f);
    T::SetNumFormat(p, f.digits, f.padding);
    if (f.style == STYLE_FLAT) T::SetColor(p, BLUE, RED, YELLOW);
  }
  this->wait_ms(1);
  this->ExpectScreenMatches(T::Reference());
}
