#include "batchio/result_row.h"

#include <algorithm>
#include <array>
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

namespace {

// The bytes that make a CSV cell quoted, by delimiter: one look-up a byte
// (every text cell of a batch, its reasons too, comes through here).
struct QuotedBytes {
  std::array<bool, 256> special{};
  explicit QuotedBytes(char delimiter) {
    for (const char c : {delimiter, '"', '\n', '\r'}) special[static_cast<unsigned char>(c)] = true;
  }
  bool anyIn(std::string_view text) const {
    bool any = false;
    for (const char c : text) any |= special[static_cast<unsigned char>(c)];
    return any;
  }
};

const QuotedBytes& quotedBytes(char delimiter) {
  static const QuotedBytes comma(','), semicolon(';'), tab('\t');
  if (delimiter == ',') return comma;
  if (delimiter == ';') return semicolon;
  if (delimiter == '\t') return tab;
  thread_local QuotedBytes other(delimiter);
  other = QuotedBytes(delimiter);
  return other;
}

}  // namespace

void appendCsvCell(std::string& out, std::string_view text, char delimiter) {
  if (!quotedBytes(delimiter).anyIn(text)) {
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
void appendValue(std::string& out, const ResultValue& value, bool json, char delimiter = ',') {
  if (const auto* number = std::get_if<double>(&value)) {
    if (std::isfinite(*number)) appendShortest(out, *number);
    else if (json) out += "null";
  } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    out += std::to_string(*whole);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    out += *flag ? "true" : "false";
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    if (json) appendJsonString(out, *text);
    else appendCsvCell(out, *text, delimiter);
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

void appendJsonLine(std::string& out, const ResultRow& row, std::span<const Field> leading) {
  appendJsonObject(out, row, leading);
  out += '\n';
}

void appendJsonObject(std::string& out, const ResultRow& row, std::span<const Field> leading) {
  out += '{';
  bool first = true;
  const auto key = [&](std::string_view name) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, name);
    out += ':';
  };
  for (const Field& field : leading) {
    key(field.name);
    if (field.text.empty()) out += "null";
    else if (field.number) out += field.text;
    else appendJsonString(out, field.text);
  }
  for (const auto& [name, value, leftOutWhenEmpty] : row.entries()) {
    if (leftOutWhenEmpty && std::get<std::string>(value).empty()) continue;
    key(name);
    appendValue(out, value, true);
  }
  out += '}';
}

void appendCsvHeader(std::string& out, const ResultRow& row, std::span<const std::string> leading,
                     char delimiter) {
  bool first = true;
  const auto cell = [&](std::string_view name) {
    if (!first) out += delimiter;
    first = false;
    appendCsvCell(out, name, delimiter);
  };
  for (const std::string& name : leading) cell(name);
  for (const auto& entry : row.entries()) cell(entry.name);
  out += '\n';
}

void appendCsvRow(std::string& out, const ResultRow& row, std::span<const std::string> leading,
                  char delimiter) {
  bool first = true;
  for (const std::string& text : leading) {
    if (!first) out += delimiter;
    first = false;
    appendCsvCell(out, text, delimiter);
  }
  for (const auto& entry : row.entries()) {
    if (!first) out += delimiter;
    first = false;
    appendValue(out, entry.value, false, delimiter);
  }
  out += '\n';
}

}  // namespace batchio
