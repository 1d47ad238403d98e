#include "batchio/result_row.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "batchio/number_text.h"

namespace batchio {

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void appendCsvCell(std::string& out, std::string_view text) {
  // A loop, not find_first_of: that looks each byte up in the set with a
  // call of its own, and every text cell of a batch comes through here.
  const auto special = [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; };
  if (std::none_of(text.begin(), text.end(), special)) {
    out.append(text);
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

namespace {

// The value as JSON (strings quoted) or as a CSV cell.
void appendValue(std::string& out, const ResultValue& value, bool json) {
  if (const auto* number = std::get_if<double>(&value)) {
    if (std::isfinite(*number)) appendShortest(out, *number);
    else if (json) out += "null";
  } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    out += std::to_string(*whole);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    out += *flag ? "true" : "false";
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    if (json) appendJsonString(out, *text);
    else appendCsvCell(out, *text);
  } else if (json) {
    out += "null";
  }
}

}  // namespace

void appendJsonNumber(std::string& out, double value) { appendValue(out, value, true); }

void addFault(ResultRow& row, const std::string& field, faults::FaultCode code) {
  if (field.empty()) row.addMissing("error_field");
  else row.add("error_field", field);
  if (code == faults::FaultCode::none) row.addMissing("error_code");
  else row.add("error_code", faults::name(code));
}

void appendJsonLine(std::string& out, const ResultRow& row) {
  appendJsonObject(out, row);
  out += '\n';
}

void appendJsonObject(std::string& out, const ResultRow& row) {
  out += '{';
  bool first = true;
  for (const auto& [name, value] : row.entries()) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, name);
    out += ':';
    appendValue(out, value, true);
  }
  out += '}';
}

void appendCsvHeader(std::string& out, const ResultRow& row) {
  bool first = true;
  for (const auto& entry : row.entries()) {
    if (!first) out += ',';
    first = false;
    out.append(entry.name);
  }
  out += '\n';
}

void appendCsvRow(std::string& out, const ResultRow& row) {
  bool first = true;
  for (const auto& entry : row.entries()) {
    if (!first) out += ',';
    first = false;
    appendValue(out, entry.value, false);
  }
  out += '\n';
}

}  // namespace batchio
