// A file's own columns through the built program: the passed-through ones,
// value options standing for missing columns, the text table and the CSV
// delimiter.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "batchio/text_columns.h"
#include "tests/cli/command_run.h"
#include "tests/cli/output_lines.h"

namespace {

using cli_testing::CommandResult;
using cli_testing::TemporaryFile;
using cli_testing::jsonLines;
const auto lines = cli_testing::outputLines;

CommandResult solve(std::vector<std::string> arguments, const std::string& input = {}) {
  arguments.insert(arguments.begin(), "solve");
  return cli_testing::runProgram(PROGRAM_PATH, arguments, input);
}

const std::string rating = "counter,outlets,8000,4180,4180,2,3,90,20";
const std::string ratingColumns = "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,cold_in";

TEST(FileColumns, IdAndUnderscoreColumnsComeFirstUnchangedInEveryFormat) {
  TemporaryFile file("id," + ratingColumns + ",_note\n" +
                         "A1," + rating + ",first\n" +
                         "007,bogus,outlets,8000,4180,4180,2,3,90,20,\"has, a comma\"\n" +
                         "," + rating + ",\n",
                     ".csv");
  const CommandResult csv = solve({"--input", file.path(), "--format", "csv"});
  EXPECT_EQ(csv.status, 1) << "the bogus arrangement";
  const auto rows = lines(csv.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].rfind("id,_note,arrangement,shell_passes,", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind("A1,first,counter,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind("007,\"has, a comma\",bogus,", 0), 0u) << "error rows too: " << rows[2];
  EXPECT_EQ(rows[3].rfind(",,counter,", 0), 0u) << rows[3];

  const auto json = jsonLines(solve({"--input", file.path(), "--format", "json"}).out);
  ASSERT_EQ(json.size(), 3u);
  EXPECT_EQ(json[0].begin().key(), "id");
  EXPECT_EQ(json[0]["id"], "A1");
  EXPECT_EQ(json[1]["id"], "007") << "a CSV cell stays text";
  EXPECT_EQ(json[1]["_note"], "has, a comma");
  EXPECT_EQ(json[1]["status"], "error");
  EXPECT_TRUE(json[2]["id"].is_null());

  // A JSON case's number stays a number, a string a string, a nested key
  // under _ passes as its joined name.
  const std::string object = R"({"id":17,"_meta":{"by":"ann"},"arrangement":"counter","unknown":"outlets",)"
                             R"("ua":8000,"cp_warm":4180,"cp_cold":4180,"flow_warm":2,"flow_cold":3,)"
                             R"("warm_in":90,"cold_in":20})";
  const auto fromJson = jsonLines(solve({"--input", "-", "--format", "json"}, object + "\n").out);
  ASSERT_EQ(fromJson.size(), 1u);
  EXPECT_EQ(fromJson[0]["id"], 17);
  EXPECT_EQ(fromJson[0]["_meta_by"], "ann");
  EXPECT_EQ(fromJson[0]["status"], "solved");

  // TOML's inf is no JSON number: it passes as text.
  TemporaryFile toml("_x = inf\narrangement = \"counter\"\nunknown = \"outlets\"\nua = 8000\ncp_warm = 4180\n"
                     "cp_cold = 4180\nflow_warm = 2\nflow_cold = 3\nwarm_in = 90\ncold_in = 20\n",
                     ".toml");
  const auto fromToml = jsonLines(solve({"--input", toml.path(), "--format", "json"}).out);
  ASSERT_EQ(fromToml.size(), 1u);
  EXPECT_EQ(fromToml[0]["_x"], "inf");
}

TEST(FileColumns, CsvOutputTakesItsColumnsFromTheFirstCase) {
  const std::string tail = R"("arrangement":"counter","unknown":"outlets","ua":8000,"cp_warm":4180,)"
                           R"("cp_cold":4180,"flow_warm":2,"flow_cold":3,"warm_in":90,"cold_in":20})";
  const CommandResult run =
      solve({"--input", "-", "--input-format", "jsonl", "--format", "csv"},
            "{\"id\":1," + tail + "\n{\"id\":2,\"_extra\":\"x\"," + tail + "\n{" + tail + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].rfind("id,arrangement,", 0), 0u);
  EXPECT_EQ(rows[2].rfind("2,counter,", 0), 0u);
  EXPECT_EQ(rows[3].rfind(",counter,", 0), 0u);
  EXPECT_EQ(run.err, "exchanger: standard input: row 2: _extra: not written, the output's columns are the "
                     "first case's\n");

  // A CSV file whose first case is short of its id: every full case after
  // it, however many short ones come between, says its id is not written.
  const std::string full = "counter,outlets,8000,4180,4180,2,3,90,20,", shortRow = "counter,outlets,8000\n";
  const CommandResult csv = solve(
      {"--input", "-", "--input-format", "csv", "--format", "csv"},
      "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,cold_in,id\n" + shortRow + full +
          "a\n" + shortRow + shortRow + full + "b\n");
  EXPECT_EQ(csv.err.find("row 3: id: not written") != std::string::npos &&
                csv.err.find("row 6: id: not written") != std::string::npos,
            true)
      << csv.err;
  EXPECT_EQ(lines(csv.out).front().rfind("arrangement,", 0), 0u);
}

TEST(FileColumns, ValueOptionsStandForColumnsTheFileLacks) {
  TemporaryFile full(ratingColumns + "\n" + rating + "\n", ".csv");
  TemporaryFile partial("id,arrangement,unknown,flow_warm,flow_cold,warm_in,cold_in\n"
                        "p,counter,outlets,2,3,90,20\n",
                        ".csv");
  const auto expected = jsonLines(solve({"--input", full.path(), "--format", "json"}).out);
  const CommandResult filled = solve({"--input", partial.path(), "--format", "json", "--ua", "8000",
                                      "--cp-warm", "4180", "--cp-cold", "4180"});
  EXPECT_EQ(filled.status, 0) << filled.err;
  auto results = jsonLines(filled.out);
  ASSERT_EQ(results.size(), 1u);
  results[0].erase("id");
  EXPECT_EQ(results[0], expected[0]);

  // Given both ways (a column, even an empty one, or a JSON key): the
  // case's error names the field, the option and the file.
  struct Case {
    std::string contents, suffix;
  };
  const Case both[] = {
      {ratingColumns + "\n" + rating + "\n", ".csv"},
      {"arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,cold_in\n"
       "counter,outlets,,4180,4180,2,3,90,20\n",
       ".csv"},
      {R"({"arrangement":"counter","unknown":"outlets","ua":8000,"cp_warm":4180,"cp_cold":4180,)"
       R"("flow_warm":2,"flow_cold":3,"warm_in":90,"cold_in":20})" "\n",
       ".jsonl"},
  };
  for (const Case& c : both) {
    TemporaryFile file(c.contents, c.suffix);
    const CommandResult run = solve({"--input", file.path(), "--format", "json", "--ua", "9000"});
    EXPECT_EQ(run.status, 1) << c.suffix;
    const auto result = jsonLines(run.out);
    ASSERT_EQ(result.size(), 1u) << c.suffix;
    EXPECT_EQ(result[0]["status"], "error");
    EXPECT_EQ(result[0]["error_field"], "ua");
    EXPECT_EQ(result[0]["error_code"], "one-of");
    EXPECT_EQ(result[0]["reason"], "row " + std::string(c.suffix == ".csv" ? "2" : "1") +
                                       ": ua: given both by --ua and by the file; give one of the two");
  }
}

TEST(FileColumns, TextOfAFileIsATableOneLineACase) {
  TemporaryFile file("id," + ratingColumns + "\n" +
                         "a," + rating + "\n" +
                         "b,counter,outlets,-8000,4180,4180,2,3,90,20\n" +
                         "c,counter,outlets,1.2345678e250,4180,4180,2,3,90,20\n",
                     ".csv");
  const CommandResult run = solve({"--input", file.path()});
  EXPECT_EQ(run.status, 1);
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 4u) << run.out;
  for (const char* heading : {"row", "id", "arrangement", "ua (W/K)", "cp_warm (J/kgK)", "flow_warm (kg/s)",
                              "warm_in (°C)", "heat (W)", "effectiveness", "status", "reason"})
    EXPECT_NE(rows[0].find(heading), std::string::npos) << heading;
  // Each figure ends where its heading ends.
  const auto endOf = [](const std::string& line, const std::string& text) {
    return batchio::displayWidth(line.substr(0, line.find(text) + text.size()));
  };
  EXPECT_EQ(endOf(rows[1], " 8000 "), endOf(rows[0], "ua (W/K) "));
  EXPECT_EQ(rows[1].substr(0, 9), "     2  a");
  EXPECT_NE(rows[1].find("solved"), std::string::npos);
  EXPECT_NE(rows[2].find("error        row 3: ua must be above 0"), std::string::npos) << "the reason on the error's row: " << rows[2];
  EXPECT_NE(rows[3].find("1.23457e+250"), std::string::npos) << "never cut: " << rows[3];
  EXPECT_NE(rows[3].find("warning: ntu is"), std::string::npos) << rows[3];
  // A file without a case has no table.
  TemporaryFile none(ratingColumns + "\n", ".csv");
  EXPECT_EQ(solve({"--input", none.path()}).out, "");
}

TEST(FileColumns, DelimiterNamesCsvsCellBoundaryInAndOut) {
  // Semicolons named: the decimal comma reads, and the output's cells are
  // parted (and quoted) by semicolons too.
  const std::string input = "id;arrangement;unknown;ua;cp_warm;cp_cold;flow_warm;flow_cold;warm_in;cold_in\n"
                            "\"a;b\";counter;outlets;8000,5;4180;4180;2;3;90;20\n";
  const CommandResult named = solve({"--input", "-", "--input-format", "csv", "--format", "csv", "--delimiter", ";"}, input);
  EXPECT_EQ(named.status, 0) << named.err;
  const auto rows = lines(named.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rfind("id;arrangement;shell_passes;unknown;method;ua;", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind("\"a;b\";counter;1;outlets;exact;8000.5;", 0), 0u) << rows[1];

  // A tab, by name; with the comma named a decimal comma is no number.
  std::string tabs = ratingColumns + "\n" + rating + "\n";
  for (char& c : tabs) c = c == ',' ? '\t' : c;
  const CommandResult tabbed = solve({"--input", "-", "--input-format", "csv", "--format", "json", "--delimiter", "tab"}, tabs);
  EXPECT_EQ(tabbed.status, 0) << tabbed.err;
  EXPECT_EQ(jsonLines(tabbed.out).at(0)["status"], "solved");
  const CommandResult comma = solve({"--input", "-", "--input-format", "csv", "--format", "json", "--delimiter", ","},
                                    ratingColumns + "\ncounter,outlets,\"8000,5\",4180,4180,2,3,90,20\n");
  EXPECT_EQ(comma.status, 1);
  EXPECT_EQ(jsonLines(comma.out).at(0)["error_field"], "ua");
  EXPECT_EQ(solve({"--input", "-", "--delimiter", "|"}).status, 2);
}

}  // namespace
