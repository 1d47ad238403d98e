// The text of a double is what the C++ library's own conversions give, on
// every build: the native build checks ours against them (the WebAssembly
// build has neither, and uses ours only).
#include "decimaltext/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

std::string libraryShortest(double value) {
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// What the other way of writing it writes: into a buffer.
std::string writtenShortest(double value) {
  char text[decimaltext::shortestRoom];
  return {text, decimaltext::writeShortest(text, value)};
}

std::string libraryFormatted(double value, std::chars_format format, int precision) {
  char text[512];
  return {text, std::to_chars(text, text + sizeof text, value, format, precision).ptr};
}

std::string libraryFixed(double value, int decimals) {
  return libraryFormatted(value, std::chars_format::fixed, decimals);
}

TEST(DecimalText, ShortestIsTheLibrarysForEdgesAndRandomBits) {
  const double edges[] = {0.0, -0.0, 0.1, 1, 10, 123456, 1e15, 1e16, 1e21, 1e22, 1e-5, 1e-4,
                          1.5e-7, 0.3, 2.0 / 3.0, 4180, 8000, 1e300, 5e-324, 2.2250738585072014e-308,
                          std::numeric_limits<double>::max(), -1234.5678, 100, 1e100, 9.999e14,
                          858455781350089472.0, 1152921504606846976.0, 123456789012345678901.0, 1e23,
                          9007199254740993.0, 1e-100, 1.7976931348623157e-300, 0.000123};
  for (double value : edges) {
    EXPECT_EQ(decimaltext::shortest(value), libraryShortest(value)) << value;
    EXPECT_EQ(writtenShortest(value), libraryShortest(value)) << value;
    EXPECT_EQ(writtenShortest(-value), libraryShortest(-value)) << value;
  }
  std::mt19937_64 bits(21);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(bits());
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(decimaltext::shortest(value), libraryShortest(value));
    ASSERT_EQ(writtenShortest(value), libraryShortest(value));
  }
  // Figures a solve gives: every digit, the magnitudes of a batch's results.
  std::uniform_real_distribution<double> figure(-7, 8);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::pow(10.0, figure(bits));
    ASSERT_EQ(writtenShortest(value), libraryShortest(value)) << value;
  }
  // Values people type: few digits, any magnitude.
  std::uniform_int_distribution<int> digits(0, 99999), power(-30, 30);
  for (int i = 0; i < 100000; ++i) {
    const double value = digits(bits) * std::pow(10.0, power(bits));
    ASSERT_EQ(decimaltext::shortest(value), libraryShortest(value)) << value;
    ASSERT_EQ(writtenShortest(value), libraryShortest(value)) << value;
  }
}

TEST(DecimalText, FixedAndGeneralAreTheLibrarysAtEveryPrecision) {
  // Halves exactly between two texts, values just beside them, the ends of
  // the digits that fit in 64 bits and the smallest values.
  const double values[] = {0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 41.155, 1e300, -3.14159, 1e-300, 48.812021,
                           -0.375, 2.675, 0.0625, 1e15 + 0.5, 4503599627370495.5, 123456789.125, 5e-324,
                           9.5, 99.995, -0.001, 18446744073709551615.0, 1844674407370955.25, 1e19, 2047.0,
                           std::nextafter(0.125, 1.0), std::nextafter(0.125, 0.0), 1e-5, 273.15, -273.15};
  for (double value : values)
    for (int decimals = 0; decimals <= 20; ++decimals) {
      EXPECT_EQ(decimaltext::fixed(value, decimals), libraryFixed(value, decimals)) << value;
      EXPECT_EQ(decimaltext::portable::fixed(value, decimals), libraryFixed(value, decimals)) << value;
    }
  for (double value : {0.0, 41.155, 1.23456e5, 1.23456e-5, 9.99995, 1e300, -0.00012345, 100.0})
    for (int precision = 1; precision <= 8; ++precision)
      for (const auto general : {&decimaltext::general, &decimaltext::portable::general})
        EXPECT_EQ(general(value, precision), libraryFormatted(value, std::chars_format::general, precision))
            << value;
  std::mt19937_64 bits(7);
  std::uniform_real_distribution<double> figure(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double value = figure(bits);
    ASSERT_EQ(decimaltext::fixed(value, i % 11), libraryFixed(value, i % 11));
    ASSERT_EQ(decimaltext::portable::fixed(value, i % 11), libraryFixed(value, i % 11));
  }
  // Every bit of the significand, at magnitudes where the digits come from
  // the bits and beyond them.
  std::uniform_int_distribution<int> power(-80, 80);
  for (int i = 0; i < 50000; ++i) {
    const double value = std::ldexp(std::bit_cast<double>(bits() >> 12 | 0x3ff0000000000000), power(bits));
    ASSERT_EQ(decimaltext::fixed(value, i % 21), libraryFixed(value, i % 21)) << value;
    ASSERT_EQ(decimaltext::fixed(-value, i % 21), libraryFixed(-value, i % 21)) << value;
  }
}

TEST(DecimalText, ReadingIsTheLibrarysWithItsRangeErrors) {
  const char* texts[] = {"1e-400", "4e-320", "1e400", "-1e400", "inf", "-infinity", "nan", "1.",
                         ".5", "1e", "1e+", " 1", "+1", "--1", "", "-", ".", "e5", "0e-999",
                         "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623159e308",
                         "1.7976931348623158e308", "-0", "00012", "1E5", "1,5", "0x10", "1_0",
                         "0.000000000000000000000000000000000000000001e-300", "NaN(1)", "abc"};
  for (const char* text : texts) {
    double expected = -7;
    const auto library = std::from_chars(text, text + std::strlen(text), expected);
    const decimaltext::Reading ours = decimaltext::readLeading(text);
    EXPECT_EQ(ours.error, library.ec) << text;
    EXPECT_EQ(ours.end, library.ptr) << text;
    if (library.ec == std::errc{} && !std::isnan(expected)) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(ours.value), std::bit_cast<std::uint64_t>(expected))
          << text;
    }
  }
}

}  // namespace
