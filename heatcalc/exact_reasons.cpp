#include "heatcalc/exact_reasons.h"

#include <cmath>

#include "decimaltext/decimal_text.h"

namespace heatcalc {

namespace {

// Two numbers further apart than two units of the last decimal show
// differently with that many decimals (each is rounded by half a unit at
// most), so neither need be written to tell; half the rows of a sweep that
// has no solution carry two such numbers in their reason.
bool clearlyApart(double a, double b, int decimals) {
  static constexpr double units[] = {1,    1e-1, 1e-2, 1e-3, 1e-4, 1e-5,
                                     1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
  return decimals >= 0 && decimals <= 10 && std::fabs(a - b) > 2 * units[decimals];
}

bool shownAlike(double a, double b, int decimals) {
  return !clearlyApart(a, b, decimals) && decimalText(a, decimals) == decimalText(b, decimals);
}

}  // namespace

std::string decimalText(double value, int decimals) { return decimaltext::fixed(value, decimals); }

int decimalsToTell(double a, double b, int fewest) {
  int decimals = fewest;
  while (decimals < 10 && a != b && shownAlike(a, b, decimals)) ++decimals;
  return decimals;
}

namespace {

// value with the decimals that tell it from `other`, appended to `out`;
// where ten decimals do not, its shortest round-trip digits, which differ
// from other's whenever the two doubles do. Each count of decimals is
// written once, and not at all for `other` where the two are clearly apart.
void appendToldApart(std::string& out, double value, double other, int fewest) {
  if (value == other) return decimaltext::appendFixed(out, value, fewest);
  for (int decimals = fewest;; ++decimals) {
    if (clearlyApart(value, other, decimals)) return decimaltext::appendFixed(out, value, decimals);
    const std::string text = decimalText(value, decimals);
    if (text != decimalText(other, decimals)) {
      out += text;
      return;
    }
    if (decimals >= 10) break;
  }
  decimaltext::appendShortest(out, value);
}

}  // namespace

void appendTemperature(std::string& out, double value, double other) {
  appendToldApart(out, value, other, 2);
  out += " °C";
}

std::string temperatureText(double value, double other) {
  std::string text;
  appendTemperature(text, value, other);
  return text;
}

std::string effectivenessText(double value, double other) {
  std::string text;
  appendToldApart(text, value, other, 4);
  return text;
}

std::string figureText(double value) { return decimaltext::general(value, 4); }

}  // namespace heatcalc
