// The log-mean temperature difference of counter flow and the correction F
// that turns it into any arrangement's mean difference: heat = F UA lmtd.
#pragma once

#include "heatcalc/exchanger_problem.h"

namespace heatcalc {

// The counter-flow log-mean difference (K) of the end differences
// warmIn - coldOut and warmOut - coldIn, written as d2 u / ln(1 + u), u =
// (d1 - d2) / d2, so that equal or nearly equal ends lose nothing (it is d2
// there). NaN unless both ends are above 0.
double logMeanDifference(double warmIn, double warmOut, double coldIn, double coldOut);

// F from one stream's P, R and NTU (the cMin stream's effectiveness,
// capacity ratio and NTU will do): F = ln((1 - R P)/(1 - P)) / (NTU (1 - R)),
// P / (NTU (1 - P)) at R = 1, written as ln(1 + u)/u x P / (NTU (1 - P)) with
// u = (1 - R) P / (1 - P), which is exact near R = 1. NaN where there is no
// heat (NTU or P 0) or no log mean (P 1 or more).
double logMeanCorrection(double p, double r, double ntu);

// Below this F the warning says so.
inline constexpr double lowestUsualCorrection = 0.75;

// Writes lmtd, lmtdCorrection and, when F is below 0.75, the warning, for a
// solved solution (F is 1 for counter flow by definition); NaN for one that
// did not solve.
void addLogMean(ExchangerSolution& solution);
// The warning of an F below 0.75, added to the solution's others.
void addLowCorrectionWarning(ExchangerSolution& solution);

}  // namespace heatcalc
