// The many-case solver module of `exchanger solve` (many_case_interface.h):
// a file's exact cases through heatcalc_many's solveCases, which takes the
// pairs, ratings and sizings of counter and parallel flow through the vector
// kernels.
#include <span>

#include "exchanger/commands/many_case_interface.h"
#include "heatcalc_many/solve_cases.h"

namespace {

void solveExactCases(std::span<const heatcalc::ExchangerProblem> problems,
                     std::span<heatcalc::ExchangerSolution> solutions) {
  heatcalc::solveCases(problems, solutions, heatcalc::Method::exact);
}

constexpr exchanger::commands::ManyCaseModule module{CALC_VERSION, sizeof(heatcalc::ExchangerProblem),
                                                     sizeof(heatcalc::ExchangerSolution), &solveExactCases};

}  // namespace

extern "C" __attribute__((visibility("default"))) const exchanger::commands::ManyCaseModule*
exchanger_many_case_module() {
  return &module;
}
