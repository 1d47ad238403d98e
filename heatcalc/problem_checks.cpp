// The checks before a solve: the one place a problem is judged, whichever
// front end posed it. Fields are named by their keys, as the command line,
// the files and the Python module name them. The temperature orders of the
// four pairs are those the entry screen asks for (an arrangement whose exits
// may not cross adds one).
#include <algorithm>
#include <array>
#include <span>
#include <cmath>
#include <string>

#include "heatcalc/problem_checks.h"

#include "heatcalc/arrangement_table.h"
#include "heatcalc/exact_reasons.h"
#include "heatcalc/plate_layouts.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/unknown_pairs.h"

namespace heatcalc {

namespace {

using faults::Fault;
using faults::FaultCode;

enum Field { ua, cpWarm, cpCold, flowWarm, flowCold, warmIn, warmOut, coldIn, coldOut, fieldCount };

const ProblemField& fieldAt(int f) { return problemFields()[static_cast<std::size_t>(f)]; }
const std::optional<double>& valueAt(const ExchangerProblem& p, int f) {
  return p.*fieldAt(f).given;
}
std::string keyAt(int f) { return std::string(fieldAt(f).key); }

// What a problem does with each field: needs it, solves for it, or (sizing's
// exits) takes exactly one of the two.
enum class Role { needed, solved, oneExit };

using Roles = std::array<Role, fieldCount>;
constexpr Role N = Role::needed, S = Role::solved, E = Role::oneExit;

Roles rolesOf(Unknown unknown) {
  switch (unknown) {
    case Unknown::warmEntering: return {N, N, N, S, N, S, N, N, N};
    case Unknown::warmExiting: return {N, N, N, S, N, N, S, N, N};
    case Unknown::coldEntering: return {N, N, N, N, S, N, N, S, N};
    case Unknown::coldExiting: return {N, N, N, N, S, N, N, N, S};
    case Unknown::outlets: return {N, N, N, N, N, N, S, N, S};
    case Unknown::ua: break;
  }
  return {S, N, N, N, N, N, E, N, E};
}

bool isPair(Unknown unknown) { return unknown != Unknown::outlets && unknown != Unknown::ua; }

// "counter and parallel": the names of the rows that pass `test`.
template <typename Test>
std::string rowNames(Test test, std::string_view between) {
  std::string text;
  for (const ArrangementRow& row : arrangementRows()) {
    if (!test(row)) continue;
    if (!text.empty()) text += between;
    text += row.name;
  }
  return text;
}

// One strict order between two temperatures: `low` below `high`.
struct Order {
  Field low, high;
};

Fault presenceFault(const ExchangerProblem& p) {
  const Roles roles = rolesOf(p.unknown);
  // "an outlets problem", "a ua problem" (said "you-ay"), "a cold-exiting problem".
  const std::string problemName(name(p.unknown));
  const std::string article = problemName.front() == 'o' ? "an " : "a ";
  for (int f = 0; f < fieldCount; ++f) {
    const bool given = valueAt(p, f).has_value();
    if (roles[f] == Role::needed && !given)
      return faults::fault(fieldAt(f).key, FaultCode::missing,
                           keyAt(f) + " is missing: " + article + problemName + " problem needs it");
    if (roles[f] == Role::solved && given)
      return faults::fault(fieldAt(f).key, FaultCode::givenForUnknown,
                           keyAt(f) + " is what " + article + problemName +
                               " problem solves for: leave it out");
  }
  if (p.unknown == Unknown::ua) {
    if (p.warmOut && p.coldOut)
      return faults::fault({}, FaultCode::oneOf,
                           "give only one of warm_out and cold_out: sizing solves for the other");
    if (!p.warmOut && !p.coldOut)
      return faults::fault({}, FaultCode::oneOf, "sizing needs one of warm_out and cold_out");
  }
  return {};
}

}  // namespace

Fault valueFault(const ExchangerProblem& p) {
  if (p.heat && !std::isfinite(*p.heat))
    return faults::fault(heatKey, FaultCode::notFinite, "heat is not a finite number");
  for (int f = 0; f < fieldCount; ++f)
    if (const auto& value = valueAt(p, f); value && !std::isfinite(*value))
      return faults::fault(fieldAt(f).key, FaultCode::notFinite,
                           keyAt(f) + " is not a finite number");
  for (int f = 0; f < fieldCount; ++f)
    if (const auto& value = valueAt(p, f); fieldAt(f).positive && value && !(*value > 0))
      return faults::fault(fieldAt(f).key, FaultCode::outOfRange,
                           keyAt(f) + " must be above 0, not " + figureText(*value));
  for (int f = 0; f < fieldCount; ++f)
    if (const auto& value = valueAt(p, f);
        fieldAt(f).unit == temperatureUnit && value && *value < absoluteZero)
      return faults::fault(fieldAt(f).key, FaultCode::outOfRange,
                           keyAt(f) + " (" + temperatureText(*value, absoluteZero) +
                               ") is below absolute zero (" +
                               temperatureText(absoluteZero, *value) + ")");
  return {};
}

namespace {

Fault orderFault(int low, int high, double lowValue, double highValue) {
  return faults::fault(fieldAt(low).key, FaultCode::order,
                       keyAt(low) + " (" + temperatureText(lowValue, highValue) +
                           ") must be below " + keyAt(high) + " (" +
                           temperatureText(highValue, lowValue) + ")");
}

// The orders each problem needs, in the order the entry screen asks them.
Fault temperatureOrderFault(const ExchangerProblem& p) {
  const bool exitsKept = !rowOf(p.arrangement).exitsMayCross;
  std::array<Order, 3> orders{};
  int count = 0;
  auto add = [&](Field low, Field high) { orders[count++] = {low, high}; };
  switch (p.unknown) {
    case Unknown::warmEntering:
      add(coldIn, warmOut), add(coldIn, coldOut);
      if (exitsKept) add(coldOut, warmOut);
      break;
    case Unknown::warmExiting:
      add(coldIn, warmIn), add(coldIn, coldOut), add(coldOut, warmIn);
      break;
    case Unknown::coldEntering:
      add(coldOut, warmIn), add(warmOut, warmIn);
      if (exitsKept) add(coldOut, warmOut);
      break;
    case Unknown::coldExiting:
      add(coldIn, warmIn), add(warmOut, warmIn), add(coldIn, warmOut);
      break;
    case Unknown::outlets: add(coldIn, warmIn); break;
    case Unknown::ua: {
      add(coldIn, warmIn);
      const Field exit = p.warmOut ? warmOut : coldOut;
      const double t = *valueAt(p, exit);
      if (*p.warmIn > *p.coldIn && !(t > *p.coldIn && t < *p.warmIn))
        return faults::fault(fieldAt(exit).key, FaultCode::order,
                             keyAt(exit) + " (" +
                                 temperatureText(t, std::abs(t - *p.coldIn) <
                                                            std::abs(t - *p.warmIn)
                                                        ? *p.coldIn
                                                        : *p.warmIn) +
                                 ") must be between cold_in (" + temperatureText(*p.coldIn, t) +
                                 ") and warm_in (" + temperatureText(*p.warmIn, t) + ")");
      break;
    }
  }
  for (int i = 0; i < count; ++i) {
    const double low = *valueAt(p, orders[i].low), high = *valueAt(p, orders[i].high);
    if (!(low < high)) return orderFault(orders[i].low, orders[i].high, low, high);
  }
  return {};
}

}  // namespace

Fault shellPassesFault(Arrangement arrangement, int shellPasses) {
  const std::string passes = std::to_string(shellPasses);
  if (!rowOf(arrangement).takesShellPasses) {
    if (shellPasses == 1) return {};
    return faults::fault(shellPassesKey, FaultCode::notForArrangement,
                         "shell_passes is only for a " +
                             rowNames([](const ArrangementRow& r) { return r.takesShellPasses; },
                                      " or ") +
                             " exchanger");
  }
  if (shellPasses < 1)
    return faults::fault(shellPassesKey, FaultCode::outOfRange,
                         "shell_passes must be 1 or more, not " + passes);
  if (shellPasses > mostShellPasses)
    return faults::fault(shellPassesKey, FaultCode::outOfRange,
                         "shell_passes must be at most " + std::to_string(mostShellPasses) +
                             ", not " + passes);
  return {};
}

// "1 or 2", "1, 2 or 4".
std::string countList(std::span<const int> counts) {
  std::string text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i > 0) text += i + 1 == counts.size() ? " or " : ", ";
    text += std::to_string(counts[i]);
  }
  return text;
}

// "tema-g, tema-h or tema-j": the rows that pass `test`.
template <typename Test>
std::string rowList(Test test) {
  std::string text = rowNames(test, ", ");
  if (const std::size_t last = text.rfind(", "); last != std::string::npos)
    text.replace(last, 2, " or ");
  return text;
}

Fault shellFieldsFault(Arrangement arrangement, std::optional<int> tubePasses,
                       bool shellSideGiven) {
  const ArrangementRow& row = rowOf(arrangement);
  const std::string named(row.name);
  if (row.tubePassCounts.empty() && tubePasses)
    return faults::fault(tubePassesKey, FaultCode::notForArrangement,
                         "tube_passes is only for a " +
                             rowList([](const ArrangementRow& r) { return !r.tubePassCounts.empty(); }) +
                             " exchanger, not " + named);
  if (!namesShellStream(row) && shellSideGiven)
    return faults::fault(shellSideKey, FaultCode::notForArrangement,
                         "shell_side is only for a " +
                             rowList([](const ArrangementRow& r) { return namesShellStream(r); }) +
                             " exchanger: " +
                             (row.platePasses ? named + " has passes_warm and passes_cold instead"
                                              : named + " is the same either way round"));
  if (row.tubePassCounts.empty()) return {};
  const std::string counts = countList(row.tubePassCounts);
  if (!tubePasses)
    return faults::fault(tubePassesKey, FaultCode::missing,
                         "tube_passes is missing: " + named + " needs it (" + counts + ")");
  if (std::find(row.tubePassCounts.begin(), row.tubePassCounts.end(), *tubePasses) ==
      row.tubePassCounts.end())
    return faults::fault(tubePassesKey, FaultCode::outOfRange,
                         "tube_passes must be " + counts + " for " + named + ", not " +
                             std::to_string(*tubePasses));
  return {};
}

Fault plateFieldsFault(Arrangement arrangement, std::optional<int> passesWarm,
                       std::optional<int> passesCold, bool plateFlowGiven) {
  const ArrangementRow& row = rowOf(arrangement);
  if (!row.platePasses) {
    const std::string_view key = passesWarm ? passesWarmKey
                                 : passesCold ? passesColdKey
                                 : plateFlowGiven ? plateFlowKey
                                                  : std::string_view{};
    if (key.empty()) return {};
    return faults::fault(key, FaultCode::notForArrangement,
                         std::string(key) + " is only for a " +
                             rowList([](const ArrangementRow& r) { return r.platePasses; }) +
                             " exchanger, not " + std::string(row.name));
  }
  const PlateLayout layout{passesWarm.value_or(1), passesCold.value_or(1)};
  for (const PlateLayout& built : builtPlateLayouts())
    if (built.passes1 == layout.passes1 && built.passes2 == layout.passes2) return {};
  return faults::fault(passesWarm ? passesWarmKey : passesColdKey, FaultCode::outOfRange,
                       "a plate exchanger of " + std::to_string(layout.passes1) + "/" +
                           std::to_string(layout.passes2) +
                           " passes (passes_warm/passes_cold) is not built; those built are " +
                           builtPlateLayoutsText() + ", each in counter or parallel flow");
}

ExchangerProblem posedFor(ExchangerProblem p, Unknown unknown, bool warmExitGiven) {
  p.unknown = unknown;
  const Roles roles = rolesOf(unknown);
  for (int f = 0; f < fieldCount; ++f)
    if (roles[f] == Role::solved) (p.*fieldAt(f).given).reset();
  if (unknown == Unknown::ua) (warmExitGiven ? p.coldOut : p.warmOut).reset();
  return p;
}

Fault methodFault(Arrangement arrangement, Unknown unknown, Method method) {
  if (method != Method::stepwise) return {};
  if (!rowOf(arrangement).stepwise)
    return faults::fault(methodKey, FaultCode::notForMethod,
                         "the stepwise method solves " +
                             rowNames([](const ArrangementRow& r) { return r.stepwise; }, " and ") +
                             " flow only, not " + std::string(name(arrangement)));
  if (!isPair(unknown))
    return faults::fault(methodKey, FaultCode::notForMethod,
                         "the stepwise method solves for a flow rate and one of its "
                         "temperatures only, not " +
                             std::string(name(unknown)));
  return {};
}

Fault checkProblem(const ExchangerProblem& problem, Method method) {
  if (Fault found = shellPassesFault(problem.arrangement, problem.shellPasses)) return found;
  if (Fault found = shellFieldsFault(problem.arrangement, problem.tubePasses,
                                     problem.shellSide.has_value()))
    return found;
  if (Fault found = plateFieldsFault(problem.arrangement, problem.passesWarm, problem.passesCold,
                                     problem.plateFlow.has_value()))
    return found;
  if (problem.heat && !problem.unknownFields)
    return faults::fault(heatKey, FaultCode::givenForUnknown,
                         "heat is what " + unknownText(problem) +
                             " works out: leave it out, or name three unknowns to solve for "
                             "beside it (auto: the three values left out)");
  if (problem.unknownFields) {
    if (method == Method::stepwise)
      return faults::fault(methodKey, FaultCode::notForMethod,
                           "the stepwise method solves the screens' four pairs only, not " +
                               unknownText(problem));
    return checkFieldsProblem(problem);
  }
  if (Fault found = methodFault(problem.arrangement, problem.unknown, method)) return found;
  if (Fault found = presenceFault(problem)) return found;
  if (Fault found = valueFault(problem)) return found;
  return temperatureOrderFault(problem);
}

Fault checkProblem(const ExchangerProblem& problem) { return checkProblem(problem, Method::exact); }

}  // namespace heatcalc
