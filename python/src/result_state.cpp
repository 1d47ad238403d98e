#include "python/src/result_state.h"

#include <cmath>
#include <optional>
#include <string>

#include "python/src/arguments.h"
#include "heatcalc/problem_fields.h"
#include "python/src/result_fields.h"

namespace thermalcalc {

namespace {

using envelopecalc::ComponentFigures;
using envelopecalc::EnvelopeFigures;
using heatcalc::ExchangerSolution;

// Every figure of a result: the table's, then the log-mean ones.
const std::vector<double ExchangerSolution::*>& figureMembers() {
  static const std::vector<double ExchangerSolution::*> members = [] {
    std::vector<double ExchangerSolution::*> list;
    for (const ResultField& field : resultFields()) list.push_back(field.member);
    for (const heatcalc::SolutionFigure& figure : heatcalc::logMeanFigures()) list.push_back(figure.value);
    return list;
  }();
  return members;
}

bool sameFigure(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The value of an enumeration whose name() is `text`, among `count` values.
template <typename Enum>
Enum namedValue(const std::string& text, int count, const char* what) {
  for (int i = 0; i < count; ++i)
    if (heatcalc::name(static_cast<Enum>(i)) == text) return static_cast<Enum>(i);
  raiseValueError(std::string("not a pickled result: ") + what + " '" + text + "'");
}

// The state names the enumerations, so that a pickle does not hang on their order.
py::tuple exchangerState(const ExchangerSolution& s) {
  py::tuple state(4 + figureMembers().size() + 10);
  std::size_t i = 0;
  state[i++] = heatcalc::name(s.arrangement);
  state[i++] = s.shellPasses;
  state[i++] = heatcalc::name(s.unknown);
  state[i++] = heatcalc::name(s.method);
  for (const auto member : figureMembers()) state[i++] = s.*member;
  state[i++] = heatcalc::name(s.limitingSide);
  state[i++] = heatcalc::name(s.status);
  state[i++] = s.reason;
  state[i++] = s.faultField;
  state[i++] = faults::name(s.faultCode);
  state[i++] = s.tubePasses;
  state[i++] = heatcalc::name(s.shellSide);
  state[i++] = s.solutions;
  state[i++] = s.note;
  state[i++] = s.warning;
  return state;
}

faults::FaultCode codeFromState(py::handle text, const char* what) {
  const std::string name = text.cast<std::string>();
  if (name.empty()) return faults::FaultCode::none;
  const auto code = faults::faultCodeNamed(name);
  if (!code) raiseValueError(std::string("not a pickled ") + what);
  return *code;
}

ExchangerSolution exchangerFromState(const py::tuple& state) {
  if (state.size() != 4 + figureMembers().size() + 10) raiseValueError("not a pickled ExchangerResult");
  ExchangerSolution s;
  std::size_t i = 0;
  const auto arrangement = heatcalc::arrangementNamed(state[i++].cast<std::string>());
  s.shellPasses = state[i++].cast<int>();
  const auto unknown = heatcalc::unknownNamed(state[i++].cast<std::string>());
  const auto method = heatcalc::methodNamed(state[i++].cast<std::string>());
  if (!arrangement || !unknown || !method) raiseValueError("not a pickled ExchangerResult");
  s.arrangement = *arrangement;
  s.unknown = *unknown;
  s.method = *method;
  for (const auto member : figureMembers()) s.*member = state[i++].cast<double>();
  s.limitingSide = namedValue<heatcalc::LimitingSide>(state[i++].cast<std::string>(), 2, "limiting side");
  s.status = namedValue<heatcalc::SolveStatus>(state[i++].cast<std::string>(), 3, "status");
  s.reason = state[i++].cast<std::string>();
  s.faultField = state[i++].cast<std::string>();
  s.faultCode = codeFromState(state[i++], "ExchangerResult");
  s.tubePasses = state[i++].cast<int>();
  s.shellSide = namedValue<heatcalc::LimitingSide>(state[i++].cast<std::string>(), 2, "shell side");
  s.solutions = state[i++].cast<int>();
  s.note = state[i++].cast<std::string>();
  s.warning = state[i++].cast<std::string>();
  return s;
}

bool sameExchanger(const ExchangerSolution& a, const ExchangerSolution& b) {
  for (const auto member : figureMembers())
    if (!sameFigure(a.*member, b.*member)) return false;
  return a.arrangement == b.arrangement && a.shellPasses == b.shellPasses && a.unknown == b.unknown &&
         a.method == b.method && a.limitingSide == b.limitingSide && a.status == b.status &&
         a.reason == b.reason && a.faultField == b.faultField && a.faultCode == b.faultCode &&
         a.tubePasses == b.tubePasses && a.shellSide == b.shellSide && a.solutions == b.solutions &&
         a.note == b.note && a.warning == b.warning;
}

py::tuple componentState(const ComponentFigures& f) { return py::make_tuple(f.area, f.rValue, f.ua); }

ComponentFigures componentFromState(const py::tuple& state) {
  if (state.size() != 3) raiseValueError("not a pickled ComponentFigures");
  return {state[0].cast<double>(), state[1].cast<double>(), state[2].cast<double>()};
}

bool sameComponent(const ComponentFigures& a, const ComponentFigures& b) {
  return sameFigure(a.area, b.area) && sameFigure(a.rValue, b.rValue) && sameFigure(a.ua, b.ua);
}

const char* statusName(envelopecalc::EnvelopeStatus status) {
  return status == envelopecalc::EnvelopeStatus::computed ? "computed" : "error";
}

py::tuple envelopeState(const EnvelopeFigures& f) {
  return py::make_tuple(componentState(f.window), componentState(f.door), componentState(f.ceiling),
                        componentState(f.wall), f.totalArea, f.totalUA, f.combinedR, statusName(f.status),
                        f.reason, f.faultField, faults::name(f.faultCode), f.warning);
}

EnvelopeFigures envelopeFromState(const py::tuple& state) {
  if (state.size() != 12) raiseValueError("not a pickled EnvelopeFigures");
  EnvelopeFigures f;
  f.window = componentFromState(state[0].cast<py::tuple>());
  f.door = componentFromState(state[1].cast<py::tuple>());
  f.ceiling = componentFromState(state[2].cast<py::tuple>());
  f.wall = componentFromState(state[3].cast<py::tuple>());
  f.totalArea = state[4].cast<double>();
  f.totalUA = state[5].cast<double>();
  f.combinedR = state[6].cast<double>();
  const std::string status = state[7].cast<std::string>();
  if (status != "computed" && status != "error") raiseValueError("not a pickled EnvelopeFigures");
  f.status = status == "computed" ? envelopecalc::EnvelopeStatus::computed : envelopecalc::EnvelopeStatus::error;
  f.reason = state[8].cast<std::string>();
  f.faultField = state[9].cast<std::string>();
  f.faultCode = codeFromState(state[10], "EnvelopeFigures");
  f.warning = state[11].cast<std::string>();
  return f;
}

bool sameEnvelope(const EnvelopeFigures& a, const EnvelopeFigures& b) {
  return sameComponent(a.window, b.window) && sameComponent(a.door, b.door) &&
         sameComponent(a.ceiling, b.ceiling) && sameComponent(a.wall, b.wall) &&
         sameFigure(a.totalArea, b.totalArea) && sameFigure(a.totalUA, b.totalUA) &&
         sameFigure(a.combinedR, b.combinedR) && a.status == b.status && a.reason == b.reason &&
         a.faultField == b.faultField && a.faultCode == b.faultCode && a.warning == b.warning;
}

// __eq__ and __ne__ against the same class; NotImplemented for another, as
// Python's own types answer, so that `result == 3` is False.
template <typename T, typename Same>
void addEquality(py::class_<T>& cls, Same same) {
  cls.def(
      "__eq__",
      [same](const T& self, py::object other) -> py::object {
        if (!py::isinstance<T>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(same(self, other.cast<const T&>()));
      },
      py::is_operator());
  cls.def(
      "__ne__",
      [same](const T& self, py::object other) -> py::object {
        if (!py::isinstance<T>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(!same(self, other.cast<const T&>()));
      },
      py::is_operator());
  // Equal results must hash alike, and a NaN figure makes that awkward;
  // results are values to compare, not keys.
  cls.attr("__hash__") = py::none();
}

}  // namespace

void addValueSemantics(py::class_<ExchangerSolution>& result) {
  result.def(py::pickle(&exchangerState, &exchangerFromState));
  addEquality(result, &sameExchanger);
}

void addValueSemantics(py::class_<ComponentFigures>& figures) {
  figures.def(py::pickle(&componentState, &componentFromState));
  addEquality(figures, &sameComponent);
}

void addValueSemantics(py::class_<EnvelopeFigures>& figures) {
  figures.def(py::pickle(&envelopeState, &envelopeFromState));
  addEquality(figures, &sameEnvelope);
}

}  // namespace thermalcalc
