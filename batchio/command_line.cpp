#include "batchio/command_line.h"

#include <csignal>
#include <cerrno>
#include <istream>
#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

#include "batchio/input_channel.h"
#include "batchio/ordered_runner.h"
#include "batchio/output_channel.h"
#include "batchio/whole_writes.h"
#include "batchio/progress.h"
#include "batchio/record_reader.h"

namespace batchio {

CLI::Option* FieldOptions::add(CLI::App& app, std::string_view key, const std::string& help) {
  auto entry = std::make_unique<Entry>();
  entry->key = std::string(key);
  entry->option = app.add_option(optionName(key), entry->text, help);
  entries_.push_back(std::move(entry));
  return entries_.back()->option;
}

Record FieldOptions::record() const {
  Record record;
  for (const auto& entry : entries_)
    if (entry->option->count() > 0) record.fields.push_back({entry->key, entry->text});
  return record;
}

std::string FieldOptions::fillIn(Record& record) const {
  std::string both;
  for (const auto& entry : entries_) {
    if (entry->option->count() == 0) continue;
    if (record.find(entry->key) != nullptr) {
      if (both.empty()) both = entry->key;
      continue;
    }
    record.fields.push_back({entry->key, entry->text});
    record.layout = 0;  // its fields are no longer the reader's alone
  }
  return both;
}

faults::Fault FieldOptions::givenBoth(const std::string& key) {
  return faults::fault(key, faults::FaultCode::oneOf,
                       key + ": given both by " + optionName(key) + " and by the file; give one of the two");
}

bool FieldOptions::anyGiven() const {
  for (const auto& entry : entries_)
    if (entry->option->count() > 0) return true;
  return false;
}

void FieldOptions::exclude(CLI::Option* other) {
  for (const auto& entry : entries_) entry->option->excludes(other);
}

namespace {

constexpr std::pair<OutputFormat, std::string_view> formatNames[] = {
    {OutputFormat::text, "text"}, {OutputFormat::json, "json"}, {OutputFormat::csv, "csv"}};

}  // namespace

std::optional<OutputFormat> outputFormatNamed(std::string_view name) {
  for (const auto& [format, text] : formatNames)
    if (text == name) return format;
  return std::nullopt;
}

std::vector<std::string_view> outputFormatNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : formatNames) names.push_back(entry.second);
  return names;
}

void BatchOptions::add(CLI::App& app, std::string_view cases, CompletionWords& completion) {
  completion.addNames(addChoiceOption(app, "--format", format, outputFormatNamed, outputFormatNames(),
                                      "text (the default), json or csv"),
                      outputFormatNames());
  inputOption = app.add_option("--input", input,
                               "Take every " + std::string(cases) + " of FILE (- for standard input)")
                    ->option_text("FILE");
  completion.addFiles(inputOption);
  std::vector<std::string> formats(std::begin(inputFormatNames), std::end(inputFormatNames));
  std::string formatList;
  for (const std::string& name : formats) formatList += (formatList.empty() ? "" : ", ") + name;
  completion.addNames(app.add_option("--input-format", inputFormat,
                                     "What FILE holds: " + formatList +
                                         " (default: from its extension, or from its first line)")
                          ->check(CLI::IsMember(formats))
                          ->needs(inputOption)
                          ->option_text("NAME"),
                      {std::begin(inputFormatNames), std::end(inputFormatNames)});
  constexpr std::pair<std::string_view, char> delimiters[] = {{",", ','}, {";", ';'}, {"tab", '\t'}, {"\t", '\t'}};
  completion.addNames(
      app.add_option_function<std::string>(
             "--delimiter",
             [this, delimiters](const std::string& text) {
               for (const auto& [name, c] : delimiters)
                 if (name == text) delimiter = c;
             },
             "Between a CSV file's cells, in and out: , (the default), ; or tab (a semicolon "
             "file reads a decimal comma)")
          ->check(CLI::IsMember(std::vector<std::string>{",", ";", "tab", "\t"}))
          ->option_text("CHAR"),
      {",", ";", "tab"});
  app.add_option("--jobs", jobs, "Worker threads for a file (default: every core)")
      ->check(CLI::Range(1, 1024))
      ->option_text("N");
}

void describeProgram(CLI::App& app, std::string_view version) {
  app.set_version_flag("-V,--version", app.get_name() + " " + std::string(version),
                       "Show the version and exit");
  app.set_help_flag("-h,--help", "Show this help and exit");
  // A subcommand is asked for after the parse (parseArguments), so that an
  // argument nobody knows is named first.
  app.require_subcommand(0, 1);
  app.fallthrough(false);
}

std::optional<int> parseArguments(CLI::App& app, int argc, const char* const* argv,
                                  Streams& streams, const CompletionWords& completion) {
  // For the completion script only, alone on the line; kept out of CLI11,
  // whose help would show a gap where a hidden option stands.
  if (argc == 2 && argv[1] == completionWordsOption) {
    completion.print(app, streams.out);
    streams.out.flush();
    return streams.out ? statusAllSolved : statusSomeFailed;
  }
  try {
    app.parse(argc, argv);
    if (!app.get_subcommands().empty()) return std::nullopt;
    std::string names;
    for (const CLI::App* subcommand : app.get_subcommands({}))
      names += (names.empty() ? "" : ", ") + subcommand->get_name();
    streams.err << app.get_name() << ": a subcommand is needed (" << names << ")\n"
                << "Run '" << app.get_name() << " --help' for the subcommands and options.\n";
    return statusBadUsage;
  } catch (const CLI::CallForHelp& answer) {
    app.exit(answer, streams.out, streams.err);
  } catch (const CLI::CallForAllHelp& answer) {
    app.exit(answer, streams.out, streams.err);
  } catch (const CLI::CallForVersion& answer) {
    app.exit(answer, streams.out, streams.err);
  } catch (const CLI::ParseError& failure) {
    streams.err << app.get_name() << ": " << failure.what() << "\n"
                << "Run '" << app.get_name() << " --help' for the subcommands and options.\n";
    streams.err.flush();
    return statusBadUsage;
  }
  // An answer that could not be written (a full disk, a closed pipe) must
  // not end as a success.
  streams.out.flush();
  return streams.out ? statusAllSolved : statusSomeFailed;
}

int runOnStandardStreams(std::string_view program, const std::function<int(Streams&)>& command) {
  std::signal(SIGPIPE, SIG_IGN);
  holdEndingSignalsDuringWrites();
  DescriptorBuffer standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  DescriptorInputBuffer standardInput(STDIN_FILENO);
  std::istream in(&standardInput);
  // The programs' own buffers stand for std::cin and std::cerr, which the
  // screens never use. Standard error goes out at once, as std::cerr would.
  DescriptorBuffer standardError(STDERR_FILENO, 4096);
  std::ostream err(&standardError);
  err.setf(std::ios::unitbuf);
  Streams streams{in, out, err, isTerminal(STDERR_FILENO)};
  int status = statusSomeFailed;
  try {
    status = command(streams);
  } catch (const std::exception& error) {
    // What no command caught (memory for its options, say) still ends
    // with a message and status 1, never an abort.
    err << program << ": " << describeFailure(error) << "\n";
  }
  out.flush();
  err.flush();
  if (!out && status == statusAllSolved) return statusSomeFailed;
  return status;
}

}  // namespace batchio
