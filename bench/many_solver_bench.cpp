// The solver of many problems at once against one solveExact per problem,
// on one core: a million problems of counter and parallel flow with spread
// values for each unknown pair, rating and sizing, solves per second with
// and without the condition, beside the cost of one evaluation of the
// closed form (the relation; its inverse for sizing), so that a solve reads
// as a number of evaluations, and beside the answer floor: each problem read
// and a whole answer written with no arithmetic, the memory traffic any
// solve of these arrays pays. Targets: at least ten million counter-flow
// cold-exiting solves per second (without the condition) and five million
// for every other pair of counter and parallel flow, rating and sizing at
// least half the rate of their closed forms (a solve writes a whole answer
// besides), and faster on the counter-flow cold-exiting cases than a NumPy
// lock-step Newton over the same arrays (numpy_lockstep_newton.py, run by
// /usr/bin/python3 in the same run). Each target is printed MET or MISSED;
// status 1 when one is missed.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <optional>
#include <random>
#include <vector>

#include "heatcalc/arrangement_forms.h"
#include "heatcalc/arrangements.h"
#include "heatcalc/problem_checks.h"
#include "heatcalc/tests/consistent_problem.h"
#include "heatcalc_many/pair_kernel.h"
#include "heatcalc_many/solve_many.h"

namespace {

using namespace heatcalc;

std::vector<ExchangerProblem> problemsOf(Arrangement arrangement, Unknown unknown, int count) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> spread(0.5, 1.5);
  std::vector<ExchangerProblem> problems;
  for (int i = 0; i < count; ++i) {
    const testkit::ProblemData data{arrangement,         8000 * spread(random), 4180 * spread(random),
                                    4180 * spread(random), 2 * spread(random),  1.5 * spread(random),
                                    90 * spread(random),   10 * spread(random)};
    ExchangerProblem all = testkit::plainProblem(testkit::consistentProblem(data), Unknown::coldExiting);
    all.flowCold = data.flowCold;
    all.coldOut = testkit::consistentProblem(data).coldOut;
    problems.push_back(posedFor(all, unknown));
  }
  return problems;
}

// One evaluation of the closed form a problem's solve rests on, from its
// given values: the relation at its NTU and ratio (a ratio of 0.7 where a
// rate is unknown), its inverse for sizing.
double closedForm(const ExchangerProblem& p) {
  const ExchangerKind kind{p.arrangement, 1};
  if (p.unknown == Unknown::ua) {
    const double warm = *p.flowWarm * *p.cpWarm, cold = *p.flowCold * *p.cpCold;
    const double cMin = std::min(warm, cold), heat = warm * (*p.warmIn - *p.warmOut);
    const LimitingSide side = warm <= cold ? LimitingSide::warm : LimitingSide::cold;
    return ntuFor(kind, heat / (cMin * (*p.warmIn - *p.coldIn)), cMin / std::max(warm, cold), side).ntu.value_or(0);
  }
  const bool warmKnown = p.flowWarm.has_value();
  const double known = warmKnown ? *p.flowWarm * *p.cpWarm : *p.flowCold * *p.cpCold;
  const double ratio = p.flowWarm && p.flowCold ? std::min(1.0, *p.flowWarm * *p.cpWarm / (*p.flowCold * *p.cpCold)) : 0.7;
  const double ntu = *p.ua / known;
  return p.arrangement == Arrangement::counter ? forms::counterFlowStable(ntu, ratio)
                                               : forms::parallelFlowStable(ntu, ratio);
}

// The NumPy program's solves per second on the problems' arrays, and its
// largest relative difference from the answers; nothing when it could not run.
struct NumpyRun {
  double solvesPerSecond = 0, deviation = 0;
};

std::optional<NumpyRun> numpyLockStep(const std::vector<ExchangerProblem>& problems,
                                      const std::vector<ExchangerSolution>& answers) {
  const std::string cases = "/tmp/many_solver_bench_cases." + std::to_string(::getpid());
  const std::string solved = "/tmp/many_solver_bench_answers." + std::to_string(::getpid());
  {
    std::ofstream out(cases, std::ios::binary), flows(solved, std::ios::binary);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const ExchangerProblem& p = problems[i];
      const double row[] = {*p.ua, *p.cpWarm, *p.cpCold, *p.flowWarm, *p.warmIn, *p.warmOut, *p.coldIn};
      out.write(reinterpret_cast<const char*>(row), sizeof row);
      flows.write(reinterpret_cast<const char*>(&answers[i].flowCold), sizeof(double));
    }
  }
  const std::string command = "/usr/bin/python3 " NUMPY_LOCKSTEP_SCRIPT " " + cases + " " + solved;
  std::optional<NumpyRun> run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    NumpyRun figures;
    if (std::fscanf(pipe, "%lf %lf", &figures.solvesPerSecond, &figures.deviation) == 2) run = figures;
    if (::pclose(pipe) != 0) run.reset();
  }
  std::remove(cases.c_str());
  std::remove(solved.c_str());
  return run;
}

// Each problem's given values copied into a ready answer in its slot: what
// a solve reads and writes, without the solve.
void answerFloor(const std::vector<ExchangerProblem>& problems, std::vector<ExchangerSolution>& solutions,
                 const ExchangerSolution& ready) {
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const ExchangerProblem& p = problems[i];
    ExchangerSolution& s = solutions[i];
    s = ready;
    s.ua = p.ua.value_or(0);
    s.cpWarm = p.cpWarm.value_or(0);
    s.cpCold = p.cpCold.value_or(0);
    s.flowWarm = p.flowWarm.value_or(0);
    s.flowCold = p.flowCold.value_or(0);
    s.warmIn = p.warmIn.value_or(0);
    s.warmOut = p.warmOut.value_or(0);
    s.coldIn = p.coldIn.value_or(0);
    s.coldOut = p.coldOut.value_or(0);
  }
}

template <typename Work>
double perSecond(int count, Work work) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return count / best;
}

void pinToOneCpu() {
  cpu_set_t all, first;
  CPU_ZERO(&first);
  if (::sched_getaffinity(0, sizeof all, &all) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &first);
      break;
    }
  ::sched_setaffinity(0, sizeof first, &first);
}

}  // namespace

// Prints the verdict on one target.
bool verdict(bool met, const std::string& what) {
  std::printf("  %s: %s\n", met ? "MET" : "MISSED", what.c_str());
  return met;
}

std::string figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

int main() {
  pinToOneCpu();
  constexpr int count = 1000000;
  std::printf("one core, %d problems each, vector kernel: %s\n", count, many::kernelTarget());
  std::printf("%-10s %-13s %10s %12s %12s %12s %12s %12s %12s\n", "", "", "closed form", "answer floor",
              "one by one", "+condition", "many", "+condition", "kernel");
  std::printf("%-10s %-13s %10s %12s %12s %12s %12s %12s %12s\n", "", "", "evals/s", "answers/s", "solves/s",
              "solves/s", "solves/s", "solves/s", "roots/s");
  bool met = true;
  for (const Arrangement arrangement : {Arrangement::counter, Arrangement::parallel}) {
    for (const Unknown unknown : {Unknown::coldExiting, Unknown::warmExiting, Unknown::coldEntering,
                                  Unknown::warmEntering, Unknown::outlets, Unknown::ua}) {
      const std::vector<ExchangerProblem> problems = problemsOf(arrangement, unknown, count);
      std::vector<ExchangerSolution> solutions(problems.size());
      volatile double sink = 0;
      const double evaluations = perSecond(count, [&] {
        double sum = 0;
        for (const ExchangerProblem& p : problems) sum += closedForm(p);
        sink = sum;
      });
      auto oneByOne = [&](bool condition) {
        return perSecond(count, [&] {
          for (std::size_t i = 0; i < problems.size(); ++i) solutions[i] = solveExact(problems[i], {condition});
        });
      };
      auto many = [&](bool condition) {
        return perSecond(count, [&] { solveMany(problems, solutions, {condition}); });
      };
      const bool exiting = unknown == Unknown::coldExiting || unknown == Unknown::warmExiting;
      // The kernel alone on the same problems' lanes.
      double kernel = 0;
      if (exiting) {
        std::vector<double> ntu, target, rate, solvedRate(problems.size());
        std::vector<std::uint8_t> solved(problems.size());
        for (const ExchangerProblem& p : problems) {
          const bool warmSolved = unknown == Unknown::warmExiting;
          const double known = warmSolved ? *p.flowCold * *p.cpCold : *p.flowWarm * *p.cpWarm;
          const double change = warmSolved ? *p.coldOut - *p.coldIn : *p.warmIn - *p.warmOut;
          ntu.push_back(*p.ua / known);
          target.push_back(change / (*p.warmIn - *p.coldIn));
          rate.push_back(known);
        }
        const many::PairFlow flow =
            arrangement == Arrangement::counter ? many::PairFlow::counter : many::PairFlow::parallel;
        kernel = perSecond(count, [&] {
          many::solveExitingPairs(flow, {problems.size(), ntu.data(), target.data(), rate.data(), solvedRate.data(),
                                         solved.data()});
        });
      }
      const double scalar = oneByOne(false), scalarCondition = oneByOne(true);
      const double vector = many(false), vectorCondition = many(true);
      const ExchangerSolution ready = solutions.front();
      const double floor = perSecond(count, [&] { answerFloor(problems, solutions, ready); });
      const std::string row = std::string(name(arrangement)) + " " + std::string(name(unknown));
      std::printf("%-10s %-13s %10.3g %12.3g %12.3g %12.3g %12.3g %12.3g %12s\n",
                  std::string(name(arrangement)).c_str(), std::string(name(unknown)).c_str(), evaluations, floor,
                  scalar, scalarCondition, vector, vectorCondition, exiting ? figure(kernel).c_str() : "-");
      const bool headline = arrangement == Arrangement::counter && unknown == Unknown::coldExiting;
      if (headline) {
        solveMany(problems, solutions, {false});
        const std::optional<NumpyRun> numpy = numpyLockStep(problems, solutions);
        if (!numpy) {
          met = verdict(false, "the NumPy lock-step Newton did not run") && met;
        } else {
          std::printf("%-24s %10s %12s %12s %12s %12.3g   (NumPy lock-step Newton, one thread; differs by %.2g)\n", "", "",
                      "", "", "", numpy->solvesPerSecond, numpy->deviation);
          met = verdict(vector > numpy->solvesPerSecond,
                        row + " " + figure(vector) + " solves/s against NumPy's " + figure(numpy->solvesPerSecond)) &&
                met;
        }
      }
      const bool closedFormTarget = unknown == Unknown::outlets || unknown == Unknown::ua;
      const double wanted = headline ? 10e6 : closedFormTarget ? evaluations / 2 : 5e6;
      met = verdict(vector >= wanted, row + " " + figure(vector) + " solves/s, target " + figure(wanted) +
                                          (closedFormTarget ? " (half its closed form's rate)" : "")) &&
            met;
      (void)sink;
    }
  }
  std::printf(met ? "targets met\n" : "TARGET MISSED\n");
  return met ? 0 : 1;
}
