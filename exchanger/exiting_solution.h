// The unknown exiting temperature: the heat follows at once from the stream
// whose flow rate is given; a bracket test on the relation at ratios 0 and 1
// picks the limiting side, and a capacity-ratio search gives the solved
// stream's capacity rate.
#pragma once

#include "exchanger_case.h"
#include "solver.h"

namespace exchanger {

// "warmexiting": solves warmOut and flowWarm.
SolveOutcome solveWarmExiting(ExchangerSession& session);
// "coldexiting": solves coldOut and flowCold.
SolveOutcome solveColdExiting(ExchangerSession& session);

}  // namespace exchanger
