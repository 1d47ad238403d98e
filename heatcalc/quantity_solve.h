// The exact solver's general questions in the seven quantities the equations
// see (unknown_pairs.h): capacity rates in place of a flow and its specific
// heat. general_pairs.cpp solves any two of them; general_triples.cpp any
// three with the heat duty given, by completing a stream from the duty and
// handing the pair that is left to the first.
#pragma once

#include <limits>
#include <string>

#include "faults/fault.h"
#include "heatcalc/exchanger_problem.h"
#include "heatcalc/unknown_pairs.h"

namespace heatcalc {

// The seven quantities in the order of Quantity, the unknown ones NaN until
// solved, and the heat once known (W).
struct QuantityValues {
  double ua, warm, cold, wi, wo, ci, co;
  double heat = std::numeric_limits<double>::quiet_NaN();
};

// The member a quantity is held in.
double QuantityValues::*memberOf(Quantity quantity);

// An answer, or why there is none.
struct QuantityOutcome {
  QuantityValues values;
  SolveStatus status = SolveStatus::solved;
  faults::Fault fault{};
  int solutions = 1;  // where there are several, the smallest rate is given
  std::string note;   // the others
};

QuantityOutcome quantityNoSolution(std::string reason);

// The given values of a started solution as quantities.
QuantityValues quantityValuesOf(const ExchangerSolution& start);

// Two unknown quantities a < b, every other one known.
QuantityOutcome solveQuantityPair(const ExchangerProblem& problem, QuantityValues values,
                                  Quantity a, Quantity b);

// UA alone unknown, both streams whole: sizing by its own solver.
QuantityOutcome sizingOfKnownStreams(const ExchangerProblem& problem, QuantityValues values);

// The solution with the outcome's values put back as the fields the problem
// asked for (a rate as the flow or the specific heat left out), finished
// and carrying the answer count and note.
ExchangerSolution solutionOf(const ExchangerProblem& problem, ExchangerSolution start,
                             QuantityOutcome outcome);

}  // namespace heatcalc
