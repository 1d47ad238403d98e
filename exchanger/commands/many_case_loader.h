// Loading the many-case solver module (many_case_interface.h) when a file's
// cases are to be solved. It is found from the program's own place, never
// from the current directory or the environment: installed, in the package's
// private directory under lib (../lib/<multiarch>/thermal-calculators from
// bin); in the build tree at the same place relative to the build's
// programs.
#pragma once

#include <filesystem>
#include <string>

#include "exchanger/commands/many_case_interface.h"

namespace exchanger::commands {

struct ManyCaseLoad {
  ManyCaseSolver solve = nullptr;  // none when the module could not be loaded
  std::string failure;             // why not, for standard error
};

// Loaded on the first call, from any thread; the module stays loaded for the
// life of the process.
const ManyCaseLoad& manyCaseSolver();

// The module as found from the programs' directory `programDirectory`.
ManyCaseLoad loadManyCaseSolver(const std::filesystem::path& programDirectory);

}  // namespace exchanger::commands
