// Any three of the nine values as unknowns, with the heat duty given: which
// triples the other six and the duty fix, and how. The duty adds a third
// equation to the two of unknown_pairs.h, heat = warm rate (warm_in -
// warm_out) = cold rate (cold_out - cold_in), so a stream with its rate and
// one temperature known gives its other temperature at once, and one with
// both temperatures known gives its rate: either completes the stream, and
// what is left is a pair of unknown_pairs.h (or, both streams completed, ua
// by sizing). Where neither stream can be completed, one stream is given
// whole: its rate and temperatures fix the duty a second time.
#pragma once

#include <span>
#include <string>

#include "faults/fault.h"
#include "heatcalc/exchanger_problem.h"
#include "heatcalc/unknown_pairs.h"

namespace heatcalc {

// A set of quantities, one bit per Quantity.
inline constexpr unsigned quantityBit(Quantity q) { return 1u << static_cast<int>(q); }
// The quantities a set of fields enters the equations as.
unsigned quantitiesOf(unsigned fields);

// One triple of quantities (or a capacity rate given as a flow with its own
// specific heat and anything else): its kind and why.
struct QuantityTripleRow {
  unsigned quantities;  // three bits; for the two rows of a flow with its cp, that rate's bit
  PairKind kind;
  std::string why;
};

// The 35 triples of different quantities and the two of one capacity rate,
// first to last in field order. Built once from the rules above.
std::span<const QuantityTripleRow> quantityTripleRows();

// The triple's fields in words for the man page and the docs:
// "ua with flow_cold or cp_cold with cold_in", "flow_warm with cp_warm and any other".
std::string tripleWords(const QuantityTripleRow& row);

// The pair row of two quantities (two bits of quantityBit).
const QuantityPairRow& pairRowOfQuantities(unsigned quantities);

// The row of a triple of fields (exactly three bits set).
const QuantityTripleRow& tripleRowOf(unsigned fields);

// Two or three unknown fields (three with the duty given): their row's kind
// and why, and whether the givens fix them (neither undetermined nor fixed
// twice).
PairKind unknownsKind(unsigned fields);
std::string_view unknownsWhy(unsigned fields);
bool isWellPosed(unsigned fields);

// One stream's part in the duty: what the duty completes of it, if anything.
struct StreamCompletion {
  Quantity solved;  // the quantity the duty gives
  bool valid = false;
};
// The first stream the duty completes given these unknown quantities (warm
// first), or none.
StreamCompletion completionFor(unsigned unknownQuantities);

// Any three fields with the duty given (general_triples.cpp).
ExchangerSolution solveFieldTriple(const ExchangerProblem& problem, ExchangerSolution start);

}  // namespace heatcalc
