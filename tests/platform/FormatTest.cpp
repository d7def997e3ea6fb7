/*
 * Pins the exact text the number formatters produce, so that it matches .NET digit for digit. Each
 * test walks a table of inputs and expected strings through one function and names the failing
 * value. The fixed-point helpers round to two decimals, the integer helpers pad to two digits, and
 * FormatGeneral has float and double overloads whose digits and exponent thresholds differ.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

namespace cs {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal to itself, but the tests compare formatted strings, so it can sit in the tables
// like other values.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DoubleCase {
  double value;
  const char* expected;
};

TEST(FormatF2, MatchesDotNetFixedTwoDecimals) {
  // 99.999 carries through the nines into a new leading digit, and 1e20 is written out in full
  // because this format does not turn to exponents.
  const DoubleCase cases[] = {
      {12.5, "12.50"},
      {0.0, "0.00"},
      {-3.14159, "-3.14"},
      {99.999, "100.00"},
      {1234567.891, "1234567.89"},
      // Rounded from the exact binary value: 2.675 and 1.005 are stored slightly below, 0.005
      // slightly above.
      {2.675, "2.67"},
      {1.005, "1.00"},
      {0.005, "0.01"},
      // .NET Core 3.0+ keeps the sign of a negative value that rounds to zero.
      {-0.004, "-0.00"},
      {-0.0, "-0.00"},
      {1e20, "100000000000000000000.00"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatF2(c.value), c.expected) << "value " << c.value;
}

TEST(FormatMoney, IsFixedTwoDecimalsWithTheCurrencySignAfter) {
  const DoubleCase cases[] = {{12.5, "12.50$"}, {-7.25, "-7.25$"}, {0.0, "0.00$"}};
  for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.value), c.expected) << "value " << c.value;
}

TEST(FormatD2, PadsToTwoDigitsWithTheSignInFront) {
  // Padding counts digits only, so -5 becomes "-05". INT_MIN is listed because its magnitude,
  // 2147483648, does not fit in an int and cannot be had by negating the value.
  const struct {
    int value;
    const char* expected;
  } cases[] = {
      {0, "00"},
      {5, "05"},
      {12, "12"},
      {123, "123"},
      {-5, "-05"},
      {-123, "-123"},
      {INT_MAX, "2147483647"},
      {INT_MIN, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatD2(c.value), c.expected) << "value " << c.value;
}

// Minutes are not split into hours and may grow past two digits: 120 and 59 give "120:59".
TEST(FormatCountdown, JoinsMinutesAndSecondsAsTwoDigitParts) {
  const struct {
    int minutes, seconds;
    const char* expected;
  } cases[] = {{5, 7, "05:07"}, {0, 0, "00:00"}, {120, 59, "120:59"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatCountdown(c.minutes, c.seconds), c.expected) << c.minutes << ":" << c.seconds;
}

TEST(FormatGeneral, FloatUsesShortestRoundTripDigits) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {12.5f, "12.5"},
      {100.f, "100"},
      {0.1f, "0.1"},
      {1.f / 3.f, "0.33333334"},
      {-60.f, "-60"},
      {123456.7f, "123456.7"},
      {1e6f, "1000000"},
      // Past seven digits before the point .NET switches to exponent notation, unless the
      // shortest digits are longer than that.
      {1e7f, "1E+07"},
      {12345678.f, "12345678"},
      {3.4028235e38f, "3.4028235E+38"},
      {0.0001f, "0.0001"},
      {0.000123f, "0.000123"},
      {0.00001f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {0.f, "0"},
      {-0.f, "-0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.expected) << "value " << c.value;
}

TEST(FormatGeneral, DoubleUsesShortestRoundTripDigits) {
  // A double keeps plain digits up to fifteen before the point: 1e14 is written out and 1e15
  // becomes "1E+15", while the float overload already changes at 1e7.
  const DoubleCase cases[] = {
      {0.1, "0.1"},
      {2.5, "2.5"},
      {1.0 / 3.0, "0.3333333333333333"},
      // The same number as the float 0.1f, which is not 0.1: the overload matters.
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1e-5, "1E-05"},
      {5e-324, "5E-324"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {-0.0, "-0"},
      {kNaN, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.expected) << "value " << c.value;
}

}  // namespace
}  // namespace cs
