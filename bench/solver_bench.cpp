// Time and passes per solveCase for each unknown pair and arrangement, with a
// keyboard that never has a key, so every march and search runs to its end.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "console.h"
#include "exchanger_case.h"
#include "exchanger/tests/consistent_problem.h"
#include "solver.h"

namespace {

using namespace exchanger;

// Counts the polls: the march and the searches poll once per pass (the
// march's converging pass excepted).
class SilentKeyboard : public console::Keyboard {
 public:
  bool keyWaiting() override {
    ++polls;
    return false;
  }
  std::uint8_t readKey() override { return 'x'; }
  long polls = 0;
};

// A consistent problem: warm 0.5 kg/s, cold 0.6 kg/s of specific heats 4000
// and 2000 J/kgK (the cold stream limits at a ratio of 0.6), UA 3000 W/K,
// entering at 90 and 10 degrees C; exits from the closed-form effectiveness.
ExchangerCase benchProblem(const char* arrangement, const char* unknowns) {
  ExchangerCase c = testing::consistentProblem({arrangement, 3000, 4000, 2000, 0.5, 0.6, 90, 10});
  c.unknowns = unknowns;
  return c;
}

void solveBench(benchmark::State& state, const char* arrangement, const char* unknowns) {
  console::Screen screen;
  SilentKeyboard keys;
  console::Console con(screen, keys);
  ExchangerSession session(con);
  const ExchangerCase given = benchProblem(arrangement, unknowns);
  const bool march = unknowns == std::string_view(text::warmEntering) ||
                     unknowns == std::string_view(text::coldEntering);
  long solves = 0, failures = 0;
  for (auto _ : state) {
    session.problem = given;
    if (solveCase(session) != SolveOutcome::completed) ++failures;
    benchmark::DoNotOptimize(session.problem);
    ++solves;
  }
  const double polls = static_cast<double>(keys.polls) / static_cast<double>(solves);
  state.counters["polls_per_solve"] = polls;
  state.counters["passes_per_solve"] = march ? polls + 1 : polls;
  state.counters["failures"] = static_cast<double>(failures);
}

#define SOLVER_BENCH(name, arrangement, unknowns) \
  BENCHMARK_CAPTURE(solveBench, name, arrangement, unknowns)

SOLVER_BENCH(counter_warmentering, text::counter, text::warmEntering);
SOLVER_BENCH(counter_coldentering, text::counter, text::coldEntering);
SOLVER_BENCH(counter_warmexiting, text::counter, text::warmExiting);
SOLVER_BENCH(counter_coldexiting, text::counter, text::coldExiting);
SOLVER_BENCH(parallel_warmentering, text::parallel, text::warmEntering);
SOLVER_BENCH(parallel_coldentering, text::parallel, text::coldEntering);
SOLVER_BENCH(parallel_warmexiting, text::parallel, text::warmExiting);
SOLVER_BENCH(parallel_coldexiting, text::parallel, text::coldExiting);

}  // namespace

BENCHMARK_MAIN();
