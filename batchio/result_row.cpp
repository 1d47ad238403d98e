#include "batchio/result_row.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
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

void appendWhole(std::string& out, int value) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

void ResultRow::writeTo(RowCells& cells) const {
  for (const auto& [name, value, leftOutWhenEmpty] : entries()) {
    if (const auto* number = std::get_if<double>(&value)) cells.add(name, *number);
    else if (const auto* whole = std::get_if<std::int64_t>(&value)) cells.add(name, static_cast<int>(*whole));
    else if (const auto* flag = std::get_if<bool>(&value)) cells.addFlag(name, *flag);
    else if (const auto* text = std::get_if<std::string>(&value))
      leftOutWhenEmpty ? cells.addUnlessEmpty(name, *text) : cells.add(name, std::string_view(*text));
    else cells.addMissing(name);
  }
}

void CsvCells::add(std::string_view, double value) {
  next();
  if (std::isfinite(value)) appendShortest(out_, value);
}

void CsvCells::add(std::string_view, int value) {
  next();
  appendWhole(out_, value);
}

void CsvCells::add(std::string_view, std::string_view text) {
  next();
  appendCsvCell(out_, text, delimiter_);
}

void CsvCells::addFlag(std::string_view, bool value) {
  next();
  out_ += value ? "true" : "false";
}

void JsonCells::key(std::string_view name) {
  if (!first_) out_ += ',';
  first_ = false;
  appendJsonString(out_, name);
  out_ += ':';
}

void JsonCells::add(std::string_view name, double value) {
  key(name);
  appendJsonNumber(out_, value);
}

void JsonCells::add(std::string_view name, int value) {
  key(name);
  appendWhole(out_, value);
}

void JsonCells::add(std::string_view name, std::string_view text) {
  key(name);
  appendJsonString(out_, text);
}

void JsonCells::addFlag(std::string_view name, bool value) {
  key(name);
  out_ += value ? "true" : "false";
}

void JsonCells::addMissing(std::string_view name) {
  key(name);
  out_ += "null";
}

void appendJsonNumber(std::string& out, double value) {
  if (std::isfinite(value)) appendShortest(out, value);
  else out += "null";
}

void addFault(RowCells& row, const std::string& field, faults::FaultCode code) {
  if (field.empty()) row.addMissing("error_field");
  else row.add("error_field", field);
  if (code == faults::FaultCode::none) row.addMissing("error_code");
  else row.add("error_code", faults::name(code));
}

void appendJsonLine(std::string& out, const ResultRow& row, std::span<const Field> leading) {
  appendJsonObject(out, row, leading);
  out += '\n';
}

void appendJsonLeading(std::string& out, std::span<const Field> leading) {
  bool first = true;
  for (const Field& field : leading) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, field.name);
    out += ':';
    if (field.text.empty()) out += "null";
    else if (field.number) out += field.text;
    else appendJsonString(out, field.text);
  }
}

void appendJsonObject(std::string& out, const ResultRow& row, std::span<const Field> leading) {
  out += '{';
  appendJsonLeading(out, leading);
  JsonCells cells(out, leading.empty());
  row.writeTo(cells);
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

void appendCsvLeading(std::string& out, std::span<const std::string> leading, char delimiter) {
  bool first = true;
  for (const std::string& text : leading) {
    if (!first) out += delimiter;
    first = false;
    appendCsvCell(out, text, delimiter);
  }
}

void appendCsvRow(std::string& out, const ResultRow& row, std::span<const std::string> leading,
                  char delimiter) {
  appendCsvLeading(out, leading, delimiter);
  CsvCells cells(out, delimiter, leading.empty());
  row.writeTo(cells);
  out += '\n';
}

}  // namespace batchio
