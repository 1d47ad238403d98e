#include "python/src/errors.h"

#include <pybind11/eval.h>

namespace thermalcalc {

namespace {

// Kept for the life of the process: the module is never unloaded.
PyObject* problemError = nullptr;
PyObject* noSolutionError = nullptr;
PyObject* calculationWarning = nullptr;

[[noreturn]] void raiseAs(PyObject* type, const faults::Fault& fault) {
  py::object error = py::reinterpret_borrow<py::object>(type)(
      fault.message, fault.field, std::string(faults::name(fault.code)));
  PyErr_SetObject(type, error.ptr());
  throw py::error_already_set();
}

// "'missing', 'not-finite', ...": the closed list, for the docstring.
std::string codeList() {
  std::string list;
  for (const faults::FaultCode code : faults::faultCodes())
    list += (list.empty() ? "" : ", ") + std::string("'") + std::string(faults::name(code)) + "'";
  return list;
}

}  // namespace

void addErrors(py::module_& module) {
  py::dict scope;
  scope["__name__"] = "thermalcalc";
  scope["CODES"] = codeList();
  py::exec(R"(
class ProblemError(ValueError):
    """The calculation refuses the values: one is missing, not finite, out of
    range, given for what is unknown, not for the method or the arrangement.

    ``reason`` says why in words; ``field`` is the key of the field it is
    about ('' when about no one field) and ``code`` a stable code a script can
    act on, one of a closed list that is only ever added to (the list below,
    and exchanger(1)'s ERROR CODES).
    """

    reason: str = ""
    field: str = ""
    code: str = ""

    def __init__(self, reason: str, field: str = "", code: str = "") -> None:
        super().__init__(reason)
        self.reason = reason
        self.field = field
        self.code = code

    def __reduce__(self):  # type: ignore[no-untyped-def]
        return (type(self), (self.reason, self.field, self.code))


ProblemError.__doc__ += "\n    Codes: " + CODES + ".\n"


class NoSolutionError(ProblemError):
    """The inputs make sense, but no exchanger of this kind does what they ask.

    ``reason`` says why, in the solver's words (the limit that was met);
    ``code`` is 'no-solution-limit' or 'no-convergence'.
    """


class CalculationWarning(UserWarning):
    """A case solved as given whose values look like a slip: a specific heat
    below 100 J/kgK (kJ/kgK given?), an NTU above 50, a flow above 1,000
    kg/s, an envelope area above 100,000 m², a framing factor below 1, an
    LMTD correction factor below 0.75. The same words are in the result's
    ``warning``; several are joined by "; ".
    """
)",
           scope, scope);
  scope["CODES"] = py::none();
  problemError = py::object(scope["ProblemError"]).inc_ref().ptr();
  noSolutionError = py::object(scope["NoSolutionError"]).inc_ref().ptr();
  module.attr("ProblemError") = scope["ProblemError"];
  module.attr("NoSolutionError") = scope["NoSolutionError"];
  calculationWarning = py::object(scope["CalculationWarning"]).inc_ref().ptr();
  module.attr("CalculationWarning") = scope["CalculationWarning"];
}

void warnOf(const std::string& warning) {
  if (warning.empty()) return;
  // -W error turns the warning into an exception.
  if (PyErr_WarnEx(calculationWarning, warning.c_str(), 1) != 0) throw py::error_already_set();
}

void raiseProblem(const faults::Fault& fault) { raiseAs(problemError, fault); }
void raiseNoSolution(const faults::Fault& fault) { raiseAs(noSolutionError, fault); }

}  // namespace thermalcalc
