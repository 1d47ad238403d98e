// exchanger solve with any two unknowns: the README's everyday question run
// as it is written there, the names in files, and the refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "exchanger/commands/exchanger_commands.h"
#include "tests/cli/command_run.h"

namespace exchanger::commands {
namespace {

cli_testing::CommandResult run(std::vector<std::string> arguments, const std::string& input = {}) {
  return cli_testing::runInProcess(
      [](int argc, const char* const* argv, batchio::Streams& streams) {
        return runCommandLine(argc, argv, streams);
      },
      arguments, input);
}

// The JSON Lines of a run, one object a row.
std::vector<nlohmann::json> jsonRows(const std::string& out) {
  std::istringstream lines(out);
  std::vector<nlohmann::json> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
  return rows;
}

// A README command (from the line that holds `start` and the lines it
// continues on) and the output lines shown under it.
struct ReadmeExample {
  std::vector<std::string> arguments;
  std::vector<std::string> shownLines;
};

ReadmeExample readmeExample(std::string_view start) {
  std::ifstream file(std::filesystem::path(MAN_PAGE).parent_path().parent_path() / "README.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ReadmeExample example;
  std::size_t i = 0;
  while (i < lines.size() && lines[i].find(start) == std::string::npos) ++i;
  std::string command;
  for (; i < lines.size(); ++i) {
    const bool continued = !lines[i].empty() && lines[i].back() == '\\';
    command += " " + lines[i].substr(0, lines[i].size() - (continued ? 1 : 0));
    if (!continued) break;
  }
  std::istringstream words(command);
  for (std::string word; words >> word;) example.arguments.push_back(word);
  // The next indented block after the sentence that follows.
  while (i < lines.size() && lines[i].rfind("    Counter flow", 0) != 0) ++i;
  for (; i < lines.size() && lines[i].rfind("    ", 0) == 0; ++i)
    example.shownLines.push_back(lines[i].substr(4));
  return example;
}

// The everyday question (two unknowns) and the sizing for a duty (three).
TEST(UnknownPairCommand, TheReadmesQuestionsGiveTheAnswersItShows) {
  for (const std::string_view start : {"exchanger solve --arrangement counter --unknown flow-cold",
                                       "exchanger solve --arrangement counter --unknown ua,warm-out"}) {
    ReadmeExample example = readmeExample(start);
    ASSERT_GE(example.arguments.size(), 3u) << start;
    ASSERT_GE(example.shownLines.size(), 4u) << start;
    example.arguments.erase(example.arguments.begin());  // the program's name
    const cli_testing::CommandResult result = run(example.arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    for (const std::string& line : example.shownLines)
      EXPECT_NE(result.out.find(line + "\n"), std::string::npos) << line << "\n" << result.out;
  }
}

// A file gives the duty as its heat column; the result echoes it, solved or
// not, and a duty fixed twice names heat.
TEST(UnknownPairCommand, FilesGiveTheDutyInTheirHeatColumn) {
  const std::string input =
      "arrangement,unknown,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,cold_in,warm_out,heat\n"
      "counter,auto,4180,4180,2,3,90,20,,250000\n"
      "counter,\"ua,flow_cold,cold_out\",4180,4180,2,,90,20,60,250000\n";
  const cli_testing::CommandResult result =
      run({"solve", "--input", "-", "--format", "json"}, input);
  EXPECT_EQ(result.status, 1);
  const std::vector<nlohmann::json> rows = jsonRows(result.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["unknown"], "ua,warm_out,cold_out");
  EXPECT_NEAR(rows[0]["ua"].get<double>(), 5568.49, 5e-3);
  EXPECT_EQ(rows[0]["heat"], 250000);
  EXPECT_EQ(rows[1]["error_code"], "contradictory");
  EXPECT_EQ(rows[1]["error_field"], "heat");
  EXPECT_EQ(rows[1]["heat"], 250000);
  EXPECT_NE(result.err.find("row 3: cp_warm, flow_warm, warm_in and warm_out give a duty of 250.8 kW"),
            std::string::npos)
      << result.err;
}

TEST(UnknownPairCommand, FilesNameThePairByKeysOrAutoAndTheResultEchoesTheKeys) {
  const std::string input =
      "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,warm_in,cold_in,cold_out\n"
      "counter,\"warm_out,flow_cold\",2000,4180,4180,0.5,90,15,45\n"
      "counter,auto,2000,4180,4180,0.5,90,15,45\n"
      "counter,\"flow_cold,cp_cold\",2000,4180,,0.5,90,15,45\n"
      "counter,auto,2000,4180,,0.5,90,15,45\n";
  const cli_testing::CommandResult result =
      run({"solve", "--input", "-", "--format", "json"}, input);
  EXPECT_EQ(result.status, 1);
  const std::vector<nlohmann::json> rows = jsonRows(result.out);
  ASSERT_EQ(rows.size(), 4u);
  for (int i : {0, 1}) {
    EXPECT_EQ(rows[i]["unknown"], "flow_cold,warm_out");
    EXPECT_NEAR(rows[i]["flow_cold"].get<double>(), 0.6455565, 5e-8);
  }
  EXPECT_EQ(rows[2]["error_code"], "undetermined");
  EXPECT_NE(rows[2]["reason"].get<std::string>().find("give one of them"), std::string::npos);
  EXPECT_EQ(rows[3]["error_code"], "out-of-range");
  EXPECT_NE(rows[3]["reason"].get<std::string>().find("give one of them"), std::string::npos)
      << rows[3]["reason"];
}

}  // namespace
}  // namespace exchanger::commands
