// The command line of envcal: `envcal compute` for one envelope given as
// options or for every envelope of a file, and `envcal catalogue`. Started
// without arguments the program runs its screens instead; that choice is
// main's.
#pragma once

#include "batchio/streams.h"

namespace envcal::commands {

// Parses the arguments and runs the subcommand; gives the exit status: 0 all
// computed, 1 an envelope not computed, bad input or output that failed, 2
// bad usage.
int runCommandLine(int argc, const char* const* argv, batchio::Streams& streams);

}  // namespace envcal::commands
