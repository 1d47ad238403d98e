#include "heatcalc/exact_solver.h"

#include "heatcalc/log_mean.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/unknown_triples.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "heatcalc/exact_reasons.h"
#include "heatcalc/problem_fields.h"

namespace heatcalc {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

constexpr std::array<double ExchangerSolution::*, 8> figureFields{
    &ExchangerSolution::heat,
    &ExchangerSolution::ntu,
    &ExchangerSolution::cMin,
    &ExchangerSolution::cMax,
    &ExchangerSolution::capacityRatio,
    &ExchangerSolution::effectiveness,
    &ExchangerSolution::balanceResidual,
    &ExchangerSolution::condition,
};

// Every value and figure of a solved answer is finite; only the condition may
// be infinite (an answer that no change of the givens moves predictably).
bool allFinite(const ExchangerSolution& s) {
  for (const ProblemField& field : problemFields())
    if (!std::isfinite(s.*field.solved)) return false;
  for (double ExchangerSolution::*figure : figureFields)
    if (figure != &ExchangerSolution::condition && !std::isfinite(s.*figure)) return false;
  return !std::isnan(s.condition);
}

}  // namespace

// What no stream does: an NTU beyond the range the relation holds to, a
// solved temperature below absolute zero, or a solved
// flow so small beside the other stream's (below 1e-12 of it) that it is the
// limit of a vanishing flow met in rounding rather than an answer.
std::string unphysicalReason(const ExchangerProblem& problem, const ExchangerSolution& s) {
  for (const ProblemField& field : problemFields()) {
    if (problem.*field.given || field.unit != temperatureUnit) continue;
    if (const double t = s.*field.solved; t < absoluteZero)
      return std::string(field.key) + " would have to be " + temperatureText(t, absoluteZero) +
             ", below absolute zero (" + temperatureText(absoluteZero, t) + ")";
  }
  if (const double largest = largestNtu(kindOf(problem)); s.ntu > largest)
    return "the answer's NTU of " + figureText(s.ntu) + " is beyond NTU " + figureText(largest) +
           ", as far as the " + std::string(name(problem.arrangement)) +
           " relation is evaluated (no real exchanger comes near it)";
  if (problem.flowWarm && problem.flowCold) return {};
  const bool warmSolved = !problem.flowWarm;
  const double solved = warmSolved ? s.flowWarm : s.flowCold;
  const double other = warmSolved ? s.flowCold : s.flowWarm;
  if (!(solved < smallestFlowShare * other) && !(other < smallestFlowShare * solved)) return {};
  const std::string solvedKey = warmSolved ? "flow_warm" : "flow_cold";
  const std::string otherKey = warmSolved ? "flow_cold" : "flow_warm";
  if (solved < smallestFlowShare * other)
    return solvedKey + " would have to be " + figureText(solved) + " kg/s, vanishing beside " +
           otherKey + " (" + figureText(other) + " kg/s): no real flow does it";
  if (other < smallestFlowShare * solved)
    return solvedKey + " would have to be " + figureText(solved) + " kg/s, beyond any flow beside " +
           otherKey + " (" + figureText(other) + " kg/s): no real flow does it";
  return {};
}

bool completeSound(const ExchangerProblem& problem, ExchangerSolution& s, const ExactOptions& options) {
  if (!unphysicalReason(problem, s).empty()) return false;
  addDiagnostics(problem, s, options);
  addLogMean(s);
  return allFinite(s);
}

ExchangerSolution completeSolution(const ExchangerProblem& problem, ExchangerSolution s,
                                   const ExactOptions& options) {
  if (completeSound(problem, s, options)) return s;
  // Unsound: completeSound left an unphysical answer as it was.
  if (std::string reason = unphysicalReason(problem, s); !reason.empty())
    return unsolvedSolution(problem, s, SolveStatus::noSolution, std::move(reason));
  return unsolvedSolution(problem, s, SolveStatus::error,
                          "the values are too large or too small to compute with: a result "
                          "leaves the range of double precision");
}

namespace {

// The settings and the given values; what is unknown NaN.
void copyGivens(const ExchangerProblem& problem, ExchangerSolution& s) {
  s.arrangement = problem.arrangement;
  s.shellPasses = problem.shellPasses;
  s.tubePasses = problem.tubePasses.value_or(0);
  s.shellSide = problem.shellSide.value_or(LimitingSide::warm);
  if (problem.arrangement == Arrangement::plate) {
    s.passesWarm = problem.passesWarm.value_or(1);
    s.passesCold = problem.passesCold.value_or(1);
    s.plateFlow = problem.plateFlow.value_or(PlateFlow::counter);
  }
  s.unknown = problem.unknown;
  s.unknownFields = problem.unknownFields;
  s.method = Method::exact;
  for (const ProblemField& field : problemFields())
    s.*field.solved = (problem.*field.given).value_or(notANumber);
}

}  // namespace

ExchangerSolution startSolution(const ExchangerProblem& problem) {
  ExchangerSolution s;
  copyGivens(problem, s);
  return s;
}

void startSolution(const ExchangerProblem& problem, ExchangerSolution& s) {
  // What a fresh solution holds beyond the givens; the texts keep their
  // storage. The many-case tests compare every field with a fresh solve's.
  s.passesWarm = s.passesCold = 0;
  s.plateFlow = PlateFlow::counter;
  s.heat = s.ntu = s.cMin = s.cMax = s.capacityRatio = s.effectiveness = 0;
  s.limitingSide = LimitingSide::warm;
  s.status = SolveStatus::error;
  s.reason.clear();
  s.faultField.clear();
  s.faultCode = faults::FaultCode::none;
  s.balanceResidual = s.condition = s.lmtd = s.lmtdCorrection = 0;
  s.solutions = 0;
  s.note.clear();
  s.warning.clear();
  copyGivens(problem, s);
}

ExchangerSolution unsolvedSolution(const ExchangerProblem& problem, ExchangerSolution s,
                                   SolveStatus status, faults::Fault fault) {
  for (const ProblemField& field : problemFields())
    if (!(problem.*field.given)) s.*field.solved = notANumber;
  for (double ExchangerSolution::*figure : figureFields) s.*figure = notANumber;
  if (problem.heat) s.heat = *problem.heat;  // a given duty is echoed like the values
  s.status = status;
  s.reason = std::move(fault.message);
  s.faultField = std::move(fault.field);
  s.faultCode = fault.code;
  s.solutions = 0;
  addLogMean(s);
  return s;
}

ExchangerSolution unsolvedSolution(const ExchangerProblem& problem, ExchangerSolution s,
                                   SolveStatus status, std::string reason) {
  const faults::FaultCode code = status == SolveStatus::noSolution
                                     ? faults::FaultCode::noSolutionLimit
                                     : faults::FaultCode::noFiniteResult;
  return unsolvedSolution(problem, std::move(s), status, faults::Fault{{}, code, std::move(reason)});
}

void finishSolutionInPlace(ExchangerSolution& s, double heat, LimitingSide tieSide) {
  const double warmRate = s.flowWarm * s.cpWarm, coldRate = s.flowCold * s.cpCold;
  s.limitingSide = warmRate < coldRate   ? LimitingSide::warm
                   : coldRate < warmRate ? LimitingSide::cold
                                         : tieSide;
  const bool warmLimits = s.limitingSide == LimitingSide::warm;
  s.cMin = warmLimits ? warmRate : coldRate;
  s.cMax = warmLimits ? coldRate : warmRate;
  s.capacityRatio = s.cMin / s.cMax;
  s.ntu = s.ua / s.cMin;
  s.heat = heat;
  s.effectiveness = heat / (s.cMin * (s.warmIn - s.coldIn));
  s.status = SolveStatus::solved;
  s.reason.clear();
  s.faultField.clear();
  s.faultCode = faults::FaultCode::none;
  s.solutions = 1;
}

ExchangerSolution finishSolution(ExchangerSolution s, double heat, LimitingSide tieSide) {
  finishSolutionInPlace(s, heat, tieSide);
  return s;
}

ExchangerSolution solveChecked(const ExchangerProblem& problem, const ExactOptions& options) {
  ExchangerSolution s = startSolution(problem);
  if (problem.unknownFields) s = problem.heat ? solveFieldTriple(problem, s) : solveFieldPair(problem, s);
  else switch (problem.unknown) {
    case Unknown::outlets: s = solveRating(problem, s); break;
    case Unknown::ua: s = solveSizing(problem, s); break;
    default: s = solvePair(problem, s); break;
  }
  if (s.status != SolveStatus::solved) return s;
  return completeSolution(problem, s, options);
}

ExchangerSolution solveExact(const ExchangerProblem& problem, const ExactOptions& options) {
  if (faults::Fault fault = checkProblem(problem, Method::exact))
    return unsolvedSolution(problem, startSolution(problem), SolveStatus::error, std::move(fault));
  return solveChecked(problem, options);
}

ExchangerSolution solveExact(const ExchangerProblem& problem) {
  return solveExact(problem, ExactOptions{});
}

}  // namespace heatcalc
