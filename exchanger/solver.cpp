#include "solver.h"

#include <cmath>
#include <string_view>

#include "dialogue.h"
#include "entering_march.h"
#include "exiting_solution.h"

namespace exchanger {

namespace {

struct CaseScheme {
  const char* unknowns;
  SolveOutcome (*solve)(ExchangerSession&);
};

constexpr CaseScheme caseSchemes[] = {
    {text::warmEntering, marchWarmEntering},
    {text::coldEntering, marchColdEntering},
    {text::warmExiting, solveWarmExiting},
    {text::coldExiting, solveColdExiting},
};

// The review and change menus before this leave white in effect; the screen
// sets no text colour of its own.
void showCalculating(console::Console& con) {
  con.setWindow(1, 1, 80, 25);
  con.setBackground(0);
  con.clearWindow();
  con.moveCursor(35, 12);
  con.writeText("Calculating");
}

struct CentredLine {
  const char* text;
  int row;
};

constexpr CentredLine failureNotice[] = {
    {"Convergence Does Not Appear Usable In A Practical Way", 10},
    {"Apparently The Conditions You Specified Were Too Extreme", 11},
    {"press any key to continue", 13},
};

SolveOutcome runScheme(ExchangerSession& session) {
  for (const CaseScheme& scheme : caseSchemes)
    if (session.problem.unknowns == scheme.unknowns) return scheme.solve(session);
  return SolveOutcome::failed;
}

}  // namespace

bool resultsAreFinite(const ExchangerCase& p) {
  const double shown[] = {p.flowWarm, p.flowCold, p.warmIn,        p.warmOut,
                          p.coldIn,   p.coldOut,  p.heatExchanged, p.ntu,
                          p.cMin,     p.cMax,     p.effectiveness};
  for (double value : shown)
    if (!std::isfinite(value)) return false;
  return true;
}

SolveOutcome solveCase(ExchangerSession& session) {
  showCalculating(session.con);
  SolveOutcome outcome = runScheme(session);
  // Conditions extreme enough to overflow or divide by zero give no usable
  // answer, even where the calculation itself ran to its end.
  if (outcome == SolveOutcome::completed && !resultsAreFinite(session.problem))
    outcome = SolveOutcome::failed;
  if (outcome == SolveOutcome::failed) showConvergenceFailure(session);
  return outcome;
}

void showConvergenceFailure(ExchangerSession& session) {
  console::Console& con = session.con;
  con.setWindow(1, 1, 80, 25);
  con.setBackground(0);
  con.clearWindow();
  con.setForeground(15);
  for (const CentredLine& line : failureNotice) console::writeCentred(con, 1, 80, line.text, line.row);
  console::readCharacterKey(con);
}

}  // namespace exchanger
