#include "heatcalc_many/solve_many.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "heatcalc/problem_fields.h"
#include "heatcalc_many/pair_kernel.h"

namespace heatcalc {

namespace {

// Problems go through in blocks so that the kernel's lanes stay in the
// nearest cache between gathering, solving and answering.
constexpr std::size_t blockSize = 512;

bool warmSolved(Unknown unknown) { return unknown == Unknown::warmExiting; }

// An exiting pair of counter or parallel flow posed as checkProblem passes
// it, tested without building a fault: nothing set but the arrangement and
// the unknown, every value but the two solved ones given and finite, the
// rates and UA above 0, the temperatures above absolute zero and in the
// pair's order. Whatever fails any of it goes to the one-case solver, which
// says why in its own words.
bool plainExitingPair(const ExchangerProblem& p) {
  if (p.arrangement != Arrangement::counter && p.arrangement != Arrangement::parallel) return false;
  if (p.unknown != Unknown::coldExiting && p.unknown != Unknown::warmExiting) return false;
  if (p.unknownFields || p.heat || p.shellPasses != 1 || p.tubePasses || p.shellSide || p.passesWarm || p.passesCold ||
      p.plateFlow)
    return false;
  const bool warm = warmSolved(p.unknown);
  const std::optional<double>& solvedFlow = warm ? p.flowWarm : p.flowCold;
  const std::optional<double>& solvedExit = warm ? p.warmOut : p.coldOut;
  for (const ProblemField& field : problemFields()) {
    const std::optional<double>& value = p.*field.given;
    const bool solved = &value == &solvedFlow || &value == &solvedExit;
    if (value.has_value() == solved) return false;
    if (solved) continue;
    if (!std::isfinite(*value) || (field.positive && !(*value > 0)) || *value < absoluteZero) return false;
  }
  const double knownExit = warm ? *p.coldOut : *p.warmOut;
  // Both: cold_in < warm_in, and the known exit strictly between the inlets.
  return *p.coldIn < *p.warmIn && *p.coldIn < knownExit && knownExit < *p.warmIn;
}

// One flow's lanes of a block: which problem each holds and its values in
// the known stream's terms.
struct Lanes {
  std::size_t count = 0;
  std::array<std::size_t, blockSize> index;
  std::array<double, blockSize> ntu, target, knownRate, solvedRate;
  std::array<std::uint8_t, blockSize> solved;

  // Takes the problem where its values make plain positive numbers for the
  // kernel; false leaves it to the one-case solver.
  bool add(std::size_t at, const ExchangerProblem& p) {
    const bool warm = warmSolved(p.unknown);
    const double rate = warm ? *p.flowCold * *p.cpCold : *p.flowWarm * *p.cpWarm;
    const double change = warm ? *p.coldOut - *p.coldIn : *p.warmIn - *p.warmOut;
    const double laneNtu = *p.ua / rate, laneTarget = change / (*p.warmIn - *p.coldIn);
    if (!(std::isfinite(laneNtu) && laneNtu > 0 && laneTarget > 0 && laneTarget < 1 && std::isfinite(rate)))
      return false;
    index[count] = at;
    ntu[count] = laneNtu;
    target[count] = laneTarget;
    knownRate[count] = rate;
    ++count;
    return true;
  }

  void run(many::PairFlow flow) {
    many::solveExitingPairs(flow, {count, ntu.data(), target.data(), knownRate.data(), solvedRate.data(),
                                   solved.data()});
  }
};

// Whether an answer's ends stay open by more than a millionth of the
// temperatures (each exit that far from the other stream's inlet): nearer,
// the last digits of the rate decide whether the log-mean difference exists.
bool endsOpen(const ExchangerSolution& s) {
  const double smallerEnd = std::min(s.warmIn - s.coldOut, s.warmOut - s.coldIn);
  return smallerEnd > 1e-6 * (std::abs(s.warmIn) + std::abs(s.coldIn));
}

// The answers of one flow's lanes, in place. A lane the kernel handed back,
// whose answer is unsound, or whose ends nearly close is solved again by the
// one-case solver, so that its reason and figures are that solver's own.
void answerLanes(const Lanes& lanes, std::span<const ExchangerProblem> problems,
                 std::span<ExchangerSolution> solutions, const ExactOptions& options) {
  for (std::size_t lane = 0; lane < lanes.count; ++lane) {
    const std::size_t i = lanes.index[lane];
    ExchangerSolution& s = solutions[i];
    if (lanes.solved[lane]) {
      startSolution(problems[i], s);
      pairAnswerInPlace(problems[i], s, lanes.solvedRate[lane]);
      if (completeSound(problems[i], s, options) && endsOpen(s)) continue;
    }
    s = solveExact(problems[i], options);
  }
}

}  // namespace

void solveMany(std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions,
               const ExactOptions& options) {
  thread_local Lanes counter, parallel;
  for (std::size_t begin = 0; begin < problems.size(); begin += blockSize) {
    const std::size_t end = std::min(problems.size(), begin + blockSize);
    counter.count = parallel.count = 0;
    for (std::size_t i = begin; i < end; ++i) {
      const ExchangerProblem& problem = problems[i];
      const bool taken = plainExitingPair(problem) &&
                         (problem.arrangement == Arrangement::counter ? counter : parallel).add(i, problem);
      if (!taken) solutions[i] = solveExact(problem, options);
    }
    counter.run(many::PairFlow::counter);
    parallel.run(many::PairFlow::parallel);
    answerLanes(counter, problems, solutions, options);
    answerLanes(parallel, problems, solutions, options);
  }
}

}  // namespace heatcalc
