// SPDX-License-Identifier: MIT
// Integer edit: creation, the limits and steps of the value (also at the
// ends of the int32 range), the number format shown and its place in
// the touch chain. The layout, the text placement and
// the tap halves, shared with the float edit, are tested in kova_edit_test.
#include "kova_intedit.h"

#include <stdint.h>

#include <string>
#include <vector>

#include "kova_floatedit.h"
#include "kova_gui_test.h"

namespace {

std::vector<int32_t> calls;
void Record(int32_t v) { calls.push_back(v); }
std::vector<float> float_calls;
void RecordFloat(float v) { float_calls.push_back(v); }

class IntEditTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    float_calls.clear();
    KOVA_WindowCreateMain(1);
    edit = KOVA_IntEditCreate(40, 100, 150, 25);
    KOVA_IntEditSetHandler(edit, (void*)Record);
    wait_ms(1);
  }
  // Points in the half that counts down and in the one that counts up.
  static void TapDown() { tap(60, 112); }
  static void TapUp() { tap(170, 112); }

  SINTEDIT_t* edit = nullptr;
};

}  // namespace

TEST_F(IntEditTest, CreateStartsAtZeroWithinZeroToHundredInStepsOfTen) {
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->i32_value, 0);
  EXPECT_EQ(edit->i32_minvalue, 0);
  EXPECT_EQ(edit->i32_maxvalue, 100);
  EXPECT_EQ(edit->step_value, 10);
  EXPECT_EQ(KOVA_WINDOW.buf, std::string("0"));
}

TEST_F(IntEditTest, LimitsAndSteps) {
  const int32_t MIN = INT32_MIN, MAX = INT32_MAX;
  const struct {
    const char* what;
    void (*setup)(SINTEDIT_t*);
    const char* taps;  // u = up, d = down
    std::vector<int32_t> values;  // after each tap; the callbacks get the same
    int32_t value, lo, hi;        // at the end
    uint16_t step;
  } cases[] = {
      {"95 + 10 stops at 100, then back to 90", [](SINTEDIT_t* p) { KOVA_IntEditSetValue(p, 95); }, "ud", {100, 90},
       90, 0, 100, 10},
      {"at the upper limit the value stays", [](SINTEDIT_t* p) { KOVA_IntEditSetValue(p, 100); }, "uu", {100, 100},
       100, 0, 100, 10},
      {"down from 5 stops at 0", [](SINTEDIT_t* p) { KOVA_IntEditSetValue(p, 5); }, "dd", {0, 0}, 0, 0, 100, 10},
      {"min 5 = max 5 is ignored", [](SINTEDIT_t* p) { KOVA_IntEditSetMinMax(p, 5, 5); }, "", {}, 0, 0, 100, 10},
      {"min 9 > max 3 is ignored", [](SINTEDIT_t* p) { KOVA_IntEditSetMinMax(p, 9, 3); }, "", {}, 0, 0, 100, 10},
      {"10..20 raises 0 to 10", [](SINTEDIT_t* p) { KOVA_IntEditSetMinMax(p, 10, 20); }, "", {}, 10, 10, 20, 10},
      {"-20..-10 lowers 0 to -10", [](SINTEDIT_t* p) { KOVA_IntEditSetMinMax(p, -20, -10); }, "d", {-20}, -20, -20,
       -10, 10},
      {"1000 is stored as 100", [](SINTEDIT_t* p) { KOVA_IntEditSetValue(p, 1000); }, "", {}, 100, 0, 100, 10},
      {"-1 is stored as 0", [](SINTEDIT_t* p) { KOVA_IntEditSetValue(p, -1); }, "", {}, 0, 0, 100, 10},
      {"step 0 is taken as 1", [](SINTEDIT_t* p) { KOVA_IntEditSetStep(p, 0); }, "uud", {1, 2, 1}, 1, 0, 100, 1},
      {"step 3", [](SINTEDIT_t* p) { KOVA_IntEditSetStep(p, 3); }, "uuu", {3, 6, 9}, 9, 0, 100, 3},
      // The ends of the int32 range: a step past them stops at the limit
      // instead of wrapping around.
      {"up past INT32_MAX",
       [](SINTEDIT_t* p) {
         KOVA_IntEditSetMinMax(p, INT32_MIN, INT32_MAX);
         KOVA_IntEditSetValue(p, INT32_MAX - 3);
       },
       "uu", {MAX, MAX}, MAX, MIN, MAX, 10},
      {"down past INT32_MIN",
       [](SINTEDIT_t* p) {
         KOVA_IntEditSetMinMax(p, INT32_MIN, INT32_MAX);
         KOVA_IntEditSetValue(p, INT32_MIN + 3);
       },
       "dd", {MIN, MIN}, MIN, MIN, MAX, 10},
      {"largest step from the lower end to near the upper one",
       [](SINTEDIT_t* p) {
         KOVA_IntEditSetMinMax(p, INT32_MIN, INT32_MAX);
         KOVA_IntEditSetValue(p, INT32_MAX - 65534);
         KOVA_IntEditSetStep(p, 65535);
       },
       "ud", {MAX, MAX - 65535}, MAX - 65535, MIN, MAX, 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    calls.clear();
    SINTEDIT_t* p = KOVA_IntEditCreate(40, 100, 150, 25);
    KOVA_IntEditSetHandler(p, (void*)Record);
    c.setup(p);
    EXPECT_TRUE(calls.empty());  // setters call nothing back
    std::vector<int32_t> seen;
    for (const char* t = c.taps; *t != '\0'; t++) {
      if (*t == 'u') {
        TapUp();
      } else {
        TapDown();
      }
      seen.push_back(KOVA_IntEditGetValue(p));
    }
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(calls, c.values);
    EXPECT_EQ(p->i32_value, c.value);
    EXPECT_EQ(p->i32_minvalue, c.lo);
    EXPECT_EQ(p->i32_maxvalue, c.hi);
    EXPECT_EQ(p->step_value, c.step);
  }
}

TEST_F(IntEditTest, TheValueIsShownInItsNumberFormat) {
  const struct {
    int32_t value;
    uint8_t digits;
    bool padding;
    const char* shown;
  } cases[] = {
      {42, 1, false, "42"},          {42, 5, true, "00042"},   {42, 5, false, "   42"},
      {-42, 5, true, "-0042"},       {-7, 0, true, "-7"},      {7, 13, true, "7"},
      {INT32_MIN, 1, false, "-2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    KOVA_IntEditSetMinMax(edit, INT32_MIN, INT32_MAX);
    KOVA_IntEditSetValue(edit, c.value);
    KOVA_IntEditSetNumFormat(edit, c.digits, c.padding);
    KOVA_IntEditSetArrowVisible(edit, false);
    KOVA_IntEditSetAlignment(edit, SINTEDIT_ALIGN_LEFT);
    KOVA_IntEditSetColor(edit, 0xF800, 0x001F, 0x07E0);
    wait_ms(1);
    EXPECT_EQ(edit->digits, c.digits);  // stored as given
    std::vector<uint16_t> field;
    for (int y = 105; y < 120; y++) {
      for (int x = 42; x < 42 + 110; x++) field.push_back(Pixel(x, y));
    }
    // The same text drawn alone after the left inset of the 3D box.
    std::string text = c.shown;
    KOVA_ScreenDrawFullRect(40, 100, 150, 25, 0x07E0);
    KOVA_ScreenDrawString(42, 105, &text[0], &Arial_10x15, 0xF800, 0x07E0);
    std::vector<uint16_t> alone;
    for (int y = 105; y < 120; y++) {
      for (int x = 42; x < 42 + 110; x++) alone.push_back(Pixel(x, y));
    }
    EXPECT_TRUE(field == alone);
  }
}

TEST_F(IntEditTest, AnIntegerEditOverAFloatEditTakesTheTap) {
  SFLOATEDIT_t* below = KOVA_FloatEditCreate(40, 100, 150, 25);
  KOVA_FloatEditSetHandler(below, (void*)RecordFloat);
  wait_ms(1);
  TapUp();
  EXPECT_EQ(calls, std::vector<int32_t>({10}));
  EXPECT_TRUE(float_calls.empty());
  EXPECT_EQ(KOVA_FloatEditGetValue(below), 0.0f);
  // A float edit beside it takes its own taps.
  SFLOATEDIT_t* beside = KOVA_FloatEditCreate(40, 200, 150, 25);
  KOVA_FloatEditSetHandler(beside, (void*)RecordFloat);
  tap(170, 212);
  EXPECT_EQ(float_calls, std::vector<float>({10.0f}));
  EXPECT_EQ(calls, std::vector<int32_t>({10}));
}
