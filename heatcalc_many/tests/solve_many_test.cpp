// The solver of many problems against one solveExact per problem: the same
// status and reason for every problem, the same figures within 1e-12
// relative on the vector kernels' pairs, ratings and sizings (bit for bit
// on everything else), and a problem's answer the same whatever problems stand beside it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "heatcalc/problem_checks.h"
#include "heatcalc/tests/consistent_problem.h"
#include "heatcalc_many/pair_kernel.h"
#include "heatcalc_many/solve_many.h"

namespace heatcalc {
namespace {

// Every kind of problem a batch holds: the kernel's exiting pairs and
// ratings of counter and parallel flow over a wide spread of NTU and
// capacity ratio, and beside them entering pairs, sizing, other
// arrangements, pairs with no solution and problems the checks refuse
// (among them pairs given a duty).
std::vector<ExchangerProblem> mixedBatch(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> logSpread(-2.5, 2.5), unit(0, 1);
  const Arrangement arrangements[] = {Arrangement::counter, Arrangement::parallel, Arrangement::crossUnmixed};
  const Unknown unknowns[] = {Unknown::coldExiting, Unknown::warmExiting, Unknown::coldExiting,
                              Unknown::warmExiting, Unknown::coldEntering, Unknown::outlets, Unknown::ua,
                              Unknown::warmEntering, Unknown::coldEntering};
  std::vector<ExchangerProblem> problems;
  for (int i = 0; i < count; ++i) {
    testkit::ProblemData data{arrangements[i % 3 == 2 && i % 7 == 0 ? 2 : i % 2],
                              1000 * std::pow(10.0, logSpread(random)),
                              4180 * (0.5 + unit(random)),
                              2000 * (0.5 + unit(random)),
                              std::pow(10.0, logSpread(random) / 2),
                              std::pow(10.0, logSpread(random) / 2),
                              60 + 40 * unit(random),
                              5 + 20 * unit(random)};
    const ExchangerCase whole = testkit::consistentProblem(data);
    ExchangerProblem p = testkit::plainProblem(whole, unknowns[i % 9]);
    if (p.unknown == Unknown::ua) {  // sizing: both flows given, from either exit
      p.ua.reset();
      p.flowCold = data.flowCold;
      p.coldOut = whole.coldOut;
      ((i / 9) % 2 ? p.warmOut : p.coldOut).reset();
    }
    if (p.unknown == Unknown::outlets) {  // rating: both flows given, both exits sought
      p.flowCold = data.flowCold;
      p.warmOut.reset();
    }
    if (i % 37 == 0 && p.warmOut) p.warmOut = *p.warmOut - 0.9 * (*p.warmOut - data.coldIn);  // often no solution
    if (i % 53 == 0) p.cpCold = -1;                                                          // refused
    if (i % 59 == 0) p.heat = 1e5;  // a duty beside a named pair: refused, never solved without it
    problems.push_back(p);
  }
  return problems;
}

bool close(double a, double b, double tolerance) {
  if (a == b) return true;
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b)) + 1e-300;
}

TEST(SolveMany, AnswersAsOneSolvePerProblem) {
  const std::vector<ExchangerProblem> problems = mixedBatch(20000);
  // The answers go over those of other problems, so that nothing of an
  // earlier answer may stay behind.
  std::vector<ExchangerSolution> many(problems.size());
  solveMany(std::vector(problems.rbegin(), problems.rend()), many);
  solveMany(problems, many);
  int kernelCases = 0, ratingCases = 0, enteringCases = 0, sizingCases = 0;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const ExchangerSolution one = solveExact(problems[i]);
    const ExchangerSolution& s = many[i];
    ASSERT_EQ(s.status, one.status) << i;
    ASSERT_EQ(s.reason, one.reason) << i;
    ASSERT_EQ(s.limitingSide, one.limitingSide) << i;
    ASSERT_EQ(s.faultField, one.faultField) << i;
    ASSERT_EQ(s.faultCode, one.faultCode) << i;
    ASSERT_EQ(s.solutions, one.solutions) << i;
    ASSERT_EQ(s.note, one.note) << i;
    ASSERT_EQ(s.warning, one.warning) << i;
    ASSERT_EQ(std::tie(s.arrangement, s.shellPasses, s.tubePasses, s.shellSide, s.passesWarm, s.passesCold,
                       s.plateFlow, s.unknown, s.unknownFields, s.method),
              std::tie(one.arrangement, one.shellPasses, one.tubePasses, one.shellSide, one.passesWarm,
                       one.passesCold, one.plateFlow, one.unknown, one.unknownFields, one.method))
        << i;
    const bool kernel = (problems[i].arrangement == Arrangement::counter ||
                         problems[i].arrangement == Arrangement::parallel) &&
                        !problems[i].unknownFields;
    kernelCases += kernel && s.status == SolveStatus::solved;
    ratingCases += kernel && problems[i].unknown == Unknown::outlets && s.status == SolveStatus::solved;
    sizingCases += kernel && problems[i].unknown == Unknown::ua && s.status == SolveStatus::solved;
    enteringCases += kernel && (problems[i].unknown == Unknown::coldEntering ||
                                problems[i].unknown == Unknown::warmEntering) &&
                     s.status == SolveStatus::solved;
    // Within 1e-12 relative on the kernel's answers, amplified where the
    // answer itself is ill-conditioned; bit for bit elsewhere.
    const double tolerance = kernel ? 1e-12 * std::max(1.0, 100 * one.condition) : 0;
    for (const auto field :
         {&ExchangerSolution::ua, &ExchangerSolution::cpWarm, &ExchangerSolution::cpCold, &ExchangerSolution::flowWarm,
          &ExchangerSolution::flowCold, &ExchangerSolution::warmIn, &ExchangerSolution::warmOut,
          &ExchangerSolution::coldIn, &ExchangerSolution::coldOut, &ExchangerSolution::heat, &ExchangerSolution::ntu,
          &ExchangerSolution::cMin, &ExchangerSolution::cMax, &ExchangerSolution::capacityRatio,
          &ExchangerSolution::effectiveness})
      ASSERT_TRUE(close(s.*field, one.*field, tolerance)) << i << ": " << s.*field << " against " << one.*field;
    // The log-mean figures rest on the end differences of the temperatures,
    // whose rounding they amplify by the temperatures over the smaller end.
    if (one.status == SolveStatus::solved) {
      const double smallerEnd = std::min(one.warmIn - one.coldOut, one.warmOut - one.coldIn);
      const double amplified = tolerance * std::max(1.0, (std::abs(one.warmIn) + std::abs(one.coldIn)) / smallerEnd);
      ASSERT_TRUE(close(s.lmtd, one.lmtd, amplified)) << i << ": lmtd " << s.lmtd << " against " << one.lmtd;
      ASSERT_TRUE(close(s.lmtdCorrection, one.lmtdCorrection, amplified)) << i;
    }
    // The condition is a difference quotient of the answer: as noisy as the
    // answer is ill-conditioned.
    ASSERT_TRUE(close(s.condition, one.condition, kernel ? 1e-6 * std::max(1.0, one.condition) : 0))
        << i << ": condition " << s.condition << " against " << one.condition << ", flow " << s.flowCold << " "
        << one.flowCold << " " << s.flowWarm << " " << one.flowWarm;
  }
  EXPECT_GT(kernelCases, 5000) << "the batch should exercise the vector kernel";
  EXPECT_GT(ratingCases, 1000) << "the batch should exercise the ratings";
  EXPECT_GT(enteringCases, 1000) << "the batch should exercise the entering pairs";
  EXPECT_GT(sizingCases, 1000) << "the batch should exercise the sizings";
}

TEST(SolveMany, GivesAProblemTheSameDigitsWhateverStandsBesideIt) {
  const std::vector<ExchangerProblem> problems = mixedBatch(301);
  std::vector<ExchangerSolution> together(problems.size());
  solveMany(problems, together);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    ExchangerSolution alone;
    solveMany(std::span(&problems[i], 1), std::span(&alone, 1));
    for (const auto field : {&ExchangerSolution::flowCold, &ExchangerSolution::flowWarm,
                             &ExchangerSolution::coldOut, &ExchangerSolution::condition})
      EXPECT_EQ(std::bit_cast<std::uint64_t>(alone.*field), std::bit_cast<std::uint64_t>(together[i].*field)) << i;
    EXPECT_EQ(alone.reason, together[i].reason) << i;
  }
}

TEST(SolveMany, KernelFindsTheRootAtExtremeRatiosAndHandsBackWhatHasNone) {
  // Known stream: NTU and target; the solved rate over the known one follows.
  const struct {
    double ntu, target;
    bool solvable;
  } lanes[] = {{1e-6, 5e-7, true}, {50, 0.999, true}, {0.01, 0.0099, true}, {3, 0.97, false},
               {1, 1 - std::exp(-1.0), false}, {2, 0.5, true}, {0.7, 0.41, true}};
  for (const many::PairFlow flow : {many::PairFlow::counter, many::PairFlow::parallel}) {
    for (const auto& lane : lanes) {
      double rate = 1, solvedRate = 0;
      std::uint8_t solved = 0;
      many::solveExitingPairs(flow, {1, &lane.ntu, &lane.target, &rate, &solvedRate, &solved});
      if (!lane.solvable) {
        EXPECT_EQ(solved, 0) << lane.ntu << " " << lane.target;
        continue;
      }
      if (flow == many::PairFlow::parallel && !solved) continue;  // beyond parallel flow's own limit
      ASSERT_EQ(solved, 1) << lane.ntu << " " << lane.target;
      // The effectiveness at the rate found is the target.
      const double ratio = 1 / solvedRate;  // known over solved
      const double p = flow == many::PairFlow::counter
                           ? (ratio <= 1 ? forms::counterFlowStable(lane.ntu, ratio)
                                         : forms::counterFlowStable(lane.ntu * ratio, 1 / ratio) / ratio)
                           : forms::parallelFlowStable(lane.ntu, ratio);
      EXPECT_NEAR(p / lane.target, 1, 1e-13) << lane.ntu << " " << lane.target;
    }
  }
}

}  // namespace
}  // namespace heatcalc
