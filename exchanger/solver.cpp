#include "solver.h"

namespace exchanger {

SolveOutcome solveCase(ExchangerSession&) { return SolveOutcome::completed; }
void showConvergenceFailure(ExchangerSession&) {}

}  // namespace exchanger
