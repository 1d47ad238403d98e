// The readable output of a file's cases: a table, one line a case, the units
// in the header. Numbers get a column wide enough for every digit they are
// shown with; a text longer than its heading (a name, a passed-through
// value) widens its own line rather than being cut. The last column holds
// the case's reason and warning, as long as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batchio/record.h"
#include "batchio/result_row.h"

namespace batchio {

struct TableColumn {
  std::string_view key;   // the result row's entry
  std::string_view unit;  // "" for a name, a count or a ratio
  bool number = true;     // lined up on the right, as wide as its widest figure
  int decimals = -1;      // fixed decimals; -1: six significant digits
  std::size_t width = 0;  // the widest text the column holds, if wider than its heading
};

struct TextTable {
  std::vector<TableColumn> columns;
  // The entries the last column joins ("warning: " before a warning).
  std::vector<std::string_view> remarks = {"reason", "warning"};
};

// The header line: row, the passed-through columns, then the table's own.
std::string tableHeader(const TextTable& table, std::span<const std::string> leading);
// One case's line; `cells` are the passed-through columns' under the
// header's `leading` names.
void appendTableRow(std::string& out, const TextTable& table, std::uint64_t row,
                    std::span<const std::string> leading, std::span<const std::string> cells,
                    const ResultRow& values);

}  // namespace batchio
