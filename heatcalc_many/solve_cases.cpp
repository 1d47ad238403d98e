#include "heatcalc_many/solve_cases.h"

#include "heatcalc/unit_slips.h"
#include "heatcalc_many/solve_many.h"

namespace heatcalc {

void solveCases(std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions,
                Method method) {
  if (method != Method::exact) {
    for (std::size_t i = 0; i < problems.size(); ++i) solutions[i] = solve(problems[i], method);
    return;
  }
  solveMany(problems, solutions);
  for (std::size_t i = 0; i < problems.size(); ++i)
    if (solutions[i].status != SolveStatus::error) addUnitSlipWarning(problems[i], solutions[i]);
}

ExchangerSolution solveCase(const ExchangerProblem& problem, Method method) {
  ExchangerSolution solution;
  solveCases(std::span(&problem, 1), std::span(&solution, 1), method);
  return solution;
}

}  // namespace heatcalc
