// The low-F warning's figure against the general conversion it stands in
// for: the same two decimals at the hundredths' ties and beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "heatcalc/exact_reasons.h"
#include "heatcalc/log_mean.h"

namespace heatcalc {
namespace {

std::string warningAt(double correction) {
  ExchangerSolution s;
  s.arrangement = Arrangement::parallel;
  s.lmtdCorrection = correction;
  addLowCorrectionWarning(s);
  return s.warning;
}

std::string expectedAt(double correction) {
  return "F = " + decimalText(correction, 2) + ": a temperature cross; an arrangement nearer counter flow would raise it";
}

TEST(LowCorrectionWarning, RoundsItsFigureAsTheConversionDoes) {
  // Exact binary ties (0.125, 0.375, 0.625), decimal ties that are not
  // binary ones, their neighbours, the ends and what falls back.
  std::vector<double> values = {0,     0.005, 0.015, 0.125, 0.375, 0.625, 0.745, 0.7449999999999999,
                                0.995, 0.999, 1e-300, -0.0, -0.25, 1.5, NAN, INFINITY};
  for (const double v : std::vector(values)) {
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, 1.0));
  }
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 20000; ++i) values.push_back(unit(random));
  for (int k = 0; k < 100; ++k) values.push_back((k + 0.5) / 100);
  for (const double v : values) EXPECT_EQ(warningAt(v), expectedAt(v)) << v;
}

}  // namespace
}  // namespace heatcalc
