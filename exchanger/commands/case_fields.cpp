#include "exchanger/commands/case_fields.h"

#include <limits>

#include "heatcalc/problem_fields.h"
#include "batchio/field_lookup.h"
#include "batchio/number_text.h"

namespace exchanger::commands {

namespace {

using faults::FaultCode;

// The field's text from the case, if given.
std::optional<std::string_view> textOf(batchio::FieldLookup& fields, std::string_view key) {
  const batchio::Field* field = fields.find(key);
  if (field != nullptr && !field->text.empty()) return field->text;
  return std::nullopt;
}

// " (counter, parallel, ...)": built only for a case that needs the message.
std::string allowedNames(const std::vector<std::string_view>& names) {
  return " (" + joinedNames(names) + ")";
}

bool isKnownKey(std::string_view key) {
  for (const std::string_view setting : heatcalc::settingKeys())
    if (setting == key) return true;
  for (const auto keys : {heatcalc::shellSettingKeys(), heatcalc::plateSettingKeys()})
    for (const std::string_view setting : keys)
      if (setting == key) return true;
  return heatcalc::problemFieldNamed(key) != nullptr;
}

// The first fault found is the case's.
struct FaultKeeper {
  faults::Fault& fault;
  void operator()(std::string_view key, FaultCode code, const std::string& text) const {
    if (!fault) fault = faults::fault(key, code, std::string(key) + ": " + text);
  }
};

// The values given, into the problem; the first that is no number is the
// fault returned.
faults::Fault readValues(batchio::FieldLookup& fields, heatcalc::ExchangerProblem& problem) {
  faults::Fault fault;
  const FaultKeeper fail{fault};
  for (const heatcalc::ProblemField& value : heatcalc::givenFields()) {
    const auto text = textOf(fields, value.key);
    if (!text) continue;
    const batchio::NumberReading reading = batchio::readNumber(*text);
    if (reading.value) (problem.*value.given).emplace(*reading.value);
    else fail(value.key, reading.code, reading.problem);
  }
  return fault;
}

// A name from the record, else the command line's default, into `value`.
template <typename Enum>
void readName(batchio::FieldLookup& fields, std::string_view key,
              std::optional<Enum> (*named)(std::string_view),
              const std::vector<std::string_view>& names, const std::optional<Enum>& fallback,
              bool required, Enum& value, std::string& text, const FaultKeeper& fail) {
  const auto given = textOf(fields, key);
  if (given) {
    text = *given;
    if (const auto found = named(*given)) value = *found;
    else fail(key, FaultCode::unknownName, "unknown name " + batchio::quoted(*given) + allowedNames(names));
  } else if (fallback) {
    value = *fallback;
    text = heatcalc::name(*fallback);
  } else if (required) {
    fail(key, FaultCode::missing, "missing" + allowedNames(names));
  }
}

// The unknown: a name, two field keys or auto, from the record or the
// command line; posed on the values read already and echoed as the results
// show it.
void readUnknown(batchio::FieldLookup& fields, const std::optional<heatcalc::UnknownChoice>& fallback,
                 CaseRequest& request, const FaultKeeper& fail) {
  const auto given = textOf(fields, heatcalc::unknownKey);
  const auto allowed = [] {
    return " (" + joinedNames(heatcalc::unknownNames()) + "; " + std::string(heatcalc::unknownChoiceWords) + ")";
  };
  std::optional<heatcalc::UnknownChoice> choice = fallback;
  if (given) {
    request.unknownText = *given;
    choice = heatcalc::unknownChoiceNamed(*given);
    if (!choice)
      return fail(heatcalc::unknownKey, FaultCode::unknownName,
                  "unknown name " + batchio::quoted(*given) + allowed());
  }
  if (!choice) return fail(heatcalc::unknownKey, FaultCode::missing, "missing" + allowed());
  heatcalc::poseFor(request.problem, *choice);
  request.unknownText = heatcalc::unknownText(request.problem);
}

// A whole number from the record, if given (a fault when it is none).
std::optional<int> readCount(batchio::FieldLookup& fields, std::string_view key,
                             const FaultKeeper& fail) {
  const auto text = textOf(fields, key);
  if (!text) return std::nullopt;
  const auto reading = batchio::readInteger(*text, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max());
  if (!reading.value) fail(key, FaultCode::notANumber, reading.problem);
  return reading.value;
}

// A count from the record, else the command line's (empty when neither
// gives it).
std::optional<int> countOrDefault(batchio::FieldLookup& fields, std::string_view key,
                                  std::optional<int> fallback, const FaultKeeper& fail) {
  if (const auto count = readCount(fields, key, fail)) return count;
  return fallback;
}

// A setting by name from the record, else the command line's; empty when
// neither gives it.
template <typename Enum>
std::optional<Enum> optionalName(batchio::FieldLookup& fields, std::string_view key,
                                 std::optional<Enum> (*named)(std::string_view),
                                 const std::vector<std::string_view>& names,
                                 const std::optional<Enum>& fallback, Enum unnamed,
                                 const FaultKeeper& fail) {
  Enum value = unnamed;
  std::string text;
  readName(fields, key, named, names, fallback, false, value, text, fail);
  if (text.empty()) return std::nullopt;
  return value;
}

// Reads the names, the shell passes, the TEMA shells' and the plate
// exchanger's settings.
void readChoices(batchio::FieldLookup& fields, const CaseDefaults& defaults, CaseRequest& request) {
  // The lists of names, made once: every case of a file reads them.
  static const std::vector<std::string_view> arrangements = heatcalc::arrangementNames();
  static const std::vector<std::string_view> methods = heatcalc::methodNames();
  static const std::vector<std::string_view> sides{"warm", "cold"}, flows{"counter", "parallel"};
  const FaultKeeper fail{request.fault};
  heatcalc::ExchangerProblem& problem = request.problem;
  readName(fields, heatcalc::arrangementKey, heatcalc::arrangementNamed, arrangements,
           defaults.arrangement, true, problem.arrangement, request.arrangementText, fail);
  readUnknown(fields, defaults.unknown, request, fail);
  std::string methodText;
  readName(fields, heatcalc::methodKey, heatcalc::methodNamed, methods,
           defaults.method, false, request.method, methodText, fail);
  problem.shellPasses = countOrDefault(fields, heatcalc::shellPassesKey, defaults.shellPasses, fail)
                            .value_or(problem.shellPasses);
  problem.tubePasses = countOrDefault(fields, heatcalc::tubePassesKey, defaults.tubePasses, fail);
  problem.shellSide = optionalName(fields, heatcalc::shellSideKey, heatcalc::sideNamed, sides,
                                   defaults.shellSide, heatcalc::LimitingSide::warm, fail);
  problem.passesWarm = countOrDefault(fields, heatcalc::passesWarmKey, defaults.passesWarm, fail);
  problem.passesCold = countOrDefault(fields, heatcalc::passesColdKey, defaults.passesCold, fail);
  problem.plateFlow = optionalName(fields, heatcalc::plateFlowKey, heatcalc::plateFlowNamed,
                                   flows, defaults.plateFlow,
                                   heatcalc::PlateFlow::counter, fail);
}

}  // namespace

std::string joinedNames(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

CaseRequest readCase(const batchio::Record& record, const CaseDefaults& defaults) {
  // Where a file's columns are, found in its first case and kept for the
  // rest (a worker reads one file at a time).
  thread_local batchio::FieldPlaces places;
  batchio::FieldLookup fields(record, places);
  CaseRequest request;
  const faults::Fault numberFault = readValues(fields, request.problem);
  // Every value that could be read is echoed in the result, whatever the
  // fault; what the reader found wrong comes first, then a field nobody
  // knows, then the names, then the numbers.
  readChoices(fields, defaults, request);
  if (!record.error.empty()) {
    request.fault = faults::fault({}, FaultCode::unreadable, record.error);
    return request;
  }
  const auto known = [](std::string_view name) { return isKnownKey(name) || batchio::isPassedThrough(name); };
  if (const batchio::Field* stranger = fields.firstStranger(known)) {
    request.fault = faults::fault(stranger->name, FaultCode::unknownField,
                                  "unknown field " + batchio::quoted(stranger->name));
    return request;
  }
  if (!request.fault) request.fault = numberFault;
  return request;
}

}  // namespace exchanger::commands
