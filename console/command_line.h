// What a program does with its command line, decided before the terminal is
// touched: started without arguments it runs; --help and --version answer on
// standard output and end with status 0; anything else is refused with the
// usage on standard error and status 2, as command-line tools do.
#pragma once

#include <string>
#include <string_view>

namespace console {

// What the program is called, what it does in one line, and its version.
struct ProgramIdentity {
  std::string_view name;
  std::string_view summary;
  std::string_view version;
};

struct CommandLineDecision {
  enum class Action {
    run,             // no arguments: take the terminal over as usual
    answer,          // print text on standard output, end with exitStatus 0
    refuse,          // print text on standard error, end with exitStatus 2
  };
  Action action = Action::run;
  std::string text;  // what to print, ending in a line end; empty for run
  int exitStatus = 0;
};

inline constexpr int commandLineErrorStatus = 2;
inline constexpr int commandLineWriteFailedStatus = 1;

// Pure: looks only at the arguments. When every argument is --help or
// --version, the first one decides; any other argument refuses them all.
CommandLineDecision decideCommandLine(int argc, const char* const* argv,
                                      const ProgramIdentity& program);

// Prints the decision's text where it belongs and gives its exit status (1
// when an answer could not be written); only for a decision that is not run.
int carryOutCommandLine(const CommandLineDecision& decision);

}  // namespace console
