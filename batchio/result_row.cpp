#include "batchio/result_row.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "batchio/number_text.h"
#include "decimaltext/decimal_text.h"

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

bool anySpecialByte(std::string_view text, char delimiter) {
  bool any = false;
  for (const char c : text) any |= c == delimiter || c == '"' || c == '\n' || c == '\r';
  return any;
}

}  // namespace

// Sixteen bytes at a time where the machine has the instructions: every
// text cell of a batch, its reasons too, comes through here. A short text
// is padded with zeros (a zero delimiter is looked for byte by byte).
bool needsCsvQuotes(std::string_view text, char delimiter) {
#if defined(__SSE2__)
  if (delimiter == '\0') return anySpecialByte(text, delimiter);
  const __m128i delimiters = _mm_set1_epi8(delimiter), quotes = _mm_set1_epi8('"');
  const __m128i newlines = _mm_set1_epi8('\n'), returns = _mm_set1_epi8('\r');
  const auto anyIn = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i found = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, delimiters), _mm_cmpeq_epi8(bytes, quotes)),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, newlines), _mm_cmpeq_epi8(bytes, returns)));
    return _mm_movemask_epi8(found) != 0;
  };
  if (text.size() < 16) {
    // A short text (most cells: a name, a status) padded with bytes that
    // are never special.
    char block[16] = {};
    text.copy(block, text.size());
    return anyIn(block);
  }
  for (std::size_t i = 0; i + 16 <= text.size(); i += 16)
    if (anyIn(text.data() + i)) return true;
  return anyIn(text.data() + text.size() - 16);  // the last bytes, some looked at twice
#else
  return anySpecialByte(text, delimiter);
#endif
}

void appendCsvCell(std::string& out, std::string_view text, char delimiter) {
  if (!needsCsvQuotes(text, delimiter)) {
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
  if (!std::isfinite(value)) return;
  room(decimaltext::shortestRoom);
  used_ = static_cast<std::size_t>(decimaltext::writeShortest(line_ + used_, value) - line_);
}

void CsvCells::add(std::string_view, int value) {
  next();
  room(16);
  used_ = static_cast<std::size_t>(std::to_chars(line_ + used_, line_ + sizeof line_, value).ptr - line_);
}

void CsvCells::add(std::string_view, std::string_view text) {
  next();
  // A plain text that fits goes into the line; any other after what the
  // line holds.
  if (text.size() <= sizeof line_ / 2 && !needsCsvQuotes(text, delimiter_)) {
    room(text.size());
    text.copy(line_ + used_, text.size());
    used_ += text.size();
    return;
  }
  flush();
  appendCsvCell(out_, text, delimiter_);
}

void CsvCells::addFlag(std::string_view, bool value) {
  add({}, std::string_view(value ? "true" : "false"));
}

void CsvCells::endRow() {
  room(1);
  line_[used_++] = '\n';
  flush();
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
  cells.endRow();
}

}  // namespace batchio
