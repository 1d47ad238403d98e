// An envelope's figures as the results of `envcal compute` (a result row for
// JSON and CSV, or the results table as text), and the catalogues as
// `envcal catalogue` lists them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "envelopecalc/envelope_description.h"
#include "batchio/record.h"
#include "batchio/result_row.h"
#include "batchio/text_table.h"

namespace envcal::commands {

// Figures that claim computed but hold a value that is not finite are made
// an error naming the figure, so no output carries Infinity or NaN.
envelopecalc::EnvelopeFigures checkedFigures(envelopecalc::EnvelopeFigures figures);

// The figures of one envelope's fields: read, computed and checked, or the
// fault of its reading.
envelopecalc::EnvelopeFigures figuresOf(const batchio::Record& record);
// An envelope not computed for `fault`.
envelopecalc::EnvelopeFigures faultFigures(const faults::Fault& fault);

// A figure for a readable table: fixed decimals, "-" where it has no value.
std::string readable(double value, int decimals);

// With `given`, the row ends with the case's given fields that are not
// figures already (types, seasons, layers, Other R-values, perimeter,
// height, framing factor), in the field table's order: a number or
// catalogue number as read, a season as written, empty where not given or
// not read.
batchio::ResultRow figuresRow(const envelopecalc::EnvelopeFigures& figures,
                              const batchio::Record* given = nullptr);
// The readable table of a file's envelopes: the figures, status and reason.
const batchio::TextTable& envelopesTable();
void appendFiguresText(std::string& out, const envelopecalc::EnvelopeFigures& figures);

// Every catalogue entry: catalogue (window, door, ceiling_layer1 and 2,
// wall_layer1 to 4), number, description, winter_r and summer_r (doors and
// windows) or r (materials), and other (true for the row whose R-value is
// given in the _other_r field).
std::string catalogueJson();
// Each row as the three lists above give them, the catalogue named as there.
struct CatalogueRow {
  std::string_view catalogue;
  int number;
  std::string description;
  double winterR, summerR, r;
  bool other;
};
void forEachCatalogueRow(const std::function<void(const CatalogueRow&)>& visit);
std::string catalogueCsv();
std::string catalogueText();

}  // namespace envcal::commands
