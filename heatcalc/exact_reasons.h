// Numbers in the exact solver's reasons: temperatures with as many decimals
// as it takes to tell a value from the limit it is compared with.
#pragma once

#include <string>
#include <string_view>

namespace heatcalc {

// value with `decimals` decimals, e.g. "55.70".
std::string decimalText(double value, int decimals);

// The number of decimals (`fewest` to 10) that first shows a and b
// differently; `fewest` when they are equal.
int decimalsToTell(double a, double b, int fewest = 2);

// "<value> °C" with the decimals that tell it from `other`.
std::string temperatureText(double value, double other);

// The same appended to `out`.
void appendTemperature(std::string& out, double value, double other);

// A reason's words and temperatures appended in turn to one text, with no
// text of its own for each piece: half the rows of a batch may have no
// solution, and each its reason.
class ReasonText {
 public:
  // Room for the longest of the solvers' reasons, in one allocation.
  ReasonText() { text_.reserve(192); }
  ReasonText& operator<<(std::string_view words) {
    text_ += words;
    return *this;
  }
  // "<value> °C" with the decimals that tell it from `other`.
  ReasonText& temperature(double value, double other) {
    appendTemperature(text_, value, other);
    return *this;
  }
  std::string take() && { return std::move(text_); }

 private:
  std::string text_;
};

// An effectiveness with four decimals, or as many as it takes to tell it
// from `other` (up to 10), e.g. "0.7500" or "0.99999".
std::string effectivenessText(double value, double other);

// A figure with four significant digits at least, e.g. "0.6667" or "1e+08".
std::string figureText(double value);

}  // namespace heatcalc
