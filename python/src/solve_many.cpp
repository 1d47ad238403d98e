// solve_many: one solve per element of NumPy arrays broadcast against each
// other, on every core, without the GIL; each element carries its own status
// and reason instead of one exception for the batch.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "python/src/arguments.h"
#include "python/src/bindings.h"
#include "python/src/errors.h"
#include "python/src/number_arrays.h"
#include "python/src/gil_release.h"
#include "python/src/parallel_chunks.h"
#include "python/src/problem_keywords.h"
#include "python/src/result_fields.h"
#include "heatcalc_many/solve_cases.h"

namespace thermalcalc {

namespace {

using heatcalc::ExchangerProblem;
using heatcalc::ExchangerSolution;
// The names of each enumeration the arrays hold, indexed by its value; an
// element with no limiting side (one that did not solve) holds the index
// after the last side, whose name is "".
constexpr heatcalc::LimitingSide sides[] = {heatcalc::LimitingSide::warm,
                                            heatcalc::LimitingSide::cold};
constexpr auto noSide = static_cast<std::uint8_t>(std::size(sides));
constexpr heatcalc::SolveStatus statuses[] = {
    heatcalc::SolveStatus::solved, heatcalc::SolveStatus::noSolution, heatcalc::SolveStatus::error};

std::uint8_t sideIndex(heatcalc::LimitingSide side) {
  for (std::uint8_t i = 0; i < noSide; ++i)
    if (sides[i] == side) return i;
  return noSide;
}
std::uint8_t statusIndex(heatcalc::SolveStatus status) {
  for (std::uint8_t i = 0; i < std::size(statuses); ++i)
    if (statuses[i] == status) return i;
  return 0;
}
// The fault codes by index: 0 is none (""), then faults::faultCodes().
std::uint8_t codeIndex(faults::FaultCode code) {
  const auto codes = faults::faultCodes();
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

// Texts of the elements that did not solve (their reasons, their fields),
// one list per chunk so that each thread writes only its own; most elements
// have none.
using SparseTexts = std::vector<std::vector<std::pair<std::size_t, std::string>>>;

struct Outputs {
  std::vector<double*> numbers;  // one per result field
  std::vector<std::uint8_t> status;
  std::vector<std::uint8_t> limitingSide;
  std::vector<std::uint8_t> errorCode;
  std::size_t chunkSize = 1;
  SparseTexts reasons;
  SparseTexts errorFields;
  std::vector<double*> logMean;  // lmtd and lmtd_correction
  std::int32_t* solutions = nullptr;
  SparseTexts notes;
  SparseTexts warnings;
};

// One CalculationWarning for the whole call, not one per case: how many
// cases have a warning, and the first of them (the array says the rest).
void warnOfMany(const SparseTexts& warnings) {
  std::size_t cases = 0;
  const std::pair<std::size_t, std::string>* first = nullptr;
  for (const auto& chunk : warnings) {
    cases += chunk.size();
    if (first == nullptr && !chunk.empty()) first = &chunk.front();
  }
  if (first == nullptr) return;
  warnOf(std::to_string(cases) + (cases == 1 ? " case has" : " cases have") +
         " a warning (see 'warning'); the first, case " + std::to_string(first->first) + ": " +
         first->second);
}

// An element that did not solve has no figures, whatever the solver left there.
void clearFigures(ExchangerSolution& s) {
  s.heat = s.ntu = s.cMin = s.cMax = s.capacityRatio = s.effectiveness = s.balanceResidual =
      s.condition = s.lmtd = s.lmtdCorrection = std::numeric_limits<double>::quiet_NaN();
}

// Solved one at a time where the range's solve threw: only the element that
// throws fails, and the others keep the digits they have in a batch.
void solveEachAlone(std::span<const ExchangerProblem> problems, std::span<ExchangerSolution> solutions,
                    heatcalc::Method method) {
  for (std::size_t i = 0; i < problems.size(); ++i) {
    try {
      solutions[i] = heatcalc::solveCase(problems[i], method);
    } catch (const std::exception& error) {
      solutions[i] = ExchangerSolution{};
      solutions[i].status = heatcalc::SolveStatus::error;
      solutions[i].reason = std::string("the solver failed: ") + error.what();
      solutions[i].faultCode = faults::FaultCode::solverFailed;
    }
  }
}

void storeSolution(ExchangerSolution& solution, Outputs& out, std::size_t i) {
  if (solution.status != heatcalc::SolveStatus::solved) clearFigures(solution);
  const std::vector<ResultField>& fields = resultFields();
  for (std::size_t f = 0; f < fields.size(); ++f) out.numbers[f][i] = solution.*fields[f].member;
  out.status[i] = statusIndex(solution.status);
  out.limitingSide[i] =
      solution.status == heatcalc::SolveStatus::solved ? sideIndex(solution.limitingSide) : noSide;
  out.errorCode[i] = codeIndex(solution.faultCode);
  if (!solution.reason.empty())
    out.reasons[i / out.chunkSize].emplace_back(i, std::move(solution.reason));
  if (!solution.faultField.empty())
    out.errorFields[i / out.chunkSize].emplace_back(i, std::move(solution.faultField));
  const auto logMean = heatcalc::logMeanFigures();
  for (std::size_t f = 0; f < logMean.size(); ++f) out.logMean[f][i] = solution.*logMean[f].value;
  out.solutions[i] = solution.solutions;
  if (!solution.note.empty())
    out.notes[i / out.chunkSize].emplace_back(i, std::move(solution.note));
  if (!solution.warning.empty())
    out.warnings[i / out.chunkSize].emplace_back(i, std::move(solution.warning));
}

// The elements begin to end solved together, as exchanger solve solves a
// file's cases (heatcalc_many/solve_cases.h): an element's digits are the
// same whatever the threads and the chunks.
void solveRange(const heatcalc::ExchangerProblem& base, const heatcalc::UnknownChoice& unknown,
                heatcalc::Method method,
                const std::vector<Column>& columns, Outputs& out, std::size_t begin,
                std::size_t end) {
  thread_local std::vector<ExchangerProblem> problems;
  thread_local std::vector<ExchangerSolution> solutions;
  problems.assign(end - begin, base);
  if (solutions.size() < end - begin) solutions.resize(end - begin);
  const std::span<ExchangerSolution> solved(solutions.data(), end - begin);
  const auto fields = heatcalc::givenFields();
  for (std::size_t i = begin; i < end; ++i) {
    ExchangerProblem& problem = problems[i - begin];
    for (std::size_t f = 0; f < fields.size(); ++f) problem.*fields[f].given = columns[f].at(i);
    heatcalc::poseFor(problem, unknown);
  }
  try {
    heatcalc::solveCases(problems, solved, method);
  } catch (const std::exception&) {
    solveEachAlone(problems, solved, method);
  }
  for (std::size_t i = begin; i < end; ++i) storeSolution(solved[i - begin], out, i);
}

// Texts as a str array: equal texts share one entry of a table that the
// elements index, the empty text first.
py::array textArray(const SparseTexts& texts, std::size_t count, const Shape& shape) {
  std::unordered_map<std::string, std::int32_t> index{{"", 0}};
  py::list distinct;
  distinct.append(py::str(""));
  py::array_t<std::int32_t> which(static_cast<py::ssize_t>(count));
  std::fill_n(which.mutable_data(), count, 0);
  std::int32_t* codes = which.mutable_data();
  for (const auto& chunk : texts)
    for (const auto& [element, text] : chunk) {
      auto [entry, added] = index.try_emplace(text, static_cast<std::int32_t>(index.size()));
      if (added) distinct.append(py::str(text));
      codes[element] = entry->second;
    }
  return py::array(numpy().attr("array")(distinct, "str")[which]).attr("reshape")(shape);
}

// The names the codes stand for, as a str array only as wide as the longest
// name that occurs (as NumPy makes one from the texts): 'solved' takes 6
// characters an element, 'no-solution' 11.
py::array codeArray(const std::vector<std::uint8_t>& codes, const std::vector<std::string_view>& names,
                    const Shape& shape) {
  std::vector<bool> occurs(names.size(), false);
  for (std::uint8_t code : codes) occurs[code] = true;
  std::size_t width = 1;
  py::list table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (occurs[i]) width = std::max(width, names[i].size());
    table.append(py::str(std::string(names[i])));
  }
  py::array_t<std::uint8_t> which(static_cast<py::ssize_t>(codes.size()), codes.data());
  const std::string dtype = "U" + std::to_string(width);
  return py::array(numpy().attr("array")(table, dtype)[which]).attr("reshape")(shape);
}

// Elements a thread takes at a time: Ctrl-C is seen between two chunks, and
// a stepwise solve may take up to ten million passes.
constexpr std::size_t exactChunk = 1024;
constexpr std::size_t stepwiseChunk = 4;

// The threads asked for that did not start: the work ran on those that did.
void warnFewerThreads(const ChunkRun& run, unsigned asked, std::size_t count, std::size_t chunkSize) {
  const std::size_t useful = std::min<std::size_t>(asked, (count + chunkSize - 1) / chunkSize);
  const std::string message = "solve_many ran on " + std::to_string(run.threads) + " of " +
                              std::to_string(useful) + " threads: " + run.startFailure;
  if (PyErr_WarnEx(PyExc_RuntimeWarning, message.c_str(), 1) != 0) throw py::error_already_set();
}

unsigned threadCount(py::handle threads) {
  if (threads.is_none()) return availableCores();
  const int count = integerArgument(threads, "threads");
  if (count < 1) raiseValueError("threads must be 1 or more, not " + std::to_string(count));
  return static_cast<unsigned>(count);
}

const std::vector<ExtraKeyword> solveManyExtra{{"threads", "None"}};

py::dict solveMany(const py::args& args, const py::kwargs& kwargs) {
  const ProblemKeywords keywords = problemKeywords("solve_many", args, kwargs, solveManyExtra);
  ExchangerProblem base;
  heatcalc::UnknownChoice unknown;
  const heatcalc::Method chosenMethod = readSettings(keywords, base, unknown);
  const unsigned workers = threadCount(keywords.extra[0]);

  // The keys live in the calculation's table for the life of the program.
  const auto fields = heatcalc::givenFields();
  std::vector<NamedArray> inputs;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const char* key = fields[f].key.data();
    const py::object& value = keywords.values[f];
    inputs.push_back({key, value.is_none() ? std::nullopt : std::optional(numberArray(value, key))});
  }
  const Shape shape = broadcastShape(inputs);
  const std::size_t count = elementCount(shape);
  std::vector<py::array> kept;  // the contiguous copies the columns point into
  const std::vector<Column> columns = columnsOf(inputs, shape, kept);

  std::vector<py::array_t<double>> numbers;
  Outputs out;
  for (std::size_t f = 0; f < resultFields().size(); ++f) {
    numbers.emplace_back(shape);
    out.numbers.push_back(numbers.back().mutable_data());
  }
  out.status.resize(count);
  out.limitingSide.resize(count);
  out.errorCode.resize(count);
  out.chunkSize = chosenMethod == heatcalc::Method::stepwise ? stepwiseChunk : exactChunk;
  out.reasons.resize((count + out.chunkSize - 1) / out.chunkSize);
  out.errorFields.resize(out.reasons.size());
  out.notes.resize(out.reasons.size());
  out.warnings.resize(out.reasons.size());
  std::vector<py::array_t<double>> logMeanNumbers;
  for (std::size_t f = 0; f < heatcalc::logMeanFigures().size(); ++f) {
    logMeanNumbers.emplace_back(shape);
    out.logMean.push_back(logMeanNumbers.back().mutable_data());
  }
  py::array_t<std::int32_t> solutionCounts(shape);
  out.solutions = solutionCounts.mutable_data();

  // Only the main thread sees Ctrl-C; another thread never takes the GIL
  // while it works, so an interpreter that ends meanwhile finds none waiting
  // for it, and the work stops at the next chunk.
  const py::module_ threading = py::module_::import("threading");
  const bool onMainThread = threading.attr("current_thread")().is(threading.attr("main_thread")());
  ChunkRun run;
  {
    GilReleased released;
    run = runInChunks(
        count, workers, out.chunkSize,
        [&](std::size_t begin, std::size_t end) {
          solveRange(base, unknown, chosenMethod, columns, out, begin, end);
        },
        [onMainThread] {
          if (interpreterFinalizing()) return true;
          if (!onMainThread) return false;
          py::gil_scoped_acquire acquire;
          return PyErr_CheckSignals() != 0;
        });
  }
  if (!run.finished) throw py::error_already_set();
  if (!run.startFailure.empty()) warnFewerThreads(run, workers, count, out.chunkSize);

  py::dict result;
  for (std::size_t f = 0; f < resultFields().size(); ++f) {
    if (textsComeBefore(resultFields()[f])) {
      std::vector<std::string_view> sideNames, statusNames;
      for (const heatcalc::LimitingSide side : sides) sideNames.push_back(heatcalc::name(side));
      sideNames.push_back("");
      for (const heatcalc::SolveStatus status : statuses) statusNames.push_back(heatcalc::name(status));
      result["limiting_side"] = codeArray(out.limitingSide, sideNames, shape);
      result["status"] = codeArray(out.status, statusNames, shape);
      result["reason"] = textArray(out.reasons, count, shape);
    }
    result[py::str(std::string(resultFields()[f].name))] = numbers[f];
  }
  std::vector<std::string_view> codeNames{""};
  for (const faults::FaultCode code : faults::faultCodes()) codeNames.push_back(faults::name(code));
  result["error_field"] = textArray(out.errorFields, count, shape);
  result["error_code"] = codeArray(out.errorCode, codeNames, shape);
  for (std::size_t f = 0; f < logMeanNumbers.size(); ++f)
    result[py::str(std::string(heatcalc::logMeanFigures()[f].key))] = logMeanNumbers[f];
  result["solutions"] = solutionCounts;
  result["note"] = textArray(out.notes, count, shape);
  result["warning"] = textArray(out.warnings, count, shape);
  warnOfMany(out.warnings);
  return result;
}

std::string solveManyDoc() {
  return signatureLine("solve_many", solveManyExtra) + R"(Solve many heat-exchanger problems at once, one per array element.

The numeric keywords take NumPy arrays (or anything NumPy reads as one) or
numbers, broadcast against each other; None leaves a value unknown for every
element. arrangement, unknown, shell_passes and method are one for all.

The exact method's elements are solved many at a time, as exchanger solve
solves a file's cases, and have the same digits as there whatever the
threads; solve (one case alone) may differ from them in the last digit or
two, within 1e-12 relative where the condition allows.

Parameters
----------
arrangement : str
    )" + quotedArrangements(4) + R"(.
unknown : str
    'warm-entering', 'warm-exiting', 'cold-entering', 'cold-exiting',
    'outlets', 'ua', a tuple of two field keys (three with heat) or 'auto'
    (see solve; auto takes each element's values left as None).
)" + valueParameters("array_like") + R"(shell_passes : int, optional
    Number of shell passes (shell-and-tube), 1 or more.
method : str, optional
    'exact' or 'stepwise' (see solve).
threads : int, optional
    How many threads solve (None: one per available core).

Returns
-------
dict
    Arrays of the broadcast shape under the names of solve's result: the
    numbers as float64 (NaN where an element did not solve),
    'limiting_side' ('warm', 'cold', or '' where not solved), 'status'
    ('solved', 'no-solution' or 'error') and 'reason' (empty when solved)
    as str arrays; then 'error_field' and 'error_code' (empty when solved),
    'lmtd' and 'lmtd_correction' (float64), 'solutions' (int32), 'note' and
    'warning' (str),
    as ProblemError's .field and .code would say them.

Raises
------
ValueError
    Arrays that do not broadcast together; an unknown name.
TypeError
    A value that holds something other than numbers.

Examples
--------
Three UA values, everything else the same for each:

>>> import thermalcalc
>>> many = thermalcalc.solve_many(arrangement="counter", unknown="outlets",
...                               ua=[3000, 5000, 8000], cp_warm=4180,
...                               cp_cold=2000, flow_warm=1, flow_cold=3,
...                               warm_in=90, cold_in=20)
>>> print(many["warm_out"].round(2))
[58.85 48.67 39.47]
>>> print(many["status"])
['solved' 'solved' 'solved']
)";
}

}  // namespace

void addSolveMany(py::module_& module) {
  static const std::string doc = solveManyDoc();
  module.def("solve_many", &solveMany, doc.c_str());
}

}  // namespace thermalcalc
