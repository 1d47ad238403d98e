#include "faults/fault.h"

#include <array>
#include <utility>

namespace faults {

namespace {

constexpr std::array<std::pair<FaultCode, std::string_view>, 20> codeNames{{
    {FaultCode::unreadable, "unreadable"},
    {FaultCode::unknownField, "unknown-field"},
    {FaultCode::notANumber, "not-a-number"},
    {FaultCode::unknownName, "unknown-name"},
    {FaultCode::missing, "missing"},
    {FaultCode::notFinite, "not-finite"},
    {FaultCode::outOfRange, "out-of-range"},
    {FaultCode::givenForUnknown, "given-for-unknown"},
    {FaultCode::oneOf, "one-of"},
    {FaultCode::order, "order"},
    {FaultCode::notForMethod, "not-for-method"},
    {FaultCode::notForArrangement, "not-for-arrangement"},
    {FaultCode::notForChoice, "not-for-choice"},
    {FaultCode::noSolutionLimit, "no-solution-limit"},
    {FaultCode::noConvergence, "no-convergence"},
    {FaultCode::noFiniteResult, "no-finite-result"},
    {FaultCode::undefinedFigure, "undefined-figure"},
    {FaultCode::solverFailed, "solver-failed"},
    {FaultCode::undetermined, "undetermined"},
    {FaultCode::contradictory, "contradictory"},
}};

constexpr std::array<FaultCode, codeNames.size()> allCodes = [] {
  std::array<FaultCode, codeNames.size()> codes{};
  for (std::size_t i = 0; i < codeNames.size(); ++i) codes[i] = codeNames[i].first;
  return codes;
}();

}  // namespace

std::string_view name(FaultCode code) {
  for (const auto& [entry, text] : codeNames)
    if (entry == code) return text;
  return {};
}

std::optional<FaultCode> faultCodeNamed(std::string_view text) {
  for (const auto& [entry, entryText] : codeNames)
    if (entryText == text) return entry;
  return std::nullopt;
}

std::span<const FaultCode> faultCodes() { return allCodes; }

}  // namespace faults
