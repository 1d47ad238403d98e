// Any three of the nine values with the heat duty given (unknown_triples.h
// for the kinds and why). The duty first completes what streams it can: a
// stream with its rate and one temperature known gets its other
// temperature, one with both temperatures known its rate. The pair left is
// then solved as any pair is (general_pairs.cpp), or, both streams whole, ua
// by sizing. Before that the duty is held to its bounds: above 0, and below
// what an exchanger of this kind can transfer between the inlets where both
// inlets and both rates are given.
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <string>

#include "heatcalc/arrangement_table.h"
#include "heatcalc/exact_reasons.h"
#include "heatcalc/exact_solver.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/quantity_solve.h"
#include "heatcalc/unknown_triples.h"

namespace heatcalc {

namespace {

using Q = Quantity;
using Values = QuantityValues;
using Outcome = QuantityOutcome;
using faults::FaultCode;

double valueOf(const Values& v, Q q) { return v.*memberOf(q); }
bool has(unsigned quantities, Q q) { return (quantities & quantityBit(q)) != 0; }

Outcome carried(const Values& v) { return {v, SolveStatus::solved, {}, 1, {}}; }

// A fault the solver finds in what was given (status error).
Outcome refused(std::string_view field, FaultCode code, std::string message) {
  return {{}, SolveStatus::error, faults::fault(field, code, std::move(message)), 0, {}};
}

// "310 kW": a duty in a reason.
std::string dutyText(double watts) { return figureText(watts / 1000) + " kW"; }

const std::string& keyOf(int field) {
  static const auto keys = [] {
    std::array<std::string, 9> all;
    for (int f = 0; f < 9; ++f) all[f] = std::string(problemFields()[f].key);
    return all;
  }();
  return keys[static_cast<std::size_t>(field)];
}

unsigned fieldsOf(unsigned quantities) {
  unsigned fields = 0;
  for (int f = 0; f < 9; ++f)
    if (quantities & quantityBit(quantityOf(f))) fields |= fieldBit(f);
  return fields;
}

// "a counter-flow exchanger", "a shell-and-tube exchanger", "a TEMA J shell
// (divided flow)", "a cross-flow exchanger (warm stream mixed)": the
// arrangement's title as a noun.
std::string exchangerWords(Arrangement arrangement) {
  std::string title(rowOf(arrangement).title);
  if (title.rfind("TEMA", 0) == 0) return "a " + title;
  title[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[0])));
  if (title.find("exchanger") != std::string::npos) return "a " + title;
  std::string detail;
  if (const std::size_t comma = title.find(", "); comma != std::string::npos) {
    detail = " (" + title.substr(comma + 2) + ")";
    title.resize(comma);
  }
  for (char& c : title)
    if (c == ' ') c = '-';
  return "a " + title + " exchanger" + detail;
}

// The duty's sign: what the warm stream gives the cold one.
Outcome signFault(double heat) {
  Outcome o = quantityNoSolution(
      "heat must be above 0, not " + figureText(heat) +
      " W: it is what the warm stream gives the cold one, and " +
      (heat == 0 ? "an exchanger of ua above 0 between different inlets always transfers some"
                 : "a warm stream never takes heat from a colder one"));
  o.fault.field = heatKey;
  return o;
}

// A stream given whole fixes the duty a second time: the two agree (a
// family of answers) or contradict each other.
Outcome fixedTwice(const ExchangerProblem& problem, const Values& v, unsigned unknown) {
  const bool warmWhole = !(unknown & (quantityBit(Q::warmRate) | quantityBit(Q::warmIn) |
                                      quantityBit(Q::warmOut)));
  const double duty = warmWhole ? v.warm * (v.wi - v.wo) : v.cold * (v.co - v.ci);
  const unsigned whole = warmWhole ? fieldsOf(quantityBit(Q::warmRate) | quantityBit(Q::warmIn) |
                                              quantityBit(Q::warmOut))
                                   : fieldsOf(quantityBit(Q::coldRate) | quantityBit(Q::coldIn) |
                                              quantityBit(Q::coldOut));
  const double heat = *problem.heat;
  if (std::abs(duty - heat) > 1e-9 * std::max(std::abs(duty), std::abs(heat)))
    return refused(heatKey, FaultCode::contradictory,
                   keysListed(whole) + " give a duty of " + dutyText(duty) + ", heat one of " +
                       dutyText(heat) + ": leave out heat or one of them and name it unknown");
  return refused(heatKey, FaultCode::undetermined,
                 keysListed(whole) + " give the duty of heat (" + dutyText(heat) + ") already, so " +
                     keysListed(problem.unknownFields) +
                     " are not fixed: give one of them instead of heat");
}

// Both inlets and both rates given: no exchanger of the kind transfers more
// than its largest effectiveness allows.
Outcome boundFault(const ExchangerProblem& problem, const Values& v) {
  const bool warmIsMin = v.warm <= v.cold;
  const double cMin = warmIsMin ? v.warm : v.cold, cMax = warmIsMin ? v.cold : v.warm;
  const double limit = effectivenessLimit(kindOf(problem), cMin / cMax,
                                          warmIsMin ? LimitingSide::warm : LimitingSide::cold);
  const double most = limit * cMin * (v.wi - v.ci);
  if (*problem.heat < most) return carried(v);
  return quantityNoSolution(exchangerWords(problem.arrangement) + " can transfer at most " +
                            dutyText(most) + " between these inlets with these flows, not the " +
                            dutyText(*problem.heat) + " of heat");
}

// A stream's rate from its change, which the heat leaving the warm stream
// and entering the cold one makes a fall and a rise.
Outcome rateFromChange(Values v, bool warm, double heat) {
  const double in = warm ? v.wi : v.ci, out = warm ? v.wo : v.co;
  const double change = warm ? in - out : out - in;
  if (!(change > 0)) {
    const std::string stream = warm ? "warm" : "cold";
    return refused(stream + "_out", FaultCode::order,
                   stream + "_out (" + temperatureText(out, in) + ") must be " +
                       (warm ? "below " : "above ") + stream + "_in (" +
                       temperatureText(in, out) + "): the " + stream + " stream " +
                       (warm ? "gives up" : "takes up") + " the heat");
  }
  (warm ? v.warm : v.cold) = heat / change;
  return carried(v);
}

// The duty completes one stream: its other temperature, or its rate.
Outcome complete(Values v, const StreamCompletion& c, double heat) {
  switch (c.solved) {
    case Q::warmIn: v.wi = v.wo + heat / v.warm; break;
    case Q::warmOut: v.wo = v.wi - heat / v.warm; break;
    case Q::coldIn: v.ci = v.co - heat / v.cold; break;
    case Q::coldOut: v.co = v.ci + heat / v.cold; break;
    case Q::warmRate: return rateFromChange(v, true, heat);
    case Q::coldRate: return rateFromChange(v, false, heat);
    case Q::ua: break;  // never completed by the duty
  }
  return carried(v);
}

// The orders the pair left needs. A temperature the duty gave that breaks
// one means no exchanger does it at this duty; two given ones, an input to
// change.
Outcome orderOutcome(const Values& v, const QuantityPairRow& row, unsigned derived) {
  for (const auto& [low, high] : row.orders) {
    const double a = valueOf(v, low), b = valueOf(v, high);
    if (a < b) continue;
    auto keyFor = [](Q q) { return keyOf(std::countr_zero(fieldsOf(quantityBit(q)))); };
    const std::string words = keyFor(low) + " (" + temperatureText(a, b) + ") must be below " +
                              keyFor(high) + " (" + temperatureText(b, a) + ")";
    if (!has(derived, low) && !has(derived, high))
      return refused(keyFor(low), FaultCode::order, words);
    return quantityNoSolution("at this heat " + words + ", and it is not");
  }
  return carried(v);
}

Outcome solveTriple(const ExchangerProblem& problem, Values v) {
  const double heat = *problem.heat;
  if (!(heat > 0)) return signFault(heat);
  unsigned unknown = quantitiesOf(problem.unknownFields);
  if (tripleRowOf(problem.unknownFields).kind == PairKind::fixedTwice)
    return fixedTwice(problem, v, unknown);
  if (!has(unknown, Q::warmIn) && !has(unknown, Q::coldIn) && !has(unknown, Q::warmRate) &&
      !has(unknown, Q::coldRate) && v.wi > v.ci)
    if (Outcome bound = boundFault(problem, v); bound.status != SolveStatus::solved) return bound;
  unsigned derived = 0;
  for (StreamCompletion c = completionFor(unknown); c.valid; c = completionFor(unknown)) {
    Outcome step = complete(v, c, heat);
    if (step.status != SolveStatus::solved) return step;
    v = step.values;
    unknown &= ~quantityBit(c.solved);
    derived |= quantityBit(c.solved);
  }
  Outcome o;
  if (std::popcount(unknown) == 1) {
    o = sizingOfKnownStreams(problem, v);
  } else {
    const QuantityPairRow& row = pairRowOfQuantities(unknown);
    if (Outcome order = orderOutcome(v, row, derived); order.status != SolveStatus::solved)
      return order;
    o = solveQuantityPair(problem, v, row.first, row.second);
  }
  if (o.status == SolveStatus::solved) o.values.heat = heat;  // the duty as given
  return o;
}

}  // namespace

ExchangerSolution solveFieldTriple(const ExchangerProblem& problem, ExchangerSolution s) {
  return solutionOf(problem, s, solveTriple(problem, quantityValuesOf(s)));
}

}  // namespace heatcalc
