// solve, effectiveness, the result object and NoSolutionError.
#include <cmath>
#include <cstdio>
#include <string>

#include "python/src/gil_release.h"
#include "python/src/arguments.h"
#include "heatcalc/unknown_pairs.h"
#include "heatcalc/unknown_triples.h"
#include "python/src/bindings.h"
#include "python/src/errors.h"
#include "python/src/number_arrays.h"
#include "python/src/problem_keywords.h"
#include "python/src/result_fields.h"
#include "python/src/result_state.h"
#include "heatcalc/temperature_profile.h"

namespace thermalcalc {

namespace {

using heatcalc::ExchangerProblem;
using heatcalc::ExchangerSolution;
using S = heatcalc::ExchangerSolution;

std::string formatted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string header(const ExchangerSolution& s) {
  std::string arrangement(heatcalc::name(s.arrangement));
  if (s.arrangement == heatcalc::Arrangement::shellAndTube)
    arrangement += " (" + std::to_string(s.shellPasses) + " shell passes)";
  if (s.tubePasses > 0)
    arrangement += " (" + std::to_string(s.tubePasses) + " tube passes, the " +
                   std::string(heatcalc::name(s.shellSide)) + " stream in the shell)";
  if (s.passesWarm > 0)
    arrangement += " (" + std::to_string(s.passesWarm) + "/" + std::to_string(s.passesCold) +
                   " passes warm/cold, " + std::string(heatcalc::name(s.plateFlow)) +
                   " flow in the first pass)";
  return arrangement + ", " + heatcalc::unknownText(s) + " by the " +
         std::string(heatcalc::name(s.method)) +
         " method: " + std::string(heatcalc::name(s.status));
}

// One line a field, the units beside the figures.
std::string resultRepr(const ExchangerSolution& s) {
  std::string text = "ExchangerResult(" + header(s) + "\n";
  auto line = [&text](const std::string& name, const std::string& value, const std::string& unit) {
    char row[160];
    std::snprintf(row, sizeof row, "  %-17s %16s %s", name.c_str(), value.c_str(), unit.c_str());
    std::string trimmed = row;
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    text += trimmed + "\n";
  };
  for (const ResultField& field : resultFields())
    line(std::string(field.name), formatted(s.*field.member), std::string(field.unit));
  line("limiting_side", std::string(heatcalc::name(s.limitingSide)), "");
  for (const heatcalc::SolutionFigure& figure : heatcalc::logMeanFigures())
    line(std::string(figure.key), formatted(s.*figure.value), std::string(figure.unit));
  if (s.solutions > 1) text += "  solutions: " + std::to_string(s.solutions) + "; " + s.note + "\n";
  if (!s.warning.empty()) text += "  warning: " + s.warning + "\n";
  if (!s.reason.empty()) text += "  reason: " + s.reason + "\n";
  return text + ")";
}

// The plate exchanger's settings; None for the other arrangements.
py::object passesOf(const ExchangerSolution& s, int passes) {
  return s.passesWarm > 0 ? py::object(py::int_(passes)) : py::object(py::none());
}
py::object plateFlowOf(const ExchangerSolution& s) {
  return s.passesWarm > 0 ? py::object(py::str(std::string(heatcalc::name(s.plateFlow))))
                          : py::object(py::none());
}

py::dict resultDict(const ExchangerSolution& s) {
  py::dict d;
  d["arrangement"] = heatcalc::name(s.arrangement);
  d["shell_passes"] = s.shellPasses;
  d["unknown"] = heatcalc::unknownText(s);
  d["method"] = heatcalc::name(s.method);
  for (const ResultField& field : resultFields()) {
    if (textsComeBefore(field)) {
      d["limiting_side"] = heatcalc::name(s.limitingSide);
      d["status"] = heatcalc::name(s.status);
      d["reason"] = s.reason;
    }
    d[py::str(std::string(field.name))] = s.*field.member;
  }
  // After condition, in the order the command line's results keep.
  d["tube_passes"] = s.tubePasses > 0 ? py::object(py::int_(s.tubePasses)) : py::object(py::none());
  d["shell_side"] = s.tubePasses > 0 ? py::object(py::str(std::string(heatcalc::name(s.shellSide))))
                                     : py::object(py::none());
  d["passes_warm"] = passesOf(s, s.passesWarm);
  d["passes_cold"] = passesOf(s, s.passesCold);
  d["plate_flow"] = plateFlowOf(s);
  for (const heatcalc::SolutionFigure& figure : heatcalc::logMeanFigures())
    d[py::str(std::string(figure.key))] = s.*figure.value;
  d["solutions"] = s.solutions;
  d["note"] = s.note;
  d["warning"] = s.warning;
  return d;
}

void addResultClass(py::module_& module) {
  py::class_<ExchangerSolution> result(module, "ExchangerResult",
                                       R"(A solved heat-exchanger problem.

Every value, given and solved alike, and the figures of the answer, under the
names of the command line's JSON result. Units: ua, c_min, c_max W/K; cp_warm,
cp_cold J/kgK; flow_warm, flow_cold kg/s; temperatures degrees C; heat and
balance_residual W; ntu, capacity_ratio and effectiveness are ratios;
condition is the largest change of the solved value per 0.01 K of any given
temperature.)");
  result.def_property_readonly("arrangement",
                               [](const S& s) { return heatcalc::name(s.arrangement); });
  result.def_readonly("shell_passes", &S::shellPasses);
  result.def_property_readonly("unknown", [](const S& s) { return heatcalc::unknownText(s); });
  result.def_property_readonly("method", [](const S& s) { return heatcalc::name(s.method); });
  for (const ResultField& field : resultFields()) {
    const auto member = field.member;
    // pybind11 copies the name and the docstring.
    const std::string name(field.name);
    const std::string doc =
        name + (field.unit.empty() ? std::string() : ", " + std::string(field.unit));
    result.def_property_readonly(name.c_str(), [member](const S& s) { return s.*member; },
                                 doc.c_str());
  }
  result.def_property_readonly(
      "limiting_side", [](const S& s) { return heatcalc::name(s.limitingSide); },
      "'warm' or 'cold': the stream with the smaller capacity rate");
  result.def_property_readonly("status", [](const S& s) { return heatcalc::name(s.status); });
  result.def_readonly("reason", &S::reason);
  result.def_property_readonly(
      "tube_passes",
      [](const S& s) { return s.tubePasses > 0 ? py::object(py::int_(s.tubePasses)) : py::none(); },
      "the TEMA shells' tube passes; None for the other arrangements");
  result.def_property_readonly(
      "shell_side",
      [](const S& s) {
        return s.tubePasses > 0 ? py::object(py::str(std::string(heatcalc::name(s.shellSide))))
                                : py::object(py::none());
      },
      "'warm' or 'cold': the stream in a TEMA shell; None for the other arrangements");
  result.def_property_readonly(
      "passes_warm", [](const S& s) { return passesOf(s, s.passesWarm); },
      "the warm stream's passes in a plate exchanger; None for the other arrangements");
  result.def_property_readonly(
      "passes_cold", [](const S& s) { return passesOf(s, s.passesCold); },
      "the cold stream's passes in a plate exchanger; None for the other arrangements");
  result.def_property_readonly(
      "plate_flow", &plateFlowOf,
      "'counter' or 'parallel': a plate exchanger's flow in its first pass; None for the other "
      "arrangements");
  result.def_readonly("lmtd", &S::lmtd,
                      "K: the counter-flow log-mean difference of the four temperatures");
  result.def_readonly("lmtd_correction", &S::lmtdCorrection,
                      "F, with heat = F x ua x lmtd: 1 for counter flow, below 1 for the others");
  result.def_readonly("solutions", &S::solutions,
                      "how many answers the problem has; the one with the smallest unknown is given");
  result.def_readonly("note", &S::note, "the other answers, when there are several");
  result.def_readonly("warning", &S::warning, "F below 0.75, and the like; '' when none");
  result.def("as_dict", &resultDict,
             "The result as a dict in the order of the command line's JSON result.");
  result.def("__repr__", &resultRepr);
  addValueSemantics(result);
}

faults::Fault faultOf(const ExchangerSolution& s) {
  return {s.faultField, s.faultCode, s.reason};
}

ExchangerSolution solve(const py::args& args, const py::kwargs& kwargs) {
  const ProblemKeywords keywords = problemKeywords("solve", args, kwargs);
  ExchangerProblem problem;
  heatcalc::UnknownChoice unknown;
  const heatcalc::Method method = readSettings(keywords, problem, unknown);
  const auto fields = heatcalc::givenFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    problem.*fields[i].given = optionalRealArgument(keywords.values[i], fields[i].key);
  heatcalc::poseFor(problem, unknown);
  ExchangerSolution solution;
  {
    GilReleased released;
    solution = heatcalc::solve(problem, method);
  }
  if (solution.status == heatcalc::SolveStatus::error) raiseProblem(faultOf(solution));
  if (solution.status == heatcalc::SolveStatus::noSolution) raiseNoSolution(faultOf(solution));
  warnOf(solution.warning);
  return solution;
}

// A relation of two arguments over numbers or arrays: a float for two
// numbers, otherwise a float64 array of their broadcast shape. Each pair is
// checked first (`where` naming an array's element), then evaluated without
// the GIL.
template <typename Check, typename Relation>
py::object overNumbersOrArrays(const py::object& first, const py::object& second,
                               const char* firstName, const char* secondName, Check check,
                               Relation relation) {
  if (isRealNumber(first) && isRealNumber(second)) {
    const double a = realArgument(first, firstName), b = realArgument(second, secondName);
    check(a, b, "");
    return py::float_(relation(a, b));
  }
  const std::vector<NamedArray> inputs{{firstName, numberArray(first, firstName)},
                                       {secondName, numberArray(second, secondName)}};
  const Shape shape = broadcastShape(inputs);
  const std::size_t count = elementCount(shape);
  std::vector<py::array> kept;
  const std::vector<Column> columns = columnsOf(inputs, shape, kept);
  for (std::size_t i = 0; i < count; ++i)
    check(*columns[0].at(i), *columns[1].at(i), " (element " + std::to_string(i) + ")");
  py::array_t<double> result(shape);
  double* out = result.mutable_data();
  {
    GilReleased released;
    for (std::size_t i = 0; i < count; ++i) out[i] = relation(*columns[0].at(i), *columns[1].at(i));
  }
  return result;
}

// ntu at least 0 and finite, the ratio from 0 to 1.
void checkEffectivenessArguments(double ntu, double ratio, const std::string& where) {
  if (!(ntu >= 0) || std::isinf(ntu))
    raiseValueError("ntu must be a finite number of 0 or more, not " + formatted(ntu) + where);
  if (!(ratio >= 0 && ratio <= 1))
    raiseValueError("capacity_ratio must be from 0 to 1, not " + formatted(ratio) + where);
}

py::object effectiveness(py::object arrangement, py::object ntu, py::object capacityRatio,
                         py::object shellPasses) {
  const heatcalc::Arrangement kind = arrangementArgument(arrangement);
  const int passes = shellPassesArgument(shellPasses);
  try {
    heatcalc::effectiveness(kind, 0, 0, passes);  // the arrangement's fields, judged once
  } catch (const std::invalid_argument& e) {
    raiseValueError(e.what());
  }
  return overNumbersOrArrays(ntu, capacityRatio, "ntu", "capacity_ratio",
                             checkEffectivenessArguments, [&](double n, double ratio) {
                               return heatcalc::effectiveness(kind, n, ratio, passes);
                             });
}

// One line a pair of quantities of the library's table: fields, kind, why.
std::string pairLines() {
  std::string text;
  for (const heatcalc::QuantityPairRow& row : heatcalc::quantityPairRows())
    text += "    " + heatcalc::pairWords(row) + ": " + std::string(heatcalc::name(row.kind)) + "; " +
            std::string(row.why) + ".\n";
  return text;
}

// The same for the triples of unknowns beside a given duty.
std::string tripleLines() {
  std::string text;
  for (const heatcalc::QuantityTripleRow& row : heatcalc::quantityTripleRows())
    text += "    " + heatcalc::tripleWords(row) + ": " + std::string(heatcalc::name(row.kind)) +
            "; " + row.why + ".\n";
  return text;
}

// ntu1 at least 0 and finite, r1 at least 0 and finite.
void checkTemperatureEffectivenessArguments(double ntu1, double r1, const std::string& where) {
  if (!(ntu1 >= 0) || std::isinf(ntu1))
    raiseValueError("ntu1 must be a finite number of 0 or more, not " + formatted(ntu1) + where);
  if (!(r1 >= 0) || std::isinf(r1))
    raiseValueError("r1 must be a finite number of 0 or more, not " + formatted(r1) + where);
}

py::object temperatureEffectiveness(py::object arrangement, py::object ntu1, py::object r1,
                                    py::object tubePasses, py::object shellPasses,
                                    py::object passes1, py::object passes2, py::object plateFlow) {
  const heatcalc::Arrangement kind = arrangementArgument(arrangement);
  const std::optional<int> tubes = tubePassesArgument(tubePasses);
  const std::optional<int> shells =
      shellPasses.is_none() ? std::nullopt : std::optional(shellPassesArgument(shellPasses));
  const std::optional<int> first = platePassesArgument(passes1, "passes_1");
  const std::optional<int> second = platePassesArgument(passes2, "passes_2");
  const std::optional<heatcalc::PlateFlow> flow = plateFlowArgument(plateFlow);
  try {
    // the fields, judged once
    heatcalc::temperatureEffectiveness(kind, 0, 0, tubes, shells, first, second, flow);
  } catch (const std::invalid_argument& e) {
    raiseValueError(e.what());
  }
  return overNumbersOrArrays(ntu1, r1, "ntu1", "r1", checkTemperatureEffectivenessArguments,
                             [&](double n, double r) {
                               return heatcalc::temperatureEffectiveness(kind, n, r, tubes, shells,
                                                                         first, second, flow);
                             });
}

constexpr const char* temperatureEffectivenessDoc =
    R"(temperature_effectiveness($module, /, arrangement, ntu1, r1, tube_passes=None, shell_passes=None, passes_1=None, passes_2=None, plate_flow=None)
--

The temperature effectiveness P1 of fluid 1: the shell fluid of a TEMA
shell, the warm stream of the other arrangements.

Parameters
----------
arrangement : str
    Any arrangement solve() takes.
ntu1 : float or array_like
    UA / C1 (dimensionless), 0 or more.
r1 : float or array_like
    C1 / C2 (dimensionless), 0 or more; broadcast against ntu1.
tube_passes : int, optional
    Tube passes of a TEMA shell ('tema-g' and 'tema-h': 1 or 2; 'tema-j':
    1, 2 or 4); needed there, refused elsewhere.
shell_passes : int, optional
    Shell passes of a shell-and-tube exchanger (default 1); refused
    elsewhere.
passes_1, passes_2 : int, optional
    Passes of fluid 1 (the warm stream) and fluid 2 of a plate exchanger
    (default 1 each; 1/1, 1/2, 1/3, 1/4, 2/1, 3/1, 4/1 and 2/2 are built);
    refused elsewhere.
plate_flow : {'counter', 'parallel'}, optional
    A plate exchanger's flow in its first pass (default 'counter');
    refused elsewhere.

Returns
-------
float or numpy.ndarray
    P1 = (fluid 1's temperature change) / (inlet difference): a float for
    two numbers, otherwise a float64 array of the broadcast shape.

Raises
------
ValueError
    An ntu1 or r1 out of range (the element named), a tube-pass count the
    shell has not, a field the arrangement does not take, an unknown
    arrangement.
TypeError
    A value that is not a number or an array of numbers.

Examples
--------
For counter flow with equal capacity rates, P1 = NTU1 / (1 + NTU1):

>>> import thermalcalc
>>> print(thermalcalc.temperature_effectiveness("counter", [0.5, 2.0], 1.0).round(4))
[0.3333 0.6667]
>>> p1 = thermalcalc.temperature_effectiveness("tema-j", 1.0, 0.5, tube_passes=2)
>>> 0.5 < p1 < 0.6
True
)";

std::string solveDoc() {
  return signatureLine("solve") + R"(Solve one heat-exchanger problem.

Give the values the problem needs and leave what is unknown as None.

Parameters
----------
arrangement : str
    )" + quotedArrangements(4) + R"(.
unknown : str
    What is sought: 'warm-entering' (flow_warm and warm_in), 'warm-exiting'
    (flow_warm and warm_out), 'cold-entering' (flow_cold and cold_in),
    'cold-exiting' (flow_cold and cold_out), 'outlets' (rating: warm_out and
    cold_out) or 'ua' (sizing: ua and the other exiting temperature); or
    any two values by their keys as a tuple (('flow_cold', 'warm_out')), or
    'auto' for the two left as None; with heat given, three values
    (('ua', 'warm_out', 'cold_out') sizes for a duty). The result's unknown
    is then the keys, comma-separated, in the order of the values.
)" + valueParameters("float") + R"(shell_passes : int, optional
    Number of shell passes (shell-and-tube), 1 or more.
method : str, optional
    'exact', or 'stepwise' for the interactive program's algorithm (counter
    and parallel flow, the four flow-and-temperature unknowns).
tube_passes : int, optional
    Tube passes of a TEMA shell ('tema-g' and 'tema-h': 1 or 2; 'tema-j': 1,
    2 or 4); needed there, refused elsewhere.
shell_side : str, optional
    'warm' (the default for a TEMA shell) or 'cold': the stream in the
    shell; refused for the arrangements the same either way round.
passes_warm, passes_cold : int, optional
    Passes of each stream in a plate exchanger (default 1 each; 1/1, 1/2,
    1/3, 1/4, 2/1, 3/1, 4/1 and 2/2 are built); refused elsewhere.
plate_flow : str, optional
    'counter' (the default) or 'parallel': the streams' direction in a plate
    exchanger's first pass; refused elsewhere.

Returns
-------
ExchangerResult
    Every value and the figures of the answer. Where the problem has several
    answers (some TEMA shells' effectiveness turns with NTU), the one with
    the smallest ua or unknown flow; .solutions says how many there are and
    .note what the others are.

Raises
------
NoSolutionError
    No exchanger of this kind does it (.reason says why, .code is
    'no-solution-limit' or 'no-convergence').
ProblemError
    A ValueError: a value is missing, not finite, out of range or given for
    what is unknown; an unknown name. .field names the field by its key,
    .code says what is wrong.
TypeError
    A value that is not a number, a keyword missing or unknown.

Notes
-----
Pairs of unknowns (a flow and the specific heat of its stream enter only as
their product, the capacity rate, so each line stands for every pair of the
fields it names):

)" + pairLines() + R"(
With the duty given (heat=), three unknowns: a stream with its rate and one
temperature known gets its other temperature from the duty, one with both
temperatures known its rate, and the pair left is solved as above; a
stream given whole fixes the duty twice ('contradictory', or 'undetermined'
where the two agree):

)" + tripleLines() + R"(
Examples
--------
Rating: the exiting temperatures of a given exchanger.

>>> import thermalcalc
>>> r = thermalcalc.solve(arrangement="counter", unknown="outlets", ua=5000,
...                       cp_warm=4180, cp_cold=2000, flow_warm=1, flow_cold=3,
...                       warm_in=90, cold_in=20)
>>> round(r.warm_out, 2), round(r.cold_out, 2), r.limiting_side
(48.67, 48.8, 'warm')
)";
}

constexpr const char* effectivenessDoc =
    R"(effectiveness($module, /, arrangement, ntu, capacity_ratio, shell_passes=1)
--

The effectiveness of an arrangement.

Parameters
----------
arrangement : str
    'counter', 'parallel', 'cross-unmixed', 'cross-warm-mixed',
    'cross-cold-mixed' or 'shell-and-tube' (the TEMA shells' relations are
    the shell fluid's: temperature_effectiveness). For the two mixed cross-flow
    arrangements the warm stream is taken as the one with c_min, so
    'cross-warm-mixed' is the c_min-mixed relation and 'cross-cold-mixed'
    the c_max-mixed one.
ntu : float or array_like
    Number of transfer units, UA / c_min (dimensionless), 0 or more.
capacity_ratio : float or array_like
    c_min / c_max (dimensionless), from 0 to 1, broadcast against ntu.
shell_passes : int, optional
    Number of shell passes (shell-and-tube), 1 or more.

Returns
-------
float or numpy.ndarray
    The effectiveness, heat / (c_min x (warm_in - cold_in)) (dimensionless):
    a float for two numbers, otherwise a float64 array of the broadcast shape.

Raises
------
ValueError
    An ntu or a ratio out of range (the element named), arrays that do not
    broadcast together, an unknown arrangement.
TypeError
    A value that is not a number or an array of numbers.

Examples
--------
>>> import thermalcalc
>>> round(thermalcalc.effectiveness("counter", 1.0, 0.5), 4)
0.5647
>>> print(thermalcalc.effectiveness("parallel", [0.5, 1.0, 2.0], 1.0).round(4))
[0.3161 0.4323 0.4908]
)";

}  // namespace

void addExchanger(py::module_& module) {
  addErrors(module);
  addResultClass(module);
  static const std::string doc = solveDoc();
  module.def("solve", &solve, doc.c_str());
  // The arrangements' names, for the tests that walk every arrangement.
  py::list arrangements;
  for (const std::string_view name : heatcalc::arrangementNames()) arrangements.append(py::str(std::string(name)));
  module.attr("_arrangements") = py::tuple(arrangements);
  // heatcalc's profile, which the web page draws too; thermalcalc.profile
  // checks the arguments and says what is wrong with them.
  module.def("_temperature_profile", [](const heatcalc::ExchangerSolution& s, int points) -> py::object {
    const auto profile = heatcalc::temperatureProfile(s, points);
    if (!profile) return py::none();
    const auto array = [](const std::vector<double>& values) {
      return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
    };
    return py::make_tuple(array(profile->position), array(profile->warm), array(profile->cold));
  });
  module.def("effectiveness", &effectiveness, py::arg("arrangement"), py::arg("ntu"),
             py::arg("capacity_ratio"), py::arg("shell_passes") = 1, effectivenessDoc);
  module.def("temperature_effectiveness", &temperatureEffectiveness, py::arg("arrangement"),
             py::arg("ntu1"), py::arg("r1"), py::arg("tube_passes") = py::none(),
             py::arg("shell_passes") = py::none(), py::arg("passes_1") = py::none(),
             py::arg("passes_2") = py::none(), py::arg("plate_flow") = py::none(),
             temperatureEffectivenessDoc);
}

}  // namespace thermalcalc
