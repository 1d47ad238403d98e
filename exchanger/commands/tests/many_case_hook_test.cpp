// A chunk's cases through the many-case solver: which cases go to it, the
// checks every solution still passes, and the module as the build leaves it
// beside the programs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "exchanger/commands/many_case_loader.h"
#include "exchanger/commands/solution_output.h"
#include "heatcalc/problem_checks.h"

namespace exchanger::commands {
namespace {

using heatcalc::Arrangement;
using heatcalc::ExchangerProblem;
using heatcalc::ExchangerSolution;
using heatcalc::Method;
using heatcalc::SolveStatus;
using heatcalc::Unknown;

// A counter-flow exchanger with every value, posed for `unknown`.
ExchangerProblem problemFor(Arrangement arrangement, Unknown unknown, double ua = 8000) {
  ExchangerProblem all;
  all.arrangement = arrangement;
  all.ua = ua;
  all.cpWarm = all.cpCold = 4180;
  all.flowWarm = 2;
  all.flowCold = 3;
  all.warmIn = 90;
  all.coldIn = 20;
  // Outlets for UA 8000 need not be exact: each case is posed from them.
  all.warmOut = 48.5;
  all.coldOut = 47.7;
  return heatcalc::posedFor(all, unknown);
}

CaseOutcome outcomeOf(const ExchangerProblem& problem, Method method = Method::exact) {
  CaseOutcome outcome;
  outcome.request.problem = problem;
  outcome.request.method = method;
  return outcome;
}

// What the stand-in many-case solver was given, and its answer: the
// one-case solver's, but an infinite heat for a UA of 1234.
std::vector<ExchangerProblem> givenToMany;
void standInManySolver(std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions) {
  EXPECT_EQ(problems.size(), solutions.size());
  for (std::size_t i = 0; i < problems.size(); ++i) {
    givenToMany.push_back(problems[i]);
    solutions[i] = heatcalc::solve(problems[i], Method::exact);
    if (problems[i].ua == 1234) solutions[i].heat = std::numeric_limits<double>::infinity();
  }
}

TEST(ManyCaseHook, TheExactCasesGoToTheManyCaseSolverTogetherAndEveryAnswerIsChecked) {
  std::vector<CaseOutcome> chunk;
  chunk.push_back(outcomeOf(problemFor(Arrangement::counter, Unknown::coldExiting)));
  chunk.push_back(outcomeOf(problemFor(Arrangement::counter, Unknown::warmExiting), Method::stepwise));
  chunk.push_back(outcomeOf(problemFor(Arrangement::counter, Unknown::coldExiting)));
  chunk.back().request.fault = {"ua", faults::FaultCode::notANumber, "ua: not a number"};
  chunk.push_back(outcomeOf(problemFor(Arrangement::counter, Unknown::outlets, 1234)));
  chunk.push_back(outcomeOf(problemFor(Arrangement::shellAndTube, Unknown::ua)));
  // A worker's outcomes hold the last chunk's answers: none may show through.
  for (CaseOutcome& outcome : chunk) outcome.solution.warning = "left from the chunk before";

  givenToMany.clear();
  solveOutcomes(chunk, &heatcalc::solve, &standInManySolver);

  // The exact cases that were read, in their order; nothing else.
  ASSERT_EQ(givenToMany.size(), 3u);
  EXPECT_EQ(givenToMany[0].arrangement, Arrangement::counter);
  EXPECT_EQ(givenToMany[1].ua, 1234);
  EXPECT_EQ(givenToMany[2].arrangement, Arrangement::shellAndTube);

  EXPECT_EQ(chunk[0].solution.status, SolveStatus::solved);
  EXPECT_EQ(chunk[0].solution.flowCold, heatcalc::solve(chunk[0].request.problem, Method::exact).flowCold);
  EXPECT_EQ(chunk[1].solution.method, Method::stepwise);
  EXPECT_EQ(chunk[1].solution.status, SolveStatus::solved);
  EXPECT_EQ(chunk[2].solution.status, SolveStatus::error);
  EXPECT_EQ(chunk[2].solution.reason, "ua: not a number");
  EXPECT_EQ(chunk[2].solution.faultField, "ua");
  // The many-case solver's answer is held to the finite-figures check too.
  EXPECT_EQ(chunk[3].solution.status, SolveStatus::error);
  EXPECT_EQ(chunk[3].solution.reason, "the solution has no finite value for heat");
  EXPECT_EQ(chunk[3].solution.faultCode, faults::FaultCode::noFiniteResult);
  EXPECT_EQ(chunk[4].solution.status, SolveStatus::solved);
  for (const CaseOutcome& outcome : chunk) EXPECT_EQ(outcome.solution.warning, "");
}

TEST(ManyCaseHook, AModuleThatIsNotThereIsRefusedWithItsPath) {
  const ManyCaseLoad load = loadManyCaseSolver("/nonexistent/bin");
  EXPECT_EQ(load.solve, nullptr);
  EXPECT_NE(load.failure.find("/nonexistent/"), std::string::npos) << load.failure;
  EXPECT_NE(load.failure.find("many-case-solver"), std::string::npos) << load.failure;
}

// The build puts the module where the programs beside this test find it; it
// answers as the one-case solver does, to the last digits where the
// condition allows, with the same status, reason and warning.
TEST(ManyCaseHook, TheBuildsModuleLoadsAndAnswersAsTheOneCaseSolver) {
  const ManyCaseLoad& load = manyCaseSolver();
  ASSERT_NE(load.solve, nullptr) << load.failure;
  std::vector<ExchangerProblem> problems;
  for (const Arrangement arrangement : {Arrangement::counter, Arrangement::parallel, Arrangement::crossUnmixed})
    for (const Unknown unknown : {Unknown::coldExiting, Unknown::warmExiting, Unknown::outlets, Unknown::ua})
      for (const double ua : {800.0, 8000.0, 80000.0}) problems.push_back(problemFor(arrangement, unknown, ua));
  problems.push_back(problemFor(Arrangement::counter, Unknown::coldExiting));
  problems.back().flowWarm = 2e3;  // solved, with a unit-slip warning
  problems.push_back(problemFor(Arrangement::counter, Unknown::coldExiting));
  problems.back().warmIn = -300;  // below absolute zero
  std::vector<ExchangerSolution> solutions(problems.size());
  load.solve(problems, solutions);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE("problem " + std::to_string(i));
    const ExchangerSolution alone = heatcalc::solve(problems[i], Method::exact);
    EXPECT_EQ(solutions[i].status, alone.status);
    EXPECT_EQ(solutions[i].reason, alone.reason);
    EXPECT_EQ(solutions[i].warning, alone.warning);
    if (alone.status == SolveStatus::solved) {
      EXPECT_NEAR(solutions[i].flowCold, alone.flowCold, 1e-12 * std::abs(alone.flowCold));
      EXPECT_NEAR(solutions[i].warmOut, alone.warmOut, 1e-12 * std::abs(alone.warmOut));
      EXPECT_NEAR(solutions[i].ua, alone.ua, 1e-12 * std::abs(alone.ua));
    }
  }
  EXPECT_NE(solutions[solutions.size() - 2].warning, "");
  EXPECT_EQ(solutions.back().status, SolveStatus::error);
}

}  // namespace
}  // namespace exchanger::commands
