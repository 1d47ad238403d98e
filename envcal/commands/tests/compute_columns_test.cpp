// envcal compute through the built program: the given fields echoed after
// the figures, a file's own columns passed through, options standing for
// missing columns, and the text table.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/cli/command_run.h"
#include "tests/cli/output_lines.h"

namespace {

using cli_testing::CommandResult;
using cli_testing::TemporaryFile;
using cli_testing::jsonLines;
const auto lines = cli_testing::outputLines;

CommandResult compute(std::vector<std::string> arguments, const std::string& input = {}) {
  arguments.insert(arguments.begin(), "compute");
  return cli_testing::runProgram(PROGRAM_PATH, arguments, input);
}

// A listed window, an Other door, wall layers with an Other siding; no
// perimeter or height (the options give them, or the columns do).
const std::string columns =
    "_house,window_type,window_season,window_area,door_type,door_other_r,door_area,ceiling_layer1,"
    "ceiling_layer2,ceiling_area,wall_layer1,wall_layer2,wall_layer3,wall_layer4,wall_other_r4,"
    "framing_factor,id";
const std::string good = "north,5,winter,12.5,15,0.45,3.8,1,3,96,2,2,1,5,0.2,17,n1";
const std::string bad = "south,5,winter,-1,15,0.45,3.8,1,3,96,2,2,1,5,0.2,abc,s1";

TEST(ComputeColumns, GivenFieldsFollowTheFiguresInTheTablesOrder) {
  TemporaryFile file(columns + "\n" + good + "\n" + bad + "\n", ".csv");
  const CommandResult run = compute({"--input", file.path(), "--format", "json", "--perimeter", "40",
                                     "--height", "2.4"});
  EXPECT_EQ(run.status, 1) << "the second envelope's area";
  const auto results = jsonLines(run.out);
  ASSERT_EQ(results.size(), 2u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : results[0].items()) keys.push_back(key);
  const std::vector<std::string> expected{
      "_house", "id", "window_area", "window_r_value", "window_ua", "door_area", "door_r_value", "door_ua",
      "ceiling_area", "ceiling_r_value", "ceiling_ua", "wall_area", "wall_r_value", "wall_ua", "total_area",
      "total_ua", "combined_r", "status", "reason", "error_field", "error_code", "window_type",
      "window_season", "window_other_r", "door_type", "door_season", "door_other_r", "ceiling_layer1",
      "ceiling_layer2", "ceiling_other_r1", "ceiling_other_r2", "wall_layer1", "wall_layer2", "wall_layer3",
      "wall_layer4", "wall_other_r1", "wall_other_r2", "wall_other_r3", "wall_other_r4", "perimeter", "height",
      "framing_factor"};
  EXPECT_EQ(keys, expected) << "no warning: no warning key";
  EXPECT_EQ(results[0]["_house"], "north");
  EXPECT_EQ(results[0]["window_type"], 5);
  EXPECT_EQ(results[0]["window_season"], "winter");
  EXPECT_TRUE(results[0]["door_season"].is_null());
  EXPECT_EQ(results[0]["wall_other_r4"], 0.2);
  EXPECT_EQ(results[0]["perimeter"], 40) << "an option standing for a column";
  EXPECT_EQ(results[0]["framing_factor"], 17);
  // An envelope in error echoes what could be read, and its own columns.
  EXPECT_EQ(results[1]["status"], "error");
  EXPECT_EQ(results[1]["id"], "s1");
  EXPECT_EQ(results[1]["wall_layer4"], 5);
  EXPECT_TRUE(results[1]["framing_factor"].is_null()) << "abc is no number";

  // CSV: the same columns, in the same order.
  const CommandResult csv = compute({"--input", file.path(), "--format", "csv", "--perimeter", "40",
                                     "--height", "2.4"});
  std::string header;
  for (const std::string& key : expected) header += (header.empty() ? "" : ",") + key;
  const auto rows = lines(csv.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], header.substr(0, header.find(",window_type")) + ",warning" +
                         header.substr(header.find(",window_type")));
  EXPECT_EQ(rows[1].rfind("north,n1,12.5,", 0), 0u) << rows[1];
}

TEST(ComputeColumns, AnOptionForAColumnTheFileHasIsAnErrorNamingBoth) {
  TemporaryFile file(columns + ",perimeter,height\n" + good + ",40,\n", ".csv");
  const CommandResult run = compute({"--input", file.path(), "--format", "json", "--height", "2.4"});
  EXPECT_EQ(run.status, 1);
  const auto results = jsonLines(run.out);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["error_field"], "height");
  EXPECT_EQ(results[0]["error_code"], "one-of");
  EXPECT_EQ(results[0]["reason"], "row 2: height: given both by --height and by the file; give one of the two");
  EXPECT_EQ(run.err, "envcal: " + file.path() + ": " + std::string(results[0]["reason"]) + "\n");
}

TEST(ComputeColumns, TextOfAFileIsATableOneLineAnEnvelope) {
  TemporaryFile file(columns + ",perimeter,height\n" + good + ",40,2.4\n" + bad + ",40,2.4\n", ".csv");
  const CommandResult run = compute({"--input", file.path()});
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 3u) << run.out;
  for (const char* heading : {"row", "_house", "id", "window_area (m²)", "wall_r_value (m²K/W)", "total_ua (W/K)",
                              "status", "reason"})
    EXPECT_NE(rows[0].find(heading), std::string::npos) << heading;
  EXPECT_EQ(rows[1].rfind("     2  north     n1 ", 0), 0u) << rows[1];
  EXPECT_NE(rows[1].find(" 12.50 "), std::string::npos);
  EXPECT_NE(rows[2].find("error   row 3: framing_factor: not a number: \"abc\""), std::string::npos) << rows[2];
}

}  // namespace
