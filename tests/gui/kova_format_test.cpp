// SPDX-License-Identifier: MIT
// Number formatting into the shared buffer: minimum width and padding of
// the integer part, three decimals rounded in the library's float steps,
// the sign of negative values below one, and the words for floats that
// have no 32-bit integer part. The library writes the digits itself; the
// texts are compared with those of printf's formats over the whole range
// of the arguments.
#include <stdio.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// ---- printf oracle ----------------------------------------------------------
//
// The texts as printf writes them: "%<digits>d" / "%0<digits>d" for
// digits 1..12 and "%d" / "%0d" otherwise, "%03u" for the thousandths,
// and the float's thousandths taken as the double sum (double)(frac *
// 1000.0f) + 0.5, truncated.

int OracleWidth(uint8_t digits) { return (digits >= 1 && digits <= 12) ? digits : 0; }

size_t OracleIntPart(char* out, size_t size, int32_t value, uint8_t digits, bool padding) {
  const int width = OracleWidth(digits);
  const int n = padding ? snprintf(out, size, "%0*d", width, (int)value) : snprintf(out, size, "%*d", width, (int)value);
  return (size_t)n < size ? (size_t)n : size - 1;
}

std::string OracleInt(int32_t value, uint8_t digits, bool padding) {
  char buf[KOVA_FORMAT_BUF];
  OracleIntPart(buf, sizeof buf, value, digits, padding);
  return buf;
}

uint32_t OracleThousandths(float frac) { return (uint32_t)((double)(frac * 1000.0f) + 0.5); }

std::string OracleWord(const char* word, uint8_t digits) {
  char buf[KOVA_FORMAT_BUF];
  snprintf(buf, sizeof buf, "%*s", OracleWidth(digits), word);
  return buf;
}

std::string OracleFloat(float value, uint8_t digits, bool padding) {
  if (std::isnan(value)) return OracleWord("nan", digits);
  if (std::isinf(value)) return OracleWord(value > 0 ? "inf" : "-inf", digits);
  if (value >= 2147483648.0f) return OracleWord("ovf", digits);
  if (value < -2147483648.0f) return OracleWord("-ovf", digits);
  int32_t ip = (int32_t)value;
  const float frac = value >= 0 ? value - (float)ip : (float)ip - value;
  uint32_t th = OracleThousandths(frac);
  if (th >= 1000) {
    th = 0;
    if (value >= 0) {
      if (ip == INT32_MAX) return OracleWord("ovf", digits);
      ip++;
    } else {
      if (ip == INT32_MIN) return OracleWord("-ovf", digits);
      ip--;
    }
  }
  // %d cannot print "-0": -1 has the same length, its digit becomes 0.
  const bool minus_zero = value < 0 && ip == 0;
  char buf[KOVA_FORMAT_BUF];
  const size_t n = OracleIntPart(buf, sizeof buf, minus_zero ? -1 : ip, digits, padding);
  if (minus_zero) buf[n - 1] = '0';
  snprintf(buf + n, sizeof buf - n, ".%03u", (unsigned)th);
  return buf;
}

float FloatOfBits(uint32_t bits) {
  float f;
  memcpy(&f, &bits, sizeof f);
  return f;
}

// Integers at every change of length and at the ends of the range.
std::vector<int32_t> IntEdges() {
  std::vector<int32_t> v = {0, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1};
  for (int64_t p = 1; p <= 1000000000; p *= 10) {
    for (int64_t d = -2; d <= 2; d++) {
      v.push_back((int32_t)(p + d));
      v.push_back((int32_t)(-p - d));
    }
  }
  return v;
}

class FormatTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    KOVA_WindowInit();
  }

  // The library's text of an integer / a float, the buffer filled with
  // garbage first so that a missing terminator shows.
  static std::string IntText(int32_t v, uint8_t digits, bool padding) {
    memset(KOVA_WINDOW.buf, 'x', sizeof KOVA_WINDOW.buf);
    KOVA_WindowFormatInt(v, digits, padding);
    return std::string(KOVA_WINDOW.buf, strnlen(KOVA_WINDOW.buf, sizeof KOVA_WINDOW.buf));
  }
  static std::string FloatText(float v, uint8_t digits, bool padding) {
    memset(KOVA_WINDOW.buf, 'x', sizeof KOVA_WINDOW.buf);
    KOVA_WindowFormatFloat(v, digits, padding);
    return std::string(KOVA_WINDOW.buf, strnlen(KOVA_WINDOW.buf, sizeof KOVA_WINDOW.buf));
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

TEST_F(FormatTest, IntegersAsPrintfWritesThemForEveryWidthAndPadding) {
  // Every digits value (0 and 13..255 mean no width) with both paddings,
  // on the values where the length changes and the ends of the range.
  const std::vector<int32_t> edges = IntEdges();
  for (int digits = 0; digits <= 255; digits++) {
    for (const bool padding : {false, true}) {
      for (const int32_t v : edges) {
        ASSERT_EQ(IntText(v, (uint8_t)digits, padding), OracleInt(v, (uint8_t)digits, padding))
            << v << ", digits " << digits << ", padding " << padding;
      }
    }
  }
  // Every width (0 for none, 1..12, 13 beyond) with both paddings on a dense
  // sample: all values near zero, a sweep of the whole range and random ones.
  std::vector<int32_t> sample;
  for (int32_t v = -20000; v <= 20000; v++) sample.push_back(v);
  for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 65521) sample.push_back((int32_t)v);
  std::mt19937 rng(12);
  for (int n = 0; n < 100000; n++) sample.push_back((int32_t)rng());
  for (int digits = 0; digits <= 13; digits++) {
    for (const bool padding : {false, true}) {
      for (const int32_t v : sample) {
        ASSERT_EQ(IntText(v, (uint8_t)digits, padding), OracleInt(v, (uint8_t)digits, padding))
            << v << ", digits " << digits << ", padding " << padding;
      }
    }
  }
}

// Every float from 0 to 1 (the fraction magnitude is one of them), in
// slices that the test runner spreads over its workers.
class ThousandthsTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ThousandthsTest, EveryFractionRoundsAsTheDoubleSum) {
  const uint32_t one = 0x3F800000;  // 1.0f
  const uint32_t slice = one / 8 + 1;
  const uint32_t begin = GetParam() * slice;
  const uint32_t end = begin + slice < one ? begin + slice : one + 1;
  uint32_t mismatches = 0, first = 0;
  for (uint32_t bits = begin; bits < end; bits++) {
    const float frac = FloatOfBits(bits);
    if (P_KOVA_FormatThousandths(frac) != OracleThousandths(frac) && mismatches++ == 0) first = bits;
  }
  EXPECT_EQ(mismatches, 0u) << "first at " << std::hexfloat << FloatOfBits(first);
}

INSTANTIATE_TEST_SUITE_P(Slices, ThousandthsTest, ::testing::Range(0u, 8u));

TEST_F(FormatTest, FloatsAsPrintfWritesThem) {
  std::mt19937 rng(7);
  std::vector<float> sample;
  // Any bit pattern: every exponent, both signs, NaNs, infinities, subnormals.
  for (int n = 0; n < 1000000; n++) sample.push_back(FloatOfBits((uint32_t)rng()));
  // Readings of an ordinary size, where the decimals are not zero.
  std::uniform_real_distribution<float> reading(-10000.0f, 10000.0f);
  for (int n = 0; n < 1000000; n++) sample.push_back(reading(rng));
  // Halfway between two thousandths and the floats next to it, where the
  // rounding decides; also next to whole numbers, where it carries.
  std::uniform_int_distribution<int32_t> whole(-100000, 100000);
  std::uniform_int_distribution<int> thousandth(0, 999);
  for (int n = 0; n < 200000; n++) {
    const float half = (float)whole(rng) + ((float)thousandth(rng) + 0.5f) / 1000.0f;
    const float near_whole = (float)whole(rng) + (n % 2 == 0 ? 0.9995f : 0.0005f);
    for (float f : {half, near_whole}) {
      float below = f, above = f;
      sample.push_back(f);
      for (int k = 0; k < 3; k++) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        sample.push_back(below);
        sample.push_back(above);
      }
    }
  }
  // The ends of the int32_t range and the smallest magnitudes.
  for (float f : {2147483648.0f, -2147483648.0f, 2147483520.0f, -2147483520.0f, 16777216.0f, 8388607.5f,
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), 0.0f, -0.0f}) {
    float below = f, above = f;
    sample.push_back(f);
    sample.push_back(-f);
    for (int k = 0; k < 8; k++) {
      below = std::nextafter(below, -INFINITY);
      above = std::nextafter(above, INFINITY);
      sample.push_back(below);
      sample.push_back(above);
    }
  }

  std::uniform_int_distribution<int> any_digits(0, 255);
  for (const float f : sample) {
    const uint8_t digits = (uint8_t)any_digits(rng);
    const bool padding = (rng() & 1) != 0;
    ASSERT_EQ(FloatText(f, digits, padding), OracleFloat(f, digits, padding))
        << std::hexfloat << f << ", digits " << (int)digits << ", padding " << padding;
  }
  // Every width with both paddings on a part of the sample.
  for (size_t n = 0; n < sample.size(); n += 97) {
    for (int digits = 0; digits <= 13; digits++) {
      for (const bool padding : {false, true}) {
        ASSERT_EQ(FloatText(sample[n], (uint8_t)digits, padding), OracleFloat(sample[n], (uint8_t)digits, padding))
            << std::hexfloat << sample[n] << ", digits " << digits << ", padding " << padding;
      }
    }
  }
}
