// What is wrong with a problem, in a form a script can act on: the field it
// is about (its key, as files and Python name it; empty when it is about no
// one field), a code from a closed list that stays the same from release to
// release, and the message in words an engineer can act on. Both
// calculations answer their checks in these terms; the subcommands write
// the field and code beside the reason, the Python module puts them on its
// exceptions.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace faults {

// The codes, written in the man pages and the Python docs: a new one is
// added at the end and none is ever renamed.
enum class FaultCode {
  none,               // nothing is wrong
  unreadable,         // the input's text could not be read as a case (bad quoting, bad UTF-8)
  unknownField,       // a field nobody knows
  notANumber,         // text that is no number, or no whole number where one is needed
  unknownName,        // a name that is not one of those allowed
  missing,            // a value the problem needs is not given
  notFinite,          // a value is NaN or infinite
  outOfRange,         // a value outside what the problem takes
  givenForUnknown,    // a value given for what the problem solves for
  oneOf,              // exactly one of two fields must be given
  order,              // temperatures not in the order the problem needs
  notForMethod,       // the method does not solve this problem
  notForArrangement,  // a field this arrangement does not take
  notForChoice,       // a field the catalogue entry chosen does not take
  noSolutionLimit,    // no exchanger of this kind does it: a limit is met
  noConvergence,      // the search did not finish
  noFiniteResult,     // a figure leaves the range of double precision
  undefinedFigure,    // a figure has no value (a division by zero the inputs ask for)
  solverFailed,       // the calculation failed in a way it did not foresee
  undetermined,       // the givens do not fix what is asked (a flow and its specific heat)
  contradictory,      // the givens fix one value twice, differently (the heat duty)
};

// "missing", "not-finite", ...; "" for none.
std::string_view name(FaultCode code);
std::optional<FaultCode> faultCodeNamed(std::string_view text);
// Every code but none, in the order above.
std::span<const FaultCode> faultCodes();

struct Fault {
  std::string field;  // the key of the field; empty when about no one field
  FaultCode code = FaultCode::none;
  std::string message;

  explicit operator bool() const { return code != FaultCode::none; }
};

inline Fault fault(std::string_view field, FaultCode code, std::string message) {
  return {std::string(field), code, std::move(message)};
}

}  // namespace faults
