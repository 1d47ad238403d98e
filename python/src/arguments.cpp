#include "python/src/arguments.h"

#include "envelopecalc/envelope_fields.h"
#include "heatcalc/problem_fields.h"
#include "python/src/errors.h"
#include "heatcalc/problem_fields.h"

#include <climits>
#include <string>
#include <vector>

namespace thermalcalc {

namespace {

std::string typeName(py::handle value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

// numbers.Real holds int, float, fractions and NumPy's integer and floating
// scalars; numbers.Integral the whole ones.
py::object numbersAbc(const char* name) { return py::module_::import("numbers").attr(name); }

bool isBool(py::handle value) {
  if (PyBool_Check(value.ptr())) return true;
  return py::isinstance(value, py::module_::import("numpy").attr("bool_"));
}

std::string quoted(py::handle value) { return py::repr(value); }

// "'counter', 'parallel', ...": the names a keyword takes, as messages list them.
std::string quotedNames(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += "'" + std::string(name) + "'";
  }
  return text;
}

template <typename Enum>
Enum namedArgument(py::handle value, std::string_view keyword,
                   std::optional<Enum> (*named)(std::string_view), const std::string& allowed) {
  if (!py::isinstance<py::str>(value))
    raiseTypeError(std::string(keyword) + " must be a str (one of " + allowed + "), not " +
                   typeName(value));
  // A str that is no UTF-8 (a lone surrogate) is no name either; its repr
  // shows it escaped.
  Py_ssize_t size = 0;
  const char* text = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  if (text == nullptr) PyErr_Clear();
  else if (const auto found = named(std::string_view(text, static_cast<std::size_t>(size)))) return *found;
  raiseProblem(faults::fault(keyword, faults::FaultCode::unknownName,
                             std::string(keyword) + " " + quoted(value) + " is not one of " + allowed));
}

}  // namespace

void raiseTypeError(const std::string& message) { throw py::type_error(message); }
void raiseValueError(const std::string& message) { throw py::value_error(message); }

bool isRealNumber(py::handle value) {
  return !isBool(value) && py::isinstance(value, numbersAbc("Real"));
}

double realArgument(py::handle value, std::string_view keyword) {
  if (!isRealNumber(value))
    raiseTypeError(std::string(keyword) + " must be a number, not " + typeName(value));
  const double number = PyFloat_AsDouble(value.ptr());
  if (number == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    raiseProblem(faults::fault(keyword, faults::FaultCode::outOfRange,
                               std::string(keyword) + " is too large for a floating-point number"));
  }
  return number;
}

std::optional<double> optionalRealArgument(py::handle value, std::string_view keyword) {
  if (value.is_none()) return std::nullopt;
  return realArgument(value, keyword);
}

int integerArgument(py::handle value, std::string_view keyword) {
  if (isBool(value) || !py::isinstance(value, numbersAbc("Integral")))
    raiseTypeError(std::string(keyword) + " must be a whole number (int), not " + typeName(value));
  const auto index = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
  const long long number = index ? PyLong_AsLongLong(index.ptr()) : -1;
  if (!index || (number == -1 && PyErr_Occurred()) || number < INT_MIN || number > INT_MAX) {
    PyErr_Clear();
    raiseProblem(faults::fault(keyword, faults::FaultCode::outOfRange,
                               std::string(keyword) + " " + quoted(value) + " is out of range"));
  }
  return static_cast<int>(number);
}

heatcalc::Arrangement arrangementArgument(py::handle value) {
  return namedArgument<heatcalc::Arrangement>(
      value, "arrangement", heatcalc::arrangementNamed, quotedNames(heatcalc::arrangementNames()));
}

heatcalc::UnknownChoice unknownArgument(py::handle value) {
  const std::string allowed = quotedNames(heatcalc::unknownNames()) + ", 'auto' or a tuple of two field keys (three with heat given)";
  if (!py::isinstance<py::tuple>(value) && !py::isinstance<py::list>(value))
    return namedArgument<heatcalc::UnknownChoice>(value, "unknown", heatcalc::unknownChoiceNamed,
                                                  allowed);
  std::string keys;
  for (const py::handle key : value) {
    if (!py::isinstance<py::str>(key))
      raiseTypeError("unknown's keys must be str, not " + typeName(key));
    const std::string text = key.cast<std::string>();
    if (!heatcalc::problemFieldNamed(text))
      raiseProblem(faults::fault("unknown", faults::FaultCode::unknownName,
                                 "unknown " + quoted(key) + " is no field's key"));
    keys += (keys.empty() ? "" : ",") + text;
  }
  if (const auto choice = heatcalc::unknownChoiceNamed(keys)) return *choice;
  raiseProblem(faults::fault("unknown", faults::FaultCode::unknownName,
                             "unknown " + quoted(value) + " names a field twice or none"));
}

heatcalc::Method methodArgument(py::handle value) {
  return namedArgument<heatcalc::Method>(value, "method", heatcalc::methodNamed,
                                         quotedNames(heatcalc::methodNames()));
}

std::optional<envelopecalc::Season> optionalSeasonArgument(py::handle value,
                                                           std::string_view keyword) {
  if (value.is_none()) return std::nullopt;
  const auto seasons = envelopecalc::seasonNames();
  return namedArgument<envelopecalc::Season>(value, keyword, envelopecalc::seasonNamed,
                                             quotedNames(std::vector<std::string_view>(seasons.begin(), seasons.end())));
}

int shellPassesArgument(py::handle value) { return integerArgument(value, "shell_passes"); }

std::optional<int> tubePassesArgument(py::handle value) {
  if (value.is_none()) return std::nullopt;
  return integerArgument(value, heatcalc::tubePassesKey);
}

std::optional<heatcalc::LimitingSide> shellSideArgument(py::handle value) {
  if (value.is_none()) return std::nullopt;
  if (py::isinstance<py::str>(value))
    if (const auto side = heatcalc::sideNamed(py::cast<std::string>(value))) return side;
  raiseProblem(faults::fault(heatcalc::shellSideKey, faults::FaultCode::unknownName,
                             "shell_side must be 'warm' or 'cold', not " +
                                 py::cast<std::string>(py::repr(value))));
}

std::optional<int> platePassesArgument(py::handle value, std::string_view keyword) {
  if (value.is_none()) return std::nullopt;
  return integerArgument(value, keyword);
}

std::optional<heatcalc::PlateFlow> plateFlowArgument(py::handle value) {
  if (value.is_none()) return std::nullopt;
  if (py::isinstance<py::str>(value))
    if (const auto flow = heatcalc::plateFlowNamed(py::cast<std::string>(value))) return flow;
  raiseProblem(faults::fault(heatcalc::plateFlowKey, faults::FaultCode::unknownName,
                             "plate_flow must be 'counter' or 'parallel', not " +
                                 py::cast<std::string>(py::repr(value))));
}

std::string unexpectedKeyword(const std::string& function, const std::string& keyword,
                              const std::vector<std::string>& names) {
  std::string message = function + "() got an unexpected keyword argument '" + keyword + "'";
  py::list candidates;
  for (const std::string& name : names) candidates.append(name);
  const py::list nearest = py::module_::import("difflib").attr("get_close_matches")(keyword, candidates, 1, 0.6);
  if (!nearest.empty()) message += "; did you mean '" + py::str(nearest[0]).cast<std::string>() + "'?";
  return message;
}

}  // namespace thermalcalc
