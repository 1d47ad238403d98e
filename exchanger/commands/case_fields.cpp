#include "exchanger/commands/case_fields.h"

#include <limits>

#include "heatcalc/problem_fields.h"
#include "batchio/number_text.h"

namespace exchanger::commands {

namespace {

using faults::FaultCode;

// The field's text from the record, if given.
std::optional<std::string_view> textOf(const batchio::Record& record, std::string_view key) {
  const batchio::Field* field = record.find(key);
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
faults::Fault readValues(const batchio::Record& record, heatcalc::ExchangerProblem& problem) {
  faults::Fault fault;
  const FaultKeeper fail{fault};
  for (const heatcalc::ProblemField& value : heatcalc::givenFields()) {
    const auto text = textOf(record, value.key);
    if (!text) continue;
    const batchio::NumberReading reading = batchio::readNumber(*text);
    if (reading.value) (problem.*value.given).emplace(*reading.value);
    else fail(value.key, reading.code, reading.problem);
  }
  return fault;
}

// A name from the record, else the command line's default, into `value`.
template <typename Enum>
void readName(const batchio::Record& record, std::string_view key,
              std::optional<Enum> (*named)(std::string_view),
              const std::vector<std::string_view>& names, const std::optional<Enum>& fallback,
              bool required, Enum& value, std::string& text, const FaultKeeper& fail) {
  const auto given = textOf(record, key);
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
void readUnknown(const batchio::Record& record, const std::optional<heatcalc::UnknownChoice>& fallback,
                 CaseRequest& request, const FaultKeeper& fail) {
  const auto given = textOf(record, heatcalc::unknownKey);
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
std::optional<int> readCount(const batchio::Record& record, std::string_view key,
                             const FaultKeeper& fail) {
  const auto text = textOf(record, key);
  if (!text) return std::nullopt;
  const auto reading = batchio::readInteger(*text, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max());
  if (!reading.value) fail(key, FaultCode::notANumber, reading.problem);
  return reading.value;
}

// A count from the record, else the command line's (empty when neither
// gives it).
std::optional<int> countOrDefault(const batchio::Record& record, std::string_view key,
                                  std::optional<int> fallback, const FaultKeeper& fail) {
  if (const auto count = readCount(record, key, fail)) return count;
  return fallback;
}

// A setting by name from the record, else the command line's; empty when
// neither gives it.
template <typename Enum>
std::optional<Enum> optionalName(const batchio::Record& record, std::string_view key,
                                 std::optional<Enum> (*named)(std::string_view),
                                 const std::vector<std::string_view>& names,
                                 const std::optional<Enum>& fallback, Enum unnamed,
                                 const FaultKeeper& fail) {
  Enum value = unnamed;
  std::string text;
  readName(record, key, named, names, fallback, false, value, text, fail);
  if (text.empty()) return std::nullopt;
  return value;
}

// Reads the names, the shell passes, the TEMA shells' and the plate
// exchanger's settings.
void readChoices(const batchio::Record& record, const CaseDefaults& defaults, CaseRequest& request) {
  // The lists of names, made once: every case of a file reads them.
  static const std::vector<std::string_view> arrangements = heatcalc::arrangementNames();
  static const std::vector<std::string_view> methods = heatcalc::methodNames();
  static const std::vector<std::string_view> sides{"warm", "cold"}, flows{"counter", "parallel"};
  const FaultKeeper fail{request.fault};
  heatcalc::ExchangerProblem& problem = request.problem;
  readName(record, heatcalc::arrangementKey, heatcalc::arrangementNamed, arrangements,
           defaults.arrangement, true, problem.arrangement, request.arrangementText, fail);
  readUnknown(record, defaults.unknown, request, fail);
  std::string methodText;
  readName(record, heatcalc::methodKey, heatcalc::methodNamed, methods,
           defaults.method, false, request.method, methodText, fail);
  problem.shellPasses = countOrDefault(record, heatcalc::shellPassesKey, defaults.shellPasses, fail)
                            .value_or(problem.shellPasses);
  problem.tubePasses = countOrDefault(record, heatcalc::tubePassesKey, defaults.tubePasses, fail);
  problem.shellSide = optionalName(record, heatcalc::shellSideKey, heatcalc::sideNamed, sides,
                                   defaults.shellSide, heatcalc::LimitingSide::warm, fail);
  problem.passesWarm = countOrDefault(record, heatcalc::passesWarmKey, defaults.passesWarm, fail);
  problem.passesCold = countOrDefault(record, heatcalc::passesColdKey, defaults.passesCold, fail);
  problem.plateFlow = optionalName(record, heatcalc::plateFlowKey, heatcalc::plateFlowNamed,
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
  CaseRequest request;
  const faults::Fault numberFault = readValues(record, request.problem);
  // Every value that could be read is echoed in the result, whatever the
  // fault; what the reader found wrong comes first, then a field nobody
  // knows, then the names, then the numbers.
  readChoices(record, defaults, request);
  if (!record.error.empty()) {
    request.fault = faults::fault({}, FaultCode::unreadable, record.error);
    return request;
  }
  for (const batchio::Field& field : record.fields) {
    if (!isKnownKey(field.name) && !batchio::isPassedThrough(field.name)) {
      request.fault = faults::fault(field.name, FaultCode::unknownField,
                                    "unknown field " + batchio::quoted(field.name));
      return request;
    }
  }
  if (!request.fault) request.fault = numberFault;
  return request;
}

}  // namespace exchanger::commands
