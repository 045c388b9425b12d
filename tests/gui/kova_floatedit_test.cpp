// SPDX-License-Identifier: MIT
// Float edit: creation, the limits and the step with its floor, steps
// accumulated in single precision, the rules for NaN and infinite
// values, limits and steps and the value shown with three decimals. The layout, the text placement and the tap halves,
// shared with the integer edit, are tested in kova_edit_test.
#include "kova_floatedit.h"

#include <float.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kova_gui_test.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const float kMax = FLT_MAX;

std::vector<float> calls;
void Record(float v) { calls.push_back(v); }

class FloatEditTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    KOVA_WindowCreateMain(1);
    edit = KOVA_FloatEditCreate(40, 100, 150, 25);
    KOVA_FloatEditSetHandler(edit, (void*)Record);
    wait_ms(1);
  }
  // Points in the half that counts down and in the one that counts up.
  static void TapDown() { tap(60, 112); }
  static void TapUp() { tap(170, 112); }

  // The text the field showed when it was last drawn.
  static std::string Shown() { return KOVA_WINDOW.buf; }

  SFLOATEDIT_t* edit = nullptr;
};

// Floats compared bit for bit, so that NaN and the infinities compare too.
bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

TEST_F(FloatEditTest, CreateStartsAtZeroWithinZeroToHundredInStepsOfTen) {
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->f_value, 0.0f);
  EXPECT_EQ(edit->f_minvalue, 0.0f);
  EXPECT_EQ(edit->f_maxvalue, 100.0f);
  EXPECT_EQ(edit->step_value, 10.0f);
  EXPECT_EQ(Shown(), "0.000");
}

TEST_F(FloatEditTest, LimitsStepsAndTheirRules) {
  const struct {
    const char* what;
    void (*setup)(SFLOATEDIT_t*);
    const char* taps;          // u = up, d = down
    std::vector<float> values;  // after each tap; the callbacks get the same
    float value, lo, hi, step;  // at the end
    const char* shown;
  } cases[] = {
      {"95 + 10 stops at 100, then back to 90", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetValue(p, 95.0f); }, "ud",
       {100.0f, 90.0f}, 90.0f, 0.0f, 100.0f, 10.0f, "90.000"},
      {"at the lower limit the value stays", [](SFLOATEDIT_t*) {}, "d", {0.0f}, 0.0f, 0.0f, 100.0f, 10.0f, "0.000"},
      {"min 2.5 = max 2.5 is ignored", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetMinMax(p, 2.5f, 2.5f); }, "", {}, 0.0f,
       0.0f, 100.0f, 10.0f, "0.000"},
      {"min 9 > max 3 is ignored", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetMinMax(p, 9.0f, 3.0f); }, "", {}, 0.0f,
       0.0f, 100.0f, 10.0f, "0.000"},
      {"10..20 raises 0 to 10", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetMinMax(p, 10.0f, 20.0f); }, "", {}, 10.0f,
       10.0f, 20.0f, 10.0f, "10.000"},
      {"1000 is stored as 100", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetValue(p, 1000.0f); }, "", {}, 100.0f, 0.0f,
       100.0f, 10.0f, "100.000"},
      // The step floor.
      {"step 0 becomes 0.001", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, 0.0f); }, "uu", {0.001f, 0.002f},
       0.002f, 0.0f, 100.0f, 0.001f, "0.002"},
      {"step -1 becomes 0.001", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, -1.0f); }, "", {}, 0.0f, 0.0f, 100.0f,
       0.001f, "0.000"},
      {"the float below 0.001 becomes 0.001",
       [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, std::nextafter(0.001f, 0.0f)); }, "", {}, 0.0f, 0.0f, 100.0f,
       0.001f, "0.000"},
      {"the smallest float becomes 0.001", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, 1.0e-45f); }, "", {}, 0.0f,
       0.0f, 100.0f, 0.001f, "0.000"},
      {"0.001 itself is kept", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, 0.001f); }, "", {}, 0.0f, 0.0f, 100.0f,
       0.001f, "0.000"},
      // Values that are not ordinary numbers.
      {"NaN value is ignored",
       [](SFLOATEDIT_t* p) {
         KOVA_FloatEditSetValue(p, 50.0f);
         KOVA_FloatEditSetValue(p, kNaN);
       },
       "u", {60.0f}, 60.0f, 0.0f, 100.0f, 10.0f, "60.000"},
      {"infinite value is held at the limit", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetValue(p, kInf); }, "d", {90.0f},
       90.0f, 0.0f, 100.0f, 10.0f, "90.000"},
      {"minus infinity is held at the lower limit", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetValue(p, -kInf); }, "u",
       {10.0f}, 10.0f, 0.0f, 100.0f, 10.0f, "10.000"},
      {"NaN lower limit is ignored", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetMinMax(p, kNaN, 10.0f); }, "", {}, 0.0f,
       0.0f, 100.0f, 10.0f, "0.000"},
      {"NaN upper limit is ignored", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetMinMax(p, -10.0f, kNaN); }, "", {}, 0.0f,
       0.0f, 100.0f, 10.0f, "0.000"},
      {"NaN step is the floor", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, kNaN); }, "u", {0.001f}, 0.001f, 0.0f,
       100.0f, 0.001f, "0.001"},
      {"minus infinite step is the floor", [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, -kInf); }, "", {}, 0.0f,
       0.0f, 100.0f, 0.001f, "0.000"},
      {"infinite step is the largest float, held by finite limits",
       [](SFLOATEDIT_t* p) { KOVA_FloatEditSetStep(p, kInf); }, "ud", {100.0f, 0.0f}, 0.0f, 0.0f, 100.0f, kMax,
       "0.000"},
      {"infinite limits are allowed",
       [](SFLOATEDIT_t* p) {
         KOVA_FloatEditSetMinMax(p, -kInf, kInf);
         KOVA_FloatEditSetValue(p, -5.0f);
       },
       "dd", {-15.0f, -25.0f}, -25.0f, -kInf, kInf, 10.0f, "-25.000"},
      // An overflow to infinity is held by the limits: a finite limit
      // clamps it, an infinite one keeps it, and a finite step cannot
      // bring it back (infinity minus a number stays infinity, never NaN).
      {"overflow held at the finite upper limit",
       [](SFLOATEDIT_t* p) {
         KOVA_FloatEditSetMinMax(p, -kMax, kMax);
         KOVA_FloatEditSetStep(p, kInf);
         KOVA_FloatEditSetValue(p, kMax);
       },
       "u", {kMax}, kMax, -kMax, kMax, kMax, "ovf"},
      {"overflow held at the finite lower limit",
       [](SFLOATEDIT_t* p) {
         KOVA_FloatEditSetMinMax(p, -kMax, kMax);
         KOVA_FloatEditSetStep(p, kMax);
         KOVA_FloatEditSetValue(p, -kMax);
       },
       "d", {-kMax}, -kMax, -kMax, kMax, kMax, "-ovf"},
      {"overflow to the infinite upper limit stays there",
       [](SFLOATEDIT_t* p) {
         KOVA_FloatEditSetMinMax(p, -kInf, kInf);
         KOVA_FloatEditSetStep(p, kInf);
       },
       "uudd", {kMax, kInf, kInf, kInf}, kInf, -kInf, kInf, kMax, "inf"},
      {"set to the infinite lower limit",
       [](SFLOATEDIT_t* p) {
         KOVA_FloatEditSetMinMax(p, -kInf, 0.0f);
         KOVA_FloatEditSetValue(p, -kInf);
       },
       "u", {-kInf}, -kInf, -kInf, 0.0f, 10.0f, "-inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    calls.clear();
    SFLOATEDIT_t* p = KOVA_FloatEditCreate(40, 100, 150, 25);
    KOVA_FloatEditSetHandler(p, (void*)Record);
    c.setup(p);
    wait_ms(1);
    EXPECT_TRUE(calls.empty());  // setters call nothing back
    std::vector<float> seen;
    for (const char* t = c.taps; *t != '\0'; t++) {
      if (*t == 'u') {
        TapUp();
      } else {
        TapDown();
      }
      seen.push_back(KOVA_FloatEditGetValue(p));
    }
    ASSERT_EQ(seen.size(), c.values.size());
    for (size_t n = 0; n < seen.size(); n++) {
      EXPECT_TRUE(Same(seen[n], c.values[n])) << "tap " << n << ": " << seen[n] << " for " << c.values[n];
      EXPECT_TRUE(Same(calls[n], c.values[n])) << "callback " << n << ": " << calls[n];
    }
    EXPECT_TRUE(Same(p->f_value, c.value)) << p->f_value;
    EXPECT_TRUE(Same(p->f_minvalue, c.lo)) << p->f_minvalue;
    EXPECT_TRUE(Same(p->f_maxvalue, c.hi)) << p->f_maxvalue;
    EXPECT_TRUE(Same(p->step_value, c.step)) << p->step_value;
    EXPECT_EQ(Shown(), c.shown);
  }
}

// A step is kept when (double)step >= 0.001 (a double): the library
// compares with the float KOVA_FLOATEDIT_STEP_MIN instead, which must
// decide the same for every float, NaNs and infinities included. All 2^32
// of them, in slices that the test runner spreads over its workers.
class StepFloorTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(StepFloorTest, IsTheDoubleComparisonForEveryFloat) {
  const uint32_t begin = GetParam() << 28;
  uint32_t mismatches = 0, first = 0;
  for (uint32_t n = 0; n < (1u << 28); n++) {
    const uint32_t bits = begin + n;
    float f;
    memcpy(&f, &bits, sizeof f);
    if (((double)f >= 0.001) != (f >= KOVA_FLOATEDIT_STEP_MIN) && mismatches++ == 0) first = bits;
  }
  EXPECT_EQ(mismatches, 0u) << "first at bits 0x" << std::hex << first;
}

INSTANTIATE_TEST_SUITE_P(Slices, StepFloorTest, ::testing::Range(0u, 16u));

TEST_F(FloatEditTest, StepsAddUpInSinglePrecision) {
  const struct {
    float step;
    float after_ten;  // the single-precision sum, not ten times the step
    const char* shown;
  } cases[] = {
      {1.234f, 12.340001f, "12.340"},
      {0.1f, 1.0000001f, "1.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    KOVA_FloatEditSetValue(edit, 0.0f);
    KOVA_FloatEditSetStep(edit, c.step);
    EXPECT_EQ(edit->step_value, c.step);
    calls.clear();
    for (int n = 0; n < 10; n++) TapUp();
    EXPECT_EQ(KOVA_FloatEditGetValue(edit), c.after_ten);
    EXPECT_NE(KOVA_FloatEditGetValue(edit), 10.0f * c.step);
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls.back(), c.after_ten);
    EXPECT_EQ(Shown(), c.shown);
    // Back again: ten steps down do not return exactly to 0 either, and
    // nothing is clamped until the lower limit is passed.
    for (int n = 0; n < 10; n++) TapDown();
    EXPECT_GE(KOVA_FloatEditGetValue(edit), 0.0f);
    TapDown();
    EXPECT_EQ(KOVA_FloatEditGetValue(edit), 0.0f);
  }
}

TEST_F(FloatEditTest, SettersThatIgnoreAValueMarkNothing) {
  KOVA_FloatEditSetValue(edit, kNaN);
  KOVA_FloatEditSetMinMax(edit, kNaN, kNaN);
  KOVA_FloatEditSetMinMax(edit, 0.0f, kNaN);
  KOVA_FloatEditSetStep(edit, 10.0f);
  KOVA_FloatEditSetValue(edit, -0.0f);  // equal to 0 as a float
  EXPECT_FALSE(KOVA_FLOATEDIT.update);
  EXPECT_EQ(edit->status & KOVA_STATUS_REDRAW, 0);
  KOVA_FloatEditSetStep(edit, 0.0f);
  EXPECT_TRUE(KOVA_FLOATEDIT.update);
  wait_ms(1);
  KOVA_FloatEditSetStep(edit, -5.0f);  // the floor again
  KOVA_FloatEditSetStep(edit, kNaN);
  EXPECT_FALSE(KOVA_FLOATEDIT.update);
}

TEST_F(FloatEditTest, TheValueIsShownWithThreeDecimals) {
  const struct {
    float value;
    uint8_t digits;
    bool padding;
    const char* shown;
  } cases[] = {
      {12.345f, 1, false, "12.345"}, {1.5f, 4, true, "0001.500"}, {1.5f, 4, false, "   1.500"},
      {-0.25f, 3, true, "-00.250"},  {99.9996f, 1, false, "100.000"},
  };
  KOVA_FloatEditSetMinMax(edit, -1000.0f, 1000.0f);
  KOVA_FloatEditSetArrowVisible(edit, false);
  KOVA_FloatEditSetAlignment(edit, SFLOATEDIT_ALIGN_LEFT);
  KOVA_FloatEditSetColor(edit, 0xF800, 0x001F, 0x07E0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    KOVA_FloatEditSetValue(edit, c.value);
    KOVA_FloatEditSetNumFormat(edit, c.digits, c.padding);
    wait_ms(1);
    const PixelSet drawn = PixelsOf(0xF800);
    // The same text drawn alone after the left inset of the 3D box.
    sim_lcd_clear(0);
    std::string text = c.shown;
    KOVA_ScreenDrawString(42, 105, &text[0], &Arial_10x15, 0xF800, 0x07E0);
    EXPECT_PIXELS(drawn, PixelsOf(0xF800));
  }
}
