// The solver for the unknown pair, and the convergence-failure notice.
#pragma once

#include "exchanger_case.h"

namespace exchanger {

enum class SolveOutcome { completed, failed };

// Fills the solved pair, the results and resultLayout. A key pressed during a
// capacity-ratio search leaves the program from inside.
SolveOutcome solveCase(ExchangerSession& session);
void showConvergenceFailure(ExchangerSession& session);

// True when every value the results screen shows is a finite number; a run
// that would leave an infinity or a NaN there is reported as failed.
bool resultsAreFinite(const ExchangerCase& problem);

}  // namespace exchanger
