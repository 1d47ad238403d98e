// The march for an unknown entering temperature: the trial temperature moves
// away from the exiting temperatures in steps of 1 K, the unknown flow rate
// follows from the energy balance, and the step is reversed and divided by ten
// whenever the mismatch between the two effectivenesses changes sign.
#pragma once

#include "exchanger_case.h"
#include "solver.h"

namespace exchanger {

// "warmentering": solves warmIn and flowWarm.
SolveOutcome marchWarmEntering(ExchangerSession& session);
// "coldentering": solves coldIn and flowCold.
SolveOutcome marchColdEntering(ExchangerSession& session);

}  // namespace exchanger
