// A solved (or failed) case as the results of `exchanger solve`: a result
// row for JSON and CSV with every field in its fixed order, or a readable
// table with units and the limiting side.
#pragma once

#include <string>

#include "exchanger/commands/case_fields.h"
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

CaseOutcome solveRequest(CaseRequest request,
                         heatcalc::ExchangerSolution (*solver)(const heatcalc::ExchangerProblem&,
                                                               heatcalc::Method));

batchio::ResultRow resultRow(const CaseOutcome& outcome);
// The readable table of a file's cases: the names, the values, the answer.
const batchio::TextTable& casesTable();
void appendTextResult(std::string& out, const CaseOutcome& outcome);

}  // namespace exchanger::commands
