#include "envcal/commands/envelope_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "envelopecalc/envelope_fields.h"
#include "envcal/commands/envelope_fields.h"
#include "batchio/number_text.h"
#include "batchio/text_columns.h"
#include "batchio/utf8.h"

namespace envcal::commands {

namespace {

using envelopecalc::ComponentFigures;
using envelopecalc::EnvelopeFigures;
using envelopecalc::EnvelopeStatus;

constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

struct ComponentField {
  std::string_view name;   // window, door, ceiling, wall
  std::string_view title;  // as the results table names the row
  ComponentFigures EnvelopeFigures::*figures;
};
constexpr ComponentField components[] = {
    {"window", "Windows", &EnvelopeFigures::window},
    {"door", "Doors", &EnvelopeFigures::door},
    {"ceiling", "Ceiling", &EnvelopeFigures::ceiling},
    {"wall", "Walls", &EnvelopeFigures::wall},
};
bool computed(const EnvelopeFigures& figures) { return figures.status == EnvelopeStatus::computed; }

double shown(const EnvelopeFigures& figures, double value) { return computed(figures) ? value : noValue; }

std::string statusName(const EnvelopeFigures& figures) { return computed(figures) ? "solved" : "error"; }


batchio::ResultRow catalogueRow(const CatalogueRow& row) {
  batchio::ResultRow result;
  result.add("catalogue", row.catalogue);
  result.add("number", row.number);
  result.add("description", row.description);
  result.add("winter_r", row.winterR);
  result.add("summer_r", row.summerR);
  result.add("r", row.r);
  result.addFlag("other", row.other);
  return result;
}

// What a catalogue's heading says: which field takes its number.
std::string_view catalogueHeading(std::string_view catalogue) {
  if (catalogue == "window") return "Windows: window_type, a season in window_season";
  if (catalogue == "door") return "Doors: door_type, a season in door_season";
  if (catalogue == "ceiling_layer1") return "Ceiling sheathing: ceiling_layer1";
  if (catalogue == "ceiling_layer2") return "Ceiling insulation: ceiling_layer2";
  if (catalogue == "wall_layer1") return "Wall inside sheathing: wall_layer1";
  if (catalogue == "wall_layer2") return "Wall insulation: wall_layer2";
  if (catalogue == "wall_layer3") return "Wall outside sheathing: wall_layer3";
  return "Wall siding: wall_layer4";
}

// The field that takes the Other row's R-value.
std::string otherField(std::string_view catalogue) {
  if (catalogue == "window" || catalogue == "door") return std::string(catalogue) + "_other_r";
  const std::string name(catalogue);
  return name.substr(0, name.find('_')) + "_other_r" + name.back();
}

}  // namespace

void forEachCatalogueRow(const std::function<void(const CatalogueRow&)>& visit) {
  for (const auto& entry : envelopecalc::windowEntries())
    visit({"window", entry.number, std::string(entry.description), entry.isOther ? noValue : entry.winterR,
           entry.isOther ? noValue : entry.summerR, noValue, entry.isOther});
  for (const auto& entry : envelopecalc::doorEntries())
    visit({"door", entry.number, std::string(entry.description), entry.isOther ? noValue : entry.winterR,
           entry.isOther ? noValue : entry.summerR, noValue, entry.isOther});
  constexpr std::string_view ceilingNames[] = {"ceiling_layer1", "ceiling_layer2"};
  for (int layer = 1; layer <= 2; ++layer)
    for (const auto& entry : envelopecalc::ceilingLayerEntries(layer))
      visit({ceilingNames[layer - 1], entry.number, std::string(entry.description), noValue, noValue,
             entry.isOther ? noValue : entry.r, entry.isOther});
  constexpr std::string_view wallNames[] = {"wall_layer1", "wall_layer2", "wall_layer3", "wall_layer4"};
  for (int layer = 1; layer <= 4; ++layer)
    for (const auto& entry : envelopecalc::wallLayerEntries(layer))
      visit({wallNames[layer - 1], entry.number, std::string(entry.description), noValue, noValue,
             entry.isOther ? noValue : entry.r, entry.isOther});
}

// Every digit of the figure, however large: the column widens to it.
std::string readable(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.pop_back();
  return text;
}

EnvelopeFigures checkedFigures(EnvelopeFigures figures) {
  if (!computed(figures)) return figures;
  for (const envelopecalc::FigureField& figure : envelopecalc::figureFields())
    if (!std::isfinite(figure.value(figures))) {
      figures.status = EnvelopeStatus::error;
      figures.reason = "the envelope has no finite value for " + std::string(figure.key);
      figures.faultField.clear();
      figures.faultCode = faults::FaultCode::noFiniteResult;
      break;
    }
  return figures;
}

envelopecalc::EnvelopeFigures figuresOf(const batchio::Record& record) {
  const EnvelopeRequest request = readEnvelope(record);
  if (!request.fault) return checkedFigures(envelopecalc::computeEnvelope(request.envelope));
  return faultFigures(request.fault);
}

envelopecalc::EnvelopeFigures faultFigures(const faults::Fault& fault) {
  envelopecalc::EnvelopeFigures figures;
  figures.status = envelopecalc::EnvelopeStatus::error;
  figures.reason = fault.message;
  figures.faultField = fault.field;
  figures.faultCode = fault.code;
  return figures;
}

namespace {

bool isFigure(std::string_view key) {
  for (const envelopecalc::FigureField& figure : envelopecalc::figureFields())
    if (figure.key == key) return true;
  return false;
}

void addGivenFields(batchio::ResultRow& row, const batchio::Record& given) {
  using Kind = envelopecalc::EnvelopeField::Kind;
  for (const envelopecalc::EnvelopeField& field : envelopecalc::envelopeFields()) {
    if (isFigure(field.key)) continue;
    const batchio::Field* text = given.find(std::string(field.key));
    if (text == nullptr || text->text.empty()) {
      row.addMissing(field.key);
    } else if (field.kind == Kind::season) {
      row.add(field.key, text->text);
    } else if (field.kind == Kind::choice) {
      const auto reading = batchio::readInteger(text->text, 1, field.choices);
      if (reading.value) row.add(field.key, static_cast<int>(*reading.value));
      else row.addMissing(field.key);
    } else {
      row.add(field.key, batchio::readNumber(text->text).value.value_or(noValue));
    }
  }
}

}  // namespace

batchio::ResultRow figuresRow(const EnvelopeFigures& figures, const batchio::Record* given) {
  batchio::ResultRow row;
  for (const envelopecalc::FigureField& figure : envelopecalc::figureFields())
    row.add(figure.key, shown(figures, figure.value(figures)));
  row.add("status", statusName(figures));
  row.add("reason", figures.reason);
  batchio::addFault(row, figures.faultField, figures.faultCode);
  row.addUnlessEmpty("warning", figures.warning);
  if (given != nullptr) addGivenFields(row, *given);
  return row;
}

const batchio::TextTable& envelopesTable() {
  static const batchio::TextTable table = [] {
    batchio::TextTable built;
    for (const envelopecalc::FigureField& figure : envelopecalc::figureFields())
      built.columns.push_back({figure.key, figure.unit, true, 2, 0});
    built.columns.push_back({"status", "", false, -1, 6});
    return built;
  }();
  return table;
}

void appendFiguresText(std::string& out, const EnvelopeFigures& figures) {
  if (!computed(figures)) {
    out += "Not computed (error): " + batchio::shownText(figures.reason) + "\n";
    return;
  }
  using Row = std::array<std::string, 4>;
  std::vector<Row> rows{{"Component", "Area, m²", "R-value, m²K/W", "UA value, W/K"}};
  for (const ComponentField& component : components) {
    const ComponentFigures& value = figures.*component.figures;
    rows.push_back({std::string(component.title), readable(value.area, 2), readable(value.rValue, 2),
                    readable(value.ua, 2)});
  }
  rows.push_back({"Total", readable(figures.totalArea, 2), readable(figures.combinedR, 2),
                  readable(figures.totalUA, 2)});
  // The columns' widths, each widened to its longest figure and two blanks.
  std::array<std::size_t, 4> widths{12, 12, 17, 15};
  for (const Row& row : rows)
    for (std::size_t column = 1; column < widths.size(); ++column)
      widths[column] = std::max(widths[column], batchio::displayWidth(row[column]) + 2);
  for (const Row& row : rows) {
    out += "  ";
    batchio::appendLeft(out, row[0], widths[0]);
    for (std::size_t column = 1; column < widths.size(); ++column)
      batchio::appendRight(out, row[column], widths[column]);
    out += "\n";
  }
  if (!figures.warning.empty()) out += "Warning: " + batchio::shownText(figures.warning) + "\n";
}

std::string catalogueJson() {
  std::string out;
  forEachCatalogueRow([&](const CatalogueRow& row) { batchio::appendJsonLine(out, catalogueRow(row)); });
  return out;
}

std::string catalogueCsv() {
  std::string out;
  bool header = true;
  forEachCatalogueRow([&](const CatalogueRow& row) {
    const batchio::ResultRow result = catalogueRow(row);
    if (header) batchio::appendCsvHeader(out, result);
    header = false;
    batchio::appendCsvRow(out, result);
  });
  return out;
}

std::string catalogueText() {
  std::size_t width = 0;
  forEachCatalogueRow([&](const CatalogueRow& row) { width = std::max(width, batchio::displayWidth(row.description)); });
  std::string out;
  std::string_view current;
  forEachCatalogueRow([&](const CatalogueRow& row) {
    const bool seasonal = row.catalogue == "window" || row.catalogue == "door";
    if (row.catalogue != current) {
      current = row.catalogue;
      out += (out.empty() ? "" : "\n") + std::string(catalogueHeading(current)) + "\n   No.  ";
      batchio::appendLeft(out, "Description", width);
      out += seasonal ? "  Winter R  Summer R\n" : "         R\n";
    }
    out += "  ";
    batchio::appendRight(out, std::to_string(row.number), 4);
    out += "  ";
    if (row.other) {
      out += row.description + ": its R-value in " + otherField(row.catalogue) + "\n";
      return;
    }
    batchio::appendLeft(out, row.description, width);
    batchio::appendRight(out, readable(seasonal ? row.winterR : row.r, 2), 10);
    if (seasonal) batchio::appendRight(out, readable(row.summerR, 2), 10);
    out += "\n";
  });
  return out;
}

}  // namespace envcal::commands
