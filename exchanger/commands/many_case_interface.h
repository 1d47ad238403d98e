// What `exchanger solve` and its many-case solver module agree on: the one
// symbol the module exports and the table it gives. The module holds the
// vector kernel and its library (heatcalc_many, Highway); the program loads
// it only to solve a file's cases, so the screens never map the vector
// library. Both sides are built from the same source; the table says which
// build the module is, so that a module left over from another version is
// refused rather than handed problems it would read differently.
#pragma once

#include <cstddef>
#include <span>

#include "heatcalc/exchanger_problem.h"

namespace exchanger::commands {

// solutions[i] is problems[i] solved by the exact method, as heatcalc::solve
// answers it (the unit-slip warnings included); both spans the same length.
using ManyCaseSolver = void (*)(std::span<const heatcalc::ExchangerProblem> problems,
                                std::span<heatcalc::ExchangerSolution> solutions);

struct ManyCaseModule {
  const char* version;         // the project's version the module was built as
  std::size_t problemSize;     // sizeof(heatcalc::ExchangerProblem) in the module
  std::size_t solutionSize;    // sizeof(heatcalc::ExchangerSolution) in the module
  ManyCaseSolver solveExact;
};

// The module's one exported function: extern "C", so its name is plain.
inline constexpr const char* manyCaseEntry = "exchanger_many_case_module";
using ManyCaseEntry = const ManyCaseModule* (*)();

}  // namespace exchanger::commands
