#include "heatcalc_many/solve_many.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "heatcalc/log_mean.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc_many/pair_kernel.h"

namespace heatcalc {

namespace {

// Problems go through in blocks so that the kernel's lanes stay in the
// nearest cache between gathering, solving and answering.
constexpr std::size_t blockSize = many::blockLanes;

bool warmSolved(Unknown unknown) { return unknown == Unknown::warmExiting || unknown == Unknown::warmEntering; }

bool positive(const std::optional<double>& v) { return v && *v > 0 && *v < HUGE_VAL; }
bool temperature(const std::optional<double>& v) { return v && *v >= absoluteZero && *v < HUGE_VAL; }

// Counter or parallel flow with nothing set but the arrangement and the
// unknown, as every problem the kernels take.
bool plainSetting(const ExchangerProblem& p) {
  return (p.arrangement == Arrangement::counter || p.arrangement == Arrangement::parallel) && !p.unknownFields &&
         !p.heat && p.shellPasses == 1 && !p.tubePasses && !p.shellSide && !p.passesWarm && !p.passesCold &&
         !p.plateFlow;
}

// A pair of counter or parallel flow posed as checkProblem passes it, tested
// without building a fault: the solved stream's flow and one temperature
// left out, every other value given and finite, the rates and UA above 0,
// the temperatures above absolute zero and in the pair's order (the exits
// too for an entering pair of parallel flow). Whatever fails any of it goes
// to the one-case solver, which says why in its own words.
bool plainPair(const ExchangerProblem& p, bool entering) {
  const bool named = entering ? p.unknown == Unknown::coldEntering || p.unknown == Unknown::warmEntering
                              : p.unknown == Unknown::coldExiting || p.unknown == Unknown::warmExiting;
  if (!named || !plainSetting(p)) return false;
  const bool warm = warmSolved(p.unknown);
  const std::optional<double>& solvedTemperature =
      warm ? (entering ? p.warmIn : p.warmOut) : (entering ? p.coldIn : p.coldOut);
  if (solvedTemperature || (warm ? p.flowWarm : p.flowCold)) return false;
  const std::optional<double>& knownFlow = warm ? p.flowCold : p.flowWarm;
  if (!(positive(p.ua) && positive(p.cpWarm) && positive(p.cpCold) && positive(knownFlow))) return false;
  for (const std::optional<double>* t : {&p.warmIn, &p.warmOut, &p.coldIn, &p.coldOut})
    if (t != &solvedTemperature && !temperature(*t)) return false;
  if (!entering) {
    // cold_in < warm_in, and the known exit strictly between the inlets.
    const double knownExit = warm ? *p.coldOut : *p.warmOut;
    return *p.coldIn < *p.warmIn && *p.coldIn < knownExit && knownExit < *p.warmIn;
  }
  if (p.arrangement == Arrangement::parallel && !(*p.coldOut < *p.warmOut)) return false;
  // warm: cold_in < warm_out and cold_in < cold_out; cold: cold_out < warm_in
  // and warm_out < warm_in.
  if (warm) return *p.coldIn < *p.warmOut && *p.coldIn < *p.coldOut;
  return *p.coldOut < *p.warmIn && *p.warmOut < *p.warmIn;
}

// Rating of counter or parallel flow posed as checkProblem passes it, in
// the same way: both flows, UA, both specific heats and both inlets given,
// the inlets in order, the exits not.
bool plainRating(const ExchangerProblem& p) {
  if (p.unknown != Unknown::outlets || !plainSetting(p) || p.warmOut || p.coldOut) return false;
  return positive(p.ua) && positive(p.cpWarm) && positive(p.cpCold) && positive(p.flowWarm) &&
         positive(p.flowCold) && temperature(p.warmIn) && temperature(p.coldIn) && *p.coldIn < *p.warmIn;
}

// Sizing of counter or parallel flow posed as checkProblem passes it: both
// flows, both specific heats, both inlets in order and exactly one exit
// given, strictly between the inlets; UA and the other exit not.
bool plainSizing(const ExchangerProblem& p) {
  if (p.unknown != Unknown::ua || !plainSetting(p) || p.ua || p.warmOut.has_value() == p.coldOut.has_value())
    return false;
  const std::optional<double>& exit = p.warmOut ? p.warmOut : p.coldOut;
  return positive(p.cpWarm) && positive(p.cpCold) && positive(p.flowWarm) && positive(p.flowCold) &&
         temperature(p.warmIn) && temperature(p.coldIn) && temperature(exit) && *p.coldIn < *p.warmIn &&
         *p.coldIn < *exit && *exit < *p.warmIn;
}

// Takes the problem into the block; the solved flow and exit stay 0 there.
void addLane(many::PairBlock& b, const ExchangerProblem& p) {
  const std::size_t lane = b.count++;
  // Sizing solves the warm exit where the cold one is given.
  b.warmSolved[lane] = p.unknown == Unknown::ua ? !p.warmOut : warmSolved(p.unknown);
  b.ua[lane] = p.ua.value_or(0);
  b.cpWarm[lane] = *p.cpWarm;
  b.cpCold[lane] = *p.cpCold;
  b.flowWarm[lane] = p.flowWarm.value_or(0);
  b.flowCold[lane] = p.flowCold.value_or(0);
  b.warmIn[lane] = p.warmIn.value_or(0);
  b.warmOut[lane] = p.warmOut.value_or(0);
  b.coldIn[lane] = p.coldIn.value_or(0);
  b.coldOut[lane] = p.coldOut.value_or(0);
}

// Lane `lane`'s answer, whole, over a solution of earlier use (its texts
// keep their storage): every member as a fresh solveExact sets it.
void writeAnswer(const ExchangerProblem& p, const many::PairBlock& b, std::size_t lane, ExchangerSolution& s) {
  s.arrangement = p.arrangement;
  s.shellPasses = p.shellPasses;
  s.tubePasses = s.passesWarm = s.passesCold = 0;
  s.shellSide = LimitingSide::warm;
  s.plateFlow = PlateFlow::counter;
  s.unknown = p.unknown;
  s.unknownFields = 0;
  s.method = Method::exact;
  s.ua = b.ua[lane];
  s.cpWarm = b.cpWarm[lane];
  s.cpCold = b.cpCold[lane];
  s.flowWarm = b.flowWarm[lane];
  s.flowCold = b.flowCold[lane];
  s.warmIn = b.warmIn[lane];
  s.warmOut = b.warmOut[lane];
  s.coldIn = b.coldIn[lane];
  s.coldOut = b.coldOut[lane];
  s.heat = b.heat[lane];
  s.ntu = b.answerNtu[lane];
  s.cMin = b.cMin[lane];
  s.cMax = b.cMax[lane];
  s.capacityRatio = b.capacityRatio[lane];
  s.effectiveness = b.effectiveness[lane];
  s.limitingSide = b.warmLimits[lane] ? LimitingSide::warm : LimitingSide::cold;
  s.status = SolveStatus::solved;
  s.reason.clear();
  s.faultField.clear();
  s.faultCode = faults::FaultCode::none;
  s.balanceResidual = b.balanceResidual[lane];
  s.condition = 0;
  s.lmtd = b.lmtd[lane];
  s.lmtdCorrection = b.lmtdCorrection[lane];
  s.solutions = 1;
  s.note.clear();
  s.warning.clear();
  if (s.lmtdCorrection < lowestUsualCorrection) addLowCorrectionWarning(s);
}

// The answers of one block's lanes, in place. A lane the kernel handed back
// is solved again by the one-case solver, so that its reason and figures
// are that solver's own; its checks need not run again, as the lane passed
// the same ones to enter the block (a batch of no-solution rows would spend
// a quarter of its solve there).
void answerLanes(const many::PairBlock& b, std::span<const std::size_t> index,
                 std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions,
                 const ExactOptions& options) {
  for (std::size_t lane = 0; lane < b.count; ++lane) {
    const std::size_t i = index[lane];
    ExchangerSolution& s = solutions[i];
    if (b.sound[lane]) {
      writeAnswer(problems[i], b, lane, s);
      if (!options.condition) continue;
      if (b.conditionKnown[lane])
        s.condition = b.condition[lane];
      else
        addDiagnostics(problems[i], s, options);
      if (!std::isnan(s.condition)) continue;
    }
    s = solveChecked(problems[i], options);
  }
}

// Asks for the solution's memory now, so that it arrives while the kernel
// computes rather than when its answer is written.
void prefetchForWriting(const ExchangerSolution& s) {
  const char* bytes = reinterpret_cast<const char*>(&s);
  for (std::size_t at = 0; at < sizeof s; at += 64) __builtin_prefetch(bytes + at, 1);
}

// One flow's block and which problem each lane holds.
struct FlowBlock {
  many::PairBlock lanes;
  std::array<std::size_t, blockSize> index;

  void add(std::size_t at, const ExchangerProblem& p) {
    index[lanes.count] = at;
    addLane(lanes, p);
  }
};

// Each flow's blocks of exiting pairs, entering pairs, ratings and sizings.
struct Blocks {
  FlowBlock counter, parallel, counterEntering, parallelEntering, counterRating, parallelRating, counterSizing,
      parallelSizing;

  FlowBlock* blockFor(const ExchangerProblem& p) {
    const bool counterFlow = p.arrangement == Arrangement::counter;
    if (plainPair(p, false)) return counterFlow ? &counter : &parallel;
    if (plainPair(p, true)) return counterFlow ? &counterEntering : &parallelEntering;
    if (plainRating(p)) return counterFlow ? &counterRating : &parallelRating;
    if (plainSizing(p)) return counterFlow ? &counterSizing : &parallelSizing;
    return nullptr;
  }

  std::array<FlowBlock*, 8> all() {
    return {&counter,       &parallel,       &counterEntering, &parallelEntering,
            &counterRating, &parallelRating, &counterSizing,   &parallelSizing};
  }
};

}  // namespace

void solveMany(std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions,
               const ExactOptions& options) {
  thread_local Blocks blocks;
  auto& [counter, parallel, counterEntering, parallelEntering, counterRating, parallelRating, counterSizing,
         parallelSizing] = blocks;
  const double counterRange = largestNtu({Arrangement::counter, 1});
  const double parallelRange = largestNtu({Arrangement::parallel, 1});
  for (std::size_t begin = 0; begin < problems.size(); begin += blockSize) {
    const std::size_t end = std::min(problems.size(), begin + blockSize);
    for (FlowBlock* block : blocks.all()) {
      block->lanes.count = 0;
      block->lanes.withCondition = options.condition;
    }
    for (std::size_t i = begin; i < end; ++i) {
      const ExchangerProblem& problem = problems[i];
      if (FlowBlock* block = blocks.blockFor(problem)) {
        block->add(i, problem);
        prefetchForWriting(solutions[i]);
      } else {
        solutions[i] = solveExact(problem, options);
      }
    }
    many::answerExitingPairs(many::PairFlow::counter, counterRange, counter.lanes);
    many::answerExitingPairs(many::PairFlow::parallel, parallelRange, parallel.lanes);
    many::answerEnteringPairs(many::PairFlow::counter, counterRange, counterEntering.lanes);
    many::answerEnteringPairs(many::PairFlow::parallel, parallelRange, parallelEntering.lanes);
    many::answerRatings(many::PairFlow::counter, counterRange, counterRating.lanes);
    many::answerRatings(many::PairFlow::parallel, parallelRange, parallelRating.lanes);
    many::answerSizings(many::PairFlow::counter, counterRange, counterSizing.lanes);
    many::answerSizings(many::PairFlow::parallel, parallelRange, parallelSizing.lanes);
    for (const FlowBlock* block : blocks.all())
      answerLanes(block->lanes, block->index, problems, solutions, options);
  }
}

}  // namespace heatcalc
