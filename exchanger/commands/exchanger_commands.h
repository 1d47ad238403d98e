// The command line of exchanger: `exchanger solve` for one case given as
// options or for every case of a file. Started without arguments the program
// runs its screens instead; that choice is main's.
#pragma once

#include "batchio/streams.h"
#include "heatcalc/exchanger_problem.h"

namespace exchanger::commands {

using Solver = heatcalc::ExchangerSolution (*)(const heatcalc::ExchangerProblem&, heatcalc::Method);

// Parses the arguments and runs the subcommand; gives the exit status: 0 all
// solved, 1 a case not solved, bad input or output that failed, 2 bad usage.
// The solver is the calculation's own but for benchmarks of the plumbing.
int runCommandLine(int argc, const char* const* argv, batchio::Streams& streams,
                   Solver solver = &heatcalc::solve);

}  // namespace exchanger::commands
