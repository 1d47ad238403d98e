// The exact solver's pieces: every unknown of every arrangement solved to full
// double precision, with the energy-balance residual and the condition of the
// answer. The four unknown pairs are solved by TOMS 748 on the capacity ratio
// (exact_pairs.cpp); rating and sizing in closed form where the relation has
// an inverse (rating_sizing.cpp).
#pragma once

#include <string>

#include "heatcalc/arrangements.h"
#include "heatcalc/exchanger_problem.h"

namespace heatcalc {

struct ExactOptions {
  // The condition costs six evaluations of the relation; a caller that does
  // not show it can leave it out (it is then 0).
  bool condition = true;
};

ExchangerSolution solveExact(const ExchangerProblem& problem, const ExactOptions& options);
// The same for a problem known to pass checkProblem, without checking it
// again (the solver of many cases at once has tested its lanes already).
ExchangerSolution solveChecked(const ExchangerProblem& problem, const ExactOptions& options);

// Each solver below takes a problem checkProblem passed and the solution
// startSolution made of it, and gives it back solved (through finishSolution)
// or with the reason there is no solution.
ExchangerSolution solvePair(const ExchangerProblem& problem, ExchangerSolution start);
// The pair's equation at a capacity rate of the solved stream (W/K): rises
// with it and is 0 at the answer. For the tests' scan of its sign changes.
double pairResidual(const ExchangerProblem& problem, double solvedRate);

// Any two fields (problem.unknownFields), general_pairs.cpp.
ExchangerSolution solveFieldPair(const ExchangerProblem& problem, ExchangerSolution start);

ExchangerSolution solveRating(const ExchangerProblem& problem, ExchangerSolution start);
ExchangerSolution solveSizing(const ExchangerProblem& problem, ExchangerSolution start);

// The solution with every given value copied in and the unknown ones NaN.
ExchangerSolution startSolution(const ExchangerProblem& problem);
// The same over a solution of earlier use, whose texts keep their storage
// (the solver of many cases at once answers in place, without copies).
void startSolution(const ExchangerProblem& problem, ExchangerSolution& solution);

// A solution that did not solve: status, reason and its field and code, the
// unknown values and the figures NaN.
ExchangerSolution unsolvedSolution(const ExchangerProblem& problem, ExchangerSolution solution,
                                   SolveStatus status, faults::Fault fault);
// The same for the solvers' own findings: no solution is a limit met
// (no-solution-limit), an error a figure out of double precision's range
// (no-finite-result).
ExchangerSolution unsolvedSolution(const ExchangerProblem& problem, ExchangerSolution solution,
                                   SolveStatus status, std::string reason);

// Derives heat, cMin, cMax, ratio, ntu, effectiveness and the limiting side
// from the values and `heat` (W); the limiting side on equal capacity rates
// is `tieSide`. Marks the solution solved.
ExchangerSolution finishSolution(ExchangerSolution solution, double heat, LimitingSide tieSide);
void finishSolutionInPlace(ExchangerSolution& solution, double heat, LimitingSide tieSide);

// A pair's answer from the solved stream's capacity rate (W/K): its flow and
// temperature, then finishSolution. For solvers that find the rate another
// way (the solver of many cases at once).
ExchangerSolution pairAnswer(const ExchangerProblem& problem, ExchangerSolution start, double solvedRate);
void pairAnswerInPlace(const ExchangerProblem& problem, ExchangerSolution& start, double solvedRate);

// A solved answer made whole: the diagnostics, and an error where a value or
// figure left the range of double precision.
// Why a solved answer is one no stream has (an NTU beyond the relation's
// range, a temperature below absolute zero, a flow vanishing beside the
// other's); empty when it is sound.
std::string unphysicalReason(const ExchangerProblem& problem, const ExchangerSolution& solved);

ExchangerSolution completeSolution(const ExchangerProblem& problem, ExchangerSolution solved,
                                   const ExactOptions& options);
// The same in place where the answer is sound; false, the solution not to be
// used, where completeSolution would turn it into one that did not solve.
bool completeSound(const ExchangerProblem& problem, ExchangerSolution& solved, const ExactOptions& options);

// The balance residual (W) and, when asked, the condition (exact_diagnostics.cpp).
void addDiagnostics(const ExchangerProblem& problem, ExchangerSolution& solution,
                    const ExactOptions& options);

inline ExchangerKind kindOf(const ExchangerProblem& problem) {
  return {problem.arrangement, problem.shellPasses, problem.tubePasses.value_or(0),
          problem.shellSide.value_or(LimitingSide::warm),
          {problem.passesWarm.value_or(1), problem.passesCold.value_or(1),
           problem.plateFlow.value_or(PlateFlow::counter)}};
}

}  // namespace heatcalc
