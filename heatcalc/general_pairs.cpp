// Any two of the nine values (unknown_pairs.h for the table of kinds). The
// problem is first written in capacity rates: a given flow and specific heat
// of a stream become its rate, an unknown one of them makes the rate the
// unknown. The pairs the screens know (a flow and a temperature of the same
// stream), rating and sizing are then solved by their own solvers, on the
// rate problem (specific heats of 1, flows equal to the rates); the others
// here. The answer's rates go back to the flow or specific heat asked for.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "heatcalc/arrangement_table.h"
#include "heatcalc/exact_reasons.h"
#include "heatcalc/exact_solver.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/quantity_solve.h"
#include "heatcalc/root_search.h"
#include "heatcalc/unknown_pairs.h"

namespace heatcalc {

namespace {

using Q = Quantity;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

using Values = QuantityValues;
using Outcome = QuantityOutcome;

Outcome solved(const Values& v) { return {v, SolveStatus::solved, {}, 1, {}}; }

Outcome noSolution(std::string reason) { return quantityNoSolution(std::move(reason)); }

double rateOf(double flow, double cp) { return flow * cp; }

Values valuesOf(const ExchangerSolution& s) { return quantityValuesOf(s); }

// The rate problem: specific heats of 1, flows equal to the rates.
ExchangerProblem rateProblem(const ExchangerProblem& problem, const Values& v, Unknown unknown) {
  ExchangerProblem r = problem;  // the settings: arrangement, passes, shell side
  r.unknown = unknown;
  r.unknownFields = 0;
  r.heat.reset();  // the duty a triple gave is in the rates and temperatures now
  auto given = [](double x) { return std::isnan(x) ? std::nullopt : std::optional<double>(x); };
  r.ua = given(v.ua);
  r.cpWarm = r.cpCold = 1;
  r.flowWarm = given(v.warm);
  r.flowCold = given(v.cold);
  r.warmIn = given(v.wi);
  r.warmOut = given(v.wo);
  r.coldIn = given(v.ci);
  r.coldOut = given(v.co);
  return r;
}

// The screens' pairs, rating and sizing on the rate problem, by their own
// solvers and checks.
Outcome byOwnSolver(const ExchangerProblem& problem, const Values& v, Unknown unknown) {
  const ExchangerSolution s = solveExact(rateProblem(problem, v, unknown), ExactOptions{false});
  if (s.status != SolveStatus::solved)
    return {{}, s.status, {s.faultField, s.faultCode, s.reason}, 0, {}};
  Values answer = valuesOf(s);
  answer.heat = s.heat;
  return {answer, SolveStatus::solved, {}, s.solutions, s.note};
}

// Sizing once the balance has given the value the pair asked for besides ua.
Outcome sizingAfter(const ExchangerProblem& problem, Values v) {
  v.co = notANumber;
  return byOwnSolver(problem, v, Unknown::ua);
}

double phiOf(const ExchangerProblem& problem, const Values& v) {
  return heatPerKelvin(kindOf(problem), v.ua, v.warm, v.cold);
}

// NaN when the search ran out of its budget.
double rootIn(auto f, double low, double high, double atLow, double atHigh) {
  return bracketedRoot(f, low, high, atLow, atHigh, boost::math::tools::eps_tolerance<double>())
      .value_or(notANumber);
}

// One stream (the solved one) of unknown rate, the other of known rate R.
// Along t in [0, 2] the solved rate rises from 0 to unlimited: t R up to
// t = 1 (the solved stream is cMin, ratio t), then R / (2 - t) (ratio 2 - t).
struct RatePath {
  ExchangerKind kind;
  double ua, known;
  LimitingSide solvedSide, knownSide;

  double rate(double t) const { return t <= 1 ? t * known : known / (2 - t); }
  // The solved stream's temperature effectiveness: its change over the inlet
  // difference, falling from 1 (t = 0) to 0 (t = 2).
  double solvedEffectiveness(double t) const {
    if (t <= 1)
      return t == 0 ? 1 : effectiveness(kind, ua / (t * known), t, solvedSide);
    return (2 - t) * effectiveness(kind, ua / known, 2 - t, knownSide);
  }
};

// The roots of f along the path, smallest rate first: a scan of 64 steps
// for sign changes, each refined by TOMS 748. A zero at t = 0 (no flow) is
// no answer.
template <typename F>
std::vector<double> rootsAlong(F f) {
  constexpr int steps = 64;
  std::vector<double> roots;
  double low = 0, atLow = f(0.0);
  for (int i = 1; i <= steps; ++i) {
    const double high = 2.0 * i / steps, atHigh = f(high);
    if (atHigh == 0) roots.push_back(high);
    else if ((atLow > 0 && atHigh < 0) || (atLow < 0 && atHigh > 0))
      roots.push_back(rootIn(f, low, high, atLow, atHigh));
    low = high, atLow = atHigh;
  }
  return roots;
}

bool searchRanOut(const std::vector<double>& roots) {
  return std::any_of(roots.begin(), roots.end(), [](double t) { return std::isnan(t); });
}

// The other roots as rates, for the note.
std::string otherRates(const RatePath& path, const std::vector<double>& roots,
                       std::string_view field, double per) {
  std::string text;
  for (std::size_t i = 1; i < roots.size(); ++i)
    text += (text.empty() ? "" : ", ") + figureText(path.rate(roots[i]) / per);
  return "the smallest of " + std::to_string(roots.size()) + " answers is given; " +
         std::string(field) + " of " + text + " also does it";
}

RatePath pathFor(const ExchangerProblem& problem, const Values& v, bool warmSolved) {
  return {kindOf(problem), v.ua, warmSolved ? v.cold : v.warm,
          warmSolved ? LimitingSide::warm : LimitingSide::cold,
          warmSolved ? LimitingSide::cold : LimitingSide::warm};
}

// A rate and the other stream's exit: the solved stream's temperature
// effectiveness is fixed by its given temperatures. It falls steadily with
// its rate (a larger flow changes its temperature less: at every point it
// stays nearer its inlet, so the heat grows less than the rate), from 1 at
// no flow to 0 at an unlimited one, so any 0 < P < 1 has one root.
Outcome rateAndOtherExit(const ExchangerProblem& problem, Values v, bool warmSolved) {
  const RatePath path = pathFor(problem, v, warmSolved);
  const double target = warmSolved ? (v.wi - v.wo) / (v.wi - v.ci) : (v.co - v.ci) / (v.wi - v.ci);
  // Scanned all the same: a relation that falls after a maximum of NTU (the
  // J shells) may give two rates.
  const std::vector<double> roots =
      rootsAlong([&](double t) { return t >= 2 ? -target : path.solvedEffectiveness(t) - target; });
  if (searchRanOut(roots)) return noSolution(rootSearchRanOutReason("the flow"));
  if (roots.empty())
    return noSolution(std::string("no ") + (warmSolved ? "warm" : "cold") +
                      " flow gives these temperatures in a " +
                      std::string(name(problem.arrangement)) + " exchanger of this ua");
  const double rate = path.rate(roots.front());
  if (warmSolved) {
    v.warm = rate;
    v.heat = rate * (v.wi - v.wo);
    v.co = v.ci + v.heat / v.cold;
  } else {
    v.cold = rate;
    v.heat = rate * (v.co - v.ci);
    v.wo = v.wi - v.heat / v.warm;
  }
  Outcome o = solved(v);
  o.solutions = static_cast<int>(roots.size());
  if (roots.size() > 1)
    o.note = otherRates(path, roots, "a capacity rate (W/K)", 1);
  return o;
}

// A rate and the other stream's inlet: the solved stream's change d is
// given, the other's inlet follows from the heat, and the rate equation
// over the solved stream's heat, minus 1, is
//   e_s(t) (a + d x rate / known) / d - 1,
// a the difference at the end where the solved stream enters and the other
// leaves (warm_in - cold_out, or warm_out - cold_in). At no flow it is
// (other exit vs solved exit) / d, positive when the exits do not cross; at
// an unlimited flow -e^(-ua/known) < 0. The product of a falling and a
// rising factor need not be monotone, so the path is scanned for its sign
// changes and the smallest rate that does it taken: where the exits do not
// cross the scans of the tests find one root; where they cross there are
// none or two, and the smaller flow is the one a designer wants.
Outcome rateAndOtherInlet(const ExchangerProblem& problem, Values v, bool warmSolved) {
  const RatePath path = pathFor(problem, v, warmSolved);
  const double d = warmSolved ? v.wi - v.wo : v.co - v.ci;
  const double a = warmSolved ? v.wi - v.co : v.wo - v.ci;
  auto f = [&](double t) {
    if (t >= 2) return -std::exp(-path.ua / path.known);
    const double share = t <= 1 ? t : 1 / (2 - t);  // rate / known
    return path.solvedEffectiveness(t) * (a + d * share) / d - 1;
  };
  const std::vector<double> roots = rootsAlong(f);
  if (searchRanOut(roots)) return noSolution(rootSearchRanOutReason("the flow"));
  if (!roots.empty()) {
    const double rate = path.rate(roots.front());
    v.heat = rate * d;
    if (warmSolved) {
      v.warm = rate;
      v.ci = v.co - v.heat / v.cold;
    } else {
      v.cold = rate;
      v.wi = v.wo + v.heat / v.warm;
    }
    Outcome o = solved(v);
    o.solutions = static_cast<int>(roots.size());
    if (roots.size() > 1) o.note = otherRates(path, roots, "a capacity rate (W/K)", 1);
    return o;
  }
  const std::string solved = warmSolved ? "warm" : "cold";
  return noSolution("no " + solved + " flow does it: the exits cross (warm_out " +
                    temperatureText(v.wo, v.co) + " below cold_out " + temperatureText(v.co, v.wo) +
                    ") further than a " + std::string(name(problem.arrangement)) +
                    " exchanger of this ua can cross them at this " +
                    (warmSolved ? "cold" : "warm") + " flow (a larger ua would do)");
}

// Both rates from UA and the four temperatures: the changes fix the ratio
// and the effectiveness, the inverse relation the NTU.
Outcome bothRates(const ExchangerProblem& problem, Values v) {
  const double dw = v.wi - v.wo, dc = v.co - v.ci, inlet = v.wi - v.ci;
  const bool warmIsMin = dw >= dc;
  const LimitingSide side = warmIsMin ? LimitingSide::warm : LimitingSide::cold;
  const double larger = warmIsMin ? dw : dc, ratio = warmIsMin ? dc / dw : dw / dc;
  const double required = larger / inlet;
  const std::string stream = warmIsMin ? "warm" : "cold";
  if (!(inlet > 0 && required < 1))
    return noSolution("no flows do it: the " + stream + " stream changes by " +
                      decimalText(larger, 2) + " K, not less than the inlet difference of " +
                      decimalText(inlet, 2) + " K");
  const NtuFound found = ntuFor(kindOf(problem), required, ratio, side);
  if (found.searchRanOut) return noSolution(rootSearchRanOutReason("the NTU"));
  const std::optional<double>& ntu = found.ntu;
  if (!ntu) {
    const ExchangerKind kind = kindOf(problem);
    const double limit = effectivenessLimit(kind, ratio, side);
    if (!(required < limit))
      return noSolution("the temperatures ask for an effectiveness of " +
                        effectivenessText(required, limit) + ", but a " +
                        std::string(name(problem.arrangement)) + " exchanger reaches at most " +
                        std::string(effectivenessLimitFormula(kind, side)) + " = " +
                        effectivenessText(limit, required) + " at capacity ratio " +
                        figureText(ratio));
    return noSolution("the temperatures ask for an effectiveness of " +
                      effectivenessText(required, 1) + ", which a " +
                      std::string(name(problem.arrangement)) + " exchanger reaches only beyond NTU " +
                      figureText(largestCrossNtu));
  }
  const double cMin = v.ua / *ntu;
  (warmIsMin ? v.warm : v.cold) = cMin;
  (warmIsMin ? v.cold : v.warm) = cMin / ratio;
  v.heat = cMin * larger;
  return solved(v);
}

// Both inlets: heat (1 - e (1 + ratio)) = phi (warm_out - cold_out), with
// e (1 + ratio) = phi / warm rate + phi / cold rate.
Outcome bothInlets(const ExchangerProblem& problem, Values v) {
  const double phi = phiOf(problem, v);
  const double spread = phi / v.warm + phi / v.cold;  // e (1 + ratio)
  const double heat = phi * (v.wo - v.co) / (1 - spread);
  const std::string figure = "effectiveness x (1 + capacity ratio) is " + figureText(spread);
  if (spread == 1) {
    if (v.wo == v.co)
      return {{}, SolveStatus::error,
              {std::string(unknownKey), faults::FaultCode::undetermined,
               "both inlets are not fixed: " + figure +
                   " at this ua and these flows, so any inlets of one difference do it: give "
                   "one of them"},
              0,
              {}};
    return noSolution("no inlets do it: " + figure +
                      " at this ua and these flows, so the exits must be equal, and warm_out " +
                      temperatureText(v.wo, v.co) + " and cold_out " +
                      temperatureText(v.co, v.wo) + " are not");
  }
  if (!(heat > 0))
    return noSolution("no inlets do it: " + figure + " at this ua and these flows, so warm_out " +
                      temperatureText(v.wo, v.co) + " must be " +
                      (spread < 1 ? "above" : "below") + " cold_out " +
                      temperatureText(v.co, v.wo));
  v.heat = heat;
  v.wi = v.wo + heat / v.warm;
  v.ci = v.co - heat / v.cold;
  return solved(v);
}

// Two temperatures by the balance and phi, linear in the heat with a
// coefficient that never vanishes.
Outcome twoTemperatures(const ExchangerProblem& problem, Values v, Q first, Q second) {
  const double phi = phiOf(problem, v);
  if (first == Q::warmIn && second == Q::warmOut) {
    v.heat = v.cold * (v.co - v.ci);
    v.wi = v.ci + v.heat / phi;
    v.wo = v.wi - v.heat / v.warm;
  } else if (first == Q::coldIn && second == Q::coldOut) {
    v.heat = v.warm * (v.wi - v.wo);
    v.ci = v.wi - v.heat / phi;
    v.co = v.ci + v.heat / v.cold;
  } else if (first == Q::warmIn) {  // and cold_out
    v.heat = phi * (v.wo - v.ci) / (1 - phi / v.warm);
    v.wi = v.wo + v.heat / v.warm;
    v.co = v.ci + v.heat / v.cold;
  } else {  // warm_out and cold_in
    v.heat = phi * (v.wi - v.co) / (1 - phi / v.cold);
    v.ci = v.co - v.heat / v.cold;
    v.wo = v.wi - v.heat / v.warm;
  }
  return solved(v);
}


}  // namespace

QuantityOutcome quantityNoSolution(std::string reason) {
  return {{}, SolveStatus::noSolution, {{}, faults::FaultCode::noSolutionLimit, std::move(reason)}, 0, {}};
}

double QuantityValues::*memberOf(Quantity quantity) {
  constexpr double QuantityValues::*members[] = {&Values::ua, &Values::warm, &Values::cold,
                                                 &Values::wi, &Values::wo,   &Values::ci,
                                                 &Values::co};
  return members[static_cast<int>(quantity)];
}

QuantityValues quantityValuesOf(const ExchangerSolution& s) {
  return {s.ua, rateOf(s.flowWarm, s.cpWarm), rateOf(s.flowCold, s.cpCold), s.warmIn, s.warmOut,
          s.coldIn, s.coldOut};
}

QuantityOutcome sizingOfKnownStreams(const ExchangerProblem& problem, QuantityValues v) {
  return sizingAfter(problem, v);
}

QuantityOutcome solveQuantityPair(const ExchangerProblem& problem, QuantityValues v, Quantity a,
                                  Quantity b) {
  if (a == Q::ua) {
    switch (b) {
      case Q::warmRate: v.warm = v.cold * (v.co - v.ci) / (v.wi - v.wo); return sizingAfter(problem, v);
      case Q::coldRate: v.cold = v.warm * (v.wi - v.wo) / (v.co - v.ci); return sizingAfter(problem, v);
      case Q::warmIn: v.wi = v.wo + v.cold * (v.co - v.ci) / v.warm; return sizingAfter(problem, v);
      case Q::coldIn: v.ci = v.co - v.warm * (v.wi - v.wo) / v.cold; return sizingAfter(problem, v);
      default: return byOwnSolver(problem, v, Unknown::ua);
    }
  }
  if (a == Q::warmRate && b == Q::coldRate) return bothRates(problem, v);
  if (a == Q::warmRate || a == Q::coldRate) {
    const bool warm = a == Q::warmRate;
    switch (b) {
      case Q::warmIn: return warm ? byOwnSolver(problem, v, Unknown::warmEntering)
                                  : rateAndOtherInlet(problem, v, false);
      case Q::warmOut: return warm ? byOwnSolver(problem, v, Unknown::warmExiting)
                                   : rateAndOtherExit(problem, v, false);
      case Q::coldIn: return warm ? rateAndOtherInlet(problem, v, true)
                                  : byOwnSolver(problem, v, Unknown::coldEntering);
      default: return warm ? rateAndOtherExit(problem, v, true)
                           : byOwnSolver(problem, v, Unknown::coldExiting);
    }
  }
  if (a == Q::warmOut && b == Q::coldOut) return byOwnSolver(problem, v, Unknown::outlets);
  if (a == Q::warmIn && b == Q::coldIn) return bothInlets(problem, v);
  return twoTemperatures(problem, v, a, b);
}


ExchangerSolution solutionOf(const ExchangerProblem& problem, ExchangerSolution s,
                             QuantityOutcome o) {
  if (o.status != SolveStatus::solved)
    return unsolvedSolution(problem, std::move(s), o.status, std::move(o.fault));
  const Values& v = o.values;
  // The given values stay as given: sizing after the balance works out the
  // exit it keeps again.
  if (!problem.ua) s.ua = v.ua;
  if (!problem.warmIn) s.warmIn = v.wi;
  if (!problem.warmOut) s.warmOut = v.wo;
  if (!problem.coldIn) s.coldIn = v.ci;
  if (!problem.coldOut) s.coldOut = v.co;
  if (!problem.flowWarm) s.flowWarm = v.warm / s.cpWarm;
  if (!problem.cpWarm) s.cpWarm = v.warm / s.flowWarm;
  if (!problem.flowCold) s.flowCold = v.cold / s.cpCold;
  if (!problem.cpCold) s.cpCold = v.cold / s.flowCold;
  s = finishSolution(s, v.heat, LimitingSide::warm);
  s.solutions = o.solutions;
  s.note = std::move(o.note);
  return s;
}

ExchangerSolution solveFieldPair(const ExchangerProblem& problem, ExchangerSolution s) {
  const QuantityPairRow& row = pairRowOf(problem.unknownFields);
  return solutionOf(problem, s, solveQuantityPair(problem, valuesOf(s), row.first, row.second));
}

}  // namespace heatcalc
