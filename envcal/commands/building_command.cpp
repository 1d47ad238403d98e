#include "envcal/commands/building_command.h"

#include "envcal/commands/building_document.h"

namespace envcal::commands {

namespace {

constexpr const char* buildingFooter = R"(FILE describes a building in TOML or JSON (or many buildings, one JSON
object a line); "-" is standard input. Its tables: [conditions] inside,
outside, degree_days, method (iso-6946, the default, or parallel-path);
[materials] NAME = { conductivity } or { resistance }; [constructions.NAME]
layers = [ { material, thickness } | { resistance } | { thickness, parts =
[ { material or resistance, fraction }, ... ] } ], inside to outside;
[[elements]] name, kind (wall, roof, ceiling, floor, ground-floor, window,
door), construction or u_value (or catalogue and season for a window or a
door), area or width and height, host (the element an opening stands in),
adjustment, inside_resistance, outside_resistance; a ground-floor also
perimeter, wall_thickness and soil_conductivity; [[bridges]] name, psi and
length or chi; [ventilation] air_changes, volume. A material not defined in
the file is taken from the catalogue (envcal(1) lists it).

The parallel-path method's R-value is the combined method's upper limit;
--detail gives both limits, their relative error and every layer's R.

Results (JSON): name, method, elements (name, kind, area net of openings,
r_value, u_value, ua, share), bridges_ua, h_transmission, h_ventilation
(W/K), design_loss, design_loss_total (W), annual_loss_kwh,
annual_loss_total_kwh (kWh), status, reason, error_field, error_code. CSV:
a row an element, then a row named total with the totals.

Exit status: 0 every building computed; 1 a building had bad input or the
results could not be written; 2 bad usage.

Examples:
  envcal building --input house.toml
  envcal building --input house.toml --format json --detail
  envcal building --input estate.jsonl --format csv > losses.csv
)";

}  // namespace

void addBuildingCommand(CLI::App& building, BuildingOptions& options,
                        batchio::CompletionWords& completion) {
  options.batch.add(building, "building", completion);
  options.batch.inputOption->required();
  building.add_flag("--detail", options.output.detail,
                    "Every layer's R-value and the combined method's two limits");
  building.footer(buildingFooter);
}

bool buildingResult(const batchio::CaseWriter& writer, const BuildingOutput& how, const batchio::Record& record,
                    std::string& result, std::string& messages) {
  envelopecalc::BuildingFigures figures;
  if (record.error.empty()) {
    const BuildingDocument document = buildingDocument(record.document);
    if (document.problem.empty()) {
      figures = envelopecalc::computeBuildingDescription(document.root);
    } else {
      figures.fault = {"", envelopecalc::FaultCode::unreadable, document.problem};
    }
  } else {
    figures.fault = {"", envelopecalc::FaultCode::unreadable, record.error};
  }
  const bool computed = figures.status == envelopecalc::BuildingStatus::computed;
  if (!computed) {
    figures.fault.message = writer.reasonFor(record, figures.fault.message);
    writer.complain(messages, figures.fault.message);
  }
  switch (writer.format) {
    case batchio::OutputFormat::json: appendBuildingJson(result, figures, how); break;
    case batchio::OutputFormat::csv: appendBuildingCsv(result, figures, how); break;
    case batchio::OutputFormat::text:
      appendBuildingText(result, figures, how, "Row " + std::to_string(record.row));
      result += "\n";
      break;
  }
  return computed;
}

int runBuilding(const BuildingOptions& options, batchio::Streams& streams) {
  const batchio::CaseWriter writer = batchio::caseWriter("envcal", options.batch);
  batchio::BatchJob job = batchio::batchJob(writer, options.batch, batchio::ResultRow{});
  job.documents = true;
  job.cases = "building";
  if (writer.format == batchio::OutputFormat::csv) job.header = [header = buildingCsvHeader(options.output)](bool) { return header; };
  job.solveCase = [&](const batchio::Record& record, std::string& result, std::string& messages) {
    return buildingResult(writer, options.output, record, result, messages) ? batchio::statusAllSolved
                                                                             : batchio::statusSomeFailed;
  };
  return batchio::runFile(job, options.batch.input, streams);
}

}  // namespace envcal::commands
