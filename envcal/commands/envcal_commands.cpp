// envcal compute and envcal catalogue: their options, checks and runs.
#include <string>

#include "batchio/batch_run.h"
#include "envcal/commands/building_command.h"
#include "envcal/commands/envcal_commands.h"
#include "envcal/commands/envelope_fields.h"
#include "envcal/commands/envelope_output.h"
#include "envelopecalc/envelope_fields.h"
#include "batchio/output_channel.h"
#include "batchio/text_columns.h"

namespace envcal::commands {

namespace {

constexpr const char* choicesParagraph = R"(Types, layers and materials are the catalogues' numbers (envcal catalogue
lists them). A listed door or window type takes a season; the Other type
(the catalogue's last number) takes its R-value in window_other_r or
door_other_r instead, and so does an Other layer in its _other_rN field.
The framing factor is in percent, as typed on the screens.

)";

constexpr const char* afterKeys = R"(
Results (JSON and CSV): window_area, window_r_value, window_ua, the same for
door_, ceiling_ and wall_, then total_area (m²), total_ua (W/K), combined_r
(m²K/W), status (solved or error), reason, error_field and error_code (the
key of the field an envelope failed on and a code a script can act on; see
envcal(1)), and warning: likely slips (a framing factor below 1, read as a
percentage; an area above 100,000 m²), also on standard error; then the
given fields that are not figures (types, seasons, layers, Other R-values,
perimeter, height, framing factor).

For a file given by --input FILE the options above stand for a column the
file does not have (--perimeter 40); one for a column the file has is an
error naming both.
Columns named id or starting with _ are passed through unchanged, before the
figures. --delimiter ';' (or ',' or tab) parts a CSV file's cells, in and
out; a decimal comma is read only with the semicolon. Text is a table, one
line an envelope, the units in its header.

Exit status: 0 every envelope computed; 1 an envelope had bad input or the
results could not be written; 2 bad usage.

Examples:
  envcal compute --window-type 5 --window-season winter --window-area 12 \
      --door-type 3 --door-season winter --door-area 4 \
      --ceiling-layer1 1 --ceiling-layer2 3 --ceiling-area 100 \
      --wall-layer1 1 --wall-layer2 2 --wall-layer3 1 --wall-layer4 2 \
      --perimeter 40 --height 2.5 --framing-factor 15
  envcal compute --input house.toml --format json
  envcal compute --input designs.csv --format csv > results.csv
)";

// The keys of the field table, a run of three or more numbered alike said
// as its first and last: "wall_layer1 to wall_layer4".
std::string keyList() {
  const auto fields = envelopecalc::envelopeFields();
  auto stem = [](std::string_view key) { return key.substr(0, key.find_last_not_of("0123456789") + 1); };
  std::string list;
  for (std::size_t i = 0; i < fields.size();) {
    std::size_t end = i + 1;
    const std::string_view first = fields[i].key;
    const bool numbered = stem(first).size() < first.size();
    while (numbered && end < fields.size() && stem(fields[end].key) == stem(first)) ++end;
    if (!list.empty()) list += ", ";
    if (end - i >= 3) list += std::string(first) + " to " + std::string(fields[end - 1].key);
    else {
      end = i + 1;
      list += first;
    }
    i = end;
  }
  return list;
}

std::string computeFooter() {
  return choicesParagraph +
         batchio::wrapped("--input FILE reads envelopes: JSON or TOML for one, JSON Lines, a JSON "
                          "array or CSV (with a header row) for many; \"-\" is standard input. "
                          "--input-format csv, jsonl, json or toml names the format; without it the "
                          "file's extension tells it (.csv, .jsonl, .ndjson, .json, .toml), and for "
                          "standard input or another name its first line. Keys and columns "
                          "are the option names without the dashes and with _ for -: " +
                              keyList() +
                              ". A TOML table or JSON object nests a component's keys: [window] "
                              "type = 3 is window_type.",
                          77) +
         afterKeys;
}

constexpr const char* catalogueFooter = R"(Exit status: 0, or 1 when the list could not be written.

Examples:
  envcal catalogue
  envcal catalogue --format csv > catalogues.csv
)";

struct ComputeOptions {
  batchio::FieldOptions values;
  batchio::BatchOptions batch;
  batchio::CompletionWords completion;
};

// The catalogue numbers a type or layer option takes, with what each is.
std::vector<batchio::CompletionWord> catalogueWords(std::string_view key) {
  const std::string_view catalogue = key.ends_with("_type") ? key.substr(0, key.size() - 5) : key;
  std::vector<batchio::CompletionWord> words;
  forEachCatalogueRow([&](const CatalogueRow& row) {
    if (row.catalogue == catalogue) words.push_back({std::to_string(row.number), row.description});
  });
  return words;
}

void addComputeOptions(CLI::App& compute, ComputeOptions& options) {
  using envelopecalc::EnvelopeField;
  const auto seasons = envelopecalc::seasonNames();
  for (const EnvelopeField& field : envelopecalc::envelopeFields()) {
    CLI::Option* option = options.values.add(compute, field.key, std::string(field.help));
    switch (field.kind) {
      case EnvelopeField::Kind::choice:
        option->check(CLI::Range(1, field.choices))->option_text("1-" + std::to_string(field.choices));
        options.completion.add(option, catalogueWords(field.key));
        break;
      case EnvelopeField::Kind::season:
        option->check(CLI::IsMember(std::vector<std::string>(seasons.begin(), seasons.end())))
            ->option_text("SEASON");
        options.completion.addNames(option, {seasons.begin(), seasons.end()});
        break;
      case EnvelopeField::Kind::number: option->check(CLI::Number)->option_text("NUMBER"); break;
    }
  }
  options.batch.add(compute, "envelope", options.completion);
  compute.footer(computeFooter());
}

int runCompute(const ComputeOptions& options, batchio::Streams& streams) {
  batchio::CaseWriter writer = batchio::caseWriter("envcal", options.batch);
  writer.table = &envelopesTable();
  const batchio::Record none;
  batchio::BatchJob job =
      batchio::batchJob(writer, options.batch, figuresRow(envelopecalc::EnvelopeFigures{}, &none));
  job.solveCase = [&writer, &options](const batchio::Record& given, std::string& result,
                                      std::string& messages) {
    batchio::Record filled;
    std::string both;
    if (writer.fromFile && options.values.anyGiven()) {
      filled = given;
      both = options.values.fillIn(filled);
    }
    const batchio::Record& record = filled.fields.empty() ? given : filled;
    envelopecalc::EnvelopeFigures figures = figuresOf(record);
    if (!both.empty() && given.error.empty()) figures = faultFigures(batchio::FieldOptions::givenBoth(both));
    const bool computed = figures.status == envelopecalc::EnvelopeStatus::computed;
    if (!computed) {
      figures.reason = writer.reasonFor(record, figures.reason);
      writer.complain(messages, figures.reason);
    }
    if (!figures.warning.empty())
      writer.complain(messages, writer.reasonFor(record, "warning: " + figures.warning));
    writer.append(result, messages, record, figuresRow(figures, &record),
                  [&](std::string& out) { appendFiguresText(out, figures); });
    return computed ? batchio::statusAllSolved : batchio::statusSomeFailed;
  };
  if (writer.fromFile) return batchio::runFile(job, options.batch.input, streams);
  return batchio::runOne(job, options.values.record(), streams);
}

int runCatalogue(batchio::OutputFormat format, batchio::Streams& streams) {
  const std::string text = format == batchio::OutputFormat::json  ? catalogueJson()
                           : format == batchio::OutputFormat::csv ? catalogueCsv()
                                                                  : catalogueText();
  batchio::OutputChannel output(streams.out);
  if (output.write(text) && output.finish()) return batchio::statusAllSolved;
  if (const std::string message = output.failureMessage(); !message.empty())
    streams.err << "envcal: " << message << "\n";
  return batchio::statusSomeFailed;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, batchio::Streams& streams) {
  CLI::App app("R-values and UA values of a building's windows, doors, ceiling and walls.\n"
               "Started without arguments, envcal runs full-screen in an 80x25 colour terminal;\n"
               "see envcal(1) for its screens and keys.",
               "envcal");
  batchio::describeProgram(app, CALC_VERSION);
  CLI::App* compute =
      app.add_subcommand("compute", "Compute one envelope given as options, or every envelope of a file");
  ComputeOptions options;
  addComputeOptions(*compute, options);
  CLI::App* catalogue =
      app.add_subcommand("catalogue", "List the catalogues with their numbers and R-values");
  batchio::OutputFormat catalogueFormat = batchio::OutputFormat::text;
  options.completion.addNames(
      batchio::addChoiceOption(*catalogue, "--format", catalogueFormat, batchio::outputFormatNamed,
                               batchio::outputFormatNames(), "text (the default), json or csv"),
      batchio::outputFormatNames());
  catalogue->footer(catalogueFooter);
  CLI::App* building =
      app.add_subcommand("building", "The heat a building loses: its elements' U and UA values and the totals");
  BuildingOptions buildingOptions;
  addBuildingCommand(*building, buildingOptions, options.completion);
  if (const auto status = batchio::parseArguments(app, argc, argv, streams, options.completion)) return *status;
  if (catalogue->parsed()) return runCatalogue(catalogueFormat, streams);
  if (building->parsed()) return runBuilding(buildingOptions, streams);
  return runCompute(options, streams);
}

}  // namespace envcal::commands
