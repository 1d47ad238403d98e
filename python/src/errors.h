// The module's exceptions for what the calculation refuses: ProblemError (a
// ValueError) and its NoSolutionError carry the field's key and the fault's
// code beside the message, as the subcommands' error_field and error_code.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "faults/fault.h"

namespace thermalcalc {

namespace py = pybind11;

void addErrors(py::module_& module);

// ProblemError(fault): the values make no sense.
[[noreturn]] void raiseProblem(const faults::Fault& fault);
// NoSolutionError(fault): they make sense, but no exchanger of this kind does it.
[[noreturn]] void raiseNoSolution(const faults::Fault& fault);

// CalculationWarning (a UserWarning) with `warning`, when there is one: a
// case solved as given whose inputs look like a slip of units.
void warnOf(const std::string& warning);

}  // namespace thermalcalc
