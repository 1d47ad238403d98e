/*
 * Turns read requests into solutions and solutions into output. Solving goes one case at a time
 * or, for exact cases, in a single call over a whole chunk; both paths end in the same check that
 * turns a solved case with a non-finite figure into an error. The writers then take the finished
 * outcome, so solving must come first. Row cells and readable text draw on the same field and
 * figure tables of the calculation, and treat a missing value as NaN until it is written.
 */
#include "exchanger/commands/solution_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "batchio/text_columns.h"
#include "batchio/utf8.h"
#include "heatcalc/arrangement_table.h"
#include "heatcalc/problem_fields.h"

namespace exchanger::commands {

namespace {

using heatcalc::ExchangerSolution;
using heatcalc::SolveStatus;

// Stands for "no figure" wherever a double is expected; readable() shows it as "-".
constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

using heatcalc::ProblemField;
using heatcalc::SolutionFigure;

bool solved(const CaseOutcome& outcome) { return outcome.solution.status == SolveStatus::solved; }

// A stream value: the one given, or for a solved case the one found.
double valueOf(const CaseOutcome& outcome, const ProblemField& field) {
  // The given value wins whatever the status, so a failed case still shows its input; only the
  // values left out depend on a solution.
  if (const auto& given = outcome.request.problem.*field.given) return *given;
  return solved(outcome) ? outcome.solution.*field.solved : noValue;
}

// An answer's figure for a solved case; the duty also where it was given.
double figureOf(const CaseOutcome& outcome, const SolutionFigure& figure) {
  if (solved(outcome)) return outcome.solution.*figure.value;
  const auto& duty = outcome.request.problem.heat;
  // The member pointer tells which figure is asked for: only the one that reads heat can fall back
  // on the given duty, the others have no value without a solution.
  return duty && figure.value == &heatcalc::ExchangerSolution::heat ? *duty : noValue;
}

// Which figure of a solved solution is not finite, if any.
std::string_view firstNonFinite(const ExchangerSolution& solution) {
  // Stream values are looked at before the answer figures, so when several are not finite the
  // first in that order is the one named.
  for (const ProblemField& field : heatcalc::problemFields())
    if (!std::isfinite(solution.*field.solved)) return field.key;
  for (const SolutionFigure& figure : heatcalc::answerFigures())
    if (!std::isfinite(solution.*figure.value)) return figure.key;
  return {};
}

// A figure for reading: six significant digits, "-" when there is none.
std::string readable(double value) {
  if (!std::isfinite(value)) return "-";
  // Six digits with sign, point and exponent need at most 13 characters, as in "-1.23457e-308", so
  // 32 bytes hold any finite double.
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

void appendLine(std::string& out, std::string_view label, const std::string& value,
                bool found = false) {
  out += "  ";
  batchio::appendLeft(out, label, 29);
  batchio::appendRight(out, value, 14);
  out += found ? "  *\n" : "\n";
}

// passes_warm, passes_cold, plate_flow: the plate exchanger's, the defaults
// filled in; as given (a refused case's) or left out elsewhere.
void addPlateSettings(batchio::RowCells& row, const heatcalc::ExchangerProblem& problem,
                      bool plate) {
  // A given count is kept even where the arrangement has no plate passes. A plate case with only
  // passes_warm 2 gets 2 and 1; another arrangement with neither gets two missing cells, so the
  // columns stay in place.
  const auto addCount = [&row, plate](std::string_view key, std::optional<int> count) {
    if (count || plate) row.add(key, count.value_or(1));
    else row.addMissing(key);
  };
  addCount(heatcalc::passesWarmKey, problem.passesWarm);
  addCount(heatcalc::passesColdKey, problem.passesCold);
  if (problem.plateFlow || plate)
    row.add(heatcalc::plateFlowKey,
            heatcalc::name(problem.plateFlow.value_or(heatcalc::PlateFlow::counter)));
  else row.addMissing(heatcalc::plateFlowKey);
}

// "2/1 passes (warm/cold), counter flow in the first pass".
std::string plateLayoutText(const heatcalc::ExchangerProblem& problem) {
  return std::to_string(problem.passesWarm.value_or(1)) + "/" +
         std::to_string(problem.passesCold.value_or(1)) + " passes (warm/cold), " +
         std::string(heatcalc::name(problem.plateFlow.value_or(heatcalc::PlateFlow::counter))) +
         " flow in the first pass";
}

}  // namespace

namespace {

// A request's fault as the case's solution.
void refuseRequest(CaseOutcome& outcome) {
  const faults::Fault& fault = outcome.request.fault;
  ExchangerSolution& solution = outcome.solution;
  // The outcome may be one a worker reuses from an earlier chunk, so the old solution is wiped
  // before the fault is written.
  solution = {};
  solution.status = SolveStatus::error;
  solution.reason = fault.message;
  solution.faultField = fault.field;
  solution.faultCode = fault.code;
  // The diagnostic figures are written whatever the status, so these two are marked as having no
  // value rather than left at a number that looks like a result.
  solution.balanceResidual = solution.condition = noValue;
}

// A solution that claims solved with a figure that is not finite is an error
// naming that figure, whichever solver gave it.
void refuseNonFinite(ExchangerSolution& solution) {
  // A case already refused or without a solution keeps its own reason and code.
  if (solution.status != SolveStatus::solved) return;
  if (const std::string_view key = firstNonFinite(solution); !key.empty()) {
    solution.status = SolveStatus::error;
    solution.reason = "the solution has no finite value for " + std::string(key);
    // The fault lies in a result and not in an input, so no field is blamed; the key appears in
    // the reason only.
    solution.faultField.clear();
    solution.faultCode = faults::FaultCode::noFiniteResult;
  }
}

// A case whose request was read: its solution, or the request's fault.
void solveOutcome(CaseOutcome& outcome, CaseSolver solver) {
  // A faulty request never reaches the solver, since its problem may be only partly filled in.
  if (outcome.request.fault) return refuseRequest(outcome);
  outcome.solution = solver(outcome.request.problem, outcome.request.method);
  refuseNonFinite(outcome.solution);
}

// The many-case solver answers by the exact method only. Faulty requests are kept out as well, so
// that solveOutcome gives them their fault.
bool solvedTogether(const CaseOutcome& outcome) {
  return !outcome.request.fault && outcome.request.method == heatcalc::Method::exact;
}

}  // namespace

CaseOutcome solveRequest(CaseRequest request, CaseSolver solver) {
  CaseOutcome outcome{std::move(request), {}};
  solveOutcome(outcome, solver);
  return outcome;
}

void solveOutcomes(std::span<CaseOutcome> outcomes, CaseSolver solver, ManyCaseSolver many) {
  if (many == nullptr) {
    for (CaseOutcome& outcome : outcomes) solveOutcome(outcome, solver);
    return;
  }
  // The chunk's exact cases side by side for one call; the buffers stay with
  // the worker from one chunk to the next.
  thread_local std::vector<heatcalc::ExchangerProblem> problems;
  // This buffer is never shrunk or cleared: after a chunk with 60 exact cases, one with 10 uses
  // the first 10 entries, and the many-case solver has to overwrite each of those.
  thread_local std::vector<ExchangerSolution> solutions;
  // These point into the caller's span and are good for this call only, hence the clearing on
  // entry.
  thread_local std::vector<CaseOutcome*> together;
  problems.clear();
  together.clear();
  for (CaseOutcome& outcome : outcomes) {
    if (!solvedTogether(outcome)) {
      solveOutcome(outcome, solver);
      continue;
    }
    // The two lists grow together, so index i means the same case in both. With the cases exact,
    // stepwise, exact, the stepwise one is solved on the spot, problems holds the first and third,
    // and solutions[1] goes back to the third.
    problems.push_back(outcome.request.problem);
    together.push_back(&outcome);
  }
  if (problems.empty()) return;
  if (solutions.size() < problems.size()) solutions.resize(problems.size());
  // The span is cut to the number of problems, because the buffer may be longer and both spans
  // must have the same length.
  many(problems, std::span(solutions.data(), problems.size()));
  for (std::size_t i = 0; i < together.size(); ++i) {
    together[i]->solution = std::move(solutions[i]);
    refuseNonFinite(together[i]->solution);
  }
}

batchio::ResultRow resultRow(const CaseOutcome& outcome) {
  batchio::ResultRow row;
  fillResultRow(row, outcome);
  return row;
}

void fillResultRow(batchio::ResultRow& row, const CaseOutcome& outcome) {
  row.clear();
  writeResultCells(row, outcome);
}

// The order of the calls is the order of the columns. Where a value may be absent, the other
// branch adds a missing cell under the same key, so later cells do not shift.
void writeResultCells(batchio::RowCells& row, const CaseOutcome& outcome) {
  const heatcalc::ExchangerProblem& problem = outcome.request.problem;
  const ExchangerSolution& solution = outcome.solution;
  // A name that was not understood is shown as it was given.
  row.add(heatcalc::arrangementKey, outcome.request.arrangementText);
  row.add(heatcalc::shellPassesKey, problem.shellPasses);
  row.add(heatcalc::unknownKey, outcome.request.unknownText);
  row.add(heatcalc::methodKey, heatcalc::name(outcome.request.method));
  for (const ProblemField& field : heatcalc::problemFields())
    row.add(field.key, valueOf(outcome, field));
  for (const SolutionFigure& figure : heatcalc::answerFigures())
    row.add(figure.key, figureOf(outcome, figure));
  if (solved(outcome)) row.add("limiting_side", heatcalc::name(solution.limitingSide));
  else row.addMissing("limiting_side");
  row.add("status", heatcalc::name(solution.status));
  row.add("reason", solution.reason);
  for (const SolutionFigure& figure : heatcalc::diagnosticFigures())
    row.add(figure.key, solution.*figure.value);
  batchio::addFault(row, solution.faultField, solution.faultCode);
  const heatcalc::ArrangementRow& arrangementRow = heatcalc::rowOf(problem.arrangement);
  // Where the arrangement names a shell stream, the side is written even if it was not given, as
  // warm; elsewhere it appears only when the request has it.
  const bool sided = heatcalc::namesShellStream(arrangementRow);
  if (problem.tubePasses) row.add(heatcalc::tubePassesKey, *problem.tubePasses);
  else row.addMissing(heatcalc::tubePassesKey);
  if (sided || problem.shellSide)
    row.add(heatcalc::shellSideKey,
            heatcalc::name(problem.shellSide.value_or(heatcalc::LimitingSide::warm)));
  else row.addMissing(heatcalc::shellSideKey);
  addPlateSettings(row, problem, arrangementRow.platePasses);
  // Without a solution these hold no result, so they are blanked, unlike the diagnostic figures
  // above.
  for (const SolutionFigure& figure : heatcalc::logMeanFigures())
    row.add(figure.key, solved(outcome) ? solution.*figure.value : noValue);
  row.add("solutions", solution.solutions);
  row.add("note", solution.note);
  row.addUnlessEmpty("warning", solution.warning);
}

// The widest three keys, comma-separated.
std::size_t widestUnknown() {
  std::vector<std::size_t> lengths;
  for (const ProblemField& field : heatcalc::problemFields()) lengths.push_back(field.key.size());
  // Sorting through reverse iterators puts the longest first. For the keys flow_warm, flow_cold
  // and warm_out that is 9 + 9 + 8, and 2 for the commas makes 28.
  std::sort(lengths.rbegin(), lengths.rend());
  return lengths[0] + lengths[1] + lengths[2] + 2;
}

const batchio::TextTable& casesTable() {
  static const batchio::TextTable table = [] {
    batchio::TextTable built;
    std::size_t longestName = 0;
    for (const std::string_view name : heatcalc::arrangementNames())
      longestName = std::max(longestName, name.size());
    built.columns.push_back({heatcalc::arrangementKey, "", false, -1, longestName});
    // The widest unknown is three keys beside a given duty:
    // "flow_warm,flow_cold,warm_out".
    built.columns.push_back({heatcalc::unknownKey, "", false, -1, widestUnknown()});
    for (const ProblemField& field : heatcalc::problemFields())
      built.columns.push_back({field.key, field.unit, true, -1, 0});
    for (const SolutionFigure& figure : heatcalc::answerFigures())
      built.columns.push_back({figure.key, figure.unit, true, -1, 0});
    built.columns.push_back({"limiting_side", "", false, -1, 0});
    // The width is that of "no-solution", the longest status at 11 characters.
    built.columns.push_back({"status", "", false, -1, 11});
    return built;
  }();
  return table;
}

void appendTextResult(std::string& out, const CaseOutcome& outcome) {
  const heatcalc::ExchangerProblem& problem = outcome.request.problem;
  const ExchangerSolution& solution = outcome.solution;
  // A refused request may hold an arrangement or unknown that was not understood, so the heading
  // built from them is skipped.
  if (outcome.request.fault) {
    out += "Not solved (error): " + batchio::shownText(solution.reason) + "\n";
    return;
  }
  out += std::string(heatcalc::rowOf(problem.arrangement).title);
  if (heatcalc::rowOf(problem.arrangement).takesShellPasses)
    out += ", " + std::to_string(problem.shellPasses) + " shell pass" +
           (problem.shellPasses == 1 ? "" : "es");
  if (problem.tubePasses)
    out += ", " + std::to_string(*problem.tubePasses) + " tube pass" +
           (*problem.tubePasses == 1 ? "" : "es") + ", the " +
           std::string(heatcalc::name(problem.shellSide.value_or(heatcalc::LimitingSide::warm))) +
           " stream in the shell";
  // Unknowns picked by their keys have no single title, so the text of the request is shown for
  // them.
  const std::string unknownWords = problem.unknownFields
                                       ? outcome.request.unknownText
                                       : std::string(heatcalc::unknownTitle(problem.unknown));
  if (heatcalc::rowOf(problem.arrangement).platePasses)
    out += ", " + plateLayoutText(problem);
  out += "; unknown: " + unknownWords + "; " +
         std::string(heatcalc::name(outcome.request.method)) + " method\n";
  if (!solved(outcome)) {
    out += std::string(solution.status == SolveStatus::noSolution ? "No solution: " : "Not solved (error): ") +
           batchio::shownText(solution.reason) + "\n";
    return;
  }
  // The star goes to the values the request left out, which for a solved case are the ones found.
  for (const ProblemField& field : heatcalc::problemFields())
    appendLine(out, std::string(field.label) + ", " + std::string(field.unit),
               readable(valueOf(outcome, field)), !(problem.*field.given).has_value());
  for (const SolutionFigure& figure : heatcalc::answerFigures())
    appendLine(out, figure.label, readable(solution.*figure.value));
  appendLine(out, "Limiting side", std::string(heatcalc::name(solution.limitingSide)));
  for (const SolutionFigure& figure : heatcalc::diagnosticFigures())
    appendLine(out, figure.label, readable(solution.*figure.value));
  for (const SolutionFigure& figure : heatcalc::logMeanFigures())
    appendLine(out, figure.label, readable(solution.*figure.value));
  out += "  (* solved for)\n";
  if (solution.solutions > 1)
    out += std::to_string(solution.solutions) + " solutions; the smallest is given, " +
           solution.note + "\n";
  if (!solution.warning.empty()) out += "Warning: " + batchio::shownText(solution.warning) + "\n";
}

}  // namespace exchanger::commands
