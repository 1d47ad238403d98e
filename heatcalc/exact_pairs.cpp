// The four unknown pairs: one stream (the known one) has its flow and both
// temperatures given, so the heat q is known; the other (the solved one) has
// one temperature given and its capacity rate c is sought. Everything follows
// from c, so the solve is one equation F(c) = 0 in one unknown.
//
// F rises with c and has one sign change in the physical range 0 < c < inf.
// Both pairs rest on one fact: with the inlets fixed, the heat per kelvin of
// inlet difference, effectiveness x cMin, rises with either capacity rate.
// A larger flow of one stream changes its temperature less along its path,
// so at every point of the surface it stays further from the other stream
// and the local flux U (warm - cold) is larger. For each arrangement:
// - counter and parallel flow: q = UA x the log-mean temperature difference,
//   and that difference grows with either capacity rate;
// - cross flow, both unmixed or one stream mixed: every element of the
//   surface sees the stream temperatures of its row and column, each of
//   which moves away from the other stream as its capacity rate grows (the
//   mixed stream's single temperature per row likewise);
// - shell and tube, one shell or N in series: the shell stream and each tube
//   pass are stretches of counter and parallel flow in series, each of which
//   rises as above, and the shells in series compose rising relations.
// On that fact:
// - Exiting pairs: F = the known stream's effectiveness (its temperature
//   change over the inlet difference, as the relation gives it) minus the one
//   asked for, so F rises with c. At c -> 0 F is minus the asked effectiveness;
//   at c -> inf the known stream meets a constant temperature and F tends to
//   1 - e^(-UA/known rate) minus it.
// - Entering pairs: as the unknown inlet moves away from the given exit (c
//   falls, since q = c x its change), the solved stream's temperatures move
//   away from the known stream's everywhere, so the UA needed for q falls
//   steadily (for counter and parallel flow: q over the log-mean difference,
//   which grows). F = -(1 - (1 - e_relation) / (1 - e_required)) compares the
//   exchanger's effectiveness with the one the temperatures need, scaled so
//   that it does not tend to 0 as c -> 0 (inlet -> infinity), where both
//   effectivenesses tend to 1: the plain difference would offer that
//   degenerate zero as a root. There c is cMin, the ratio r = c / known rate
//   tends to 0, the NTU to infinity, and 1 - e_required = a r / (a r + change),
//   so F tends to -(1 - (change / a) D) (its value at c = 0 is taken as -1,
//   of the same sign, for the bracket), D the limit of (1 - e_limit(r)) / r:
//   0 where the relation's limit meets 1 faster than r (counter flow, cross
//   flow with the solved stream mixed or both unmixed, several shells), 1/2
//   for one shell pass or a mixed known stream in cross flow, 1 for parallel
//   flow. Where change x D reaches the gap, F is above 0 all the way down to
//   c = 0 and nothing solves: the solved stream's exit can come no closer to
//   the known stream's inlet than change x D, however small its flow.
// The heat-exchanger tests scan F over the test grid for sign changes.
//
// The equation is written in the capacity ratio on one of two branches, so
// that each relation is evaluated at its own ratio and the root comes to full
// relative precision: c = ratio x known rate (the solved stream is cMin), or
// c = known rate / ratio (the known stream is cMin). F at a ratio of 1 (c
// equal to the known rate) picks the branch; TOMS 748 brackets the ratio in
// [0, 1] with F's limits at the ends, so a ratio of exactly 1 and ratios
// towards 0 need nothing special.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <boost/math/tools/toms748_solve.hpp>

#include "heatcalc/exact_reasons.h"
#include "heatcalc/exact_solver.h"
#include "heatcalc/root_scan.h"
#include "heatcalc/root_search.h"
#include "heatcalc/sided_relations.h"
#include "heatcalc/sided_solve.h"

namespace heatcalc {

namespace {

struct Pair {
  ExchangerKind kind;
  double ua = 0;
  bool warmSolved = false;
  bool entering = false;
  double knownRate = 0;    // W/K
  double knownChange = 0;  // K, above 0
  // Exiting: the inlet difference warmIn - coldIn. Entering: the difference at
  // the end where the solved stream leaves, between it and the known stream
  // (warmOut - coldIn for the warm inlet, warmIn - coldOut for the cold one).
  double gap = 0;
  // Exiting: 1 - knownChange / gap, from the temperatures themselves (the
  // known stream's exit less the other inlet, over the gap), so that it
  // keeps its digits where the asked effectiveness is near 1.
  double reserve = 0;

  LimitingSide solvedSide() const { return warmSolved ? LimitingSide::warm : LimitingSide::cold; }
  LimitingSide knownSide() const { return warmSolved ? LimitingSide::cold : LimitingSide::warm; }
};

Pair pairOf(const ExchangerProblem& problem, const ExchangerSolution& s) {
  Pair p;
  p.kind = kindOf(problem);
  p.ua = s.ua;
  p.warmSolved =
      problem.unknown == Unknown::warmEntering || problem.unknown == Unknown::warmExiting;
  p.entering = problem.unknown == Unknown::warmEntering || problem.unknown == Unknown::coldEntering;
  p.knownRate = p.warmSolved ? s.flowCold * s.cpCold : s.flowWarm * s.cpWarm;
  p.knownChange = p.warmSolved ? s.coldOut - s.coldIn : s.warmIn - s.warmOut;
  const double enteringGap = p.warmSolved ? s.warmOut - s.coldIn : s.warmIn - s.coldOut;
  p.gap = p.entering ? enteringGap : s.warmIn - s.coldIn;
  const double knownExitMargin = p.warmSolved ? s.warmIn - s.coldOut : s.warmOut - s.coldIn;
  p.reserve = knownExitMargin / p.gap;
  return p;
}

// The known stream's effectiveness from the relation less the one asked for
// (knownChange / gap), in full precision near 1 as well: the known stream's
// effectiveness is the relation's where it is cMin, ratio x the relation's
// where it is not, whose complement is (1 - ratio) + ratio (1 - e).
double knownExcess(const Pair& p, double ratio, bool solvedIsMin) {
  const double asked = p.knownChange / p.gap;
  if (!solvedIsMin)
    return effectivenessExcess(p.kind, p.ua / p.knownRate, ratio, p.knownSide(), asked, p.reserve);
  if (ratio == 0) return -asked;
  const double ntu = p.ua / (ratio * p.knownRate);
  if (asked > 0.5)
    return p.reserve - (1 - ratio) -
           ratio * effectivenessComplement(p.kind, ntu, ratio, p.solvedSide());
  return ratio * effectiveness(p.kind, ntu, ratio, p.solvedSide()) - asked;
}

// D above, from the quotients q(h) = (1 - e_limit(h)) / h at h, 2h and 4h
// extrapolated to h = 0 (Richardson, twice): the error is of the order of
// h^3 plus the rounding of 1 - e_limit over h, both near 1e-12 at h = 1e-4.
// Every limit is smooth in the ratio at 0, so no arrangement needs its own D.
double vanishingFlowSlope(const Pair& p) {
  constexpr double h = 1e-4;
  auto quotient = [&](double ratio) {
    return (1 - effectivenessLimit(p.kind, ratio, p.solvedSide())) / ratio;
  };
  return std::max(0.0, (8 * quotient(h) - 6 * quotient(2 * h) + quotient(4 * h)) / 3);
}

// How close the solved stream's exit can come to the known stream's inlet as
// its flow tends to 0 (K).
double vanishingFlowApproach(const Pair& p) { return p.knownChange * vanishingFlowSlope(p); }

// 1 - (1 - e_relation) / (1 - e_required) within [-1, 1]: above 0 where the
// exchanger does more than the temperatures need. -1 where they need an
// effectiveness of 1 or more.
// Written as (e_relation - e_required) / (1 - e_required), each effectiveness
// and its complement from the temperatures directly, so that neither a small
// NTU (both near 0) nor a large one (both near 1) cancels digits.
double enteringExcess(const Pair& p, double ratio, bool solvedIsMin) {
  const double a = p.gap, change = p.knownChange;
  double required, slack;  // slack = 1 - required
  LimitingSide side;
  double ntu;
  if (solvedIsMin) {
    if (ratio == 0) return 1;
    required = change / (a * ratio + change);
    slack = a * ratio / (a * ratio + change);
    side = p.solvedSide();
    ntu = p.ua / (ratio * p.knownRate);
  } else {
    required = change / (a + change * ratio);
    slack = (a + change * ratio - change) / (a + change * ratio);
    if (!(slack > 0)) return -1;
    side = p.knownSide();
    ntu = p.ua / p.knownRate;
  }
  const double excess = effectivenessExcess(p.kind, ntu, ratio, side, required, slack) / slack;
  return std::clamp(excess, -1.0, 1.0);
}

// F, rising with the solved capacity rate.
double rising(const Pair& p, double ratio, bool solvedIsMin) {
  if (p.entering) return -enteringExcess(p, ratio, solvedIsMin);
  return knownExcess(p, ratio, solvedIsMin);
}

// Why no flow of the solved stream does it: F stays below 0 up to an
// unlimited flow, whose stream then keeps one temperature throughout.
std::string noFlowReason(const Pair& p, const ExchangerSolution& s) {
  ReasonText reason;
  if (!p.entering) {
    const double reach = p.gap * -std::expm1(-p.ua / p.knownRate);
    if (p.warmSolved) {
      const double best = s.coldIn + reach;
      (reason << "the cold stream cannot leave at ").temperature(s.coldOut, best);
      (reason << " because even an unlimited warm flow heats it only to ").temperature(best, s.coldOut);
      return std::move(reason).take();
    }
    const double best = s.warmIn - reach;
    (reason << "the warm stream cannot leave at ").temperature(s.warmOut, best);
    (reason << " because even an unlimited cold flow cools it only to ").temperature(best, s.warmOut);
    return std::move(reason).take();
  }
  const double decay = std::exp(-p.ua / p.knownRate);
  if (p.warmSolved) {
    const double least = s.warmOut - p.gap * decay;
    (reason << "the cold stream cannot leave as cool as ").temperature(s.coldOut, least);
    (reason << " because even an unlimited warm flow entering at warm_out ").temperature(s.warmOut, s.warmOut);
    (reason << " heats it to ").temperature(least, s.coldOut) << " (a smaller ua would do)";
    return std::move(reason).take();
  }
  const double least = s.coldOut + p.gap * decay;
  (reason << "the warm stream cannot leave as warm as ").temperature(s.warmOut, least);
  (reason << " because even an unlimited cold flow entering at cold_out ").temperature(s.coldOut, s.coldOut);
  (reason << " cools it to ").temperature(least, s.warmOut) << " (a smaller ua would do)";
  return std::move(reason).take();
}

// Why no flow of the solved stream does it, at the other end: F stays above
// 0 down to a vanishing flow, whose exit still comes only so close to the
// known stream's inlet.
std::string vanishingFlowReason(const ExchangerProblem& problem, const Pair& p,
                                const ExchangerSolution& s) {
  const std::string_view kind = name(problem.arrangement);
  const double approach = vanishingFlowApproach(p);
  ReasonText reason;
  if (p.warmSolved) {
    const double least = s.coldIn + approach;
    (reason << "the warm stream cannot leave as cool as ").temperature(s.warmOut, least);
    reason << ": even as the warm flow tends to 0 (warm_in to infinity) a " << kind;
    (reason << " exchanger cools it only to ").temperature(least, s.warmOut)
        << " (a larger ua would not do; a warmer warm_out would)";
    return std::move(reason).take();
  }
  const double most = s.warmIn - approach;
  (reason << "the cold stream cannot leave as warm as ").temperature(s.coldOut, most);
  reason << ": even as the cold flow tends to 0 (cold_in to minus infinity) a " << kind;
  (reason << " exchanger heats it only to ").temperature(most, s.coldOut)
      << " (a larger ua would not do; a cooler cold_out would)";
  return std::move(reason).take();
}

std::optional<double> rootRatio(const Pair& p, bool solvedIsMin, double atZero, double atOne) {
  auto f = [&](double ratio) { return rising(p, ratio, solvedIsMin); };
  return bracketedRoot(f, 0.0, 1.0, atZero, atOne, boost::math::tools::eps_tolerance<double>());
}

}  // namespace

double pairResidual(const ExchangerProblem& problem, double solvedRate) {
  const Pair p = pairOf(problem, startSolution(problem));
  if (solvedRate <= p.knownRate) return rising(p, solvedRate / p.knownRate, true);
  return rising(p, p.knownRate / solvedRate, false);
}

namespace {

// The answer at the solved stream's capacity rate (W/K), in place.
void setPairAt(const ExchangerProblem& problem, const Pair& p, ExchangerSolution& s, double solvedRate) {
  const double heat = p.knownRate * p.knownChange;
  const double solvedChange = heat / solvedRate;
  switch (problem.unknown) {
    case Unknown::warmEntering: s.warmIn = s.warmOut + solvedChange; break;
    case Unknown::warmExiting: s.warmOut = s.warmIn - solvedChange; break;
    case Unknown::coldEntering: s.coldIn = s.coldOut - solvedChange; break;
    default: s.coldOut = s.coldIn + solvedChange; break;
  }
  if (p.warmSolved)
    s.flowWarm = solvedRate / s.cpWarm;
  else
    s.flowCold = solvedRate / s.cpCold;
  finishSolutionInPlace(s, heat, p.solvedSide());
}

ExchangerSolution pairAt(const ExchangerProblem& problem, const Pair& p, ExchangerSolution s,
                         double solvedRate) {
  setPairAt(problem, p, s, solvedRate);
  return s;
}

// Every capacity rate of the solved stream that does it, increasing, for a
// relation that need not rise with it: F scanned on both branches.
std::vector<double> everyPairRate(const Pair& p) {
  std::vector<double> rates;
  for (const bool solvedIsMin : {true, false}) {
    const RootScan scan =
        scanRoots([&](double ratio) { return rising(p, ratio, solvedIsMin); }, pairRatioGrid());
    for (double ratio : scan.roots)
      if (ratio > 0 && (solvedIsMin || ratio < 1))
        rates.push_back(solvedIsMin ? ratio * p.knownRate : p.knownRate / ratio);
  }
  std::sort(rates.begin(), rates.end());
  return rates;
}

}  // namespace

ExchangerSolution solvePair(const ExchangerProblem& problem, ExchangerSolution s) {
  const Pair p = pairOf(problem, s);
  if (hasShellSide(problem.arrangement)) {
    const std::vector<double> rates = everyPairRate(p);
    if (rates.empty())
      return unsolvedSolution(problem, s, SolveStatus::noSolution, noFlowReason(p, s));
    // Only the answers a stream can have count (an inlet below absolute
    // zero is none).
    std::vector<ExchangerSolution> answers;
    std::string firstReason;
    for (double rate : rates) {
      ExchangerSolution answer = pairAt(problem, p, s, rate);
      if (std::string reason = unphysicalReason(problem, answer); !reason.empty()) {
        if (firstReason.empty()) firstReason = std::move(reason);
        continue;
      }
      answers.push_back(std::move(answer));
    }
    if (answers.empty())
      return unsolvedSolution(problem, s, SolveStatus::noSolution, firstReason);
    return withOtherAnswers(problem, answers);
  }
  const double atOne = rising(p, 1, true);
  bool solvedIsMin = true;
  std::optional<double> root = 1;
  if (atOne > 0) {
    if (p.entering && !(vanishingFlowApproach(p) < p.gap))
      return unsolvedSolution(problem, s, SolveStatus::noSolution,
                              vanishingFlowReason(problem, p, s));
    root = rootRatio(p, true, rising(p, 0, true), atOne);
  } else if (atOne < 0) {
    solvedIsMin = false;
    const double unlimited = rising(p, 0, false);
    if (!(unlimited > 0))
      return unsolvedSolution(problem, s, SolveStatus::noSolution, noFlowReason(p, s));
    root = rootRatio(p, false, unlimited, atOne);
  }
  if (!root)
    return unsolvedSolution(problem, s, SolveStatus::noSolution,
                            rootSearchRanOutReason(std::string(p.warmSolved ? "the warm" : "the cold") +
                                                   " stream's flow"));
  const double ratio = *root;
  return pairAt(problem, p, s, solvedIsMin ? ratio * p.knownRate : p.knownRate / ratio);
}

void pairAnswerInPlace(const ExchangerProblem& problem, ExchangerSolution& s, double solvedRate) {
  setPairAt(problem, pairOf(problem, s), s, solvedRate);
}

ExchangerSolution pairAnswer(const ExchangerProblem& problem, ExchangerSolution s, double solvedRate) {
  pairAnswerInPlace(problem, s, solvedRate);
  return s;
}

}  // namespace heatcalc
