#include "envcal/commands/envelope_fields.h"

#include "envelopecalc/envelope_fields.h"
#include "batchio/number_text.h"

namespace envcal::commands {

namespace {

using envelopecalc::EnvelopeField;
using Kind = EnvelopeField::Kind;
using faults::FaultCode;

faults::Fault fieldFault(std::string_view key, FaultCode code, const std::string& text) {
  return faults::fault(key, code, std::string(key) + ": " + text);
}

// The field's value, or the fault of its text.
faults::Fault readField(const EnvelopeField& field, const std::string& text,
                        envelopecalc::FieldValue& value) {
  switch (field.kind) {
    case Kind::choice: {
      const auto reading = batchio::readInteger(text, 1, field.choices);
      if (reading.value) value.choice = *reading.value;
      else return fieldFault(field.key, FaultCode::outOfRange, reading.problem);
      return {};
    }
    case Kind::season: {
      const auto season = envelopecalc::seasonNamed(text);
      if (season) value.season = *season;
      else
        return fieldFault(field.key, FaultCode::unknownName,
                          "unknown season " + batchio::quoted(text) + " (winter, summer)");
      return {};
    }
    case Kind::number: {
      const auto reading = batchio::readNumber(text);
      if (reading.value) value.number = *reading.value;
      else
        return fieldFault(field.key, reading.code, reading.problem);
      return {};
    }
  }
  return {};
}

}  // namespace

EnvelopeRequest readEnvelope(const batchio::Record& record) {
  EnvelopeRequest request;
  if (!record.error.empty()) {
    request.fault = faults::fault({}, FaultCode::unreadable, record.error);
    return request;
  }
  for (const batchio::Field& given : record.fields) {
    if (envelopecalc::envelopeFieldNamed(given.name) == nullptr && !batchio::isPassedThrough(given.name)) {
      request.fault = faults::fault(given.name, FaultCode::unknownField,
                                    "unknown field " + batchio::quoted(given.name));
      return request;
    }
  }
  for (const EnvelopeField& field : envelopecalc::envelopeFields()) {
    const batchio::Field* given = record.find(std::string(field.key));
    if (given == nullptr || given->text.empty()) {
      if (field.required) {
        request.fault = fieldFault(field.key, FaultCode::missing, "missing");
        return request;
      }
      continue;
    }
    envelopecalc::FieldValue value;
    if (faults::Fault fault = readField(field, given->text, value)) {
      request.fault = std::move(fault);
      return request;
    }
    field.apply(request.envelope, value);
  }
  return request;
}

}  // namespace envcal::commands
