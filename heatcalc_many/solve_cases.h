// The front ends' one entry to the calculation, for one case or many: what
// heatcalc::solve gives (the method's solver, the log-mean figures, the unit
// slips), with the exact method's cases through solveMany. The command line
// and the Python module both answer through it, so that a case has the same
// digits whichever of them solved it and however a batch was cut up.
#pragma once

#include <span>

#include "heatcalc/exchanger_problem.h"

namespace heatcalc {

// solutions[i] is problems[i] solved by `method`; both spans the same length.
void solveCases(std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions,
                Method method);

// One case the same way.
ExchangerSolution solveCase(const ExchangerProblem& problem, Method method);

}  // namespace heatcalc
