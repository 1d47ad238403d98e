// envcal compute and envcal catalogue as a user runs them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

#include "tests/cli/command_run.h"
#include "envcal/commands/envcal_commands.h"
#include "envelopecalc/envelope_description.h"
#include "envelopecalc/envelope_fields.h"
#include "batchio/record_reader.h"
#include "batchio/text_columns.h"

namespace envcal::commands {
namespace {

using cli_testing::CommandResult;

CommandResult envcal(const std::vector<std::string>& arguments, const std::string& input = {}) {
  return cli_testing::runInProcess(
      [](int argc, const char* const* argv, batchio::Streams& streams) { return runCommandLine(argc, argv, streams); },
      arguments, input);
}

// One envelope as option/key pairs: a listed window, an Other door, Other
// layers in the ceiling and the wall.
const std::vector<std::pair<std::string, std::string>> house{
    {"window_type", "5"},    {"window_season", "winter"}, {"window_area", "12.5"},
    {"door_type", "15"},     {"door_other_r", "0.45"},    {"door_area", "3.8"},
    {"ceiling_layer1", "1"}, {"ceiling_layer2", "5"},     {"ceiling_other_r2", "5.3"},
    {"ceiling_area", "96"},  {"wall_layer1", "2"},        {"wall_layer2", "2"},
    {"wall_layer3", "5"},    {"wall_other_r3", "0.2"},    {"wall_layer4", "3"},
    {"perimeter", "40"},     {"height", "2.4"},           {"framing_factor", "17"}};

envelopecalc::EnvelopeDescription houseDescription() {
  envelopecalc::EnvelopeDescription e;
  e.window = {5, envelopecalc::Season::winter, std::nullopt, 12.5};
  e.door = {15, std::nullopt, 0.45, 3.8};
  e.ceiling.layers = {1, 5};
  e.ceiling.otherR = {std::nullopt, 5.3};
  e.ceiling.area = 96;
  e.wall.layers = {2, 2, 5, 3};
  e.wall.otherR = {std::nullopt, std::nullopt, 0.2, std::nullopt};
  e.wall.perimeter = 40;
  e.wall.height = 2.4;
  e.wall.framingFactor = 17;
  return e;
}

std::vector<std::string> houseOptions() {
  std::vector<std::string> options{"compute"};
  for (const auto& [key, value] : house) options.insert(options.end(), {batchio::optionName(key), value});
  return options;
}

nlohmann::json expectedResult() {
  const envelopecalc::EnvelopeFigures f = envelopecalc::computeEnvelope(houseDescription());
  nlohmann::json expected;
  const std::pair<const char*, const envelopecalc::ComponentFigures*> parts[] = {
      {"window", &f.window}, {"door", &f.door}, {"ceiling", &f.ceiling}, {"wall", &f.wall}};
  for (const auto& [name, figures] : parts) {
    expected[std::string(name) + "_area"] = figures->area;
    expected[std::string(name) + "_r_value"] = figures->rValue;
    expected[std::string(name) + "_ua"] = figures->ua;
  }
  expected["total_area"] = f.totalArea;
  expected["total_ua"] = f.totalUA;
  expected["combined_r"] = f.combinedR;
  expected["status"] = "solved";
  expected["reason"] = "";
  expected["error_field"] = nullptr;
  expected["error_code"] = nullptr;
  // No warning: the key is left out. The given fields that are no figures
  // follow, in the field table's order.
  for (const envelopecalc::EnvelopeField& field : envelopecalc::envelopeFields()) {
    const std::string key(field.key);
    if (expected.contains(key)) continue;
    const auto given = std::find_if(house.begin(), house.end(), [&](const auto& entry) { return entry.first == key; });
    if (given == house.end()) expected[key] = nullptr;
    else if (field.kind == envelopecalc::EnvelopeField::Kind::season) expected[key] = given->second;
    else expected[key] = nlohmann::json::parse(given->second);
  }
  return expected;
}

TEST(ComputeCommand, OneEnvelopeFromOptionsAndFromEachKindOfFile) {
  ASSERT_EQ(envelopecalc::computeEnvelope(houseDescription()).status, envelopecalc::EnvelopeStatus::computed);
  const nlohmann::json expected = expectedResult();

  std::vector<std::string> json = houseOptions();
  json.insert(json.end(), {"--format", "json"});
  const CommandResult fromOptions = envcal(json);
  ASSERT_EQ(fromOptions.status, 0) << fromOptions.err;
  EXPECT_EQ(nlohmann::json::parse(fromOptions.out), expected);

  std::string toml = "[window]\ntype = 5\nseason = \"winter\"\narea = 12.5\n[door]\ntype = 15\nother_r = 0.45\narea = 3.8\n";
  std::string object, csvHeader, csvRow;
  for (const auto& [key, value] : house) {
    if (key.rfind("window", 0) != 0 && key.rfind("door", 0) != 0)
      toml.insert(0, key + " = " + (key.find("season") != std::string::npos ? "\"" + value + "\"" : value) + "\n");
    object += (object.empty() ? "{" : ",") + ("\"" + key + "\":") +
              (key.find("season") != std::string::npos ? "\"" + value + "\"" : value);
    csvHeader += (csvHeader.empty() ? "" : ",") + key;
    csvRow += (csvRow.empty() ? "" : ",") + value;
  }
  object += "}";
  const std::pair<std::string, std::string> files[] = {
      {toml, ".toml"}, {object, ".json"}, {object + "\n" + object + "\n", ".jsonl"},
      {csvHeader + "\n" + csvRow + "\n" + csvRow + "\n", ".csv"}};
  for (const auto& [contents, suffix] : files) {
    cli_testing::TemporaryFile file(contents, suffix);
    const CommandResult run = envcal({"compute", "--input", file.path(), "--format", "json"});
    ASSERT_EQ(run.status, 0) << suffix << run.err;
    std::istringstream lines(run.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_EQ(nlohmann::json::parse(line), expected) << suffix;
    EXPECT_EQ(count, suffix == ".json" || suffix == ".toml" ? 1 : 2) << suffix;
  }

  const CommandResult text = envcal(houseOptions());
  EXPECT_EQ(text.status, 0);
  for (const char* row : {"Windows", "Doors", "Ceiling", "Walls", "Total", "UA value, W/K"})
    EXPECT_NE(text.out.find(row), std::string::npos) << row << "\n" << text.out;
}

// Figures of any size in the text table: every digit, the columns widened
// to the longest and still apart; the same figures as JSON gives.
TEST(ComputeCommand, TheTextTableShowsEveryFigureWhole) {
  std::vector<std::string> options;
  for (const auto& [key, value] : house) {
    const bool huge = key == "window_area" || key == "perimeter" || key == "height";
    options.insert(options.end(), {batchio::optionName(key), huge ? (key == "window_area" ? "1e100" : "1e60") : value});
  }
  options.insert(options.begin(), "compute");
  const CommandResult text = envcal(options);
  ASSERT_EQ(text.status, 0) << text.err;
  options.insert(options.end(), {"--format", "json"});
  const nlohmann::json figures = nlohmann::json::parse(envcal(options).out);
  std::istringstream lines(text.out);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::size_t> lengths;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Warning: ")) continue;  // such areas are likely slips, said below the table
    std::istringstream words(line);
    rows.emplace_back();
    for (std::string word; words >> word;) rows.back().push_back(word);
    lengths.push_back(batchio::displayWidth(line));
  }
  ASSERT_EQ(rows.size(), 6u) << text.out;
  const std::pair<std::size_t, const char*> checked[] = {{1, "window"}, {4, "wall"}, {5, "total"}};
  for (const auto& [row, component] : checked) {
    const std::string area = std::string(component) + "_area";
    ASSERT_EQ(rows[row].size(), 4u) << text.out;
    EXPECT_NEAR(std::stod(rows[row][1]) / figures[area].get<double>(), 1, 1e-12) << component;
  }
  EXPECT_EQ(std::set<std::size_t>(lengths.begin(), lengths.end()).size(), 1u) << "the rows line up\n" << text.out;
}

// A file that cannot be read is a read error, never a case of missing
// fields: one named as TOML (one case a file, read whole) and one as CSV.
TEST(ComputeCommand, AFileThatCannotBeReadSaysSo) {
  for (const char* suffix : {".toml", ".csv"}) {
    const std::string directory = std::filesystem::temp_directory_path() / ("unreadable" + std::to_string(::getpid()) + suffix);
    std::filesystem::create_directory(directory);
    const CommandResult run = envcal({"compute", "--input", directory});
    std::filesystem::remove(directory);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "envcal: " + directory + ": cannot read: Is a directory\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(ComputeCommand, BadInputNamesFileRowAndField) {
  std::string header, row;
  for (const auto& [key, value] : house) {
    header += (header.empty() ? "" : ",") + key;
    row += (row.empty() ? "" : ",") + value;
  }
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = row;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  struct Case {
    std::string row;
    std::string message;
    std::string field, code;  // error_field and error_code
  };
  const Case cases[] = {
      {replaced("5,winter", "10,winter"), "window_type: out of range 1 to 9: \"10\"", "window_type", "out-of-range"},
      {replaced("5,winter", "5,spring"), "window_season: unknown season \"spring\" (winter, summer)", "window_season",
       "unknown-name"},
      {replaced("12.5", "twelve"), "window_area: not a number: \"twelve\"", "window_area", "not-a-number"},
      {replaced("12.5", "nan"), "window_area: not a finite number: \"nan\"", "window_area", "not-finite"},
      {replaced("12.5", ""), "window_area: missing", "window_area", "missing"},
      {replaced(",40,", ",40,1,"), "19 fields where the header has 18", "", "unreadable"},
      {replaced("5,winter", "5,"), "window: window_type 5 needs window_season", "window_season", "missing"},
      {replaced("15,0.45", "15,"), "door: door_type 15 (Other) needs door_other_r", "door_other_r", "missing"},
      {replaced("5,winter,12.5,15,0.45", "9,winter,12.5,15,0.45"), "window: window_type 9 (Other) needs window_other_r",
       "window_other_r", "missing"},
      {replaced("1,5,5.3", "1,4,5.3"), "ceiling: ceiling_other_r2 is only for material 5 (Other)", "ceiling_other_r2",
       "not-for-choice"},
  };
  for (const Case& c : cases) {
    cli_testing::TemporaryFile file(header + "\n" + c.row + "\n" + row + "\n", ".csv");
    const CommandResult run = envcal({"compute", "--input", file.path(), "--format", "csv"});
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, "envcal: " + file.path() + ": row 2: " + c.message + "\n");
    std::istringstream out(run.out);
    const auto reader = batchio::makeCsvReader(out);
    batchio::Record first, second;
    ASSERT_TRUE(reader->next(first) && reader->next(second)) << run.out;
    EXPECT_EQ(first.find("status")->text, "error");
    EXPECT_EQ(first.find("reason")->text, "row 2: " + c.message);
    EXPECT_EQ(first.find("error_field")->text, c.field) << c.message;
    EXPECT_EQ(first.find("error_code")->text, c.code) << c.message;
    EXPECT_EQ(second.find("status")->text, "solved") << "the batch goes on";
    EXPECT_EQ(second.find("error_code")->text, "");
  }
  cli_testing::TemporaryFile unknown("{\"window_colour\": \"red\"}\n", ".jsonl");
  const CommandResult run = envcal({"compute", "--input", unknown.path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "envcal: " + unknown.path() + ": row 1: unknown field \"window_colour\"\n");

  // On the command line a number or a name that cannot be is bad usage.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"compute", "--window-type", "0"}, {"compute", "--window-season", "spring"},
        {"compute", "--height", "tall"}, {"catalogue", "--format", "xml"}})
    EXPECT_EQ(envcal(arguments).status, 2) << arguments[1];
}

TEST(CatalogueCommand, EveryEntryWithItsNumberAndRValues) {
  const CommandResult json = envcal({"catalogue", "--format", "json"});
  ASSERT_EQ(json.status, 0);
  std::istringstream lines(json.out);
  std::map<std::string, int> entries;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json entry = nlohmann::json::parse(line);
    const std::string catalogue = entry["catalogue"];
    EXPECT_EQ(entry["number"], ++entries[catalogue]) << line;
    const bool seasonal = catalogue == "window" || catalogue == "door";
    if (!entry["other"].get<bool>()) {
      EXPECT_EQ(entry["winter_r"].is_number(), seasonal) << line;
      EXPECT_EQ(entry["r"].is_number(), !seasonal) << line;
    }
    EXPECT_FALSE(entry["description"].get<std::string>().empty()) << line;
  }
  const std::map<std::string, int> expected{{"window", 9},         {"door", 15},          {"ceiling_layer1", 5},
                                            {"ceiling_layer2", 5}, {"wall_layer1", 5},    {"wall_layer2", 5},
                                            {"wall_layer3", 5},    {"wall_layer4", 5}};
  EXPECT_EQ(entries, expected);
  // Figures and words as the catalogues hold them ("12.70 mm plywood" keeps its figure).
  std::istringstream again(json.out);
  std::string line;
  for (const auto& entry : envelopecalc::windowEntries()) {
    std::getline(again, line);
    const nlohmann::json shown = nlohmann::json::parse(line);
    if (!entry.isOther) {
      EXPECT_EQ(shown["winter_r"].get<double>(), entry.winterR) << line;
    }
    EXPECT_NE(std::string(entry.description).find(shown["description"].get<std::string>()), std::string::npos) << line;
  }
  for (int skip = 0; skip < 15; ++skip) std::getline(again, line);
  for (const auto& entry : envelopecalc::ceilingLayerEntries(1)) {
    std::getline(again, line);
    const nlohmann::json shown = nlohmann::json::parse(line);
    if (!entry.isOther) {
      EXPECT_EQ(shown["r"].get<double>(), entry.r) << line;
    }
    EXPECT_NE(std::string(entry.description).find(shown["description"].get<std::string>()), std::string::npos) << line;
    EXPECT_EQ(std::string(entry.description).find_first_not_of(' '),
              std::string(entry.description).find(shown["description"].get<std::string>())) << line;
  }
  const CommandResult csv = envcal({"catalogue", "--format", "csv"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "catalogue,number,description,winter_r,summer_r,r,other");
  const CommandResult text = envcal({"catalogue"});
  EXPECT_NE(text.out.find("its R-value in window_other_r"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("its R-value in wall_other_r4"), std::string::npos) << text.out;
}

TEST(ComputeCommand, HelpShowsEveryOptionWithExamples) {
  const CommandResult help = envcal({"compute", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const auto& [key, value] : house) EXPECT_NE(help.out.find(batchio::optionName(key)), std::string::npos) << key;
  for (const char* more : {"--window-other-r", "--wall-other-r1", "--ceiling-other-r1", "--input", "--format", "Examples:", "Exit status"})
    EXPECT_NE(help.out.find(more), std::string::npos) << more;
  const auto examples = cli_testing::helpExamples(help.out);
  EXPECT_EQ(examples.size(), 1u);
  for (const auto& example : examples) {
    const CommandResult run = envcal(example);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
  }
  EXPECT_EQ(envcal({"--version"}).out, "envcal 1.0.0\n");
  EXPECT_EQ(envcal({"catalogue", "--help"}).status, 0);
}

}  // namespace
}  // namespace envcal::commands
