// exchanger solve: the options, their checks, and the run over one case or a
// file of them. The options, columns and help lists come from the
// calculation's tables; what a case may be, the calculation judges.
#include <algorithm>
#include <atomic>
#include <span>
#include <string>
#include <vector>

#include "batchio/batch_run.h"
#include "batchio/number_text.h"
#include "batchio/text_columns.h"
#include "batchio/utf8.h"
#include "exchanger/commands/case_fields.h"
#include "exchanger/commands/exchanger_commands.h"
#include "exchanger/commands/many_case_loader.h"
#include "exchanger/commands/solution_output.h"
#include "heatcalc/problem_fields.h"

namespace exchanger::commands {

namespace {

// The option parser writes straight into these fields, so the object must stay in place from
// addSolveOptions until parsing is done. Each setting has its option beside it, because the value
// alone cannot tell a typed default from an option left out: --shell-passes 1 and no option at all
// both leave 1 here.
struct SolveOptions {
  heatcalc::Arrangement arrangement = heatcalc::Arrangement::counter;
  heatcalc::UnknownChoice unknown;
  heatcalc::Method method = heatcalc::Method::exact;
  int shellPasses = 1;
  // Zero is no real count. It reaches a case only if typed, since given() passes on nothing for an
  // option left out.
  int tubePasses = 0;
  heatcalc::LimitingSide shellSide = heatcalc::LimitingSide::warm;
  int passesWarm = 1;
  int passesCold = 1;
  heatcalc::PlateFlow plateFlow = heatcalc::PlateFlow::counter;
  batchio::CompletionWords completion;
  batchio::FieldOptions values;
  batchio::BatchOptions batch;
  CLI::Option* arrangementOption = nullptr;
  CLI::Option* unknownOption = nullptr;
  CLI::Option* methodOption = nullptr;
  CLI::Option* passesOption = nullptr;
  CLI::Option* tubePassesOption = nullptr;
  CLI::Option* shellSideOption = nullptr;
  CLI::Option* passesWarmOption = nullptr;
  CLI::Option* passesColdOption = nullptr;
  CLI::Option* plateFlowOption = nullptr;
};

constexpr const char* pairsParagraph = R"(The two unknowns of a pair are the flow rate and one temperature of the
same stream; leave both out. Rating (--unknown outlets) takes UA, both flows
and both entering temperatures; sizing (--unknown ua) takes both flows, both
entering temperatures and one exiting temperature. Any other two values are
named by their options or keys (--unknown flow-cold,warm-out), or left out
with --unknown auto; a flow and the specific heat of the same stream cannot
both be unknown. With the heat duty given (--heat W), three values are
unknown: --unknown ua,warm-out,cold-out sizes an exchanger for a duty (see
exchanger(1) for which pairs and triples are solved how).

)";

constexpr const char* afterKeys = R"(An empty cell or a null is a value not given. --arrangement, --unknown,
--method, --shell-passes, --tube-passes, --shell-side, --passes-warm,
--passes-cold, --plate-flow and the value options (--ua 8000) then stand for
a column a file does not have; a value option for a column the file has is
an error naming both. Columns named id or starting with _ are passed through
to the results unchanged, before them. A case that fails does not stop the
others; its result carries the reason, naming the row, and standard error
the same. --delimiter ';' (or ',' or tab) parts a CSV file's cells, in and
out; a decimal comma is read only with the semicolon. With --input, text is
a table, one line a case, the units in its header.

Results (JSON and CSV, in this order): arrangement, shell_passes, unknown,
method, the nine values given and solved, heat (W), ntu, c_min, c_max (W/K),
capacity_ratio, effectiveness, limiting_side, status (solved, no-solution,
error), reason, balance_residual (W), condition (the largest change of a
solved value per 0.01 K of any given temperature), then error_field and
error_code: the key of the field a case failed on (empty when it is about
no one field) and a code a script can act on (see exchanger(1)); then
tube_passes and shell_side (the TEMA shells), passes_warm, passes_cold
and plate_flow (the plate exchanger), lmtd (K, the counter-flow
log-mean difference of the four temperatures), lmtd_correction (F: heat =
F x UA x lmtd), solutions (how many answers; the one with the smallest
unknown is given), note (the others) and warning (F below 0.75; likely unit slips: a specific heat below 100
J/kgK, an NTU above 50, a flow above 1,000 kg/s; joined by "; ", also on
standard error, the case solved as given).

Exit status: 0 every case solved; 1 a case had no solution or bad input, or
the results could not be written; 2 bad usage.

Examples:
  exchanger solve --arrangement counter --unknown cold-exiting --ua 8000 \
      --cp-warm 4180 --cp-cold 4180 --flow-warm 2 --warm-in 90 --warm-out 60 --cold-in 20
  exchanger solve --arrangement shell-and-tube --shell-passes 2 --unknown outlets \
      --ua 8000 --cp-warm 4180 --cp-cold 4180 --flow-warm 2 --flow-cold 3 \
      --warm-in 90 --cold-in 20 --format json
  exchanger solve --arrangement counter --unknown flow-cold,warm-out --ua 2000 \
      --cp-warm 4180 --cp-cold 4180 --flow-warm 0.5 --warm-in 90 --cold-in 15 --cold-out 45
  exchanger solve --arrangement counter --unknown ua,warm-out,cold-out --heat 250000 \
      --cp-warm 4180 --cp-cold 4180 --flow-warm 2 --flow-cold 3 --warm-in 90 --cold-in 20
  exchanger solve --arrangement tema-j --tube-passes 2 --shell-side cold --unknown ua \
      --cp-warm 4180 --cp-cold 4180 --flow-warm 2 --flow-cold 2 \
      --warm-in 90 --cold-in 20 --warm-out 55
  exchanger solve --input cases.csv --format csv > results.csv
)";

// The help's closing text, the file's columns as the tables name them.
std::string solveFooter() {
  // The keys are gathered from the calculation's tables, so a field added there shows up in the
  // help without an edit here.
  std::string keys;
  for (const std::string_view key : heatcalc::settingKeys()) keys += std::string(key) + ", ";
  for (const std::string_view key : heatcalc::shellSettingKeys()) keys += std::string(key) + ", ";
  for (const heatcalc::ProblemField& field : heatcalc::givenFields())
    keys += std::string(field.key) + ", ";
  // Each key was added with ", " after it; this drops the last two characters, and so relies on
  // the tables giving at least one key.
  keys.resize(keys.size() - 2);
  // Only the middle paragraph is wrapped here, as its length depends on the keys. The texts before
  // and after it are laid out by hand, and their line breaks are part of the output.
  return pairsParagraph +
         batchio::wrapped("--input FILE reads cases: CSV with a header row, JSON Lines or a JSON "
                 "array for many, TOML for one; \"-\" is standard input. --input-format csv, "
                 "jsonl, json or toml names the format; without it the file's extension tells "
                 "it (.csv, .jsonl, .ndjson, .json, .toml), and for standard input or another "
                 "name its first line. Columns and keys are the option names "
                 "without the dashes and with _ for -: " +
                     keys + ".",
                 77) +
         afterKeys;
}

// CLI11 lines its help up by bytes, so "°C" would end a column short there.
std::string helpColumn(std::string_view unit) { return unit == "°C" ? "degC" : std::string(unit); }

// Binds every option of the subcommand to its field in options and keeps the option pointers that
// defaultsOf and singleCaseRefusal later ask for their counts. The parser holds references to
// options, so the caller must keep both alive through the parse.
void addSolveOptions(CLI::App& solve, SolveOptions& options) {
  options.arrangementOption = batchio::addChoiceOption(
      solve, "--arrangement", options.arrangement, heatcalc::arrangementNamed,
      heatcalc::arrangementNames(), "Flow arrangement: " + joinedNames(heatcalc::arrangementNames()));
  // The calculation judges the count; here it need only be a whole number.
  options.passesOption = solve.add_option("--shell-passes", options.shellPasses,
                                          "Shell passes of a shell-and-tube exchanger (default 1)")
                             ->option_text("N");
  options.tubePassesOption =
      solve.add_option("--tube-passes", options.tubePasses,
                       "Tube passes of a TEMA G, H or J shell (G and H: 1 or 2; J: 1, 2 or 4)")
          ->option_text("N");
  options.shellSideOption = batchio::addChoiceOption(
      solve, "--shell-side", options.shellSide, heatcalc::sideNamed, {"warm", "cold"},
      "The stream in the shell of a TEMA G, H or J shell: warm (the default) or cold");
  options.passesWarmOption =
      solve.add_option("--passes-warm", options.passesWarm,
                       "Passes of the warm stream in a plate exchanger (default 1)")
          ->option_text("N");
  options.passesColdOption =
      solve.add_option("--passes-cold", options.passesCold,
                       "Passes of the cold stream in a plate exchanger (default 1)")
          ->option_text("N");
  options.plateFlowOption = batchio::addChoiceOption(
      solve, "--plate-flow", options.plateFlow, heatcalc::plateFlowNamed, {"counter", "parallel"},
      "The two streams' direction in a plate exchanger's first pass: counter (the default) or "
      "parallel");
  options.unknownOption =
      solve
          .add_option_function<std::string>(
              "--unknown",
              [&options](const std::string& text) {
                // The dereference relies on the validator below: CLI11 runs the checks before this
                // callback, so a name that gives no choice is refused first. Removing the check
                // would leave an empty optional here.
                options.unknown = *heatcalc::unknownChoiceNamed(text);
              },
              "What is sought: " + joinedNames(heatcalc::unknownNames()) + "; " +
                  std::string(heatcalc::unknownChoiceWords))
          ->check(CLI::Validator(
              [](const std::string& text) -> std::string {
                // An empty string means accepted to CLI11; any other text is the error shown to
                // the user.
                if (heatcalc::unknownChoiceNamed(text)) return {};
                return "unknown name " + batchio::quoted(text) + " (" +
                       joinedNames(heatcalc::unknownNames()) + "; " +
                       std::string(heatcalc::unknownChoiceWords) + ")";
              },
              "NAME"))
          ->option_text("NAME");
  // One option for each value a case can be given, named after its key. They go into
  // options.values, which later supplies a single case's record or fills in the columns a file
  // lacks.
  for (const heatcalc::ProblemField& field : heatcalc::givenFields())
    options.values.add(solve, field.key, std::string(field.label))
        ->check(CLI::Number)
        ->option_text(helpColumn(field.unit));
  options.methodOption = batchio::addChoiceOption(
      solve, "--method", options.method, heatcalc::methodNamed, heatcalc::methodNames(),
      "exact (the default) or stepwise (the screens' algorithm)");
  // The shell completion offers these words after their options. They are the same tables the
  // parser reads, so it does not suggest a name that would be refused.
  options.completion.addNames(options.arrangementOption, heatcalc::arrangementNames());
  options.completion.addNames(options.unknownOption, heatcalc::unknownNames());
  options.completion.addNames(options.shellSideOption, {"warm", "cold"});
  options.completion.addNames(options.methodOption, heatcalc::methodNames());
  options.batch.add(solve, "case", options.completion);
  solve.footer(solveFooter());
}

template <typename Value>
std::optional<Value> given(const CLI::Option* option, const Value& value) {
  // The count tells whether the option was typed, which the value cannot. Nothing is returned
  // otherwise, so that reading a case can tell a setting asked for from one merely left at its
  // initial value.
  if (option->count() == 0) return std::nullopt;
  return value;
}

CaseDefaults defaultsOf(const SolveOptions& options) {
  // The values are matched by position, so their order has to follow that of CaseDefaults. Several
  // neighbours are optional integers, and swapping two of them would still compile.
  return {given(options.arrangementOption, options.arrangement),
          given(options.unknownOption, options.unknown), given(options.methodOption, options.method),
          given(options.passesOption, options.shellPasses),
          given(options.tubePassesOption, options.tubePasses),
          given(options.shellSideOption, options.shellSide),
          given(options.passesWarmOption, options.passesWarm),
          given(options.passesColdOption, options.passesCold),
          given(options.plateFlowOption, options.plateFlow)};
}

// Bad usage of a single case: what the options leave out, or a setting the
// calculation refuses for the problem they pose (a method or shell passes it
// does not take), named by its option.
std::string singleCaseRefusal(const SolveOptions& options) {
  // These two have initial values in SolveOptions, so only the count shows that they were left
  // out. A single case must name them; a file is not checked here, since its columns may supply
  // them.
  if (options.arrangementOption->count() == 0)
    return "--arrangement is needed (" + joinedNames(heatcalc::arrangementNames()) + ")";
  if (options.unknownOption->count() == 0)
    return "--unknown is needed (" + joinedNames(heatcalc::unknownNames()) + ")";
  // The case is read here only to be judged; runSolve reads it again from the same options for the
  // actual solution.
  const CaseRequest request = readCase(options.values.record(), defaultsOf(options));
  if (request.fault) return {};  // a value's fault is the case's, reported as its result
  const faults::Fault fault = heatcalc::checkProblem(request.problem, request.method);
  // Only a fault on one of the setting keys counts as bad usage. One on shell_passes comes back as
  // "--shell-passes: ..." and ends with status 2, while one on a temperature falls through to the
  // empty string and is reported as the case's result, with status 1.
  for (const auto keys :
       {heatcalc::settingKeys(), heatcalc::shellSettingKeys(), heatcalc::plateSettingKeys()})
    for (const std::string_view setting : keys)
      if (fault && fault.field == setting)
        return batchio::optionName(setting) + ": " + fault.message;
  return {};
}

// A file's case as read, the value options standing for the columns it
// lacks; a value given both ways is the case's fault, naming both.
CaseRequest readFileCase(const batchio::Record& record, const SolveOptions& options,
                         const CaseDefaults& defaults) {
  // Without value options there is nothing to fill in, so the usual file is read without copying
  // each record.
  if (!options.values.anyGiven()) return readCase(record, defaults);
  // The options are filled into a copy, because the record itself is the caller's and is used
  // again, unfilled, when the result is written.
  batchio::Record filled = record;
  const std::string both = options.values.fillIn(filled);
  CaseRequest request = readCase(filled, defaults);
  // A clash replaces whatever fault readCase found, as the clash may be its cause. A record that
  // could not be read keeps its own error, which matters more than the options.
  if (!both.empty() && record.error.empty())
    request.fault = batchio::FieldOptions::givenBoth(both);
  return request;
}

// A case's messages and result, once solved; its exit status.
int reportCase(const batchio::CaseWriter& writer, const batchio::Record& record, CaseOutcome& outcome,
               std::string& result, std::string& messages) {
  auto& solution = outcome.solution;
  const bool solved = solution.status == heatcalc::SolveStatus::solved;
  // This comes before the reason is used, so that the complaint below and the written result are
  // both made from what nameRow leaves in it.
  if (!solved) writer.nameRow(record, solution.reason);
  // A file's cases that have no solution say so in their results; a single
  // case's failure is the command's, and goes to standard error as well.
  if (solution.status == heatcalc::SolveStatus::error) writer.complain(messages, solution.reason);
  else if (!solved && !writer.fromFile) writer.complain(messages, "no solution: " + solution.reason);
  // A warning does not change the status: the case is reported as solved and the text goes to
  // standard error beside its result.
  if (!solution.warning.empty())
    writer.complain(messages, writer.reasonFor(record, "warning: " + solution.warning));
  // The two callbacks offer the same outcome in both forms, as cells and as readable text; the
  // writer takes the one its format needs. They hold outcome by reference and are meant for use
  // during this call.
  writer.append(
      result, messages, record, [&outcome](batchio::RowCells& cells) { writeResultCells(cells, outcome); },
      [&outcome](std::string& out) { appendTextResult(out, outcome); });
  // A case without a solution counts as failed for the exit status, even where nothing was put on
  // standard error about it.
  return solved ? batchio::statusAllSolved : batchio::statusSomeFailed;
}

// The many-case solver for a chunk of a file's cases, loaded with the first;
// where it cannot be, the cases are solved one by one and the first chunk
// says why on standard error, once for the run.
ManyCaseSolver manyCaseSolverFor(const batchio::CaseWriter& writer, std::atomic<bool>& told,
                                 std::string& messages) {
  const ManyCaseLoad& load = manyCaseSolver();
  // The exchange sets the flag and reads its old value in one step. If two workers find the load
  // failed at once, one gets false and writes the note, the other gets true and stays silent. With
  // a load that worked the flag is not touched.
  if (load.solve == nullptr && !told.exchange(true))
    messages += std::string(writer.program) + ": note: the many-case solver could not be loaded (" +
                batchio::shownText(load.failure) + "); each case is solved alone, more slowly\n";
  // A null pointer is a valid answer: solveOutcomes takes it to mean that each case is solved by
  // itself.
  return load.solve;
}

// Sets up the batch job and runs it over the file or the single case, returning the exit status.
// The job's callback refers to locals of this function, so the job must not outlive it.
int runSolve(const SolveOptions& options, batchio::Streams& streams, Solver solver) {
  const CaseDefaults defaults = defaultsOf(options);
  batchio::CaseWriter writer = batchio::caseWriter("exchanger", options.batch);
  writer.table = &casesTable();
  // A default outcome goes through the same cell writer as the real ones, so the sample row the
  // job receives has its names and order from one place.
  batchio::BatchJob job = batchio::batchJob(writer, options.batch, resultRow(CaseOutcome{}));
  // A chunk is read whole, solved whole, then written; each worker keeps its
  // outcomes and its result row from one chunk to the next. A file's cases
  // go through the many-case solver; a single case stays with the one-case
  // solver, as on the screens, in Python's solve and on the web page, and so
  // does a file's under a solver other than the calculation's own.
  const bool manyCases = writer.fromFile && solver == &heatcalc::solve;
  // Shared by all chunks of this run and possibly by several threads, hence atomic; being local,
  // it starts afresh with each run.
  std::atomic<bool> toldNoManyCases = false;
  job.solveChunk = [&defaults, &writer, &options, solver, manyCases, &toldNoManyCases](
                       std::span<const batchio::Record> records, std::string& results, std::string& messages) {
    thread_local std::vector<CaseOutcome> outcomes;
    // The buffer grows but does not shrink. After a chunk of 100 records, one of 40 uses the first
    // 40 outcomes through the span below, and the rest stay untouched. Those 40 still hold old
    // solutions until solveOutcomes replaces them.
    if (outcomes.size() < records.size()) outcomes.resize(records.size());
    const std::span<CaseOutcome> chunk(outcomes.data(), records.size());
    // All requests are read before any is solved, so that the exact cases of the chunk can be
    // handed over together. A single case needs no filling in, because its record was made from
    // the value options themselves.
    for (std::size_t i = 0; i < records.size(); ++i)
      chunk[i].request = writer.fromFile ? readFileCase(records[i], options, defaults)
                                         : readCase(records[i], defaults);
    solveOutcomes(chunk, solver, manyCases ? manyCaseSolverFor(writer, toldNoManyCases, messages) : nullptr);
    int status = batchio::statusAllSolved;
    // The reports follow the order of the records, so results and messages do too. The highest
    // status wins: cases ending 0, 1, 0 give 1 for the chunk, as a later success must not hide a
    // failure.
    for (std::size_t i = 0; i < records.size(); ++i)
      status = std::max(status, reportCase(writer, records[i], chunk[i], results, messages));
    return status;
  };
  if (writer.fromFile) return batchio::runFile(job, options.batch.input, streams);
  // Without a file the value options make up the one record, which then passes through the same
  // callback as a chunk of one.
  batchio::Record record = options.values.record();
  return batchio::runOne(job, std::move(record), streams);
}

}  // namespace

// Builds the parser, reads the arguments and runs the subcommand. Bad usage is settled before
// runSolve starts, so a refused command line writes no results.
int runCommandLine(int argc, const char* const* argv, batchio::Streams& streams, Solver solver) {
  CLI::App app("Heat-exchanger analysis by the effectiveness-NTU method.\n"
               "Started without arguments, exchanger runs full-screen in an 80x25 colour terminal;\n"
               "see exchanger(1) for its screens and keys.",
               "exchanger");
  batchio::describeProgram(app, CALC_VERSION);
  CLI::App* solve = app.add_subcommand(
      "solve", "Solve one exchanger case given as options, or every case of a file");
  // The options bound in the next call live here, on the stack, until the run is over, since both
  // the parser and runSolve refer to them.
  SolveOptions options;
  addSolveOptions(*solve, options);
  // A status here means the parse has already settled the outcome and nothing is left to run; an
  // empty optional lets the command go on.
  if (const auto status = batchio::parseArguments(app, argc, argv, streams, options.completion)) return *status;
  // Only a case given as options is checked ahead. With --input the arrangement and the unknown
  // may differ from row to row, so each case is judged when it is read and solved.
  if (options.batch.inputOption->count() == 0) {
    if (const std::string refusal = singleCaseRefusal(options); !refusal.empty()) {
      streams.err << "exchanger solve: " << refusal << "\n";
      return batchio::statusBadUsage;
    }
  }
  return runSolve(options, streams, solver);
}

}  // namespace exchanger::commands
