// The man page lists what the program takes, from the same tables: the
// solve subcommand's options, the file's columns and the error codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "heatcalc/problem_fields.h"
#include "heatcalc/unknown_pairs.h"
#include "heatcalc/unknown_triples.h"
#include "exchanger/commands/exchanger_commands.h"
#include "tests/cli/command_run.h"
#include "tests/cli/man_page.h"

namespace exchanger::commands {
namespace {

std::set<std::string> tableKeys() {
  std::set<std::string> keys;
  for (const std::string_view key : heatcalc::settingKeys()) keys.emplace(key);
  for (const std::string_view key : heatcalc::shellSettingKeys()) keys.emplace(key);
  for (const std::string_view key : heatcalc::plateSettingKeys()) keys.emplace(key);
  for (const heatcalc::ProblemField& field : heatcalc::givenFields()) keys.emplace(field.key);
  return keys;
}

TEST(ManPage, SolveOptionsAreTheTablesFields) {
  const auto section = cli_testing::manSection(MAN_PAGE, ".SH SOLVE SUBCOMMAND");
  std::set<std::string> expected = tableKeys();
  expected.insert({"format", "input", "input_format", "delimiter", "jobs"});
  EXPECT_EQ(cli_testing::manOptions(cli_testing::manTags(section)), expected);
  // The columns a file takes, as the --input paragraph lists them.
  std::string text;
  for (const std::string& line : section) text += line + "\n";
  for (const std::string& key : tableKeys())
    EXPECT_NE(text.find(" " + key + " "), std::string::npos) << key;
}

// The options of the help's Options: block, as keys.
std::set<std::string> helpOptions() {
  const cli_testing::CommandResult help = cli_testing::runInProcess(
      [](int argc, const char* const* argv, batchio::Streams& streams) {
        return runCommandLine(argc, argv, streams);
      },
      {"solve", "--help"});
  const std::string options = help.out.substr(0, help.out.find("\n\n", help.out.find("Options:")));
  std::vector<std::string> lines;
  std::istringstream in(options);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("  -", 0) == 0) lines.push_back(line.substr(0, line.find(' ', 3)));
  return cli_testing::manOptions(lines);
}

TEST(ManPage, HelpOptionsAreTheTablesFieldsToo) {
  std::set<std::string> expected = tableKeys();
  expected.insert({"help", "format", "input", "input_format", "delimiter", "jobs"});
  EXPECT_EQ(helpOptions(), expected);
}

// The table of pairs is the library's: each pair's fields as the tag, its
// kind and why as the paragraph.
TEST(ManPage, UnknownPairsAreTheLibrarysTable) {
  std::vector<std::string> expected;
  for (const heatcalc::QuantityPairRow& row : heatcalc::quantityPairRows()) {
    expected.push_back(".TP");
    expected.push_back(".B " + std::regex_replace(heatcalc::pairWords(row), std::regex("-"), "\\-"));
    expected.push_back(std::string(heatcalc::name(row.kind)) + ": " + std::string(row.why) + ".");
  }
  auto section = cli_testing::manSection(MAN_PAGE, ".SH UNKNOWN PAIRS");
  section.erase(section.begin(), std::find(section.begin(), section.end(), ".TP"));
  std::string shown;
  for (const std::string& line : expected) shown += line + "\n";
  EXPECT_EQ(section, expected) << shown;
}

// So is the table of triples.
TEST(ManPage, UnknownTriplesAreTheLibrarysTable) {
  std::vector<std::string> expected;
  for (const heatcalc::QuantityTripleRow& row : heatcalc::quantityTripleRows()) {
    expected.push_back(".TP");
    expected.push_back(".B " + std::regex_replace(heatcalc::tripleWords(row), std::regex("-"), "\\-"));
    expected.push_back(std::string(heatcalc::name(row.kind)) + ": " + row.why + ".");
  }
  auto section = cli_testing::manSection(MAN_PAGE, ".SH UNKNOWN TRIPLES");
  section.erase(section.begin(), std::find(section.begin(), section.end(), ".TP"));
  std::string shown;
  for (const std::string& line : expected) shown += line + "\n";
  EXPECT_EQ(section, expected) << shown;
}

TEST(ManPage, ErrorCodesAreTheClosedList) {
  EXPECT_EQ(cli_testing::manErrorCodes(MAN_PAGE), cli_testing::faultCodeNames());
}

}  // namespace
}  // namespace exchanger::commands
