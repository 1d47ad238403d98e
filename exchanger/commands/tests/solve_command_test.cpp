// exchanger solve as a user runs it: options and files in, results and
// messages out, the exit status; in-process and through the built binary.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "tests/cli/command_run.h"
#include "exchanger/commands/exchanger_commands.h"
#include "heatcalc/arrangement_table.h"
#include "heatcalc/exchanger_problem.h"
#include "batchio/number_text.h"
#include "batchio/record_reader.h"

namespace exchanger::commands {
namespace {

using cli_testing::CommandResult;
using heatcalc::Arrangement;
using heatcalc::Unknown;

// Puts the subcommand name in front, so a test lists only what follows "exchanger solve", and runs
// the command inside the test process with input as its standard input. The lambda is needed
// because runCommandLine can also be given a solver as a fourth argument, as the infinite-heat
// test does, while runInProcess expects a callable of three.
CommandResult solve(std::vector<std::string> arguments, const std::string& input = {}) {
  arguments.insert(arguments.begin(), "solve");
  return cli_testing::runInProcess(
      [](int argc, const char* const* argv, batchio::Streams& streams) {
        return runCommandLine(argc, argv, streams);
      },
      arguments, input);
}

// The order matters as well as the names: the JSON keys are compared with this list as a sequence.
// The CSV header written out in the format test holds the same names in the same order, so a field
// added or moved must change in both places. "warning" has to stay last because jsonResults
// appends it when a result lacks it.
const std::vector<std::string> resultFields{
    "arrangement", "shell_passes", "unknown",  "method",   "ua",        "cp_warm",
    "cp_cold",     "flow_warm",    "flow_cold", "warm_in", "warm_out",  "cold_in",
    "cold_out",    "heat",         "ntu",      "c_min",    "c_max",     "capacity_ratio",
    "effectiveness", "limiting_side", "status", "reason",  "balance_residual", "condition",
    "error_field", "error_code", "tube_passes", "shell_side", "passes_warm", "passes_cold",
    "plate_flow", "lmtd", "lmtd_correction", "solutions", "note", "warning"};

// Every arrangement of the calculation's table.
const std::vector<Arrangement> allArrangements = [] {
  // Filled from the table during static initialisation, so an arrangement added to the table is
  // covered by the tests below without an edit here. forwardProblem must then be able to compute
  // its truth.
  std::vector<Arrangement> arrangements;
  for (const heatcalc::ArrangementRow& row : heatcalc::arrangementRows())
    arrangements.push_back(row.arrangement);
  return arrangements;
}();
// Kept by hand, unlike the arrangements: a new unknown has to be added here and given its hidden
// keys in hiddenBy.
constexpr Unknown allUnknowns[] = {Unknown::warmEntering, Unknown::warmExiting, Unknown::coldEntering,
                                   Unknown::coldExiting,  Unknown::outlets,     Unknown::ua};

// heatcalc::effectiveness takes the warm stream as the cMin one; with the
// cold stream limiting, the mixed stream's formula is the other arrangement's.
Arrangement relationFor(Arrangement arrangement, bool coldLimits) {
  // Example: with the warm stream mixed and the cold one limiting, the cMin stream is the unmixed
  // one. The formula sees its first stream as unmixed and the other as mixed, which is what
  // crossColdMixed describes when the warm stream is cMin. Arrangements outside this pair keep
  // their own formula.
  if (!coldLimits) return arrangement;
  if (arrangement == Arrangement::crossWarmMixed) return Arrangement::crossColdMixed;
  if (arrangement == Arrangement::crossColdMixed) return Arrangement::crossWarmMixed;
  return arrangement;
}

// A physically consistent case: the exiting temperatures from the closed-form
// effectiveness, so every value is the true one; the warm stream limits, or
// the cold one.
std::map<std::string, double> forwardProblem(Arrangement arrangement, int shellPasses, bool coldLimits = false) {
  // Warm limiting: rates of 0.5 * 2000 = 1000 and 0.6 * 4000 = 2400 W/K, so NTU is 3 and the
  // capacity ratio about 0.417. Cold limiting: 2000 and 1200 W/K, so NTU is 2.5 and the ratio 0.6.
  // Swapping the specific heats while keeping the flows is enough to change the side, and the two
  // rates stay well apart, so the limiting side is never a tie.
  const double ua = 3000, cpWarm = coldLimits ? 4000 : 2000, cpCold = coldLimits ? 2000 : 4000;
  const double flowWarm = 0.5, flowCold = 0.6, warmIn = 90, coldIn = 10;
  // Heat capacity rates in W/K. Their smaller one bounds the heat: at most 1000 * (90 - 10) =
  // 80000 W when the warm stream limits, 96000 W when the cold one does.
  const double warmRate = flowWarm * cpWarm, coldRate = flowCold * cpCold;
  const double cMin = std::min(warmRate, coldRate), cMax = std::max(warmRate, coldRate);
  // A TEMA shell (its first tube-pass count, the warm stream in the shell)
  // or a plate exchanger (1/1, counter flow): P1 of the warm stream.
  const heatcalc::ArrangementRow& row = heatcalc::rowOf(arrangement);
  // The first tube-pass count is also what caseOptions and the file test send to the program. If
  // they chose another one, the truth computed here would belong to a different exchanger.
  const std::optional<int> tubePasses =
      row.tubePassCounts.empty() ? std::nullopt : std::optional(row.tubePassCounts.front());
  // The two branches use different bases. For a sided arrangement the effectiveness refers to the
  // warm stream whichever side limits, so it is scaled by warmRate and its rate ratio may exceed 1
  // (2000 / 1200 when the cold stream limits). Otherwise it refers to cMin, and relationFor picks
  // the formula. Mixing a value of one kind with the other's rate would give a wrong heat.
  const double heat =
      row.sided != nullptr
          ? heatcalc::temperatureEffectiveness(arrangement, ua / warmRate, warmRate / coldRate,
                                               tubePasses) *
                warmRate * (warmIn - coldIn)
          : heatcalc::effectiveness(relationFor(arrangement, coldLimits), ua / cMin, cMin / cMax,
                                    shellPasses) *
                cMin * (warmIn - coldIn);
  // Both exiting temperatures come from the same heat, so the energy balance holds by
  // construction. Counter flow with the warm stream limiting: the effectiveness is about 0.891,
  // the heat about 71260 W, warm_out about 90 - 71.26 = 18.74 and cold_out about 10 + 71260 / 2400
  // = 39.69.
  return {{"ua", ua},         {"cp_warm", cpWarm},  {"cp_cold", cpCold},
          {"flow_warm", flowWarm}, {"flow_cold", flowCold}, {"warm_in", warmIn},
          {"warm_out", warmIn - heat / warmRate},   {"cold_in", coldIn},
          {"cold_out", coldIn + heat / coldRate}};
}

// The values each unknown leaves out.
std::vector<std::string> hiddenBy(Unknown unknown) {
  // Two values are hidden in each case because two relations tie the nine together: the energy
  // balance and the heat transfer relation. For ua, the warm side stays complete, so it fixes the
  // heat, the balance then gives cold_out, and the transfer relation gives ua.
  switch (unknown) {
    case Unknown::warmEntering: return {"flow_warm", "warm_in"};
    case Unknown::warmExiting: return {"flow_warm", "warm_out"};
    case Unknown::coldEntering: return {"flow_cold", "cold_in"};
    case Unknown::coldExiting: return {"flow_cold", "cold_out"};
    case Unknown::outlets: return {"warm_out", "cold_out"};
    case Unknown::ua: return {"ua", "cold_out"};
  }
  // Reached only for a value outside the cases above; nothing would then be hidden.
  return {};
}

bool hidden(Unknown unknown, const std::string& key) {
  const auto keys = hiddenBy(unknown);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Two shell passes where the arrangement takes a count, so that the pass formula is exercised
// beyond its simplest case. The value 1 stands for "no count" and makes caseOptions leave the
// option out.
int passesOf(Arrangement arrangement) { return heatcalc::rowOf(arrangement).takesShellPasses ? 2 : 1; }

// Builds the command line for the warm-limiting forward problem, with the two hidden values left
// out. Results are to be checked with expectSolvedBack for the same arrangement and unknown, which
// recomputes the same problem.
std::vector<std::string> caseOptions(Arrangement arrangement, Unknown unknown) {
  std::vector<std::string> options{"--arrangement", std::string(heatcalc::name(arrangement)), "--unknown",
                                   std::string(heatcalc::name(unknown))};
  // The option is added only where it applies, since the command refuses --shell-passes 2 for an
  // arrangement such as counter.
  if (passesOf(arrangement) != 1) options.insert(options.end(), {"--shell-passes", "2"});
  if (const auto& row = heatcalc::rowOf(arrangement); !row.tubePassCounts.empty())
    options.insert(options.end(), {"--tube-passes", std::to_string(row.tubePassCounts.front())});
  // The number's text must read back to the same double, because expectSolvedBack compares given
  // values with exact equality. The map yields its keys alphabetically, which is harmless for
  // options but not for CSV columns.
  for (const auto& [key, value] : forwardProblem(arrangement, passesOf(arrangement)))
    if (!hidden(unknown, key)) options.insert(options.end(), {batchio::optionName(key), batchio::shortestText(value)});
  return options;
}

// A result's value by field name, from JSON or from a CSV row.
using Result = std::map<std::string, std::string>;

// Reads the program's output with the project's own CSV reader, so quoted cells come back
// unquoted. One record object is reused by the loop, which is why the fields are copied into a
// fresh map per row.
std::vector<Result> csvResults(const std::string& text) {
  std::istringstream in(text);
  const auto reader = batchio::makeCsvReader(in);
  std::vector<Result> results;
  batchio::Record record;
  while (reader->next(record)) {
    Result result;
    for (const batchio::Field& field : record.fields) result[field.name] = field.text;
    results.push_back(result);
  }
  return results;
}

// Expects one JSON object per line and turns it into the same shape as csvResults, so that results
// of the two formats can be compared with ==. A line that is not valid JSON makes parse throw,
// which fails the test. When keyOrder is given it ends up with the keys of the last object only.
std::vector<Result> jsonResults(const std::string& text, std::vector<std::string>* keyOrder = nullptr) {
  std::vector<Result> results;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The ordered variant keeps the keys as written; plain nlohmann::json would sort them and the
    // check against resultFields would lose its meaning.
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
    Result result;
    if (keyOrder != nullptr) keyOrder->clear();
    for (const auto& [key, value] : object.items()) {
      // Strings are taken without their quotes, null becomes the empty text of a blank CSV cell,
      // and numbers are written out again from their parsed value.
      result[key] = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
      if (keyOrder != nullptr) keyOrder->push_back(key);
    }
    // A JSON result leaves an empty warning out; its CSV row has the cell.
    if (!result.contains("warning")) {
      // Appended at the end, where resultFields and the CSV header have it, so that both the map
      // and the key order match.
      result["warning"] = "";
      if (keyOrder != nullptr) keyOrder->push_back("warning");
    }
    results.push_back(result);
  }
  return results;
}

// Recomputes the forward problem and checks the result against it; arrangement, unknown and
// coldLimits must be those the input was built from. The ASSERT leaves only this helper, so a
// caller's loop goes on to the next case.
void expectSolvedBack(const Result& result, Arrangement arrangement, Unknown unknown, const std::string& what,
                      bool coldLimits = false) {
  ASSERT_EQ(result.at("status"), "solved") << what << ": " << result.at("reason");
  EXPECT_EQ(result.at("reason"), "") << what;
  EXPECT_EQ(result.at("arrangement"), heatcalc::name(arrangement)) << what;
  EXPECT_EQ(result.at("unknown"), heatcalc::name(unknown)) << what;
  for (const auto& [key, truth] : forwardProblem(arrangement, passesOf(arrangement), coldLimits)) {
    // stod throws on an empty cell, so a value the solver failed to fill in fails the test too.
    const double value = std::stod(result.at(key));
    // Hidden values are computed, so they get a tolerance: relative above 1, absolute below it.
    // For ua = 3000 that is 0.003, for a flow of 0.5 it is 1e-6.
    if (hidden(unknown, key)) EXPECT_NEAR(value, truth, 1e-6 * std::max(1.0, std::fabs(truth))) << what << " " << key;
    else EXPECT_EQ(value, truth) << what << " " << key << ": a given value must come back as given";
  }
  // Follows from the rates in forwardProblem: 1000 against 2400 W/K, or 2000 against 1200 W/K.
  EXPECT_EQ(result.at("limiting_side"), coldLimits ? "cold" : "warm") << what;
}

TEST(SolveCommand, EveryArrangementAndUnknownInEveryFormat) {
  for (const Arrangement arrangement : allArrangements) {
    for (const Unknown unknown : allUnknowns) {
      // Carried into the messages because one test body covers all the combinations; without it a
      // failure would not tell which pair it belongs to.
      const std::string what = std::string(heatcalc::name(arrangement)) + "/" + std::string(heatcalc::name(unknown));
      std::vector<std::string> options = caseOptions(arrangement, unknown);

      std::vector<std::string> json = options;
      json.insert(json.end(), {"--format", "json"});
      const CommandResult jsonRun = solve(json);
      ASSERT_EQ(jsonRun.status, 0) << what << jsonRun.err;
      std::vector<std::string> keys;
      const auto fromJson = jsonResults(jsonRun.out, &keys);
      ASSERT_EQ(fromJson.size(), 1u) << what;
      // Compares a sequence, so a key that is missing, extra or out of place fails even when the
      // values are right.
      EXPECT_EQ(keys, resultFields) << what;
      expectSolvedBack(fromJson[0], arrangement, unknown, what + " json");

      std::vector<std::string> csv = options;
      csv.insert(csv.end(), {"--format", "csv"});
      const CommandResult csvRun = solve(csv);
      ASSERT_EQ(csvRun.status, 0) << what << csvRun.err;
      // Only the first line is compared, up to but not including the line end. Users may address
      // columns by position, so this text pins the order.
      EXPECT_EQ(csvRun.out.substr(0, csvRun.out.find('\n')), "arrangement,shell_passes,unknown,method,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,warm_out,cold_in,cold_out,heat,ntu,c_min,c_max,capacity_ratio,effectiveness,limiting_side,status,reason,balance_residual,condition,error_field,error_code,tube_passes,shell_side,passes_warm,passes_cold,plate_flow,lmtd,lmtd_correction,solutions,note,warning");
      const auto fromCsv = csvResults(csvRun.out);
      ASSERT_EQ(fromCsv.size(), 1u) << what;
      // The cells are compared as text over the whole map, so a value rounded differently in one
      // format fails here. This works because jsonResults has already mapped null and a missing
      // warning to empty text.
      EXPECT_EQ(fromCsv[0], fromJson[0]) << what << ": CSV and JSON carry the same digits";

      // No --format is given, so this run also pins the readable report as the default.
      const CommandResult textRun = solve(options);
      EXPECT_EQ(textRun.status, 0) << what;
      EXPECT_NE(textRun.out.find("Limiting side"), std::string::npos) << what << textRun.out;
      EXPECT_NE(textRun.out.find("Heat exchanged, W"), std::string::npos) << what;
      // Warnings only (F below 0.75 for parallel flow here), never an error.
      EXPECT_TRUE(textRun.err.empty() || textRun.err.starts_with("exchanger: warning: "))
          << what << textRun.err;
    }
  }
}

TEST(SolveCommand, RoundTripOfAFileOfForwardProblems) {
  // Every arrangement and unknown, with the warm and with the cold stream
  // limiting, through the built program on several threads: each row solved
  // back to its hidden values, in the order of the file.
  std::string csv = "arrangement,shell_passes,tube_passes,unknown,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,warm_out,cold_in,cold_out\n";
  struct Case {
    Arrangement arrangement;
    Unknown unknown;
    bool coldLimits;
  };
  std::vector<Case> order;
  for (const bool coldLimits : {false, true}) {
    for (const Arrangement arrangement : allArrangements) {
      for (const Unknown unknown : allUnknowns) {
        // Computed again from the same arguments that expectSolvedBack will use, so the truth need
        // not be stored with the case.
        const auto values = forwardProblem(arrangement, passesOf(arrangement), coldLimits);
        const auto& counts = heatcalc::rowOf(arrangement).tubePassCounts;
        // shell_passes is written for every row, as 1 where the arrangement takes no count, while
        // tube_passes is left blank where there are no counts. Both must be accepted in a file,
        // since a batch mixes arrangements under one header.
        csv += std::string(heatcalc::name(arrangement)) + "," + std::to_string(passesOf(arrangement)) + "," +
               (counts.empty() ? std::string() : std::to_string(counts.front())) + "," +
               std::string(heatcalc::name(unknown));
        // The keys are listed in the header's order. Looping over the map instead would begin with
        // cold_in and put values under the wrong columns.
        for (const char* key : {"ua", "cp_warm", "cp_cold", "flow_warm", "flow_cold", "warm_in", "warm_out", "cold_in", "cold_out"})
          csv += "," + (hidden(unknown, key) ? std::string() : batchio::shortestText(values.at(key)));
        csv += "\n";
        // Recorded in the same step as the row, so that order[i] describes result i. This is what
        // lets the loop below detect rows returned out of order by the four workers.
        order.push_back({arrangement, unknown, coldLimits});
      }
    }
  }
  cli_testing::TemporaryFile file(csv, ".csv");
  // The .csv extension tells the program the format, as no --input-format is given.
  const CommandResult run = cli_testing::runProgram(PROGRAM_PATH, {"solve", "--input", file.path(), "--format", "csv", "--jobs", "4"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto results = csvResults(run.out);
  // Has to hold before the loop, which indexes results by the positions in order.
  ASSERT_EQ(results.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    expectSolvedBack(results[i], order[i].arrangement, order[i].unknown, "row " + std::to_string(i + 2),
                     order[i].coldLimits);

  // The same cases as JSON Lines on standard input.
  std::string lines;
  for (const auto& [arrangement, unknown, coldLimits] : order) {
    // The same cases with typed values. Here a hidden value is sent as null instead of being left
    // out, so this also checks that null counts as not given, like a blank CSV cell.
    nlohmann::json object{{"arrangement", heatcalc::name(arrangement)}, {"unknown", heatcalc::name(unknown)},
                          {"shell_passes", passesOf(arrangement)}};
    if (const auto& counts = heatcalc::rowOf(arrangement).tubePassCounts; !counts.empty())
      object["tube_passes"] = counts.front();
    for (const auto& [key, value] : forwardProblem(arrangement, passesOf(arrangement), coldLimits))
      object[key] = hidden(unknown, key) ? nlohmann::json() : nlohmann::json(value);
    lines += object.dump() + "\n";
  }
  // Uses neither a file name nor --input-format, so the program has to recognise JSON Lines from
  // the text itself.
  const CommandResult jsonRun = cli_testing::runProgram(PROGRAM_PATH, {"solve", "--input", "-", "--format", "json"}, lines);
  ASSERT_EQ(jsonRun.status, 0) << jsonRun.err;
  const auto fromJson = jsonResults(jsonRun.out);
  ASSERT_EQ(fromJson.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(fromJson[i], results[i]) << "case " << i + 1;
}

TEST(SolveCommand, HelpVersionAndBadUsage) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // what standard output starts with
    std::string err;  // what standard error holds
  };
  // A valid start without any numbers. Cases built on it are expected to fail on the appended
  // option with status 2, before the lack of values matters.
  const std::vector<std::string> counter{"solve", "--arrangement", "counter", "--unknown", "outlets"};
  // Takes base by value, so the shared list stays as it is from one case to the next.
  auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // Status 2 is for a command line that is wrong in itself, while the tests below expect 1 for
  // input or a case that fails. Messages about a value name the option as typed, such as
  // --shell-passes, even where the rest of the text uses the field key shell_passes. An empty
  // expected text matches any output.
  const Case cases[] = {
      {{"--version"}, 0, "exchanger 1.0.0\n", ""},
      {{"-V"}, 0, "exchanger 1.0.0\n", ""},
      {{"--help"}, 0, "Heat-exchanger analysis", ""},
      {{"-h"}, 0, "Heat-exchanger analysis", ""},
      {{"solve", "--help"}, 0, "Solve one exchanger case", ""},
      {{"solve", "-h"}, 0, "Solve one exchanger case", ""},
      {{"solve", "--input", "x.csv", "--input-format", "xml"}, 2, "", "xml"},
      {with(counter, {"--input-format", "csv"}), 2, "", "--input-format requires --input"},
      {{}, 2, "", "exchanger: a subcommand is needed (solve)"},
      {{"--"}, 2, "", "exchanger: a subcommand is needed (solve)"},
      {{"--bogus"}, 2, "", "exchanger: The following argument was not expected: --bogus"},
      {{"file"}, 2, "", "exchanger: The following argument was not expected: file"},
      {{"solve", "--ua"}, 2, "", "--ua"},
      {{"solve", "--arrangement", "spiral", "--unknown", "outlets"}, 2, "", "spiral"},
      {with(counter, {"--ua", "abc"}), 2, "", "--ua"},
      {with(counter, {"--format", "xml"}), 2, "", "xml"},
      {{"solve", "--unknown", "outlets"}, 2, "", "exchanger solve: --arrangement is needed"},
      {{"solve", "--arrangement", "counter"}, 2, "", "exchanger solve: --unknown is needed"},
      {{"solve", "--arrangement", "cross-unmixed", "--unknown", "cold-exiting", "--method", "stepwise"}, 2, "",
       "exchanger solve: --method: the stepwise method solves counter and parallel flow only, not "
       "cross-unmixed"},
      {with(counter, {"--method", "stepwise"}), 2, "", "--method: the stepwise method solves for a flow rate"},
      {with(counter, {"--shell-passes", "2"}), 2, "", "--shell-passes: shell_passes is only for a shell-and-tube exchanger"},
      {with(counter, {"--passes-warm", "2"}), 2, "",
       "exchanger solve: --passes-warm: passes_warm is only for a plate exchanger, not counter"},
      {{"solve", "--arrangement", "plate", "--unknown", "outlets", "--passes-cold", "3", "--passes-warm", "2"}, 2, "",
       "exchanger solve: --passes-warm: a plate exchanger of 2/3 passes (passes_warm/passes_cold) is not built; "
       "those built are 1/1, 1/2, 1/3, 1/4, 2/1, 3/1, 4/1, 2/2"},
      {{"solve", "--arrangement", "plate", "--unknown", "outlets", "--plate-flow", "cross"}, 2, "", "cross"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"exchanger"};
    // Calls runInProcess directly and not through solve(), because several cases test what happens
    // without a subcommand or with options placed before it.
    const CommandResult run = cli_testing::runInProcess(
        [](int argc, const char* const* arguments, batchio::Streams& streams) {
          return runCommandLine(argc, arguments, streams);
        },
        c.arguments);
    const std::string what = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_EQ(run.status, c.status) << what << run.err;
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the whole text.
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << what << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << what << run.err;
  }
  const CommandResult help = solve({"--help"});
  // The examples are taken from the help text and run, so the help cannot show a command that
  // fails.
  const auto examples = cli_testing::helpExamples(help.out);
  // Pins the count so that the loop below cannot pass by running nothing; adding an example to the
  // help means changing this number.
  EXPECT_EQ(examples.size(), 5u);
  for (const auto& example : examples) {
    const CommandResult run = cli_testing::runInProcess(
        [](int argc, const char* const* arguments, batchio::Streams& streams) {
          return runCommandLine(argc, arguments, streams);
        },
        example);
    EXPECT_EQ(run.status, 0) << "the example " << example.size() << " words long: " << run.out << run.err;
  }
  // A new option or input format has to be added by hand here to be held to appear in the help.
  for (const char* option : {"--arrangement", "--shell-passes", "--unknown", "--ua", "--cp-warm", "--cp-cold",
                             "--flow-warm", "--flow-cold", "--warm-in", "--warm-out", "--cold-in", "--cold-out",
                             "--method", "--format", "--input", "--input-format", "--jobs", "Examples:",
                             "Exit status", "CSV", "JSON Lines", "JSON array", "TOML"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(SolveCommand, InputFormatFromTheOptionTheExtensionOrTheFirstLine) {
  // The text opens with a comment line, so recognising TOML cannot depend on the first line being
  // a key. The three texts describe the same counter-flow case.
  const std::string toml =
      "# one case\narrangement = \"counter\"\nunknown = \"outlets\"\nua = 5000\ncp_warm = 4180\n"
      "cp_cold = 2000\nflow_warm = 1\nflow_cold = 3\nwarm_in = 90\ncold_in = 20\n";
  const std::string csv =
      "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,cold_in\n"
      "counter,outlets,5000,4180,2000,1,3,90,20\n";
  const std::string jsonl =
      "{\"arrangement\": \"counter\", \"unknown\": \"outlets\", \"ua\": 5000, \"cp_warm\": 4180,"
      " \"cp_cold\": 2000, \"flow_warm\": 1, \"flow_cold\": 3, \"warm_in\": 90, \"cold_in\": 20}\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    int status;
  };
  // Everything comes through standard input, where there is no extension to go by; the files with
  // .csv and .jsonl names in the other tests cover that route. The second case puts blank lines
  // before the header, which must not upset the recognition. The last two name a format that does
  // not fit the text, and the option must win: status 1, not a quiet switch to the right reader.
  const Case cases[] = {
      {{"--input", "-"}, toml, 0},
      {{"--input", "-"}, "\n\n" + csv, 0},
      {{"--input", "-"}, jsonl, 0},
      {{"--input", "-", "--input-format", "toml"}, toml, 0},
      {{"--input", "-", "--input-format", "jsonl"}, jsonl, 0},
      {{"--input", "-", "--input-format", "json"}, toml, 1},  // told, not guessed
      {{"--input", "-", "--input-format", "csv"}, jsonl, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", "json"});
    const CommandResult run = solve(arguments, c.input);
    const std::string what = c.arguments.back() + " on " + c.input.substr(0, 12);
    EXPECT_EQ(run.status, c.status) << what << run.err;
    // A failing case is checked by its status alone; its output is not parsed.
    if (c.status != 0) continue;
    const auto results = jsonResults(run.out);
    ASSERT_EQ(results.size(), 1u) << what;
    EXPECT_EQ(results[0].at("status"), "solved") << what;
  }
}

TEST(SolveCommand, ASingleCaseWithoutSolutionSaysWhyOnStandardErrorToo) {
  // The warm side gives up 2 * 4180 * 30 = 250800 W. The cold stream carries 0.1 * 4180 = 418 W/K
  // and would warm by 600 K, from 20 to 620, far above the 90 at which the warm stream enters. No
  // ua can do that, so this is a valid question without an answer.
  const CommandResult run = solve({"--arrangement", "counter", "--unknown", "ua", "--cp-warm", "4180",
                                   "--cp-cold", "4180", "--flow-warm", "2", "--flow-cold", "0.1",
                                   "--warm-in", "90", "--warm-out", "60", "--cold-in", "20"});
  EXPECT_EQ(run.status, 1);
  // The report on standard output and the message on standard error are written separately, so
  // both are checked, up to the point where the numbers begin.
  EXPECT_NE(run.out.find("No solution: the cold stream would have to leave"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.rfind("exchanger: no solution: the cold stream would have to leave", 0), 0u) << run.err;
}

TEST(SolveCommand, BadInputNamesFileRowAndFieldAndTheBatchGoesOn) {
  // Nine columns, ended by a line end that several cases cut off to append a column of their own.
  const std::string header = "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,cold_in\n";
  // Follows the bad row in each case, to show that reading finds its place again. Where the header
  // gains columns, its line end is cut as well and a comma added per column, leaving those cells
  // blank.
  const std::string good = "counter,outlets,500,4180,4180,2,3,90,20\n";
  struct Case {
    const char* what;
    std::string contents;
    std::string message;  // after "exchanger: FILE: "
  };
  // The bad row comes straight after the header, hence row 2 in the messages. 1e999 is well-formed
  // but beyond the range of a double, so it counts as not finite and not as unreadable. The long
  // cell has 1000000 + 100000 = 1100000 digits, over the limit of 1048576 bytes. The byte 0xff
  // cannot occur in UTF-8. The later cases are readable rows whose combination of arrangement and
  // option is refused, and those messages name the field only as part of the sentence.
  const Case cases[] = {
      {"not a number", header + "counter,outlets,500,abc,4180,2,3,90,20\n" + good, "row 2: cp_warm: not a number: \"abc\""},
      {"not finite", header + "counter,outlets,500,4180,inf,2,3,90,20\n" + good, "row 2: cp_cold: not a finite number: \"inf\""},
      {"overflow", header + "counter,outlets,1e999,4180,4180,2,3,90,20\n" + good, "row 2: ua: not a finite number: \"1e999\""},
      {"unknown arrangement", header + "spiral,outlets,500,4180,4180,2,3,90,20\n" + good, "row 2: arrangement: unknown name \"spiral\" (counter, parallel, cross-unmixed, cross-warm-mixed, cross-cold-mixed, shell-and-tube, tema-g, tema-h, tema-j, plate)"},
      {"unknown pair", header + "counter,hot-exiting,500,4180,4180,2,3,90,20\n" + good, "row 2: unknown: unknown name \"hot-exiting\" (warm-entering, warm-exiting, cold-entering, cold-exiting, outlets, ua; two field keys comma-separated (three with heat given), or auto (the fields left out))"},
      {"too many fields", header + "counter,outlets,500,4180,4180,2,3,90,20,7\n" + good, "row 2: 10 fields where the header has 9"},
      {"too few fields", header + "counter,outlets,500\n" + good, "row 2: 3 fields where the header has 9"},
      {"invalid UTF-8", header + "counter,outlets,500,4180,4180,2,3,90,\xff\n" + good, "row 2: invalid UTF-8"},
      {"a million characters", header + "counter,outlets," + std::string(1000000, '5') + std::string(100000, '5') + ",4180,4180,2,3,90,20\n" + good,
       "row 2: longer than 1048576 bytes"},
      {"a stepwise row the method cannot take", header.substr(0, header.size() - 1) + ",method\n" +
       "cross-unmixed,cold-exiting,500,4180,4180,2,,90,20,stepwise\n" + good.substr(0, good.size() - 1) + ",\n",
       "row 2: the stepwise method solves counter and parallel flow only, not cross-unmixed"},
      {"a tube-pass count the shell has not", header.substr(0, header.size() - 1) + ",tube_passes\n" +
       "tema-j,outlets,500,4180,4180,2,3,90,20,3\n" + good.substr(0, good.size() - 1) + ",\n",
       "row 2: tube_passes must be 1, 2 or 4 for tema-j, not 3"},
      {"a shell side for a symmetric arrangement", header.substr(0, header.size() - 1) + ",shell_side\n" +
       "counter,outlets,500,4180,4180,2,3,90,20,cold\n" + good.substr(0, good.size() - 1) + ",\n",
       "row 2: shell_side is only for a tema-g, tema-h or tema-j exchanger: counter is the same either way round"},
      {"a plate layout without a relation", header.substr(0, header.size() - 1) + ",passes_warm,passes_cold\n" +
       "plate,outlets,500,4180,4180,2,3,90,20,4,4\n" + good.substr(0, good.size() - 1) + ",,\n",
       "row 2: a plate exchanger of 4/4 passes (passes_warm/passes_cold) is not built; those built are "
       "1/1, 1/2, 1/3, 1/4, 2/1, 3/1, 4/1, 2/2, each in counter or parallel flow"},
      {"plate passes for another arrangement", header.substr(0, header.size() - 1) + ",passes_cold\n" +
       "shell-and-tube,outlets,500,4180,4180,2,3,90,20,2\n" + good.substr(0, good.size() - 1) + ",\n",
       "row 2: passes_cold is only for a plate exchanger, not shell-and-tube"},
      {"a plate flow that is neither direction", header.substr(0, header.size() - 1) + ",plate_flow\n" +
       "plate,outlets,500,4180,4180,2,3,90,20,cross\n" + good.substr(0, good.size() - 1) + ",\n",
       "row 2: plate_flow: unknown name \"cross\" (counter, parallel)"},
      {"a shell side that is neither stream", header.substr(0, header.size() - 1) + ",tube_passes,shell_side\n" +
       "tema-g,outlets,500,4180,4180,2,3,90,20,1,hot\n" + good.substr(0, good.size() - 1) + ",,\n",
       "row 2: shell_side: unknown name \"hot\" (warm, cold)"},
  };
  for (const Case& c : cases) {
    cli_testing::TemporaryFile file(c.contents, ".csv");
    const CommandResult run = solve({"--input", file.path(), "--format", "csv"});
    EXPECT_EQ(run.status, 1) << c.what;
    // Compares the whole of standard error, so the good row must add nothing and the bad row must
    // be reported once.
    EXPECT_EQ(run.err, "exchanger: " + file.path() + ": " + c.message + "\n") << c.what;
    const auto results = csvResults(run.out);
    // A bad row still yields a result, which keeps the output aligned with the input rows.
    ASSERT_EQ(results.size(), 2u) << c.what;
    EXPECT_EQ(results[0].at("status"), "error") << c.what;
    // The reason holds the row but neither the program name nor the file name, which are added for
    // standard error only.
    EXPECT_EQ(results[0].at("reason"), c.message) << c.what;
    EXPECT_EQ(results[1].at("status"), "solved") << c.what << ": the batch goes on";
  }
  // A column the solver does not know spoils every row, and says which.
  cli_testing::TemporaryFile extra("arrangement,unknown,ua,colour\ncounter,outlets,500,red\n", ".csv");
  const CommandResult run = solve({"--input", extra.path()});
  EXPECT_EQ(run.status, 1);
  // No format is given here, and standard error is the same kind of message as with CSV output.
  EXPECT_EQ(run.err, "exchanger: " + extra.path() + ": row 2: unknown field \"colour\"\n");
  // The row in error echoes every value that could be read.
  const CommandResult echoed = solve({"--input", extra.path(), "--format", "csv"});
  const auto echoedRows = csvResults(echoed.out);
  ASSERT_EQ(echoedRows.size(), 1u);
  EXPECT_EQ(echoedRows[0].at("arrangement"), "counter");
  EXPECT_EQ(echoedRows[0].at("unknown"), "outlets");
  EXPECT_EQ(echoedRows[0].at("ua"), "500");
  // A value given for what is unknown is the calculation's error, named by row.
  cli_testing::TemporaryFile given(header.substr(0, header.size() - 1) + ",warm_out\n" + good.substr(0, good.size() - 1) + ",60\n", ".csv");
  // The unknown is outlets, so warm_out is to be computed, yet the row gives 60 for it. The text
  // reads well; the conflict shows only when the case is set up.
  const CommandResult both = solve({"--input", given.path(), "--format", "json"});
  EXPECT_EQ(both.status, 1);
  // Only the prefix and the field's name are pinned, which leaves the calculation free to word the
  // rest.
  EXPECT_EQ(both.err.rfind("exchanger: " + given.path() + ": row 2: ", 0), 0u) << both.err;
  EXPECT_NE(both.err.find("warm_out"), std::string::npos) << both.err;
}

// Rows of every kind (solved, no solution, unreadable, unknown names, wrong
// counts, quotes holding commas and line ends, CRLF, blank lines, warnings)
// spread over many chunks: the results, the messages and the status are the
// same bytes whatever the number of workers, in CSV and in JSON Lines.
TEST(SolveCommand, AMixedFileGivesTheSameBytesOnEveryNumberOfJobs) {
  // The first row has no solution: 2 * 4180 * 50 = 418000 W over ua = 8000 needs a mean difference
  // of 52.25 K, but even a cold stream that stays at 10 gives only about 51 K between end
  // differences of 80 and 30. Others spread one record over two lines inside quotes, hold a stray
  // quote, or end in CR before the added LF. The blank entry becomes an empty line.
  const std::vector<std::string> csvRows = {
      "counter,cold-exiting,8000,4180,4180,2,90,40,10",
      "parallel,cold-exiting,8000,4180,4180,2,90,85,10",
      "counter,cold-exiting,abc,4180,4180,2,90,40,10",
      "sideways,cold-exiting,8000,4180,4180,2,90,40,10",
      "counter,cold-exiting,8000,4180",
      "\"counter\",\"cold-exiting\",\"8000\",4180,4180,2,90,40,10",
      "\"count\ner\",cold-exiting,8000,4180,4180,2,90,40,10",
      "counter,cold-exiting,8000,4180,4180,2,90,40,1\"0",
      "counter,cold-exiting,8000,4180,4180,2e3,90,40,10\r",
      "",
      "counter,cold-exiting,8000,41.8,4180,2,90,40,10",
  };
  // Includes a repeated key at the top level and in a nested object, an object broken over two
  // lines, a boolean where a number belongs, an array in place of an object, and text that is not
  // JSON.
  const std::vector<std::string> jsonRows = {
      R"({"arrangement":"counter","unknown":"cold-exiting","ua":8000,"cp_warm":4180,"cp_cold":4180,"flow_warm":2,"warm_in":90,"warm_out":40,"cold_in":10})",
      R"({"arrangement":"counter","unknown":"cold-exiting","ua":"x","cp_warm":4180})",
      R"({"arrangement":"counter","unknown":"cold-exiting","ua":8000,"ua":1})",
      "{\"arrangement\":\"counter\",\n\"unknown\":\"outlets\",\"ua\":500,\"cp_warm\":4180,\"cp_cold\":4180,"
      "\"flow_warm\":2,\"flow_cold\":3,\"warm_in\":90,\"cold_in\":20}",
      R"({"window":{"type":1},"window_type":2,"b":[{"x":1,"x":2}]})",
      R"({"arrangement":"counter","unknown":"cold-exiting","ua":true})",
      "nonsense",
      R"([{"x":1}])",
  };
  // rows is a reference to one of the two lists above, which outlive the loop, so the lists are
  // not copied.
  struct Input {
    std::string header;
    const std::vector<std::string>& rows;
    const char* extension;
  };
  for (const Input& input : {Input{"arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,warm_in,warm_out,cold_in\n",
                                   csvRows, ".csv"},
                             Input{"", jsonRows, ".jsonl"}}) {
    std::string text = input.header;
    // The fixed seed gives the same file on every run. The output of mt19937 is set by the
    // standard, and taking the remainder, unlike uniform_int_distribution, keeps the choice the
    // same across standard libraries too.
    std::mt19937 pick(3);
    for (int i = 0; i < 12000; ++i) text += input.rows[pick() % input.rows.size()] + "\n";
    cli_testing::TemporaryFile file(text, input.extension);
    // The run with one worker is the reference for the others. Input differs between the two
    // rounds of the loop, but the output is CSV in both.
    const CommandResult one = solve({"--input", file.path(), "--format", "csv", "--jobs", "1"});
    // Some rows fail, so the batch as a whole reports 1 although it ran to the end.
    EXPECT_EQ(one.status, 1);
    // Guards the comparisons below: runs that all stopped early could agree with each other and
    // still be wrong.
    EXPECT_GT(std::count(one.out.begin(), one.out.end(), '\n'), 10000) << input.extension;
    for (const char* jobs : {"2", "3", "8"}) {
      const CommandResult many = solve({"--input", file.path(), "--format", "csv", "--jobs", jobs});
      EXPECT_EQ(many.status, one.status) << jobs << " jobs, " << input.extension;
      EXPECT_EQ(many.out, one.out) << jobs << " jobs, " << input.extension;
      // Messages are produced alongside the results, so they too must be put back into input order
      // when several workers finish at different times.
      EXPECT_EQ(many.err, one.err) << jobs << " jobs, " << input.extension;
    }
  }
}

TEST(SolveCommand, FilesThatHoldNoCaseOrCannotBeRead) {
  // No bytes at all, a header without rows, and blank lines only: three ways to hold no case,
  // which all give the same message.
  cli_testing::TemporaryFile empty("", ".csv"), headerOnly("arrangement,unknown\n", ".csv"), blank("\n\n", ".jsonl");
  const std::string directory = std::filesystem::temp_directory_path().string();
  struct Case {
    std::string path;
    std::string message;
  };
  // On Linux a directory can be opened for reading and only the read itself fails, so the last
  // case needs the read to be checked as well as the opening.
  const Case cases[] = {
      {empty.path(), empty.path() + ": no case in the input"},
      {headerOnly.path(), headerOnly.path() + ": no case in the input"},
      {blank.path(), blank.path() + ": no case in the input"},
      {"/nonexistent/cases.csv", "/nonexistent/cases.csv: cannot read: No such file or directory"},
      {directory, directory + ": cannot read: Is a directory"},
  };
  for (const Case& c : cases) {
    const CommandResult run = solve({"--input", c.path});
    EXPECT_EQ(run.status, 1) << c.path;
    EXPECT_EQ(run.err, "exchanger: " + c.message + "\n");
    // Not even a header or an empty report is written when there is nothing to solve.
    EXPECT_EQ(run.out, "");
  }
}

TEST(SolveCommand, OutputThatCannotBeWrittenIsNeverASuccess) {
  // One small case that would succeed, so the failures below come from the output alone.
  const std::vector<std::string> one = {"solve", "--arrangement", "counter", "--unknown", "outlets", "--ua", "500",
                                        "--cp-warm", "4180", "--cp-cold", "4180", "--flow-warm", "2",
                                        "--flow-cold", "3", "--warm-in", "90", "--cold-in", "20"};
  // Needs the built program, as the output has to be a real file descriptor. A short result may
  // sit in a buffer until it is flushed, so a write error can come to light only at the very end,
  // and the exit status has to take it into account.
  const CommandResult full = cli_testing::runProgram(PROGRAM_PATH, one, {}, cli_testing::Output::fullDevice);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "exchanger: cannot write the results: No space left on device\n");
  // By default SIGPIPE would end a process before it could choose its status; here it must exit
  // with 1. Unlike a full device, a reader that has gone away is not worth a message.
  const CommandResult closed = cli_testing::runProgram(PROGRAM_PATH, one, {}, cli_testing::Output::closedPipe);
  EXPECT_EQ(closed.status, 1);
  EXPECT_EQ(closed.err, "") << "a closed pipe ends quietly";
  // These answers return before any solving, so their output has to be checked for errors on a
  // path of its own.
  for (const char* answer : {"--help", "--version"})
    EXPECT_EQ(cli_testing::runProgram(PROGRAM_PATH, {answer}, {}, cli_testing::Output::fullDevice).status, 1) << answer;
  // A long batch into a closed pipe stops instead of solving on.
  std::string lines;
  // Each line has 139 bytes, so the input is about 2.8 MB.
  for (int i = 0; i < 20000; ++i)
    lines += "{\"arrangement\":\"counter\",\"unknown\":\"outlets\",\"ua\":500,\"cp_warm\":4180,\"cp_cold\":4180,"
             "\"flow_warm\":2,\"flow_cold\":3,\"warm_in\":90,\"cold_in\":20}\n";
  const CommandResult batch = cli_testing::runProgram(PROGRAM_PATH, {"solve", "--input", "-", "--format", "json"}, lines,
                                                      cli_testing::Output::closedPipe);
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(batch.err, "");
}

}  // namespace
}  // namespace exchanger::commands

namespace exchanger::commands {
namespace {

// A solver that claims a solution with an infinite heat.
heatcalc::ExchangerSolution infiniteHeat(const heatcalc::ExchangerProblem& problem, heatcalc::Method method) {
  // Has the signature that runCommandLine accepts for a solver, so the test can reach the output
  // check without finding a real case that overflows.
  heatcalc::ExchangerSolution solution;
  solution.arrangement = problem.arrangement;
  solution.unknown = problem.unknown;
  solution.method = method;
  // These values are finite placeholders, so that heat is the field the error names.
  solution.ua = solution.cpWarm = solution.cpCold = solution.flowWarm = solution.flowCold = 1;
  solution.warmIn = solution.warmOut = solution.coldIn = solution.coldOut = 1;
  solution.heat = std::numeric_limits<double>::infinity();
  // Claims success, so the command has to look at the numbers themselves and cannot rely on the
  // status.
  solution.status = heatcalc::SolveStatus::solved;
  return solution;
}

TEST(SolveCommand, ASolutionThatIsNotFiniteIsAnErrorNeverInfinity) {
  // Of the numbers only --ua is given; the solver above ignores them, so no complete case is
  // needed.
  const std::vector<std::string> arguments{"exchanger", "solve", "--arrangement", "counter", "--unknown", "outlets",
                                           "--ua", "500", "--format", "json"};
  std::vector<const char*> argv;
  // The pointers refer to the strings in arguments, which must stay alive and unchanged until
  // runCommandLine returns.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::istringstream in;
  std::ostringstream out, err;
  batchio::Streams streams{in, out, err, false};
  // Called directly, because solve() has no way to pass a solver.
  EXPECT_EQ(runCommandLine(static_cast<int>(argv.size()), argv.data(), streams, &infiniteHeat), 1);
  const nlohmann::json result = nlohmann::json::parse(out.str());
  EXPECT_EQ(result["status"], "error");
  EXPECT_EQ(result["reason"], "the solution has no finite value for heat");
  // JSON has no notation for infinity, so the field is null while its key stays in the result.
  EXPECT_TRUE(result["heat"].is_null());
  // The fragment "nf" catches both "inf" and "Infinity" anywhere in the output. It relies on no
  // field name or message containing these two letters in a row; "finite" does not.
  EXPECT_EQ(out.str().find("nf"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "exchanger: the solution has no finite value for heat\n");
}

}  // namespace
}  // namespace exchanger::commands

namespace exchanger::commands {
namespace {

// Likely unit slips are solved as given, with a warning in the result and
// on standard error naming the row; several are joined by "; ".
TEST(SolveCommand, LikelyUnitSlipsAreSolvedWithAWarning) {
  cli_testing::TemporaryFile file(
      "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,flow_cold,warm_in,cold_in\n"
      "counter,outlets,8000,4.18,4180,2,3,90,20\n"
      "counter,outlets,8000,4180,4180,2,3,90,20\n"
      "counter,outlets,8000,4180,4180,2000,3,90,20\n",
      ".csv");
  const CommandResult run = solve({"--input", file.path(), "--format", "csv"});
  // A warning leaves the exit status at success, unlike a row in error.
  EXPECT_EQ(run.status, 0);
  const auto results = csvResults(run.out);
  ASSERT_EQ(results.size(), 3u);
  // One slip sets off two warnings. The warm rate is 2 * 4.18 = 8.36 W/K, the smaller of the two,
  // so ntu is 8000 / 8.36 = 956.9. In the last row the warm rate is huge, but the cold one, 3 *
  // 4180 = 12540 W/K, sets an ntu of about 0.64, so only the flow is questioned.
  const std::string cpSlip =
      "cp_warm is 4.18 J/kgK, below 100: did you give kJ/kgK?; ntu is 956.9, above 50: is ua in "
      "W/K and are the flows in kg/s?";
  EXPECT_EQ(results[0].at("warning"), cpSlip);
  EXPECT_EQ(results[1].at("warning"), "");
  EXPECT_EQ(results[2].at("warning"), "flow_warm is 2000 kg/s, above 1000: did you give kg/h?");
  for (const auto& result : results) EXPECT_EQ(result.at("status"), "solved");
  // The whole text is compared: one line per row with warnings, in the order of the file, and
  // nothing for row 3. The header counts as row 1.
  EXPECT_EQ(run.err, "exchanger: " + file.path() + ": row 2: warning: " + cpSlip + "\nexchanger: " +
                         file.path() +
                         ": row 4: warning: flow_warm is 2000 kg/s, above 1000: did you give kg/h?\n");
}

}  // namespace
}  // namespace exchanger::commands
