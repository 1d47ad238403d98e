// The keywords of an exchanger problem, as solve and solve_many take them,
// taken from the calculation's tables: arrangement and unknown (required),
// the nine values and the duty heat (None unless given), shell_passes=1, method='exact',
// tube_passes=None, shell_side=None, passes_warm=None, passes_cold=None and
// plate_flow=None;
// and the signature line and Args lines of their docstrings, written from
// the same tables.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "heatcalc/exchanger_problem.h"
#include "heatcalc/unknown_pairs.h"

namespace thermalcalc {

namespace py = pybind11;

struct ProblemKeywords {
  py::object arrangement, unknown, shellPasses, method;
  py::object tubePasses, shellSide;  // the TEMA shells; None unless given
  py::object passesWarm, passesCold, plateFlow;  // the plate exchanger; None unless given
  std::array<py::object, 10> values;  // in the order of heatcalc::givenFields()
  std::vector<py::object> extra;     // the function's further keywords, in their order
};

// The settings every problem takes beside its values (arrangement, unknown,
// shell passes, the TEMA shells' and the plate exchanger's) read into
// `problem`, and the method; ValueError or TypeError for one that is wrong.
// The settings into the problem and `unknown` (which the problem is posed for
// once its values are in); the method.
heatcalc::Method readSettings(const ProblemKeywords& keywords, heatcalc::ExchangerProblem& problem,
                              heatcalc::UnknownChoice& unknown);

// A further keyword of one function (solve_many's threads) and its default.
struct ExtraKeyword {
  const char* name;
  const char* defaultText;  // as the signature shows it
};

// The keywords of a call; TypeError for a positional argument, an unknown
// keyword or a required one missing, as Python words them.
ProblemKeywords problemKeywords(const char* function, const py::args& args, const py::kwargs& kwargs,
                                const std::vector<ExtraKeyword>& extra = {});

// "solve($module, /, *, arrangement, unknown, ua=None, ...)\n--\n\n": the
// signature inspect and help() read.
std::string signatureLine(const char* function, const std::vector<ExtraKeyword>& extra = {});

// The Args lines of the nine values: "    ua: the exchanger's UA value, W/K, above 0."
// The numpydoc entries of the nine values, each of `type` ("float",
// "array_like").
std::string valueParameters(std::string_view type);
// Every keyword the problem's functions take, extra ones last.
std::vector<std::string> keywordNames(const std::vector<ExtraKeyword>& extra = {});
// "'counter', 'parallel', ... or 'shell-and-tube'", cut into docstring lines
// after `lead` (the text before it on its first line).
std::string quotedArrangements(std::size_t lead);

}  // namespace thermalcalc
