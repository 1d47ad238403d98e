#include "heatcalc/unknown_pairs.h"

#include <array>
#include <bit>
#include <cmath>

#include "heatcalc/arrangement_table.h"
#include "heatcalc/exact_reasons.h"
#include "heatcalc/problem_checks.h"
#include "heatcalc/problem_fields.h"

namespace heatcalc {

namespace {

using Q = Quantity;
using faults::FaultCode;
constexpr PairKind closed = PairKind::closedForm, bracketed = PairKind::bracketedRoot;

// Each why says what fixes the pair. The bracketed roots are unique as
// general_pairs.cpp argues beside each.
const std::array<QuantityPairRow, 23> rows{{
    {Q::ua, Q::warmRate, closed,
     "the balance gives the warm rate from the cold side's heat; sizing then gives ua through the "
     "inverse relation",
     {{Q::coldIn, Q::coldOut}, {Q::warmOut, Q::warmIn}}},
    {Q::ua, Q::coldRate, closed,
     "the balance gives the cold rate from the warm side's heat; sizing then gives ua through the "
     "inverse relation",
     {{Q::coldIn, Q::coldOut}, {Q::warmOut, Q::warmIn}}},
    {Q::ua, Q::warmIn, closed,
     "the cold side's heat over the warm rate gives warm_in; sizing then gives ua",
     {{Q::coldIn, Q::coldOut}}},
    {Q::ua, Q::warmOut, closed, "sizing: the heat from the cold side, ua through the inverse relation",
     {{Q::coldIn, Q::coldOut}, {Q::coldOut, Q::warmIn}}},
    {Q::ua, Q::coldIn, closed,
     "the warm side's heat over the cold rate gives cold_in; sizing then gives ua",
     {{Q::warmOut, Q::warmIn}}},
    {Q::ua, Q::coldOut, closed, "sizing: the heat from the warm side, ua through the inverse relation",
     {{Q::coldIn, Q::warmOut}, {Q::warmOut, Q::warmIn}}},
    {Q::warmRate, Q::warmRate, PairKind::undetermined,
     "flow_warm and cp_warm enter only as their product, the capacity rate: give one of them", {}},
    {Q::warmRate, Q::coldRate, closed,
     "the temperature changes fix the capacity ratio and the effectiveness; the inverse relation "
     "gives the NTU, and ua over it the smaller rate",
     {{Q::coldIn, Q::coldOut}, {Q::warmOut, Q::warmIn}}},
    {Q::warmRate, Q::warmIn, bracketed,
     "the screens' warm-entering pair: one root in the capacity ratio", {}},
    {Q::warmRate, Q::warmOut, bracketed,
     "the screens' warm-exiting pair: one root in the capacity ratio", {}},
    {Q::warmRate, Q::coldIn, bracketed,
     "the warm rate sets the cold side's heat and so cold_in; one root in the capacity ratio "
     "where the exits do not cross, the smallest flow where they do",
     {{Q::warmOut, Q::warmIn}}},
    {Q::warmRate, Q::coldOut, bracketed,
     "the warm stream's temperature effectiveness falls steadily with its rate: one root",
     {{Q::coldIn, Q::warmOut}, {Q::warmOut, Q::warmIn}}},
    {Q::coldRate, Q::coldRate, PairKind::undetermined,
     "flow_cold and cp_cold enter only as their product, the capacity rate: give one of them", {}},
    {Q::coldRate, Q::warmIn, bracketed,
     "the cold rate sets the warm side's heat and so warm_in; one root in the capacity ratio "
     "where the exits do not cross, the smallest flow where they do",
     {{Q::coldIn, Q::coldOut}}},
    {Q::coldRate, Q::warmOut, bracketed,
     "the cold stream's temperature effectiveness falls steadily with its rate: one root",
     {{Q::coldIn, Q::coldOut}, {Q::coldOut, Q::warmIn}}},
    {Q::coldRate, Q::coldIn, bracketed,
     "the screens' cold-entering pair: one root in the capacity ratio", {}},
    {Q::coldRate, Q::coldOut, bracketed,
     "the screens' cold-exiting pair: one root in the capacity ratio", {}},
    {Q::warmIn, Q::warmOut, closed,
     "the cold side's heat over phi gives the inlet difference, the warm rate the warm change",
     {{Q::coldIn, Q::coldOut}}},
    {Q::warmIn, Q::coldIn, PairKind::linearSingular,
     "linear in the heat: heat (1 - effectiveness (1 + capacity ratio)) = phi (warm_out - "
     "cold_out), singular where effectiveness (1 + capacity ratio) = 1",
     {}},
    {Q::warmIn, Q::coldOut, closed,
     "linear in the heat: heat (1 - phi / warm rate) = phi (warm_out - cold_in), and phi stays "
     "below the warm rate",
     {{Q::coldIn, Q::warmOut}}},
    {Q::warmOut, Q::coldIn, closed,
     "linear in the heat: heat (1 - phi / cold rate) = phi (warm_in - cold_out), and phi stays "
     "below the cold rate",
     {{Q::coldOut, Q::warmIn}}},
    {Q::warmOut, Q::coldOut, closed, "rating: phi times the inlet difference gives the heat",
     {{Q::coldIn, Q::warmIn}}},
    {Q::coldIn, Q::coldOut, closed,
     "the warm side's heat over phi gives the inlet difference, the cold rate the cold change",
     {{Q::warmOut, Q::warmIn}}},
}};

constexpr std::array<Quantity, 9> fieldQuantities{Q::ua,      Q::warmRate, Q::coldRate,
                                                  Q::warmRate, Q::coldRate, Q::warmIn,
                                                  Q::warmOut, Q::coldIn,   Q::coldOut};

const ProblemField& fieldAt(int f) { return problemFields()[static_cast<std::size_t>(f)]; }

int fieldCalled(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c == '-') c = '_';
  for (int f = 0; f < 9; ++f)
    if (fieldAt(f).key == key) return f;
  return -1;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string keysOf(unsigned fields, std::string_view between) {
  std::string text;
  for (int f = 0; f < 9; ++f) {
    if (!(fields & fieldBit(f))) continue;
    if (!text.empty()) text += between;
    text += fieldAt(f).key;
  }
  return text;
}

std::optional<double> givenQuantity(const ExchangerProblem& p, Quantity q) {
  for (int f = 0; f < 9; ++f)
    if (quantityOf(f) == q && !(q == Q::warmRate || q == Q::coldRate)) return p.*fieldAt(f).given;
  return std::nullopt;
}

int fieldOfTemperature(Quantity q) {
  for (int f = 5; f < 9; ++f)
    if (quantityOf(f) == q) return f;
  return -1;
}

faults::Fault orderFault(const ExchangerProblem& p, Quantity low, Quantity high) {
  const double a = *givenQuantity(p, low), b = *givenQuantity(p, high);
  if (a < b) return {};
  const std::string lowKey(fieldAt(fieldOfTemperature(low)).key);
  const std::string highKey(fieldAt(fieldOfTemperature(high)).key);
  return faults::fault(lowKey, FaultCode::order,
                       lowKey + " (" + temperatureText(a, b) + ") must be below " + highKey +
                           " (" + temperatureText(b, a) + ")");
}

}  // namespace

std::string_view name(PairKind kind) {
  switch (kind) {
    case PairKind::closedForm: return "closed-form";
    case PairKind::bracketedRoot: return "bracketed-root";
    case PairKind::linearSingular: return "linear-singular";
    case PairKind::fixedTwice: return "fixed-twice";
    case PairKind::undetermined: break;
  }
  return "undetermined";
}

std::span<const QuantityPairRow> quantityPairRows() { return rows; }

std::string pairWords(const QuantityPairRow& row) {
  auto fieldsOf = [](Quantity q) {
    unsigned fields = 0;
    for (int f = 0; f < 9; ++f)
      if (quantityOf(f) == q) fields |= fieldBit(f);
    return fields;
  };
  if (row.first == row.second) return keysOf(fieldsOf(row.first), " with ");
  return keysOf(fieldsOf(row.first), " or ") + " with " + keysOf(fieldsOf(row.second), " or ");
}

Quantity quantityOf(int field) { return fieldQuantities[static_cast<std::size_t>(field)]; }

const QuantityPairRow& pairRowOf(unsigned fields) {
  const int first = std::countr_zero(fields);
  const int second = 31 - std::countl_zero(fields);
  Quantity a = quantityOf(first), b = quantityOf(second);
  if (b < a) std::swap(a, b);
  for (const QuantityPairRow& row : rows)
    if (row.first == a && row.second == b) return row;
  return rows.front();  // not reached: every pair of quantities has its row
}

std::optional<unsigned> unknownFieldsNamed(std::string_view text) {
  unsigned fields = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const int f = fieldCalled(trimmed(text.substr(0, comma)));
    if (f < 0 || (fields & fieldBit(f))) return std::nullopt;
    fields |= fieldBit(f);
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

std::string unknownFieldsText(unsigned fields) { return keysOf(fields, ","); }

std::string keysListed(unsigned fields) {
  std::string text;
  const int count = std::popcount(fields);
  int written = 0;
  for (int f = 0; f < 9; ++f) {
    if (!(fields & fieldBit(f))) continue;
    if (written) text += written == count - 1 ? " and " : ", ";
    text += fieldAt(f).key;
    ++written;
  }
  return text;
}

unsigned fieldsLeftOut(const ExchangerProblem& problem) {
  unsigned fields = 0;
  for (int f = 0; f < 9; ++f)
    if (!(problem.*fieldAt(f).given)) fields |= fieldBit(f);
  return fields;
}

std::string unknownText(const ExchangerProblem& problem) {
  if (problem.unknownFields) return unknownFieldsText(problem.unknownFields);
  return std::string(name(problem.unknown));
}

std::string unknownText(const ExchangerSolution& solution) {
  if (solution.unknownFields) return unknownFieldsText(solution.unknownFields);
  return std::string(name(solution.unknown));
}

std::optional<UnknownChoice> unknownChoiceNamed(std::string_view text) {
  if (const auto unknown = unknownNamed(text)) return UnknownChoice{*unknown, 0, false};
  if (trimmed(text) == "auto") return UnknownChoice{Unknown::coldExiting, 0, true};
  if (const auto fields = unknownFieldsNamed(text)) return UnknownChoice{Unknown::coldExiting, *fields, false};
  return std::nullopt;
}

void poseFor(ExchangerProblem& problem, const UnknownChoice& choice) {
  problem.unknown = choice.unknown;
  problem.unknownFields = choice.leftOut ? fieldsLeftOut(problem) : choice.fields;
}

namespace {

// Too many or too few unknowns for what is given: with the duty three,
// without it two.
faults::Fault countFault(const ExchangerProblem& p, unsigned fields) {
  const int count = std::popcount(fields);
  const int wanted = p.heat ? 3 : 2;
  if (count == wanted) return {};
  const std::string named = count ? keysOf(fields, ", ") : std::string("nothing");
  if (count > wanted) {
    std::string fix = "give " + (count - wanted == 1 ? std::string("one") : std::to_string(count - wanted)) +
                      " of them";
    if (!p.heat && count == 3) fix += ", or give heat (the duty) with the other six";
    return faults::fault(unknownKey, FaultCode::outOfRange,
                         "solving for " + named + " needs " + (p.heat ? "three" : "two") +
                             " unknowns" + (p.heat ? " with heat given" : "") + ", not " +
                             std::to_string(count) + ": " + fix);
  }
  if (p.heat)
    return faults::fault(unknownKey, FaultCode::outOfRange,
                         "with heat given, solving for " + named + " needs three unknowns, not " +
                             std::to_string(count) + ": name " +
                             (wanted - count == 1 ? std::string("a third") : std::to_string(wanted - count) + " more") +
                             " and leave " + (wanted - count == 1 ? "it" : "them") +
                             " out, or leave out heat");
  return faults::fault(unknownKey, FaultCode::outOfRange,
                       "solving for " + (count ? keysOf(fields, "") : std::string("nothing")) +
                           " alone is not a problem: name two unknowns and leave both out");
}

// A flow and its own specific heat among the unknowns: their row's why.
std::string_view productWhy(unsigned fields) {
  for (const Quantity rate : {Q::warmRate, Q::coldRate}) {
    int count = 0;
    for (int f = 0; f < 9; ++f) count += (fields & fieldBit(f)) && quantityOf(f) == rate;
    if (count == 2) return rate == Q::warmRate ? rows[6].why : rows[12].why;
  }
  return {};
}

}  // namespace

faults::Fault checkFieldsProblem(const ExchangerProblem& p) {
  const unsigned fields = p.unknownFields;
  const unsigned leftOut = fieldsLeftOut(p);
  if (faults::Fault found = countFault(p, fields)) return found;
  // The question itself first: no givens make an undetermined pair solvable.
  if (const std::string_view why = productWhy(fields); !why.empty())
    return faults::fault(unknownKey, FaultCode::undetermined,
                         std::string(why) + " and name another unknown");
  if (const unsigned extra = leftOut & ~fields)
    return faults::fault(fieldAt(std::countr_zero(extra)).key, FaultCode::missing,
                         keysOf(extra, ", ") + (std::popcount(extra) > 1 ? " are" : " is") +
                             " missing: solving for " + keysListed(fields) +
                             " needs every other value; give " + keysListed(extra) +
                             " or name them in unknown");
  if (const unsigned given = fields & ~leftOut)
    return faults::fault(fieldAt(std::countr_zero(given)).key, FaultCode::givenForUnknown,
                         keysListed(given) + (std::popcount(given) > 1 ? " are" : " is") +
                             " what this problem solves for: leave it out");
  if (faults::Fault found = valueFault(p)) return found;
  if (p.heat) return {};  // the solver judges the orders once the duty has completed a stream
  for (const auto& [low, high] : pairRowOf(fields).orders)
    if (faults::Fault found = orderFault(p, low, high)) return found;
  return {};
}

}  // namespace heatcalc
