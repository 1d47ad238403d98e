// A solved (or failed) case as the results of `exchanger solve`: a result
// row for JSON and CSV with every field in its fixed order, or a readable
// table with units and the limiting side.
#pragma once

#include <span>
#include <string>

#include "exchanger/commands/case_fields.h"
#include "exchanger/commands/many_case_interface.h"
#include "heatcalc/exchanger_problem.h"
#include "batchio/result_row.h"
#include "batchio/text_table.h"

namespace exchanger::commands {

// The case's outcome: the request as read and what solving it gave. A
// solution that claims solved but holds a value that is not finite is made
// an error naming that value, so no output carries Infinity or NaN.
struct CaseOutcome {
  CaseRequest request;
  heatcalc::ExchangerSolution solution;
};

using CaseSolver = heatcalc::ExchangerSolution (*)(const heatcalc::ExchangerProblem&, heatcalc::Method);

CaseOutcome solveRequest(CaseRequest request, CaseSolver solver);

// Solves the cases of a chunk, read already (each outcome's request), into
// their solutions: the one step where a batch's cases meet the solver. With
// `many`, the chunk's exact cases go to it in one call and the rest (the
// stepwise ones, the refused requests) one by one as without it; every
// solution passes the same finite-figures check.
void solveOutcomes(std::span<CaseOutcome> outcomes, CaseSolver solver, ManyCaseSolver many = nullptr);

batchio::ResultRow resultRow(const CaseOutcome& outcome);
// The same into `row`, emptied first (a worker keeps one row for its cases).
void fillResultRow(batchio::ResultRow& row, const CaseOutcome& outcome);
// The same cells into any cells: a batch writes them straight into its output.
void writeResultCells(batchio::RowCells& row, const CaseOutcome& outcome);
// The readable table of a file's cases: the names, the values, the answer.
const batchio::TextTable& casesTable();
void appendTextResult(std::string& out, const CaseOutcome& outcome);

}  // namespace exchanger::commands
