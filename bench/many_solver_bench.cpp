// The solver of many problems at once against one solveExact per problem,
// on one core: a million exiting-pair problems of counter and parallel flow
// with spread values, solves per second with and without the condition,
// beside the cost of one evaluation of the relation, so that a solve reads
// as a number of evaluations. Target: at least ten million counter-flow
// cold-exiting solves per second (without the condition) and five million
// for every exiting pair of counter and parallel flow, and faster on the
// counter-flow cold-exiting cases than a NumPy lock-step Newton over the same
// arrays (numpy_lockstep_newton.py, run by /usr/bin/python3 in the same run);
// status 1 when missed.
#include <sched.h>
#include <unistd.h>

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
    problems.push_back(testkit::plainProblem(testkit::consistentProblem(data), unknown));
  }
  return problems;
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

int main() {
  pinToOneCpu();
  constexpr int count = 1000000;
  std::printf("exiting pairs on one core, %d problems each, vector kernel: %s\n", count, many::kernelTarget());
  std::printf("%-10s %-13s %10s %12s %12s %12s %12s %12s\n", "", "", "relation", "one by one", "+condition",
              "many", "+condition", "kernel");
  std::printf("%-10s %-13s %10s %12s %12s %12s %12s %12s\n", "", "", "evals/s", "solves/s", "solves/s", "solves/s",
              "solves/s", "roots/s");
  bool met = true;
  for (const Arrangement arrangement : {Arrangement::counter, Arrangement::parallel}) {
    for (const Unknown unknown : {Unknown::coldExiting, Unknown::warmExiting}) {
      const std::vector<ExchangerProblem> problems = problemsOf(arrangement, unknown, count);
      std::vector<ExchangerSolution> solutions(problems.size());
      volatile double sink = 0;
      const double evaluations = perSecond(count, [&] {
        double sum = 0;
        for (const ExchangerProblem& p : problems) {
          const double ntu = *p.ua / (*p.cpWarm * p.flowWarm.value_or(1));
          sum += arrangement == Arrangement::counter ? forms::counterFlowStable(ntu, 0.7)
                                                     : forms::parallelFlowStable(ntu, 0.7);
        }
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
      // The kernel alone on the same problems' lanes.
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
      const many::PairFlow flow = arrangement == Arrangement::counter ? many::PairFlow::counter : many::PairFlow::parallel;
      const double kernel = perSecond(count, [&] {
        many::solveExitingPairs(flow, {problems.size(), ntu.data(), target.data(), rate.data(), solvedRate.data(),
                                       solved.data()});
      });
      const double scalar = oneByOne(false), scalarCondition = oneByOne(true);
      const double vector = many(false), vectorCondition = many(true);
      std::printf("%-10s %-13s %10.3g %12.3g %12.3g %12.3g %12.3g %12.3g\n", std::string(name(arrangement)).c_str(),
                  std::string(name(unknown)).c_str(), evaluations, scalar, scalarCondition, vector, vectorCondition,
                  kernel);
      const bool headline = arrangement == Arrangement::counter && unknown == Unknown::coldExiting;
      if (headline) {
        solveMany(problems, solutions, {false});
        const std::optional<NumpyRun> numpy = numpyLockStep(problems, solutions);
        if (!numpy) {
          std::printf("MISSED: the NumPy lock-step Newton did not run\n");
          met = false;
        } else {
          std::printf("%-24s %10s %12s %12s %12.3g   (NumPy lock-step Newton, one thread; differs by %.2g)\n", "", "",
                      "", "", numpy->solvesPerSecond, numpy->deviation);
          if (!(vector > numpy->solvesPerSecond)) {
            std::printf("MISSED: slower than NumPy's %.3g solves per second\n", numpy->solvesPerSecond);
            met = false;
          }
        }
      }
      const double wanted = headline ? 10e6 : 5e6;
      if (vector < wanted) {
        std::printf("MISSED: %.3g solves per second, target %.3g\n", vector, wanted);
        met = false;
      }
      (void)sink;
    }
  }
  std::printf(met ? "targets met\n" : "TARGET MISSED\n");
  return met ? 0 : 1;
}
