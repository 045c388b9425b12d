// Number formatting into the shared buffer: minimum width and padding of
// the integer part, three decimals rounded in the library's float steps,
// the sign of negative values below one, and the words for floats that
// have no 32-bit integer part.
#include <string.h>

#include <limits>
#include <string>

#include "kova_test.h"
#include "kova_window.h"

namespace {

struct FormatCase {
  bool is_float;
  int32_t i;
  float f;
  uint8_t digits;
  bool padding;
  const char* expected;
};

FormatCase Int(int32_t v, uint8_t digits, bool padding, const char* expected) {
  return {false, v, 0.0f, digits, padding, expected};
}

FormatCase Flt(float v, uint8_t digits, bool padding, const char* expected) {
  return {true, 0, v, digits, padding, expected};
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class FormatTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    KOVA_WindowInit();
  }
};

}  // namespace

TEST_F(FormatTest, NumbersAsText) {
  const FormatCase cases[] = {
      // Integers: the width is a minimum, never a cut.
      Int(123, 1, false, "123"),
      Int(123, 5, true, "00123"),
      Int(123, 5, false, "  123"),
      Int(123, 0, true, "123"),
      Int(123, 13, false, "123"),
      Int(123, 255, true, "123"),
      Int(123456, 3, true, "123456"),
      Int(-42, 5, true, "-0042"),
      Int(-42, 5, false, "  -42"),
      Int(0, 12, false, "           0"),
      Int(2147483647, 12, true, "002147483647"),
      Int(-2147483648, 1, false, "-2147483648"),
      Int(-2147483648, 12, true, "-02147483648"),
      // Floats: integer part as above, then three decimals.
      Flt(12.345f, 1, false, "12.345"),  // 12.3450003 rounds to 345
      Flt(12.345f, 5, true, "00012.345"),
      Flt(12.345f, 5, false, "   12.345"),
      Flt(12.345f, 0, false, "12.345"),
      Flt(12.345f, 13, true, "12.345"),
      Flt(-1.5f, 1, false, "-1.500"),
      Flt(-12.345f, 6, true, "-00012.345"),
      Flt(0.0f, 3, true, "000.000"),
      Flt(0.0004f, 1, false, "0.000"),
      Flt(0.0005f, 1, false, "0.001"),
      // 0.99949998 x 1000 is 999.49998, but 999.5 in single precision: carries.
      Flt(0.9995f, 1, false, "1.000"),
      Flt(1.9996f, 1, false, "2.000"),  // thousandths carry into the integer part
      Flt(-1.9996f, 1, false, "-2.000"),
      Flt(8388607.5f, 1, false, "8388607.500"),
      Flt(2147483520.0f, 1, false, "2147483520.000"),  // largest float below 2^31
      Flt(-2147483648.0f, 1, false, "-2147483648.000"),
      // Negative values below one keep their minus sign.
      Flt(-0.5f, 1, false, "-0.500"),
      Flt(-0.25f, 3, true, "-00.250"),
      Flt(-0.25f, 3, false, " -0.250"),
      Flt(-0.25f, 0, true, "-0.250"),
      Flt(-0.0004f, 1, false, "-0.000"),
      Flt(-0.9996f, 2, true, "-1.000"),  // the carry makes it -1
      Flt(-0.0f, 1, false, "0.000"),     // negative zero is not below zero
      // No int32_t integer part: a word in place of the integer part,
      // right-aligned with spaces to the width, no decimals.
      Flt(kNaN, 1, false, "nan"),
      Flt(kNaN, 5, true, "  nan"),
      Flt(kInf, 1, true, "inf"),
      Flt(-kInf, 6, false, "  -inf"),
      Flt(2147483648.0f, 1, false, "ovf"),
      Flt(2147483647.9996f, 1, false, "ovf"),  // is 2^31 as a float
      Flt(3.0e38f, 4, true, " ovf"),
      Flt(-2147483904.0f, 1, false, "-ovf"),  // first float below -2^31
      Flt(-std::numeric_limits<float>::max(), 0, false, "-ovf"),
  };
  for (const FormatCase& c : cases) {
    memset(KOVA_WINDOW.buf, 'x', sizeof KOVA_WINDOW.buf);
    if (c.is_float) {
      KOVA_WindowFormatFloat(c.f, c.digits, c.padding);
    } else {
      KOVA_WindowFormatInt(c.i, c.digits, c.padding);
    }
    const std::string what = (c.is_float ? "float " + std::to_string(c.f) : "int " + std::to_string(c.i)) +
                             ", digits " + std::to_string(c.digits) + (c.padding ? ", zeros" : ", spaces");
    ASSERT_NE(memchr(KOVA_WINDOW.buf, '\0', sizeof KOVA_WINDOW.buf), nullptr) << what;
    EXPECT_STREQ(KOVA_WINDOW.buf, c.expected) << what;
  }
}

TEST_F(FormatTest, EachCallReplacesThePreviousText) {
  KOVA_WindowFormatFloat(-2147483648.0f, 12, true);
  ASSERT_STREQ(KOVA_WINDOW.buf, "-02147483648.000");
  KOVA_WindowFormatInt(7, 1, false);
  EXPECT_STREQ(KOVA_WINDOW.buf, "7");
  KOVA_WindowFormatFloat(kNaN, 1, false);
  EXPECT_STREQ(KOVA_WINDOW.buf, "nan");
}
