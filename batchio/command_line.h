// What both programs share on the command line: the standard streams a
// command works on, CLI11's parse with help and version answered on standard
// output, and its failures ending with status 2 as command-line tools do.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>
#include <optional>
#include <ostream>
#include <string_view>

#include "batchio/completion_words.h"
#include "batchio/record.h"
#include "batchio/streams.h"
#include "faults/fault.h"

namespace batchio {

// The options that give one case's fields (--cp-warm for cp_warm), kept as
// the text typed so that the case is read as a file's row is.
class FieldOptions {
 public:
  // deque-like storage: the option keeps a reference to its text.
  CLI::Option* add(CLI::App& app, std::string_view key, const std::string& help);
  // The fields given, as a case.
  Record record() const;
  // A file's case with the fields given standing for those it lacks; the
  // key of the first field both give (a column the file has, even empty),
  // or empty.
  std::string fillIn(Record& record) const;
  bool anyGiven() const;
  // The fault of the key fillIn found given both ways, naming both.
  static faults::Fault givenBoth(const std::string& key);
  // None of the field options can go with `other` (the file of cases).
  void exclude(CLI::Option* other);

 private:
  struct Entry {
    std::string key;
    std::string text;
    CLI::Option* option = nullptr;
  };
  std::vector<std::unique_ptr<Entry>> entries_;
};

enum class OutputFormat { text, json, csv };
std::optional<OutputFormat> outputFormatNamed(std::string_view name);  // "text", "json" or "csv"
std::vector<std::string_view> outputFormatNames();

// An option that takes one of `names` and is parsed at once into its
// enumeration by `named`; CLI11 refuses any other name as bad usage.
template <typename Enum>
CLI::Option* addChoiceOption(CLI::App& app, const std::string& flag, Enum& target,
                             std::optional<Enum> (*named)(std::string_view),
                             const std::vector<std::string_view>& names, const std::string& help) {
  return app
      .add_option_function<std::string>(
          flag, [&target, named](const std::string& text) { target = *named(text); }, help)
      ->check(CLI::IsMember(std::vector<std::string>(names.begin(), names.end())))
      ->option_text("NAME");
}

// --format, --input, --input-format, --delimiter and --jobs, as every
// case-running subcommand has them.
struct BatchOptions {
  OutputFormat format = OutputFormat::text;
  std::string input;
  std::string inputFormat;  // empty: from the file's extension or its first line
  std::optional<char> delimiter;  // CSV's, in and out; none: the comma (or the header's semicolon)
  unsigned jobs = 0;  // 0: every core
  CLI::Option* inputOption = nullptr;

  // `cases` names what a file holds ("case", "envelope") in the help.
  void add(CLI::App& app, std::string_view cases, CompletionWords& completion);
  bool fromFile() const { return inputOption->count() > 0; }
};

// A program's CLI11 application with -h/--help and -V/--version.
void describeProgram(CLI::App& app, std::string_view version);

// Parses the arguments. Empty when a subcommand is to run; otherwise the
// exit status after the help, the version, the completion's words (asked
// with --completion-words alone: 0, or 1
// when they could not be written) or the message of a bad argument (2) was
// printed.
std::optional<int> parseArguments(CLI::App& app, int argc, const char* const* argv, Streams& streams,
                                  const CompletionWords& completion);

}  // namespace batchio
