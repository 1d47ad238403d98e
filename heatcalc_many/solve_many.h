// Many exchanger problems solved at once by the exact method, with the same
// statuses, reasons and figures as one solveExact per problem: the exiting
// and entering pairs, the ratings and the sizings of counter and parallel flow go through
// the vector kernels (pair_kernel.h), every other problem, and every lane a
// kernel hands back, through the one-case solver. Which path a problem takes depends on that
// problem alone (its arrangement, unknown and values), never on the others
// beside it, so its digits do not depend on how a batch is cut into chunks.
#pragma once

#include <span>

#include "heatcalc/exact_solver.h"

namespace heatcalc {

// solutions[i] is problems[i] solved; both spans the same length.
void solveMany(std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions,
               const ExactOptions& options = {});

}  // namespace heatcalc
