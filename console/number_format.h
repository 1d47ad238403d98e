// Fixed-notation number texts as the screens show them.
#pragma once

#include <string>

namespace console {

// The value in fixed notation: "-" when negative, the integer digits (0 below
// 1) and, unless decimals is 0, a point and exactly that many digits, rounded
// half away from zero on the exact binary value (0.125 gives 0.13; 2.675,
// stored just below, gives 2.67). Right-aligned in width, longer when it does
// not fit. A value with no finite value fills the width with asterisks.
std::string formatFixed(double value, int width, int decimals);

// Decimal digits, "-" when negative.
std::string formatInteger(long value);

}  // namespace console
