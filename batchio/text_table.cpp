#include "batchio/text_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "batchio/text_columns.h"
#include "batchio/utf8.h"

namespace batchio {

namespace {

constexpr std::size_t rowWidth = 6;
constexpr std::size_t leadingWidth = 8;
// "-1.23457e+100": six significant digits, a sign and a three-digit exponent.
constexpr std::size_t significantWidth = 13;
constexpr std::string_view gap = "  ";

std::size_t leadingColumnWidth(std::string_view name) {
  return std::max(leadingWidth, displayWidth(shownText(name)));
}

std::string heading(const TableColumn& column) {
  std::string text(column.key);
  if (!column.unit.empty()) text += " (" + std::string(column.unit) + ")";
  return text;
}

// A number's widest text at a fixed count of decimals, up to a trillion
// either side of zero; a larger figure (no building's) widens its line.
std::size_t numberWidth(const TableColumn& column) {
  if (column.decimals < 0) return significantWidth;
  return 13 + static_cast<std::size_t>(column.decimals);
}

std::size_t widthOf(const TableColumn& column) {
  return std::max({displayWidth(heading(column)), column.width, column.number ? numberWidth(column) : 0});
}

std::string shownNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char text[400];
  if (decimals < 0) std::snprintf(text, sizeof text, "%.6g", value);
  else std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

const ResultRow::Entry* entryNamed(const ResultRow& values, std::string_view key) {
  for (const ResultRow::Entry& entry : values.entries())
    if (entry.name == key) return &entry;
  return nullptr;
}

// The cell's text, and whether it lines up on the right (a number's does).
std::pair<std::string, bool> cellOf(const ResultRow& values, const TableColumn& column) {
  const ResultRow::Entry* entry = entryNamed(values, column.key);
  if (entry == nullptr) return {"-", false};
  const ResultValue& value = entry->value;
  if (const auto* number = std::get_if<double>(&value)) return {shownNumber(*number, column.decimals), true};
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return {std::to_string(*whole), true};
  if (const auto* flag = std::get_if<bool>(&value)) return {*flag ? "true" : "false", false};
  if (const auto* text = std::get_if<std::string>(&value))
    return {text->empty() ? "-" : shownText(*text), false};
  return {"-", false};
}

std::string remarksOf(const TextTable& table, const ResultRow& values) {
  std::string text;
  for (const std::string_view key : table.remarks) {
    const ResultRow::Entry* entry = entryNamed(values, key);
    const auto* remark = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    if (remark == nullptr || remark->empty()) continue;
    if (!text.empty()) text += "; ";
    if (key == "warning") text += "warning: ";
    text += shownText(*remark);
  }
  return text;
}

}  // namespace

std::string tableHeader(const TextTable& table, std::span<const std::string> leading) {
  std::string out;
  appendRight(out, "row", rowWidth);
  for (const std::string& name : leading) {
    out += gap;
    appendLeft(out, shownText(name), leadingColumnWidth(name));
  }
  for (const TableColumn& column : table.columns) {
    out += gap;
    const std::size_t width = widthOf(column);
    if (column.number) appendRight(out, heading(column), width);
    else appendLeft(out, heading(column), width);
  }
  out += gap;
  out += table.remarks.empty() ? "" : table.remarks.front();
  out += '\n';
  return out;
}

void appendTableRow(std::string& out, const TextTable& table, std::uint64_t row,
                    std::span<const std::string> leading, std::span<const std::string> cells,
                    const ResultRow& values) {
  appendRight(out, std::to_string(row), rowWidth);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += gap;
    appendLeft(out, cells[i].empty() ? "-" : shownText(cells[i]),
               i < leading.size() ? leadingColumnWidth(leading[i]) : leadingWidth);
  }
  for (const TableColumn& column : table.columns) {
    out += gap;
    const auto [text, right] = cellOf(values, column);
    if (right) appendRight(out, text, widthOf(column));
    else appendLeft(out, text, widthOf(column));
  }
  const std::string remarks = remarksOf(table, values);
  if (!remarks.empty()) out += std::string(gap) + remarks;
  while (out.back() == ' ') out.pop_back();  // the row number stands first: never blank
  out += '\n';
}

}  // namespace batchio
