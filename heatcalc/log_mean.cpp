#include "heatcalc/log_mean.h"

#include <cmath>
#include <limits>
#include <string>

#include "decimaltext/decimal_text.h"
#include "heatcalc/sided_relations.h"

namespace heatcalc {

namespace {

// ln(1 + u) / u, 1 at u = 0.
double logRatio(double u) { return u == 0 ? 1 : std::log1p(u) / u; }

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double logMeanDifference(double warmIn, double warmOut, double coldIn, double coldOut) {
  const double d1 = warmIn - coldOut, d2 = warmOut - coldIn;
  if (!(d1 > 0 && d2 > 0)) return notANumber;
  return d2 / logRatio((d1 - d2) / d2);
}

double logMeanCorrection(double p, double r, double ntu) {
  if (!(ntu > 0 && p > 0 && p < 1)) return notANumber;
  const double u = (1 - r) * p / (1 - p);
  return logRatio(u) * p / (ntu * (1 - p));
}

void addLogMean(ExchangerSolution& s) {
  if (s.status != SolveStatus::solved) {
    s.lmtd = s.lmtdCorrection = notANumber;
    return;
  }
  s.lmtd = logMeanDifference(s.warmIn, s.warmOut, s.coldIn, s.coldOut);
  s.lmtdCorrection = s.arrangement == Arrangement::counter
                         ? (std::isnan(s.lmtd) || !(s.ntu > 0) ? notANumber : 1.0)
                         : logMeanCorrection(s.effectiveness, s.capacityRatio, s.ntu);
  if (std::isnan(s.lmtd)) s.lmtdCorrection = notANumber;
  if (s.lmtdCorrection < lowestUsualCorrection) addLowCorrectionWarning(s);
}

void addLowCorrectionWarning(ExchangerSolution& s) {
  // Written straight into the solution's text, which a batch's solutions
  // reuse: no temporary texts.
  if (!s.warning.empty()) s.warning += "; ";
  s.warning += "F = ";
  decimaltext::appendFixed(s.warning, s.lmtdCorrection, 2);
  s.warning += ": a temperature cross; ";
  s.warning += s.arrangement == Arrangement::plate ? "more passes in counter flow would raise it"
               : hasShellSide(s.arrangement) || s.arrangement == Arrangement::shellAndTube
                   ? "more shells in series would raise it"
                   : "an arrangement nearer counter flow would raise it";
}

}  // namespace heatcalc
